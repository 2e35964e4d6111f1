// Who may talk to the web app: only pages of its own origin that know the token of the URL it
// printed. Checked before a request reaches the host thread. A page on another site cannot read
// the token, and a DNS-rebound name gives a Host header that is not ours.
#pragma once

#include "web/WebReply.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorvane::host {

struct RequestHeaders {
  std::string_view path;
  std::optional<std::string_view> host;
  std::optional<std::string_view> origin;
  std::optional<std::string_view> token; // X-Quorvane-Token header, else the token query value
};

class RequestGuard {
public:
  // `authority` is "ADDRESS:PORT" as the URL names the server.
  RequestGuard(std::string authority, std::string token);

  // 403 for a foreign Host or Origin, or an /api request without the right token.
  std::optional<WebReply> refuse(const RequestHeaders& request) const;

  const std::string& token() const { return token_; }
  const std::string& origin() const { return origin_; }

private:
  std::string authority_;
  std::string origin_;
  std::string token_;
};

// 128 random bits from /dev/urandom as 32 lower-case hex digits; throws std::runtime_error when
// they cannot be read.
std::string makeToken();

} // namespace quorvane::host
