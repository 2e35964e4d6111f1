/*
 * Tests that StateJournal answers each page with only the state parts changed since the revision
 * that page last saw. Page feeds each answer's session and revision back into the next call. It
 * also checks that dialog items come back only when they changed, with complete true only for a
 * new dialog. A page that fell behind gets everything it missed, and an unknown revision gets the
 * full state.
 */
#include "web/StateJournal.h"

#include <gtest/gtest.h>

namespace quorvane::host {
namespace {

using nlohmann::json;

json item(int id, double value, bool enabled = true) {
  return {{"id", id}, {"realValue", value}, {"enabled", enabled}};
}

// Every state carries suiteCalls 7, which each answer must repeat whether or not anything changed,
// so the step loop leaves it out of the changed parts.
json state(json dialog, bool canUndo = false) {
  return {{"document", {{"pageWidth", 612}}},
          {"canUndo", canUndo},
          {"dialog", std::move(dialog)},
          {"suiteCalls", 7}};
}

json dialog(std::vector<json> items, int left = 100) {
  return {{"resourceID", 16100}, {"bounds", {left, 100, 500, 400}}, {"items", items}};
}

std::vector<int> itemIds(const json& answer) {
  std::vector<int> ids;
  for (const json& one : answer["dialog"]["items"])
    ids.push_back(one["id"].get<int>());
  return ids;
}

// A page that follows every answer: its session and revision.
struct Page {
  PageRevision seen;
  // Passes the revision from this page's last answer and then remembers the new one, so copying a
  // Page splits its history.
  json take(StateJournal& journal, const json& whole) {
    json answer = journal.answer(whole, seen);
    seen = {answer["session"].get<std::string>(), answer["revision"].get<uint64_t>(), true};
    return answer;
  }
};

TEST(StateJournal, AnswersAPageOnlyWhatChangedSinceItsRevision) {
  StateJournal journal;
  Page page;
  const json first = page.take(journal, state(nullptr));
  EXPECT_TRUE(first["full"]);
  EXPECT_TRUE(first.contains("document") && first.contains("canUndo"));
  EXPECT_TRUE(first["dialog"].is_null());

  struct Step {
    const char* what;
    json whole;
    std::vector<std::string> parts; // besides the bookkeeping
    std::optional<bool> complete;   // none: no "dialog" in the answer
    std::vector<int> items;
  };
  // Each step builds on the last. After items 4 and 8 arrive with values 1 and 2, changing 8 to 3
  // sends only item 8, with complete false. Replacing 8 with 9 counts as another dialog, so both
  // items come back complete.
  const std::vector<Step> steps = {
      {"nothing changed", state(nullptr), {}, std::nullopt, {}},
      {"a dialog opened", state(dialog({item(4, 1), item(8, 2)})), {"dialog"}, true, {4, 8}},
      {"one value changed", state(dialog({item(4, 1), item(8, 3)})), {"dialog"}, false, {8}},
      {"one item turned off",
       state(dialog({item(4, 1, false), item(8, 3)})),
       {"dialog"},
       false,
       {4}},
      {"the dialog moved",
       state(dialog({item(4, 1, false), item(8, 3)}, 50)),
       {"dialog"},
       false,
       {}},
      {"another part changed",
       state(dialog({item(4, 1, false), item(8, 3)}, 50), true),
       {"canUndo"},
       std::nullopt,
       {}},
      {"another dialog",
       state(dialog({item(4, 1, false), item(9, 3)}, 50), true),
       {"dialog"},
       true,
       {4, 9}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const uint64_t before = page.seen.since;
    const json answer = page.take(journal, step.whole);
    EXPECT_FALSE(answer["full"]);
    EXPECT_EQ(answer["suiteCalls"], 7);
    std::vector<std::string> parts;
    for (const auto& [key, value] : answer.items())
      if (key != "session" && key != "revision" && key != "full" && key != "suiteCalls")
        parts.push_back(key);
    EXPECT_EQ(parts, step.parts);
    // The revision rises only when some part besides the bookkeeping changed.
    EXPECT_EQ(answer["revision"].get<uint64_t>() > before, !step.parts.empty());
    if (step.complete) {
      EXPECT_EQ(answer["dialog"]["complete"], *step.complete);
      EXPECT_EQ(itemIds(answer), step.items);
      EXPECT_EQ(answer["dialog"]["bounds"], step.whole["dialog"]["bounds"]);
    }
  }
  const json closed = page.take(journal, state(nullptr, true));
  EXPECT_TRUE(closed["dialog"].is_null());
}

TEST(StateJournal, AnOlderPageGetsEverythingItMissedAndAStrangerEverything) {
  StateJournal journal;
  Page early;
  early.take(journal, state(dialog({item(4, 1), item(8, 2)})));
  // Copying the page leaves early on the first revision, so it never sees late's answer.
  Page late = early;
  late.take(journal, state(dialog({item(4, 1), item(8, 5)})));
  // Item 8 comes from the answer early missed and item 4 from this one; they merge in id order and
  // are still not complete.
  const json missed = early.take(journal, state(dialog({item(4, 6), item(8, 5)})));
  EXPECT_EQ(itemIds(missed), (std::vector<int>{4, 8}));
  EXPECT_FALSE(missed["dialog"]["complete"]);

  // The three strangers are an empty revision, another session, and this session with a revision
  // it never issued.
  for (const PageRevision& stranger : {PageRevision{}, PageRevision{"0123456789abcdef", 2, true},
                                       PageRevision{journal.session(), 1000, true}}) {
    const json answer = journal.answer(state(dialog({item(4, 6), item(8, 5)})), stranger);
    EXPECT_TRUE(answer["full"]);
    EXPECT_TRUE(answer["dialog"]["complete"]);
    EXPECT_EQ(itemIds(answer), (std::vector<int>{4, 8}));
  }
}

} // namespace
} // namespace quorvane::host
