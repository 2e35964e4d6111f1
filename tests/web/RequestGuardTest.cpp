#include "web/RequestGuard.h"

#include <gtest/gtest.h>

#include <set>

namespace quorvane::host {
namespace {

constexpr const char* kToken = "00112233445566778899aabbccddeeff";

TEST(RequestGuard, AllowsOnlyItsOwnHostOriginAndToken) {
  const RequestGuard guard("127.0.0.1:8123", kToken);
  struct Case {
    const char* what;
    RequestHeaders headers;
    bool allowed;
  };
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
    const std::optional<WebReply> refusal = guard.refuse(c.headers);
    EXPECT_EQ(!refusal.has_value(), c.allowed) << c.what;
    if (refusal) {
      EXPECT_EQ(refusal->status, 403) << c.what;
      EXPECT_TRUE(refusal->body.at("error").is_string()) << c.what;
    }
  }
}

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
