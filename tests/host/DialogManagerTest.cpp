// The dialog manager with the test plug-in's dialog: the resource's items, values and ranges,
// notifications (default, nested, endless), popups, trackers, the dialog as JSON, and handles
// that name nothing.
#include "DialogFixture.h"

#include "hostapi/suites/ADMDialogSuite.h"
#include "hostapi/suites/ADMEntrySuite.h"
#include "hostapi/suites/ADMItemSuite.h"
#include "hostapi/suites/ADMListSuite.h"
#include "hostapi/suites/ADMTrackerSuite.h"

#include <cfloat>
#include <functional>

namespace quorvane::host {
namespace {

using nlohmann::json;

// Gives the tests typed access to the host's ADM suites, so they can call the same suite functions
// a plug-in calls.
class DialogManagerTest : public DialogFixture {
protected:
  // Acquires the named suite at the given version from the host's suite registry and reads the
  // returned function table as Suite; if acquiring fails, the EXPECT reports the suite's name.
  template <class Suite> const Suite& suite(const char* name, int32_t version) {
    const void* table = nullptr;
    EXPECT_EQ(host_->suites().acquire(name, version, &table), kHostNoErr) << name;
    return *static_cast<const Suite*>(table);
  }
};

// Runs `work` once on the open dialog, then presses OK.
class CallbackDriver : public DialogDriver {
public:
  explicit CallbackDriver(std::function<void()> work) : work_(std::move(work)) {}
  // The dialog asks this for each user step. The first call runs the work while the dialog is
  // still open and then clicks OK. Any later call returns a driver failure, so a dialog that asks
  // twice shows up in the outcome.
  DriverStep nextAction(const Dialog&) override {
    if (done_)
      return DriverFailure{"asked again"};
    done_ = true;
    work_();
    return UserAction::click(kHostADMOKItem);
  }

private:
  std::function<void()> work_;
  bool done_ = false;
};

TEST_F(DialogManagerTest, TheDialogOpensOnItsResourceAndOkEndsIt) {
  const Run run = runScript("dump\nok\n");
  EXPECT_EQ(run.result, kHostNoErr);
  ASSERT_TRUE(run.outcome.has_value());
  EXPECT_EQ(run.outcome->kind, DialogOutcome::Kind::Ended);
  EXPECT_EQ(run.outcome->result, kHostADMOKItem);
  ASSERT_EQ(run.dumps.size(), 1u);

  const json& d = run.dumps[0];
  EXPECT_EQ(d["name"], "Test Dialog");
  EXPECT_EQ(d["caption"], "Test Dialog");
  // The bounds below are 300 wide and 163 tall for the 200 × 100 units, with the top-left corner
  // at (100, 100).
  EXPECT_EQ(d["resourceID"], 16100);
  // 200 × 100 dialog units at the default place.
  EXPECT_EQ(d["bounds"], json::array({100, 100, 400, 263}));
  EXPECT_EQ(d["open"], true);
  EXPECT_EQ(d["ended"], false);
  EXPECT_EQ(d["result"], nullptr);
  EXPECT_EQ(d["items"][0]["id"], 1); // made from the resource before the init procedure
  const json& ok = item(d, 1);
  EXPECT_EQ(ok["type"], "ADM Text Push Button Type");
  EXPECT_EQ(ok["text"], "OK");
  // The OK button is 60 wide and 20 tall. Unlike the count field, it does not notify.
  EXPECT_EQ(ok["bounds"], json::array({230, 10, 290, 30}));
  EXPECT_EQ(ok["notify"], false);

  const json& count = item(d, 10);
  EXPECT_EQ(count["intValue"], 3);
  EXPECT_EQ(count["integerValued"], true);
  EXPECT_EQ(count["minInt"], 0);
  EXPECT_EQ(count["maxInt"], 10);
  EXPECT_EQ(count["notify"], true);
  const json& scale = item(d, 11);
  EXPECT_EQ(scale["realValue"], 1.5);
  EXPECT_EQ(scale["decimals"], 2);
  EXPECT_EQ(scale["minReal"], 0.5);
  const json& free = item(d, 14); // a real field with no range set is unbounded
  EXPECT_EQ(free["minReal"].get<float>(), -FLT_MAX);
  EXPECT_EQ(free["maxReal"].get<float>(), FLT_MAX);
  EXPECT_EQ(item(d, 12)["text"], "Guides");
  EXPECT_EQ(item(d, 20)["tracker"], true);
  EXPECT_EQ(item(d, 22)["visible"], false);
  EXPECT_EQ(item(d, 23)["enabled"], false);
  const json& swatches = item(d, 55)["list"];
  EXPECT_EQ(swatches["active"], 2);
  ASSERT_EQ(swatches["entries"].size(), 4u);
  // The entry text keeps its spaces. Entry 2 is both the active entry and the selected one.
  EXPECT_EQ(swatches["entries"][2], (json{{"text", " Swatch 2 "}, {"id", 2}, {"selected", true}}));
  EXPECT_EQ(swatches["entries"][3]["selected"], false);
  // Only popup items carry a "list" key; the spin edit has none.
  EXPECT_FALSE(item(d, 10).contains("list"));

  // After the run the manager still holds the closed dialog, so its end state can be read.
  const Dialog* closed = host_->dialogs().dialog();
  ASSERT_NE(closed, nullptr);
  EXPECT_FALSE(closed->open());
  EXPECT_EQ(closed->result(), kHostADMOKItem);
  EXPECT_EQ(host_->document().pathCount(), 3u); // the preview made as the dialog opened
}

// Each set is clamped to the item's range before the plug-in is notified, so the record holds the
// clamped values: 50 becomes 10 and 0.1 becomes 0.5.
TEST_F(DialogManagerTest, UserChangesAreClampedThenNotified) {
  const Run run = runScript(R"(
    set 10 50       # above the maximum 10
    set 11 0.1      # below the minimum 0.5
    check 12 on
    choose 55 3     # the preview's default handling shows it
    choose 15 1     # no procedure: the default handling shows it
    set 14 -1e39    # beyond every float: the widest value
    dump
    ok)");
  EXPECT_EQ(run.result, kHostNoErr);
  const TestRecord r = record();
  EXPECT_EQ(r.count, 10);
  EXPECT_EQ(r.scale, 0.5f);
  EXPECT_EQ(r.guides, 1);
  EXPECT_EQ(r.swatch, 3);
  // The preview is redrawn on each change. With the count at 10 the document holds 10 paths, just
  // as it held 3 paths for the count of 3 when the dialog opened.
  EXPECT_EQ(host_->document().pathCount(), 10u);
  ASSERT_EQ(run.dumps.size(), 1u);
  EXPECT_EQ(item(run.dumps[0], 10)["intValue"], 10);
  EXPECT_EQ(item(run.dumps[0], 11)["realValue"], 0.5);
  // -1e39 does not fit a float, so the unbounded field holds its lowest value, -FLT_MAX.
  EXPECT_EQ(item(run.dumps[0], 14)["realValue"].get<float>(), -FLT_MAX);
  const json& swatches = item(run.dumps[0], 55)["list"];
  EXPECT_EQ(swatches["active"], 3);
  // Active and picked are both 3: the default handling made the pick visible instead of only
  // recording it.
  EXPECT_EQ(swatches["picked"], 3);
  EXPECT_EQ(item(run.dumps[0], 15)["list"]["active"], 1);
}

TEST_F(DialogManagerTest, CancelEndsTheDialogThroughItsDefaultHandling) {
  // Moving to (20, 30) keeps the 300-unit width, so the right edge ends at 320.
  const Run run = runScript("set 10 9\nmove 20 30\ncancel\n");
  EXPECT_EQ(run.result, kHostCancelErr);
  ASSERT_TRUE(run.outcome.has_value());
  EXPECT_EQ(run.outcome->kind, DialogOutcome::Kind::Ended);
  EXPECT_EQ(run.outcome->result, kHostADMCancelItem);
  EXPECT_EQ(record().count, 3); // the plug-in restored its record
  // This plug-in leaves its preview behind on Cancel, and an ordinary Cancel is the plug-in's
  // business: the host takes nothing back.
  EXPECT_EQ(host_->document().pathCount(), 9u);
  EXPECT_EQ(host_->dialogs().dialog()->bounds().left, 20);
  EXPECT_EQ(host_->dialogs().dialog()->bounds().right, 320); // moved, same size
}

TEST_F(DialogManagerTest, NestedNotificationsFinishBeforeTheSenderGoesOn) {
  // Reset sets the count field to 3 and notifies it: the preview runs inside the click.
  const Run run = runScript("set 10 7\nclick 21\ndump\nok\n");
  // After the reset the record holds 3 and the document holds 3 paths, not 7. This shows that the
  // preview redrawn inside the click was the last to run.
  EXPECT_EQ(run.result, kHostNoErr);
  EXPECT_EQ(record().count, 3);
  EXPECT_EQ(host_->document().pathCount(), 3u);
}

TEST_F(DialogManagerTest, NotificationsThatNeverEndAreCutOff) {
  // Only the difference is checked, so SendNotify calls made before the script ran do not count.
  const uint64_t before = host_->calls()["ADM Item Suite/SendNotify"];
  const Run run = runScript("click 24\nok\n"); // item 24 notifies itself
  EXPECT_EQ(run.result, kHostNoErr);
  // The opening preview, then one per nested level.
  EXPECT_EQ(host_->calls()["ADM Item Suite/SendNotify"] - before,
            1u + DialogManager::kMaxNotifyDepth);
}

TEST_F(DialogManagerTest, TrackersSeeTheDragBitAndTheMouseOnlyWhileTracking) {
  // The drag button sets scale = x / 100 and count = y / 10 while the mouse is dragged.
  const Run run = runScript("track 20 250 40\nok\n");
  EXPECT_EQ(run.result, kHostNoErr);
  // 250 / 100 gives 2.5, and 40 / 10 gives 4.
  EXPECT_EQ(record().scale, 2.5f);
  EXPECT_EQ(record().count, 4);
  const auto& tracker =
      suite<HostADMTrackerSuite>(kHostADMTrackerSuite, kHostADMTrackerSuiteVersion);
  // Once the drag is over, the tracker suite reports no action and overwrites the point seeded
  // with (7, 7) with the origin.
  EXPECT_EQ(tracker.GetAction(nullptr), 0);
  HostPoint point{7, 7};
  tracker.GetPoint(nullptr, &point);
  EXPECT_EQ(point.h, 0);
  EXPECT_EQ(point.v, 0);
}

TEST_F(DialogManagerTest, TheRecordCanBeReadWhileTheDialogIsOpen) {
  // On the first run the plug-in allocates the block inside the message; the host shows it
  // before the message ends.
  int32_t countSeen = -1;
  // The block is read during the message, before runFilterGetParameters returns, and the count of
  // 3 is already there.
  CallbackDriver driver([&] {
    const std::span<std::byte> block = host_->filterParameterBlock(0);
    ASSERT_EQ(block.size(), sizeof(TestRecord));
    std::memcpy(&countSeen, block.data(), sizeof countSeen);
  });
  host_->setDialogDriver(&driver);
  ASSERT_EQ(host_->runFilterGetParameters(0), kHostNoErr);
  EXPECT_EQ(countSeen, 3);
}

TEST_F(DialogManagerTest, HandlesThatNameNothingAreAnsweredWithNothing) {
  const auto& dialogs = suite<HostADMDialogSuite>(kHostADMDialogSuite, kHostADMDialogSuiteVersion);
  const auto& items = suite<HostADMItemSuite>(kHostADMItemSuite, kHostADMItemSuiteVersion);
  const auto& lists = suite<HostADMListSuite>(kHostADMListSuite, kHostADMListSuiteVersion);
  const auto& entries = suite<HostADMEntrySuite>(kHostADMEntrySuite, kHostADMEntrySuiteVersion);

  // No driver: nothing can be run.
  EXPECT_EQ(dialogs.Modal(
                Host::pluginRef(0), "x", 16100, 0, [](HostADMDialogRef) -> HostErr { return 0; },
                nullptr, 0),
            -1);
  // With no driver, Modal returns -1 and the outcome records that nothing ran.
  ASSERT_TRUE(host_->dialogs().lastOutcome().has_value());
  EXPECT_EQ(host_->dialogs().lastOutcome()->kind, DialogOutcome::Kind::NotRun);

  // While the dialog is open: IDs taken, unknown types, positions past the end, a second modal.
  CallbackDriver driver([&] {
    DialogManager& manager = host_->dialogs();
    HostADMDialogRef dialog = manager.dialogHandle();
    const HostRect r{0, 0, 1, 1};
    // ID 10 already belongs to the count field, so a second item with that ID is refused.
    EXPECT_EQ(dialogs.CreateItem(dialog, 10, kHostADMSpinEditType, &r, nullptr, nullptr, 0),
              nullptr);
    EXPECT_EQ(dialogs.CreateItem(dialog, 99, "ADM No Such Type", &r, nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(dialogs.CreateItem(dialog, 98, nullptr, nullptr, nullptr, nullptr, 0), nullptr);
    // A missing rectangle is accepted for a known type; the earlier call fails because its type is
    // null.
    EXPECT_NE(dialogs.CreateItem(dialog, 97, kHostADMTextStaticType, nullptr, nullptr, nullptr, 0),
              nullptr);
    EXPECT_EQ(dialogs.GetItem(dialog, 12345), nullptr);
    EXPECT_EQ(items.GetList(dialogs.GetItem(dialog, 10)), nullptr);
    HostADMListRef list = items.GetList(dialogs.GetItem(dialog, 55));
    // The popup has entries 0 to 3, so positions 4 and -1 name nothing.
    EXPECT_EQ(lists.GetEntry(list, 4), nullptr);
    EXPECT_EQ(lists.GetEntry(list, -1), nullptr);
    // Inserting at 99 puts the entry at the end, at position 4, which makes five entries.
    EXPECT_EQ(entries.GetIndex(lists.InsertEntry(list, 99)), 4);
    EXPECT_EQ(lists.NumberOfEntries(list), 5);
    // A second modal while the first is open is refused with -1.
    EXPECT_EQ(dialogs.Modal(
                  Host::pluginRef(0), "again", 16100, 0,
                  [](HostADMDialogRef) -> HostErr { return 0; }, nullptr, 0),
              -1);
    EXPECT_EQ(dialogs.Modal(Host::pluginRef(0), "x", 4242, 0, nullptr, nullptr, 0), -1);
  });
  host_->setDialogDriver(&driver);
  ASSERT_EQ(host_->runFilterGetParameters(0), kHostNoErr);
  host_->setDialogDriver(nullptr);
  EXPECT_EQ(host_->dialogs().lastOutcome()->kind, DialogOutcome::Kind::Ended);

  // Once closed, the dialog's handles are stale; garbage and null are never followed.
  const Dialog& closed = *host_->dialogs().dialog();
  HostADMDialogRef dialog = host_->dialogs().dialogHandle();
  // The handle of item 10 comes from the closed dialog. It is not null, but it no longer answers.
  HostADMItemRef count = host_->dialogs().itemHandle(*closed.item(10));
  ASSERT_NE(count, nullptr);
  const auto garbage = reinterpret_cast<HostADMItemRef>(uintptr_t{0xDEADBEEF});
  // Every call is made with a stale handle, a garbage handle and a null handle. Getters answer 0
  // or null, and setters change nothing.
  for (HostADMItemRef handle : {count, garbage, static_cast<HostADMItemRef>(nullptr)}) {
    items.SetIntValue(handle, 7);
    EXPECT_EQ(items.GetIntValue(handle), 0);
    EXPECT_EQ(items.GetDialog(handle), nullptr);
    EXPECT_EQ(items.GetList(handle), nullptr);
    items.SendNotify(handle, kHostADMUserChangedNotifier);
    items.DefaultNotify(handle, nullptr);
    items.SetText(handle, nullptr);
  }
  // The stale SetIntValue(7) left the closed item at its count of 3.
  EXPECT_EQ(closed.item(10)->intValue(), 3);
  EXPECT_EQ(dialogs.GetUserData(dialog), nullptr);
  EXPECT_EQ(dialogs.GetItem(dialog, 10), nullptr);
  HostRect bounds{1, 1, 1, 1};
  // The stale dialog handle yields an empty rectangle, so right goes from 1 to 0.
  dialogs.GetBoundsRect(dialog, &bounds);
  EXPECT_EQ(bounds.right, 0);
  dialogs.SetBoundsRect(dialog, nullptr);
  dialogs.Size(nullptr, 10, 10);
  EXPECT_EQ(lists.GetActiveEntry(nullptr), nullptr);
  EXPECT_EQ(lists.InsertEntry(reinterpret_cast<HostADMListRef>(garbage), 0), nullptr);
  entries.Select(reinterpret_cast<HostADMEntryRef>(garbage), 1);
  EXPECT_EQ(entries.GetID(nullptr), 0);
  suite<HostADMTrackerSuite>(kHostADMTrackerSuite, kHostADMTrackerSuiteVersion)
      .GetPoint(nullptr, nullptr);
}

} // namespace
} // namespace quorvane::host
