// Dialog items and popup lists as the dialog manager keeps them, without a plug-in.
#include "dialogs/DialogItem.h"
#include "dialogs/PopupList.h"
#include "dialogs/UserAction.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace quorvane::host {
namespace {

TEST(DialogItemTest, ValuesAreClampedToTheRangeOfTheSetterUsed) {
  DialogItem field(10, ItemKind::SpinEdit, {});
  // Without a range a real value may be any finite float.
  field.setRealValue(1e38f);
  EXPECT_EQ(field.realValue(), 1e38f);
  field.setRealValue(INFINITY);
  EXPECT_EQ(field.realValue(), FLT_MAX);
  field.setRealValue(NAN);
  EXPECT_EQ(field.realValue(), FLT_MAX);

  field.setMinInt(0);
  field.setMaxInt(10);
  struct Case {
    int32_t set;
    int32_t held;
  };
  for (const Case c : {Case{-3, 0}, Case{5, 5}, Case{15, 10}}) {
    field.setIntValue(c.set);
    EXPECT_EQ(field.intValue(), c.held) << c.set;
    EXPECT_EQ(field.realValue(), static_cast<float>(c.held)) << "one number serves both";
  }
  EXPECT_TRUE(field.integerValued());
  field.typeNumber(99);
  EXPECT_EQ(field.intValue(), 10);

  // The real setter uses the real range, and the integer reads round to the nearest.
  field.setRealValue(2.6f);
  EXPECT_FALSE(field.integerValued());
  EXPECT_EQ(field.intValue(), 3);
  field.setMinReal(0.5f);
  field.setMaxReal(4.0f);
  field.setRealValue(9.0f);
  EXPECT_EQ(field.realValue(), 4.0f);
  field.typeNumber(-1e300);
  EXPECT_EQ(field.realValue(), 0.5f);

  // A new range clamps the value already there; a minimum above the maximum moves it up.
  field.setIntValue(8);
  field.setMaxInt(6);
  EXPECT_EQ(field.intValue(), 6);
  field.setMinInt(9);
  EXPECT_EQ(field.maxInt(), 9);
  EXPECT_EQ(field.intValue(), 9);
}

TEST(PopupListTest, APickShowsOnlyOnceHandledAndInsertionsKeepTheChoice) {
  PopupList list;
  for (uint32_t serial = 1; serial <= 3; ++serial)
    list.insert(static_cast<int32_t>(serial - 1), serial).text = std::to_string(serial);
  list.select(1, true);
  EXPECT_EQ(list.active(), 1u);
  list.pick(2);
  EXPECT_EQ(list.active(), 1u);
  EXPECT_EQ(list.picked(), 2u);
  list.showPicked();
  EXPECT_EQ(list.active(), 2u);

  list.insert(0, 4);
  EXPECT_EQ(list.active(), 3u);
  EXPECT_EQ(list.at(3)->serial, 3u);
  EXPECT_EQ(list.positionOf(3), 3u);
  list.insert(99, 5); // clamped to the end
  EXPECT_EQ(list.at(4)->serial, 5u);
  EXPECT_EQ(list.at(-1), nullptr);
  EXPECT_EQ(list.at(5), nullptr);

  list.select(0, false); // not the shown one: no change
  EXPECT_EQ(list.active(), 3u);
  list.select(3, false);
  EXPECT_FALSE(list.active().has_value());
  list.pick(7); // no such entry
  EXPECT_EQ(list.picked(), 3u);
}

// right = left + width must not leave 32 bits: a corner that far out stops where it fits.
TEST(DialogBoundsTest, MovesKeepTheSize) {
  const int32_t most = std::numeric_limits<int32_t>::max();
  const int32_t least = std::numeric_limits<int32_t>::min();
  struct Case {
    HostPoint to;
    HostRect bounds;
  };
  const Case cases[] = {
      {{20, 30}, {20, 30, 660, 300}},
      {{-20, -30}, {-20, -30, 620, 240}},
      {{most, most}, {most - 640, most - 270, most, most}},
      {{least, least}, {least, least, least + 640, least + 270}},
      {{most - 639, 0}, {most - 640, 0, most, 270}},
  };
  for (const Case& c : cases) {
    Dialog dialog("d", 1, "", {100, 100, 740, 370}, nullptr, nullptr);
    dialog.moveTo(c.to.h, c.to.v);
    const HostRect b = dialog.bounds();
    EXPECT_EQ(b.left, c.bounds.left) << c.to.h;
    EXPECT_EQ(b.top, c.bounds.top) << c.to.v;
    EXPECT_EQ(b.right, c.bounds.right) << c.to.h;
    EXPECT_EQ(b.bottom, c.bounds.bottom) << c.to.v;
  }
}

TEST(UserActionTest, HiddenOrDisabledItemsRefuseTheUserButNotTheHostsOwnSettings) {
  Dialog dialog("d", 1, "", {}, nullptr, nullptr);
  dialog.createItem(5, ItemKind::SpinEdit, {})->setVisible(false);
  dialog.createItem(6, ItemKind::TextCheckBox, {})->setEnabled(false);
  UserAction type = UserAction::type(5, 1);
  UserAction check = UserAction::check(6, true);
  EXPECT_EQ(checkUserAction(dialog, type), "item 5 is hidden");
  EXPECT_EQ(checkUserAction(dialog, check), "item 6 is disabled");
  type.anyPage = check.anyPage = true;
  EXPECT_FALSE(checkUserAction(dialog, type).has_value());
  EXPECT_FALSE(checkUserAction(dialog, check).has_value());
  EXPECT_EQ(checkUserAction(dialog, UserAction::click(5)), "item 5 is a spin edit, not a button");
  EXPECT_FALSE(checkUserAction(dialog, UserAction::move(-5, 3)).has_value());
}

} // namespace
} // namespace quorvane::host
