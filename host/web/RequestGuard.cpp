/*
 * Decides whether a web request may be served, and works out the names the server answers to. The
 * constructor lower-cases the authorities once, so refuse only has to lower-case the request's
 * Host and Origin before comparing. refuse checks Host, then Origin, then the token for /api paths
 * only, and returns the first 403 that applies. authoritiesFor builds the list from the listen
 * address and port, expanding a wildcard through the interface and host-name helpers. makeToken
 * makes the secret that refuse compares with sameToken.
 */
#include "web/RequestGuard.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace quorvane::host {
namespace {

// Takes as long for every wrong token of the right length, so timing does not reveal a prefix.
bool sameToken(std::string_view a, std::string_view b) {
  if (a.size() != b.size())
    return false;
  // Every byte's difference is OR-ed in rather than returning at the first mismatch, so the loop
  // length depends on the size alone: "abcd" against "abcz" and against "zbcd" both take four
  // steps.
  unsigned char difference = 0;
  for (size_t i = 0; i < a.size(); ++i)
    difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  // Casting to unsigned char keeps std::tolower defined for bytes above 127.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// "ADDRESS:PORT", with an IPv6 address in brackets.
std::string authority(const std::string& address, int port) {
  const bool ipv6 = address.find(':') != std::string::npos;
  return (ipv6 ? "[" + address + "]" : address) + ":" + std::to_string(port);
}

// The family of a wildcard address (0.0.0.0, ::, or another spelling of them); 0 for any other.
int wildcardFamily(const std::string& address) {
  in_addr v4{};
  // Only a numeric address can match; a host name fails both inet_pton calls and gives 0, so
  // authoritiesFor keeps it as it is.
  if (inet_pton(AF_INET, address.c_str(), &v4) == 1)
    return v4.s_addr == htonl(INADDR_ANY) ? AF_INET : 0;
  in6_addr v6{};
  if (inet_pton(AF_INET6, address.c_str(), &v6) == 1)
    return std::memcmp(&v6, &in6addr_any, sizeof v6) == 0 ? AF_INET6 : 0;
  return 0;
}

// The numeric addresses of the machine's interfaces of `family` (IPv6 includes IPv4: a socket
// bound to :: takes both). Link-local IPv6 addresses are left out: a URL cannot carry their zone.
std::vector<std::string> interfaceAddresses(int family) {
  std::vector<std::string> addresses;
  ifaddrs* list = nullptr;
  // When the list cannot be read the result is empty, and authoritiesFor still offers loopback,
  // localhost and the host name.
  if (getifaddrs(&list) != 0)
    return addresses;
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    const sockaddr* address = entry->ifa_addr;
    // Entries with no address or of other families are skipped. For an IPv4 wildcard, IPv6 entries
    // are skipped too; for an IPv6 wildcard, both families are kept.
    if (!address || (address->sa_family != AF_INET && address->sa_family != AF_INET6) ||
        (family == AF_INET && address->sa_family != AF_INET))
      continue;
    if (address->sa_family == AF_INET6 &&
        IN6_IS_ADDR_LINKLOCAL(&reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr))
      continue;
    std::array<char, NI_MAXHOST> text{};
    // getnameinfo needs the exact sockaddr size of the entry's family.
    const socklen_t length =
        address->sa_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
    if (getnameinfo(address, length, text.data(), text.size(), nullptr, 0, NI_NUMERICHOST) == 0)
      addresses.emplace_back(text.data());
  }
  freeifaddrs(list);
  return addresses;
}

} // namespace

RequestGuard::RequestGuard(std::vector<std::string> authorities, std::string token)
    : token_(std::move(token)) {
  for (const std::string& one : authorities)
    authorities_.push_back(lowerCase(one));
  // Checked after copying: refuse names authorities_.front() in its message, which needs at least
  // one entry.
  if (authorities_.empty())
    throw std::invalid_argument("a request guard needs the server's authority");
}

std::optional<WebReply> RequestGuard::refuse(const RequestHeaders& request) const {
  const std::string host = request.host ? lowerCase(*request.host) : std::string();
  // A missing Host is refused by the first test, before any lookup.
  if (!request.host ||
      std::find(authorities_.begin(), authorities_.end(), host) == authorities_.end()) {
    const std::string whom = authorities_.size() == 1
                                 ? authorities_.front()
                                 : "its own addresses and names, such as " + authorities_.front();
    return WebReply::error(403, "this server answers only to " + whom);
  }
  if (request.origin && lowerCase(*request.origin) != "http://" + host)
    return WebReply::error(403, "cross-origin requests are refused");
  // Only "/api" and paths below it need the token; "/apiary" does not count, and the front end's
  // files are served without one.
  const bool api = request.path == "/api" || request.path.starts_with("/api/");
  if (api && (!request.token || !sameToken(*request.token, token_)))
    return WebReply::error(403, "missing or wrong token: open the URL the server printed");
  return std::nullopt;
}

std::vector<std::string> authoritiesFor(const std::string& address, int port) {
  const int family = wildcardFamily(address);
  if (family == 0)
    return {authority(address, port)};
  // The loopback address goes first, so the first URL urls() prints is the local one.
  std::vector<std::string> all{authority(family == AF_INET ? "127.0.0.1" : "::1", port)};
  const auto add = [&all](std::string one) {
    if (std::find(all.begin(), all.end(), one) == all.end())
      all.push_back(std::move(one));
  };
  for (const std::string& interface : interfaceAddresses(family))
    add(authority(interface, port));
  add(authority("localhost", port));
  std::array<char, 256> name{};
  // Passing size() - 1 keeps the zero-initialised last byte as a terminator even if the name is
  // truncated.
  if (gethostname(name.data(), name.size() - 1) == 0 && name[0] != '\0')
    add(lowerCase(authority(name.data(), port)));
  return all;
}

std::string makeToken() {
  std::array<unsigned char, 16> bytes{};
  std::ifstream random("/dev/urandom", std::ios::binary);
  if (!random.read(reinterpret_cast<char*>(bytes.data()), bytes.size()))
    throw std::runtime_error("cannot read /dev/urandom for the access token");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (unsigned char byte : bytes) {
    // High nibble first: 16 bytes give 32 lower-case hex digits.
    token += kHex[byte >> 4];
    token += kHex[byte & 0xF];
  }
  return token;
}

} // namespace quorvane::host
