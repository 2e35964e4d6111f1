/*
 * Checks that readDialogAction turns each JSON action kind into a UserAction with its fields, and
 * that a malformed object comes back as a non-empty reason string instead.
 */
#include "web/DialogActionJson.h"

#include <gtest/gtest.h>

namespace quorvane::host {
namespace {

using Kind = UserAction::Kind;

TEST(DialogActionJson, ReadsEveryKindOfAction) {
  // A refused text is reported as a test failure naming the text. It then falls back to a default
  // UserAction so that the checks after it still run.
  const auto read = [](const char* text) {
    auto result = readDialogAction(nlohmann::json::parse(text));
    const auto* why = std::get_if<std::string>(&result);
    EXPECT_EQ(why, nullptr) << text << ": " << (why ? *why : "");
    return why ? UserAction{} : std::get<UserAction>(result);
  };
  const UserAction pick = read(R"({"action":"pick","item":55,"entry":17})");
  EXPECT_EQ(pick.kind, Kind::Pick);
  EXPECT_EQ(pick.item, 55);
  EXPECT_EQ(pick.entry, 17u);
  const UserAction type = read(R"({"action":"type","item":4,"value":-12.5})");
  EXPECT_EQ(type.kind, Kind::Type);
  EXPECT_EQ(type.number, -12.5);
  const UserAction check = read(R"({"action":"check","item":43,"checked":true})");
  EXPECT_EQ(check.kind, Kind::Check);
  EXPECT_TRUE(check.checked);
  EXPECT_EQ(read(R"({"action":"click","item":2})").kind, Kind::Click);
  const UserAction track = read(R"({"action":"track","item":94,"x":512,"y":-3})");
  EXPECT_EQ(track.kind, Kind::Track);
  EXPECT_EQ(track.point.h, 512);
  EXPECT_EQ(track.point.v, -3);
  // A move names no item and carries its position in left and top, which land in the same point as
  // a track's x and y.
  const UserAction move = read(R"({"action":"move","left":80,"top":60})");
  EXPECT_EQ(move.kind, Kind::Move);
  EXPECT_EQ(move.point.h, 80);
  EXPECT_EQ(move.point.v, 60);
  EXPECT_FALSE(move.anyPage) << "a browser acts as a user: only on shown items";
}

TEST(DialogActionJson, RefusesMalformedActions) {
  // Each entry breaks one rule: not an object, no or unknown action, or a missing item. Others
  // give an item that is a string, fractional or past 32 bits. The rest are a negative or missing
  // entry, a value that is text or missing, checked given as a number, a track point missing y or
  // fractional, and a move missing top.
  for (const char* text : {
           R"([])",
           R"({"item":1})",
           R"({"action":"explode","item":1})",
           R"({"action":"click"})",
           R"({"action":"click","item":"1"})",
           R"({"action":"click","item":1.5})",
           R"({"action":"click","item":4294967296})",
           R"({"action":"pick","item":55,"entry":-1})",
           R"({"action":"pick","item":55})",
           R"({"action":"type","item":4,"value":"12"})",
           R"({"action":"type","item":4})",
           R"({"action":"check","item":43,"checked":1})",
           R"({"action":"track","item":94,"x":1})",
           R"({"action":"track","item":94,"x":1.5,"y":2})",
           R"({"action":"move","left":1})",
       }) {
    auto result = readDialogAction(nlohmann::json::parse(text));
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << text;
    // Every refusal must carry a reason, not just an empty marker.
    EXPECT_FALSE(std::get<std::string>(result).empty()) << text;
  }
}

} // namespace
} // namespace quorvane::host
