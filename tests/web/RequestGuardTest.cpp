/*
 * Checks RequestGuard's admission rules, the host names authoritiesFor lists for a listening
 * address, and makeToken's format. A request is allowed only when its Host header names one of the
 * guard's authorities and any Origin is http on that same authority. Any path under /api must also
 * carry the exact token, while other paths need none.
 */
#include "web/RequestGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace quorvane::host {
namespace {

constexpr const char* kToken = "00112233445566778899aabbccddeeff";

TEST(RequestGuard, AllowsOnlyItsOwnHostOriginAndToken) {
  const RequestGuard guard({"127.0.0.1:8123"}, kToken);
  struct Case {
    const char* what;
    RequestHeaders headers;
    bool allowed;
  };
  // Each case changes one header of an allowed request, so each refusal pins down one rule. The
  // token is compared as a whole string, so a prefix, a one-character change and an empty token
  // all fail. Plain /api counts as an api path too.
  const Case cases[] = {
      {"api with token", {"/api/state", "127.0.0.1:8123", std::nullopt, kToken}, true},
      {"api with own origin",
       {"/api/command", "127.0.0.1:8123", "http://127.0.0.1:8123", kToken},
       true},
      {"page without token", {"/app.js", "127.0.0.1:8123", std::nullopt, std::nullopt}, true},
      {"api without token", {"/api/state", "127.0.0.1:8123", std::nullopt, std::nullopt}, false},
      {"api, wrong token",
       {"/api/state", "127.0.0.1:8123", std::nullopt, "00112233445566778899aabbccddeefe"},
       false},
      {"api, token prefix", {"/api/state", "127.0.0.1:8123", std::nullopt, "0011"}, false},
      {"api, empty token", {"/api/state", "127.0.0.1:8123", std::nullopt, ""}, false},
      {"api sub-path without token", {"/api", "127.0.0.1:8123", std::nullopt, std::nullopt}, false},
      {"rebound host name", {"/app.js", "evil.example:8123", std::nullopt, std::nullopt}, false},
      {"other port", {"/api/state", "127.0.0.1:8124", std::nullopt, kToken}, false},
      {"no host header", {"/api/state", std::nullopt, std::nullopt, kToken}, false},
      {"foreign origin", {"/api/state", "127.0.0.1:8123", "http://evil.example", kToken}, false},
      {"origin of other scheme",
       {"/api/state", "127.0.0.1:8123", "https://127.0.0.1:8123", kToken},
       false},
      {"null origin", {"/api/state", "127.0.0.1:8123", "null", kToken}, false},
  };
  for (const Case& c : cases) {
    // A refusal is a 403 with an error message, and an allowed request gets no reply from the
    // guard.
    const std::optional<WebReply> refusal = guard.refuse(c.headers);
    EXPECT_EQ(!refusal.has_value(), c.allowed) << c.what;
    if (refusal) {
      EXPECT_EQ(refusal->status, 403) << c.what;
      EXPECT_TRUE(refusal->body.at("error").is_string()) << c.what;
    }
  }
}

TEST(RequestGuard, AServerOnEveryInterfaceAnswersToEachOfItsNamesWithItsOwnOrigin) {
  // With several authorities, Host is matched to a name in any case. The Origin must name the same
  // authority as Host, not merely another of the guard's names.
  const RequestGuard guard({"127.0.0.1:8123", "192.0.2.7:8123", "[fd00::2]:8123", "Box:8123"},
                           kToken);
  struct Case {
    const char* what;
    std::optional<std::string_view> host;
    std::optional<std::string_view> origin;
    bool allowed;
  };
  const Case cases[] = {
      {"loopback", "127.0.0.1:8123", std::nullopt, true},
      {"another address", "192.0.2.7:8123", "http://192.0.2.7:8123", true},
      {"an IPv6 address", "[fd00::2]:8123", "http://[fd00::2]:8123", true},
      {"the host name in any case", "BOX:8123", "http://box:8123", true},
      {"the origin of another of its names", "192.0.2.7:8123", "http://127.0.0.1:8123", false},
      {"the wildcard address", "0.0.0.0:8123", std::nullopt, false},
      {"another port", "192.0.2.7:8124", std::nullopt, false},
      {"a look-alike name", "box.evil.example:8123", std::nullopt, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(!guard.refuse({"/api/state", c.host, c.origin, kToken}).has_value(), c.allowed)
        << c.what;
}

// A concrete address yields itself with the port, with IPv6 in brackets. A wildcard expands to a
// list with loopback first that includes localhost but never the wildcard itself, which the
// previous test refuses as a Host.
TEST(RequestGuard, AuthoritiesOfTheListeningAddress) {
  EXPECT_EQ(authoritiesFor("127.0.0.1", 80), std::vector<std::string>{"127.0.0.1:80"});
  EXPECT_EQ(authoritiesFor("::1", 80), std::vector<std::string>{"[::1]:80"});
  for (const char* wildcard : {"0.0.0.0", "::"}) {
    const std::vector<std::string> all = authoritiesFor(wildcard, 80);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), std::string(wildcard) == "::" ? "[::1]:80" : "127.0.0.1:80");
    for (const char* own : {"127.0.0.1:80", "localhost:80"})
      EXPECT_NE(std::find(all.begin(), all.end(), own), all.end()) << wildcard << ' ' << own;
    EXPECT_EQ(std::find(all.begin(), all.end(), std::string(wildcard) + ":80"), all.end());
  }
}

// Twenty tokens must each be 32 lowercase hex characters, and all of them must differ. With 128
// random bits a repeat is vanishingly unlikely, so a duplicate would show that the draws are not
// independent.
TEST(RequestGuard, TokensAre128RandomBitsInHex) {
  std::set<std::string> seen;
  for (int i = 0; i < 20; ++i) {
    const std::string token = makeToken();
    EXPECT_EQ(token.size(), 32u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos) << token;
    seen.insert(token);
  }
  EXPECT_EQ(seen.size(), 20u);
}

} // namespace
} // namespace quorvane::host
