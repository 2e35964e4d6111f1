// The parameters dialog run headless by the host's dialog manager: a test driver plays the
// user, and between actions reads the dialog, the record and the document.
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <variant>

#include "DialogSteps.h"
#include "PluginHarness.h"
#include "dialogs/DialogJson.h"
#include "plugins/ParameterRecord.h"

namespace quorvane::test {
namespace {

using host::UserAction;

// These tests run the filter's parameters dialog headless. RunDialog hands a StepDriver to the
// host and sends the get-parameters message, so the steps play as the user would. Looks run
// between actions and read the live dialog through dialogToJson, the parameter record through
// recordToJson, and the document through AllArt. After the dialog closes, Go() runs the filter
// step and sees what the dialog left: the record and any preview art still in the document. Item
// ids in the tests follow a fixed plan: 70 to 75 open pages 1 to 6, 76 to 81 are the page
// captions, 55 is the presets popup, 56 is the grid type popup, 66 shuffles and 67 tumbles.
class DialogTest : public PluginHarness {
protected:
  // Sends the get-parameters message with the dialog played by `steps`.
  HostErr RunDialog(std::vector<Step> steps) {
    // The driver is a local object, and the host keeps only a pointer to it.
    StepDriver driver(std::move(steps));
    host_->setDialogDriver(&driver);
    const HostErr result = host_->runFilterGetParameters(0);
    // This clears the pointer before the driver goes out of scope, so a later message cannot reach
    // a destroyed driver.
    host_->setDialogDriver(nullptr);
    return result;
  }
  // The block is decoded through the layout that the plug-in's own resources publish, so the JSON
  // keys are the layout's field names. The index 0 is the same one RunDialog passes.
  Json Record() {
    return host::recordToJson(host_->pluginResources(0).filterParameters,
                              host_->filterParameterBlock(0));
  }
  size_t ArtCount() { return AllArt(DocumentJson()).size(); }
  // This is a linear search over the serialized items. A missing id adds a non-fatal failure and
  // returns an empty Json, so a Look that chains lookups keeps running and reports each miss.
  static Json ItemOf(const host::Dialog& dialog, int32_t id) {
    const Json state = host::dialogToJson(dialog);
    for (const Json& item : state["items"]) {
      if (item["id"] == id) {
        return item;
      }
    }
    ADD_FAILURE() << "no item " << id;
    return Json();
  }
  // Returning a set makes comparisons ignore the order of items in the dialog.
  static std::set<int32_t> Visible(const host::Dialog& dialog) {
    std::set<int32_t> visible;
    const Json state = host::dialogToJson(dialog);
    for (const Json& item : state["items"]) {
      if (item["visible"]) {
        visible.insert(item["id"].get<int32_t>());
      }
    }
    return visible;
  }
  // The view point of document view 0 that shows the artwork point.
  HostPoint ViewPoint(float x, float y) { return host_->document().view(0).toView({x, y}); }
};

// The Look comes before the first action, so it sees the dialog as it opened, with the preview
// drawn. With no earlier record, OK must write the defaults shown below.
TEST_F(DialogTest, FirstRunWritesTheDefaultsAndOkKeepsThePreview) {
  StartHost();
  size_t previewArt = 0;
  ASSERT_EQ(RunDialog({Look([&](const host::Dialog&) { previewArt = ArtCount(); }), Ok()}),
            kHostNoErr);
  EXPECT_EQ(previewArt, 65u); // the dialog opens with the grid already drawn
  const Json record = Record();
  EXPECT_EQ(record["frames"], 19);
  EXPECT_EQ(record["gridWidth"], 600.0);
  EXPECT_EQ(record["previewPresent"], 1);
  EXPECT_EQ(record["runFromFilter"], 0);
  EXPECT_EQ(record["dialogBoundsSaved"], 1);

  // The NewRect count is taken before the go step. An unchanged count afterwards shows that the go
  // step kept the preview art instead of drawing again.
  const uint64_t made = host_->calls()["AI Shape Construction Suite/NewRect"];
  ASSERT_EQ(Go(), kHostNoErr);
  EXPECT_EQ(host_->calls()["AI Shape Construction Suite/NewRect"], made); // nothing new
  EXPECT_EQ(ArtCount(), 65u);
  // The go step clears previewPresent. That is why the second Go below has no preview to adopt and
  // draws a full second grid: 65 + 65 = 130.
  EXPECT_EQ(Record()["previewPresent"], 0);
  // Repeated without the dialog, the filter draws in full on top.
  ASSERT_EQ(Go(), kHostNoErr);
  EXPECT_EQ(ArtCount(), 130u);
}

// The first session opens page 6, picks preset 17 (" 2 Close VPs", which sets gridType 1) and
// moves the dialog. The second session must show all of it: caption 81 emphasised, page 6's item
// 39 shown and page 1's item 4 hidden, presets at 17 and grid type at 1. The bounds are the moved
// corner plus the fixed size: 120 + 640 = 760 and 80 + 270 = 350.
TEST_F(DialogTest, ReopeningStartsWhereTheLastOkLeft) {
  StartHost();
  ASSERT_EQ(RunDialog({Click(75), Pick(55, 17), UserAction::move(120, 80), Ok()}), kHostNoErr);
  ASSERT_EQ(RunDialog({Look([&](const host::Dialog& dialog) {
                         const Json state = host::dialogToJson(dialog);
                         EXPECT_EQ(state["bounds"], Json({120, 80, 760, 350}));
                         EXPECT_EQ(ItemOf(dialog, 81)["font"], kHostADMEmphasizedFont);
                         EXPECT_TRUE(ItemOf(dialog, 39)["visible"]);
                         EXPECT_FALSE(ItemOf(dialog, 4)["visible"]);
                         EXPECT_EQ(ItemOf(dialog, 55)["list"]["active"], 17);
                         EXPECT_EQ(ItemOf(dialog, 56)["list"]["active"], 1);
                       }),
                       Cancel()}),
            kHostCancelErr);
}

// A move keeps the dialog's size however far out it goes, and OK saves that size.
TEST_F(DialogTest, MovesFarOutKeepTheSizeThatOkSaves) {
  StartHost();
  // The corners include both int32 extremes. This is where computing right or bottom from the
  // corner could overflow.
  const int32_t most = std::numeric_limits<int32_t>::max();
  const int32_t least = std::numeric_limits<int32_t>::min();
  for (const HostPoint corner : {HostPoint{most, most}, HostPoint{least, least},
                                 HostPoint{most - 100, 40}, HostPoint{-300, 200}}) {
    SCOPED_TRACE(std::to_string(corner.h) + ", " + std::to_string(corner.v));
    ASSERT_EQ(RunDialog({UserAction::move(corner.h, corner.v), Ok()}), kHostNoErr);
    const Json record = Record();
    // The differences are taken in int64, so the subtraction in the test cannot overflow however
    // far out the saved edges lie.
    EXPECT_EQ(record["dialogRight"].get<int64_t>() - record["dialogLeft"].get<int64_t>(), 640);
    EXPECT_EQ(record["dialogBottom"].get<int64_t>() - record["dialogTop"].get<int64_t>(), 270);
  }
}

TEST_F(DialogTest, CancelRestoresTheDocumentAndEveryField) {
  StartHost();
  // Item 15 is the frame count on page 2. A session that ends in OK followed by the go step gives
  // a committed document and record to compare against.
  ASSERT_EQ(RunDialog({Click(71), Type(15, 12), Ok()}), kHostNoErr);
  ASSERT_EQ(Go(), kHostNoErr);
  const Json document = DocumentJson();
  Json before = Record();

  // This touches every page, the zoom field, a checkbox, Tumble, Shuffle and a preset before
  // cancelling. Each of them must be undone in the document and in the record.
  ASSERT_EQ(RunDialog({Type(15, 30), Click(75), Tick(45, true), Click(67), Click(66), Pick(55, 20),
                       Click(72), Cancel()}),
            kHostCancelErr);
  EXPECT_EQ(DocumentJson(), document);
  // The go step has already cleared the flag. The expected record keeps it at 0, so the cancelled
  // session must not leave its preview flagged.
  before["previewPresent"] = 0;
  EXPECT_EQ(Record(), before);
  EXPECT_TRUE(host_->alerts().empty()); // a cancel is quiet
}

// Which items each page shows, and its caption in the emphasised font.
TEST_F(DialogTest, EachPageShowsItsOwnItems) {
  // Entry page - 1 lists the items that only page `page` shows.
  const std::vector<std::set<int32_t>> pages = {
      {4, 5, 6, 7, 8, 9, 10, 11, 63, 111, 112, 90, 91, 92, 93, 94, 95, 96, 97},
      {12, 13, 14, 15, 16, 113, 114, 115, 116, 98, 99, 100, 101, 102},
      {17, 18, 28, 29, 117, 118, 119, 30, 31, 32, 33, 120, 62, 103},
      {44, 42, 43, 41, 50},
      {37, 58, 59, 60, 61, 22, 26, 23, 27, 20, 24, 21, 25, 34, 35, 131},
      {39, 40, 38, 45, 46, 47, 48, 49},
  };
  // These items are visible on every page: OK, Cancel, the zoom field, both popups, Shuffle,
  // Tumble, the six page buttons and the six captions.
  const std::set<int32_t> always = {1,  2,  19, 55, 56, 66, 67, 70, 71, 72,
                                    73, 74, 75, 76, 77, 78, 79, 80, 81};
  StartHost();
  std::vector<Step> steps;
  for (int32_t page = 1; page <= 6; ++page) {
    steps.push_back(Click(69 + page));
    // pages and always are captured by reference; they outlive RunDialog because it runs inside
    // this test. page is captured by value because the loop variable changes before the Look runs.
    steps.push_back(Look([&, page](const host::Dialog& dialog) {
      SCOPED_TRACE(page);
      std::set<int32_t> expected = always;
      expected.insert(pages[page - 1].begin(), pages[page - 1].end());
      EXPECT_EQ(Visible(dialog), expected);
      // Exactly one caption is emphasised, 75 + page. For example, page 3 emphasises caption 78.
      for (int32_t caption = 76; caption <= 81; ++caption) {
        EXPECT_EQ(ItemOf(dialog, caption)["font"],
                  caption == 75 + page ? kHostADMEmphasizedFont : kHostADMDefaultFont);
      }
      // The record is updated while the dialog is open, so the active page can be read between
      // actions.
      EXPECT_EQ(Record()["activePage"], page);
    }));
  }
  steps.push_back(Cancel());
  RunDialog(std::move(steps));
}

// Unit entry 1 shows the read-outs 123 to 130, which belong to no page list above. Each read-out
// is its field times 0.0353, so the default width 600 reads 21.18.
TEST_F(DialogTest, ReadOutsShowTheChosenUnitOnTheirPage) {
  StartHost();
  RunDialog({Pick(63, 1), Look([&](const host::Dialog& dialog) {
               for (int32_t id = 123; id <= 130; ++id) {
                 EXPECT_TRUE(ItemOf(dialog, id)["visible"]) << id;
               }
               EXPECT_NEAR(ItemOf(dialog, 125)["realValue"].get<double>(), 600 * 0.0353, 1e-4);
               EXPECT_NEAR(ItemOf(dialog, 127)["realValue"].get<double>(), 250 * 0.0353, 1e-4);
               EXPECT_FALSE(ItemOf(dialog, 121)["visible"]);
             }),
             Click(71), Type(15, 1), Look([&](const host::Dialog& dialog) {
               EXPECT_FALSE(ItemOf(dialog, 123)["visible"]);
               EXPECT_TRUE(ItemOf(dialog, 121)["visible"]);
               // One frame: the innermost frame is the outer one.
               EXPECT_NEAR(ItemOf(dialog, 121)["realValue"].get<double>(), 600 * 0.0353, 1e-4);
             }),
             Click(70), Pick(63, 0), Look([&](const host::Dialog& dialog) {
               EXPECT_FALSE(ItemOf(dialog, 123)["visible"]);
             }),
             Cancel()});
}

TEST_F(DialogTest, ItemsAreEnabledByGridTypeColourModeAndLink) {
  StartHost();
  const auto enabled = [](const host::Dialog& dialog, int32_t id) {
    return ItemOf(dialog, id)["enabled"].get<bool>();
  };
  // Grid type entry 1 disables items 45, 44, 13 and 6 and enables 10 and 11. Entry 0 reverses 6
  // and 10 and leaves the colour parameter items 20 and 22 disabled.
  RunDialog({Pick(56, 1), Look([&](const host::Dialog& d) {
               for (int32_t id : {45, 44, 13, 6}) {
                 EXPECT_FALSE(enabled(d, id)) << id;
               }
               EXPECT_TRUE(enabled(d, 10));
               EXPECT_TRUE(enabled(d, 11));
             }),
             Pick(56, 0), Look([&](const host::Dialog& d) {
               EXPECT_TRUE(enabled(d, 6));
               EXPECT_FALSE(enabled(d, 10));
               EXPECT_FALSE(enabled(d, 20));
               EXPECT_FALSE(enabled(d, 22));
             }),
             Click(74), Pick(58, 6), Pick(59, 11), Pick(60, 3), Look([&](const host::Dialog& d) {
               EXPECT_TRUE(enabled(d, 20)); // to swatch: swatch number ...
               EXPECT_TRUE(enabled(d, 22)); // ... and count
               EXPECT_TRUE(enabled(d, 21)); // alternate swatch: swatch number only
               EXPECT_FALSE(enabled(d, 23));
               EXPECT_FALSE(enabled(d, 24)); // random colours: neither
               EXPECT_FALSE(enabled(d, 26));
             }),
             Click(75), Tick(46, true),
             Look([&](const host::Dialog& d) { EXPECT_FALSE(enabled(d, 7)); }), Cancel()});
}

// Every percentage the field takes, 1 to 500, reaches the view as that factor.
TEST_F(DialogTest, TheZoomFieldZoomsTheView) {
  // The host is not restarted between percentages. The zoom is read after Cancel, so the field's
  // effect on the view outlasts the cancelled dialog.
  StartHost();
  for (float percent : {250.0f, 1.0f, 2.0f, 3.0f, 500.0f}) {
    RunDialog({Type(19, percent), Cancel()});
    EXPECT_FLOAT_EQ(host_->document().view(0).zoom(), percent / 100) << percent << " %";
  }
}

// What each drag button sets from the mouse's artwork point.
TEST_F(DialogTest, DragButtonsSetTheirFieldFromTheMouse) {
  // page is the page button to click first, button is the drag item, and (x, y) is the artwork
  // point the mouse is tracked to. field is expected to hold value within 1.5.
  struct Case {
    int32_t page;
    int32_t button;
    float x, y;
    const char* field;
    double value;
  };
  // The two projectionLines cases on button 99 differ only in the sign of x: 57 gives 5, and -57
  // gives 0, not a negative count.
  const Case cases[] = {
      {70, 90, 100, 100, "startX", 0},           {70, 91, 100, 100, "startY", 0},
      {70, 92, 400, 100, "gridWidth", 400},      {70, 95, 100, 100, "vp1Y", 0},
      {70, 97, 100, 350, "vp2Y", 250},           {71, 98, 70, 0, "projectionCutoff", 10},
      {71, 99, 57, 0, "projectionLines", 5},     {71, 99, -57, 0, "projectionLines", 0},
      {71, 100, 0, 123, "projectionLines2", 12}, {71, 101, 29, 0, "frames", 1},
      {71, 102, 700, 0, "convergence", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " from button " + std::to_string(c.button));
    // Each case restarts the host, so every drag starts from the defaults and no earlier OK
    // carries over.
    StartHost();
    RunDialog({Click(c.page), UserAction::track(c.button, ViewPoint(c.x, c.y)), Ok()});
    EXPECT_NEAR(Record()[c.field].get<double>(), c.value, 1.5);
  }
  // The rotation button takes the angle of the line from the mouse to the view's centre.
  StartHost();
  // A point 100 to the left of the centre on the same horizontal gives a rotation of 0, within 1
  // degree.
  const HostRealPoint center = host_->document().view(0).center();
  RunDialog({Click(72), UserAction::track(103, ViewPoint(center.h - 100, center.v)), Ok()});
  EXPECT_NEAR(Record()["rotation"].get<double>(), 0.0, 1.0);
}

TEST_F(DialogTest, TheGridFollowsADrag) {
  StartHost();
  // Item 94 is tracked to (150, 300). In the artwork this puts VP1 at (50, 300), the same
  // 100-point x offset that the startX case shows.
  RunDialog({UserAction::track(94, ViewPoint(150, 300)), Look([&](const host::Dialog&) {
               // VP1 is now (50, 300): the marker moved there.
               const std::vector<Json> art = AllArt(DocumentJson());
               // The count stays at 65, so the preview was redrawn, not drawn a second time on
               // top. art[63] is the marker.
               ASSERT_EQ(art.size(), 65u);
               EXPECT_POINT_NEAR(Anchor(art[63], 0), 48, 300, 1.5);
             }),
             Ok()});
}

// Walks the record layout the plug-in publishes: a new value in each field's item changes that
// field and no other, so the dialog's write-back and read-back are bound item by item. Then
// " 1 Reset" brings every field back to its default, except the view's zoom, which the presets
// keep, and the preview flag, which the redrawn preview sets.
TEST_F(DialogTest, EachItemEditsExactlyItsFieldAndTheResetRestoresTheDefaults) {
  StartHost();
  const host::RecordLayout& layout = host_->pluginResources(0).filterParameters;
  // The presets role is optional in the resources, and this dereference takes it as given.
  const int32_t presets = *host_->pluginResources(0).filterDialogRoles.presets;
  std::vector<const host::RecordField*> walk;
  for (const host::RecordField& field : layout.fields) {
    // The presets popup rewrites many fields by design: the reset below covers it.
    if (field.item && *field.item != presets) {
      walk.push_back(&field);
    }
  }
  ASSERT_EQ(walk.size(), 53u); // every field with an item but the presets popup

  // Plays the user: each field in turn gets a value its item allows and the record has not.
  using Self = std::remove_reference_t<decltype(*this)>;
  // Each call first checks the previous action: against before_, only the walked field may differ.
  // Calls 0 to N-1 each edit the next field. Call N checks the last edit and picks preset 0 (" 1
  // Reset"). Call N+1 skips the per-field check, because the reset changes many fields at once,
  // runs CheckReset and cancels.
  class Walker : public host::DialogDriver {
  public:
    Walker(Self& test, std::vector<const host::RecordField*> walk, int32_t presets)
        : test_(test), walk_(std::move(walk)), presets_(presets) {}
    host::DriverStep nextAction(const host::Dialog& dialog) override {
      const Json now = test_.Record();
      if (next_ > 0 && next_ <= walk_.size()) {
        const std::string& name = walk_[next_ - 1]->name;
        for (const auto& [field, value] : now.items()) {
          EXPECT_EQ(value != before_[field], field == name)
              << "typing into " << name << "'s item "
              << (value != before_[field] ? "changed " : "left ") << field;
        }
      }
      if (next_ == walk_.size() + 1) {
        CheckReset(now);
        ++next_;
        return UserAction::click(kHostADMCancelItem);
      }
      if (next_ == walk_.size()) {
        ++next_;
        return UserAction::pick(presets_, 0);
      }
      before_ = now;
      const host::RecordField& field = *walk_[next_++];
      // Every walked field is read as a double, checkboxes and popups included, so now[...] must
      // be numeric.
      UserAction action = NewValue(dialog, field, now[field.name].get<double>());
      // The walk does not change pages, so anyPage lets the action reach an item on a page that is
      // not showing.
      action.anyPage = true;
      return action;
    }

  private:
    // A checkbox flips: 0 ticks it, any other value unticks it. A popup moves to the next entry
    // and wraps, so index 3 of 4 entries goes to 0. Any other item, including an id with no item,
    // is typed up by 1 (or 1.5 for Real fields). When that would pass the field's max it goes down
    // instead, so an integer at max 500 becomes 499.
    static UserAction NewValue(const host::Dialog& dialog, const host::RecordField& field,
                               double now) {
      const int32_t id = *field.item;
      const host::DialogItem* item = dialog.item(id);
      EXPECT_NE(item, nullptr) << field.name;
      if (item != nullptr && item->kind() == host::ItemKind::TextCheckBox) {
        return UserAction::check(id, now == 0);
      }
      if (item != nullptr && item->kind() == host::ItemKind::PopupList) {
        return UserAction::pick(id, (static_cast<size_t>(now) + 1) % item->list()->size());
      }
      const double step = field.type == host::FieldType::Real ? 1.5 : 1;
      return UserAction::type(id, field.max && now + step > *field.max ? now - step : now + step);
    }
    void CheckReset(const Json& now) {
      for (const host::RecordField& field :
           test_.host_->pluginResources(0).filterParameters.fields) {
        // Fields with no default cannot be checked. viewZoom is kept by presets, and
        // previewPresent is set by the redraw.
        if (!field.defaultValue || field.name == "viewZoom" || field.name == "previewPresent") {
          continue;
        }
        EXPECT_EQ(now[field.name].get<double>(), *field.defaultValue) << field.name;
      }
      // The walk typed a new value into the zoom item, so a zoom still away from 100 shows that
      // the reset kept it.
      EXPECT_NE(now["viewZoom"].get<double>(), 100.0); // the walk's zoom stays
    }

    Self& test_;
    std::vector<const host::RecordField*> walk_;
    int32_t presets_;
    size_t next_ = 0;
    Json before_;
  };

  // Like RunDialog, the walker is local, so the driver pointer is cleared once the message
  // returns.
  Walker walker(*this, walk, presets);
  host_->setDialogDriver(&walker);
  EXPECT_EQ(host_->runFilterGetParameters(0), kHostCancelErr);
  host_->setDialogDriver(nullptr);
}

// The record each preset leaves, against the reset and the preset's own changes.
TEST_F(DialogTest, EveryPresetSetsItsValues) {
  // This is the record that " 1 Reset" leaves. Every other preset is checked as this map with its
  // own changes laid over it.
  const std::map<std::string, double> reset = {{"gridType", 0},
                                               {"startX", 0},
                                               {"startY", 0},
                                               {"gridWidth", 600},
                                               {"gridHeight", 600},
                                               {"vp1X", 250},
                                               {"vp1Y", 300},
                                               {"vp2X", -250},
                                               {"vp2Y", 300},
                                               {"projectionCutoff", 6},
                                               {"projectionLines", 10},
                                               {"projectionLines2", 10},
                                               {"frames", 19},
                                               {"convergence", 85},
                                               {"rotation", 0},
                                               {"lineWidth", 1},
                                               {"templateLayer", 0},
                                               {"guidesInsteadOfPaths", 0},
                                               {"showVanishingPoint", 1},
                                               {"rotateAroundVP", 1},
                                               {"vpAsGuide", 1},
                                               {"randomWidth", 0},
                                               {"scaleLineWidth", 0},
                                               {"frameAndVPLocked", 0},
                                               {"overlayGrill", 0},
                                               {"linkFrameSize", 0},
                                               {"randomOpacity", 0},
                                               {"randomCreate", 0},
                                               {"randomInOut", 0},
                                               {"linkVPToStart", 0},
                                               {"frameFillMode", 0},
                                               {"frameStrokeMode", 0},
                                               {"lineFillMode", 0},
                                               {"lineStrokeMode", 0},
                                               {"frameFillParam", 2},
                                               {"frameStrokeParam", 2},
                                               {"lineFillParam", 2},
                                               {"lineStrokeParam", 2},
                                               {"frameFillCount", 0},
                                               {"frameStrokeCount", 0},
                                               {"lineFillCount", 0},
                                               {"lineStrokeCount", 0},
                                               {"opacity1", 100},
                                               {"opacity2", 100},
                                               {"patternMode", 0},
                                               {"units", 0},
                                               {"inAmount", 0},
                                               {"outAmount", 0},
                                               {"ipFactor1", 0},
                                               {"ipFactor2", 0},
                                               {"ipCenterX", 250},
                                               {"ipCenterY", 300}};
  using Changes = std::map<std::string, double>;
  const Changes twoPoint = {{"gridType", 1}};
  // insert keeps existing keys, so a gridType named in more would win over the 1 added here; no
  // preset below names one.
  const auto two = [&](Changes more) {
    more.insert(twoPoint.begin(), twoPoint.end());
    return more;
  };
  const std::vector<std::pair<std::string, Changes>> presets = {
      {" 1 Reset", {}},
      {" 1 Squared ", {{"gridWidth", 300}, {"gridHeight", 300}, {"vp1X", 150}, {"vp1Y", 150}}},
      {" 1 Viewport/Projection match ", {{"convergence", 77}}},
      {" 1 Intense view ",
       {{"frames", 30}, {"convergence", 96}, {"scaleLineWidth", 1}, {"lineWidth", 4}}},
      {" 1 Scale lines to vanishing point ", {{"scaleLineWidth", 1}, {"frames", 30}}},
      {" 1 More vertical projection lines than horizontally ", {{"projectionLines", 25}}},
      {" 1 45 Degree perspective ", {{"rotation", 45}}},
      {" 1 Only projection lines ",
       {{"projectionLines", 20}, {"projectionLines2", 20}, {"frames", 0}}},
      {" 1 Only projection lines (outwards) ",
       {{"projectionLines", 20},
        {"projectionLines2", 20},
        {"frames", 0},
        {"projectionCutoff", 140}}},
      {" 1 Guidelines ", {{"guidesInsteadOfPaths", 1}}},
      {" 1 Put on a new layer ", {{"templateLayer", 1}}},
      {" 1 Zoom to the right ", {{"vp1X", 600}, {"frames", 20}}},
      {" 1 Zoom to the ground ", {{"vp1Y", 0}, {"frames", 20}}},
      {" 1 Minimal projection lines ",
       {{"projectionLines", 1}, {"projectionLines2", 1}, {"frames", 20}}},
      {" 1 All the way ", {{"projectionCutoff", 0}, {"convergence", 77}}},
      {" 1 Basic pattern tile ", {{"patternMode", 3}}},
      {" 2 Reset", two({})},
      {" 2 Close VPs", two({{"vp1X", 100}, {"vp2X", -100}})},
      {" 2 Distant VPs", two({{"vp1X", 700}, {"vp2X", -700}})},
      {" 2 Corner block", two({{"vp1X", 700}, {"vp2X", -100}})},
      {" 2 Rotated 45", two({{"rotation", 45}})},
      {" 2 Intense projection lines", two({{"projectionLines", 30}})},
      {" 2 Reach the horizon", two({{"projectionCutoff", 0}, {"convergence", 70}})},
      {" 2 Minimal projection lines", two({{"projectionLines", 1}})},
      {" 2 Verticals only", two({{"frames", 30}, {"projectionLines", 1}})},
      {" 2 Outward", two({{"projectionCutoff", 200}, {"convergence", 110}})},
      {" 2 Looking up", two({{"startX", 100}, {"startY", 120}})},
      {" 2 5pt grid", two({{"lineWidth", 5}})},
      {" 2 Random colored lines", two({{"frameStrokeMode", 3}, {"templateLayer", 1}})},
      {" 2 Place on a new layer", two({{"templateLayer", 1}})},
      {" 2 Uphill", two({{"vp1Y", 600}, {"vp2Y", 0}})},
      {" 2 Smaller grid", two({{"gridHeight", 200}})},
      {" 2 Anyone for tennis", two({{"gridHeight", 200}, {"startY", 700}})},
      {" 2 Scaled to the centre", two({{"scaleLineWidth", 1}})},
      {" 2 No verticals", two({{"frames", 1}, {"projectionLines", 20}})},
      {" 2 Basic pattern tile ", two({{"patternMode", 3}})},
      {" 1 Pseudo Flat perspective grid ",
       {{"gridHeight", 1}, {"projectionLines", 9}, {"projectionLines2", 0}}},
  };
  ASSERT_EQ(presets.size(), 37u);
  StartHost();
  // Start far from the defaults, on the Settings page, zoomed: a preset keeps page and zoom.
  std::vector<Step> steps = {Click(75), Type(19, 150), Click(67), Look([&](const host::Dialog& d) {
                               const Json entries = ItemOf(d, 55)["list"]["entries"];
                               ASSERT_EQ(entries.size(), 37u);
                               for (size_t i = 0; i < presets.size(); ++i) {
                                 EXPECT_EQ(entries[i]["text"], presets[i].first);
                                 EXPECT_EQ(entries[i]["id"], i);
                               }
                             })};
  for (size_t i = 0; i < presets.size(); ++i) {
    // Presets are picked one after another with no reset between them. Each must therefore also
    // restore every field it does not name, or the values left by the previous preset would show
    // up in the check.
    steps.push_back(Pick(55, i));
    steps.push_back(Look([&, i](const host::Dialog&) {
      SCOPED_TRACE(presets[i].first);
      const Json record = Record();
      // expected starts from the reset map and takes the preset's changes on top. For example, " 2
      // Close VPs" expects vp1X 100, vp2X -100 and gridType 1, with everything else at reset.
      std::map<std::string, double> expected = reset;
      for (const auto& [field, value] : presets[i].second) {
        expected[field] = value;
      }
      for (const auto& [field, value] : expected) {
        EXPECT_NEAR(record[field].get<double>(), value, 1e-6) << field;
      }
      // presetIndex follows the pick, while page, zoom and the preview flag stay as they were set
      // before the presets.
      EXPECT_EQ(record["presetIndex"], i);
      EXPECT_EQ(record["activePage"], 6);
      EXPECT_EQ(record["viewZoom"], 150.0);
      EXPECT_EQ(record["previewPresent"], 1);
    }));
  }
  steps.push_back(Ok());
  ASSERT_EQ(RunDialog(std::move(steps)), kHostNoErr);
}

TEST_F(DialogTest, TumbleDrawsWithinItsRangesAndKeepsWhatItMustKeep) {
  host::HostOptions options;
  // A fixed seed makes the 150 draws the same on every run.
  options.seed = 99;
  StartHost(options);
  std::set<int> fillModes;
  std::set<int> patterns;
  int templateLayers = 0;
  // Grid type 1, unit entry 2, page 6 and a tick on 39 are set before the presses. Tumble must
  // leave grid type, units and page as they are.
  std::vector<Step> steps = {Pick(56, 1), Pick(63, 2), Click(75), Tick(39, true)};
  for (int press = 0; press < 150; ++press) {
    steps.push_back(Click(67));
    steps.push_back(Look([&](const host::Dialog&) {
      const Json r = Record();
      EXPECT_EQ(r["gridType"], 1);
      EXPECT_EQ(r["units"], 2);
      // The sum must reach 150 over 150 presses, so every draw leaves templateLayer at 1.
      templateLayers += r["templateLayer"].get<int>();
      EXPECT_EQ(r["activePage"], 6);
      for (const char* f : {"startX", "startY"}) {
        EXPECT_LE(std::abs(r[f].get<double>()), 100) << f;
      }
      for (const char* f : {"vp1X", "vp1Y", "vp2X", "vp2Y"}) {
        EXPECT_LE(std::abs(r[f].get<double>()), 500) << f;
      }
      EXPECT_GE(r["projectionCutoff"].get<double>(), 0);
      EXPECT_LE(r["projectionCutoff"].get<double>(), 200);
      EXPECT_LE(r["frames"].get<int>(), 29);
      EXPECT_GE(r["convergence"].get<double>(), 65);
      EXPECT_LE(r["convergence"].get<double>(), 105);
      EXPECT_LE(r["lineWidth"].get<double>(), 5);
      for (const char* f : {"frameFillMode", "frameStrokeMode", "lineFillMode", "lineStrokeMode"}) {
        EXPECT_LT(r[f].get<int>(), 14) << f;
      }
      // These sets record distinct draws; they are checked for variety after the session.
      fillModes.insert(r["frameFillMode"].get<int>());
      patterns.insert(r["patternMode"].get<int>());
      EXPECT_LT(r["patternMode"].get<int>(), 15);
      EXPECT_GE(r["gridWidth"].get<double>(), 100);
      EXPECT_LE(r["gridWidth"].get<double>(), 800);
      EXPECT_EQ(r["opacity1"], 100.0);
    }));
  }
  steps.push_back(Cancel());
  RunDialog(std::move(steps));
  EXPECT_EQ(templateLayers, 150);
  EXPECT_GT(fillModes.size(), 5u); // the draws vary
  EXPECT_GT(patterns.size(), 5u);
}

TEST_F(DialogTest, ShuffleRedrawsOnlyTheRandomChoices) {
  StartHost();
  Json firstRecord;
  Json firstDocument;
  // The first shuffle runs with no random option ticked. A second shuffle must then leave the
  // document unchanged.
  RunDialog({Click(75), Click(66), Look([&](const host::Dialog&) {
               firstRecord = Record();
               firstDocument = DocumentJson();
             }),
             Click(66), Look([&](const host::Dialog&) {
               EXPECT_EQ(DocumentJson(), firstDocument); // nothing random: the same grid
             }),
             Tick(48, true), Look([&](const host::Dialog&) {
               firstRecord = Record();
               firstDocument = DocumentJson();
             }),
             Click(66), Look([&](const host::Dialog&) {
               EXPECT_EQ(Record(), firstRecord);
               EXPECT_NE(DocumentJson(), firstDocument);
             }),
             Cancel()});
}

TEST_F(DialogTest, WithoutPreviewTheGoStepDrawsTheGrid) {
  StartHost();
  // With previewEnabled 0 nothing is drawn while the dialog is open, so OK leaves previewPresent
  // at 0 and the go step must draw.
  Prepare({{"previewEnabled", "0"}});
  RunDialog({Click(71), Type(15, 5), Look([&](const host::Dialog&) { EXPECT_EQ(ArtCount(), 0u); }),
             Ok()});
  EXPECT_EQ(Record()["previewPresent"], 0);
  ASSERT_EQ(Go(), kHostNoErr);
  // Five frames give 5 + 44 + 2 = 51 pieces of art, against 65 for the default 19 frames.
  EXPECT_EQ(ArtCount(), 5u + 44 + 2);
}

TEST_F(DialogTest, APreviewThatFailedIsNotTheResult) {
  StartHost();
  constexpr HostErr kFailure = HOST_FOURCC('T', 'E', 'S', 'T');
  RunDialog(
      {Look([&](const host::Dialog&) { host_->faults().arm("AI Art Suite/NewArt", 1, kFailure); }),
       Click(66), Look([&](const host::Dialog&) {
         // A count of 0 means the old preview was taken down and the failed redraw left none of
         // its art.
         EXPECT_EQ(ArtCount(), 0u); // no half-drawn grid is left standing
         EXPECT_EQ(Record()["previewPresent"], 0);
       }),
       Ok()});
  // The go step draws the grid in full.
  ASSERT_EQ(Go(), kHostNoErr);
  // Because previewPresent stayed 0, the go step draws the full 65 and does not adopt a failed
  // preview.
  EXPECT_EQ(ArtCount(), 65u);
}

} // namespace
} // namespace quorvane::test
