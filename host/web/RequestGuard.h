// Who may talk to the web app: only pages of its own origin that know the token of the URL it
// printed. Checked before a request reaches the host thread. A page on another site cannot read
// the token, and a DNS-rebound name gives a Host header that is not ours.
#pragma once

#include "web/WebReply.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::host {

struct RequestHeaders {
  std::string_view path;
  std::optional<std::string_view> host;
  std::optional<std::string_view> origin;
  std::optional<std::string_view> token; // X-Quorvane-Token header, else the token query value
};

class RequestGuard {
public:
  // `authorities` are the "ADDRESS:PORT" and "NAME:PORT" a URL may name the server by; the
  // first is the one its printed URL uses. Names are compared without regard to case.
  RequestGuard(std::vector<std::string> authorities, std::string token);

  // 403 for a foreign Host or Origin, or an /api request without the right token. An Origin
  // must be the one of the Host the request names.
  std::optional<WebReply> refuse(const RequestHeaders& request) const;

  const std::string& token() const { return token_; }

private:
  std::vector<std::string> authorities_; // lower case
  std::string token_;
};

// The authorities of a server listening on `address` at `port`: the address itself, or, for the
// wildcard addresses 0.0.0.0 and ::, every address of the machine's interfaces, "localhost" and
// the machine's host name, the loopback address first.
std::vector<std::string> authoritiesFor(const std::string& address, int port);

// 128 random bits from /dev/urandom as 32 lower-case hex digits; throws std::runtime_error when
// they cannot be read.
std::string makeToken();

} // namespace quorvane::host
