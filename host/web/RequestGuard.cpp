#include "web/RequestGuard.h"

#include <array>
#include <fstream>
#include <stdexcept>

namespace quorvane::host {
namespace {

// Takes as long for every wrong token of the right length, so timing does not reveal a prefix.
bool sameToken(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  unsigned char difference = 0;
  for (size_t i = 0; i < a.size(); ++i)
    difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

} // namespace

RequestGuard::RequestGuard(std::string authority, std::string token)
    : authority_(std::move(authority)), origin_("http://" + authority_), token_(std::move(token)) {}

std::optional<WebReply> RequestGuard::refuse(const RequestHeaders& request) const {
  if (!request.host || *request.host != authority_)
    return WebReply::error(403, "this server answers only to " + authority_);
  if (request.origin && *request.origin != origin_)
    return WebReply::error(403, "cross-origin requests are refused");
  const bool api = request.path == "/api" || request.path.starts_with("/api/");
  if (api && (!request.token || !sameToken(*request.token, token_)))
    return WebReply::error(403, "missing or wrong token: open the URL the server printed");
  return std::nullopt;
}

std::string makeToken() {
  std::array<unsigned char, 16> bytes{};
  std::ifstream random("/dev/urandom", std::ios::binary);
  if (!random.read(reinterpret_cast<char*>(bytes.data()), bytes.size()))
    throw std::runtime_error("cannot read /dev/urandom for the access token");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (unsigned char byte : bytes) {
    token += kHex[byte >> 4];
    token += kHex[byte & 0xF];
  }
  return token;
}

} // namespace quorvane::host
