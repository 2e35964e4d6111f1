// The dialog actions behind the render command's options, run on the test plug-in's dialog.
#include "app/DialogActions.h"
#include "app/PresetsCommand.h"
#include "app/RenderCommand.h"

#include "DialogFixture.h"

#include <filesystem>
#include <functional>

namespace quorvane::host {
namespace {

class DialogActionsTest : public DialogFixture {
protected:
  // Builds a script from the options and from plug-in 0's layout and roles, with no script file,
  // then runs the parameters dialog through it. The driver is a local, so it is unhooked from the
  // host before returning. The outcome is read afterwards and carries the message when a run is
  // refused.
  Run runOptions(const DialogOptions& options) {
    const PluginResources& resources = host_->pluginResources(0);
    DialogScript script = dialogScriptFor(options, resources.filterParameters,
                                          resources.filterDialogRoles, std::nullopt);
    // The streamed front() is evaluated only if the expectation fails, which is when errors is not
    // empty.
    EXPECT_TRUE(script.errors.empty()) << script.errors.front();
    std::ostringstream dumps;
    ScriptDriver driver(std::move(script), dumps);
    host_->setDialogDriver(&driver);
    Run run;
    run.result = host_->runFilterGetParameters(0);
    host_->setDialogDriver(nullptr);
    run.outcome = host_->dialogs().lastOutcome();
    return run;
  }
};

// The test plug-in's items clamp what is typed. Count 50 comes back as 10, scale 0.25 as 0.5,
// swatch 9 as its last entry, 3, and the flag word on as 1.
TEST_F(DialogActionsTest, SettingsAreTypedIntoTheirItemsWhichClampThem) {
  DialogOptions options;
  // count and scale beyond their ranges, a flag word, and a popup index past its last entry.
  options.settings = {"count=50", "scale=0.25", "guides=on", "swatch=9"};
  const Run run = runOptions(options);
  ASSERT_EQ(run.result, kHostNoErr) << (run.outcome ? run.outcome->message : "");
  const TestRecord r = record();
  EXPECT_EQ(r.count, 10);
  EXPECT_EQ(r.scale, 0.5f);
  EXPECT_EQ(r.guides, 1);
  EXPECT_EQ(r.swatch, 3);
}

TEST_F(DialogActionsTest, PresetsArePickedByIndexOrByName) {
  // A preset is picked by index when it reads as a number, otherwise by name. Spaces around both
  // sides are ignored, so "  None " finds " None".
  struct Case {
    const char* preset;
    int32_t entry;
  };
  // The entries are " None", " Registration", " Swatch 2 ", " Swatch 3".
  for (const Case c :
       {Case{"1", 1}, Case{" Swatch 2 ", 2}, Case{"Swatch 3", 3}, Case{"  None ", 0}}) {
    SCOPED_TRACE(c.preset);
    DialogOptions options;
    options.preset = c.preset;
    ASSERT_EQ(runOptions(options).result, kHostNoErr);
    EXPECT_EQ(record().swatch, c.entry);
  }
  // What is not in the list is reported as typed, however large the number.
  const struct {
    const char* preset;
    const char* message;
  } unknown[] = {
      {"Swatch", "--preset Swatch: item 55 has no entry \"Swatch\""},
      {"4", "--preset 4: item 55 has no entry 4 (entries 0 to 3)"},
      {"99999999999", "--preset 99999999999: item 55 has no entry 99999999999 (entries 0 to 3)"},
      {"123456789012345678901234567890",
       "--preset 123456789012345678901234567890: item 55 has no entry "
       "\"123456789012345678901234567890\""},
  };
  // Unknown presets are refused with kHostCancelErr and an outcome message. A number past the
  // entries, even one beyond int32 such as 99999999999, is reported with the entries' range.
  // Thirty digits are instead quoted as a name. Item 55 is the presets role's item.
  for (const auto& c : unknown) {
    DialogOptions options;
    options.preset = c.preset;
    const Run run = runOptions(options);
    EXPECT_EQ(run.result, kHostCancelErr);
    ASSERT_TRUE(run.outcome.has_value());
    EXPECT_EQ(run.outcome->message, c.message);
  }
}

// The expected order is preset, tumble, each --set in the order given, shuffle, then OK on item 1.
// No range is checked here: frames=500 exceeds max 9 and preset 17 is kept as entry 17, yet both
// become actions.
TEST(DialogActionsOrderTest, OptionsRunInTheirOrderThenTheFileOrOk) {
  const PluginResources resources = parsePluginResources(R"({"filterParameters": {"size": 12,
    "fields": [{"name": "frames", "offset": 0, "type": "int", "item": 15, "min": 0, "max": 9},
               {"name": "zoom", "offset": 4, "type": "real", "item": 19},
               {"name": "saved", "offset": 8, "type": "flag"}]},
    "filterDialogRoles": {"presets": 55, "tumble": 67, "shuffle": 66}})",
                                                         "m");
  const RecordLayout& layout = resources.filterParameters;
  const DialogRoles& roles = resources.filterDialogRoles;
  DialogOptions options;
  options.preset = "17";
  options.tumble = true;
  options.shuffle = true;
  options.settings = {"frames=500", "zoom=150"};
  const DialogScript generated = dialogScriptFor(options, layout, roles, std::nullopt);
  ASSERT_TRUE(generated.errors.empty());
  std::vector<std::string> order;
  for (const ScriptAction& a : generated.actions)
    order.push_back(a.where + " -> " + std::to_string(a.item));
  EXPECT_EQ(order, (std::vector<std::string>{"--preset 17 -> 55", "--tumble -> 67",
                                             "--set frames=500 -> 15", "--set zoom=150 -> 19",
                                             "--shuffle -> 66", "the closing OK -> 1"}));
  EXPECT_EQ(generated.actions[0].entry, 17u);

  // With a file its actions follow and no OK is added; its errors come along.
  DialogScript file = parseDialogScript("cancel\nfrob\n", "f.txt");
  const DialogScript withFile = dialogScriptFor(options, layout, roles, file);
  EXPECT_EQ(withFile.actions.back().where, "f.txt:1");
  EXPECT_EQ(withFile.actions.back().item, 2);
  EXPECT_EQ(withFile.errors, std::vector<std::string>{"f.txt:2: unknown action \"frob\""});
  EXPECT_EQ(withFile.endWhere, "f.txt:2");

  // What cannot be typed into an item is refused before the dialog opens.
  DialogOptions bad;
  // Each bad setting gives one error, in the order given: an unknown name, a field with no item, a
  // fraction for an int, a non-finite real, and a missing '=' or name.
  bad.settings = {"nope=1", "saved=1", "frames=2.5", "zoom=nan", "frames", "=3"};
  const std::vector<std::string> expected = {
      "--set nope=1: unknown field",
      "--set saved=1: the field has no dialog item, so it cannot be set",
      "--set frames=2.5: not an integer",
      "--set zoom=nan: not a finite number",
      "--set frames: expected FIELD=VALUE",
      "--set =3: expected FIELD=VALUE",
  };
  EXPECT_EQ(dialogScriptFor(bad, layout, roles, std::nullopt).errors, expected);
}

// A plug-in that gives its dialog's items no roles: the options and the command that need a role
// say so in one line, and everything else still works.
TEST(DialogRolesTest, APluginWithoutRolesHasNoPresetsListAndStillRenders) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / "qv-no-roles";
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy_file(fs::path(QV_FIXTURE_MODULES) / "NoRolesPlugin.aip", dir / "NoRolesPlugin.aip");
  struct Case {
    std::function<void(RenderRequest&)> option;
    int status;
    const char* error;
  };
  const Case cases[] = {
      {[](RenderRequest& r) { r.dialog.preset = "1"; }, 2,
       "quorvane: --preset 1: this plug-in has no presets list\n"},
      {[](RenderRequest& r) { r.dialog.tumble = true; }, 2,
       "quorvane: --tumble: this plug-in has no Tumble button\n"},
      {[](RenderRequest& r) { r.dialog.shuffle = true; }, 2,
       "quorvane: --shuffle: this plug-in has no Shuffle button\n"},
      {[](RenderRequest& r) { r.dialog.settings = {"count=4"}; }, 0, ""},
  };
  for (const Case& c : cases) {
    RenderRequest request;
    request.output = (dir / "out.json").string();
    request.pluginsDir = dir;
    request.noState = true;
    request.quiet = true;
    c.option(request);
    // The output is removed first so the exists check sees only this run's output. A refused
    // option returns 2 and writes nothing, while a plain setting still renders.
    fs::remove(request.output);
    std::ostringstream err;
    EXPECT_EQ(runRender(request, err), c.status) << err.str();
    EXPECT_EQ(err.str(), c.error);
    EXPECT_EQ(fs::exists(request.output), c.status == 0);
  }
  HostSetup setup;
  setup.pluginsDir = dir;
  setup.quiet = true;
  std::ostringstream out;
  std::ostringstream err;
  // Here the presets command returns 1, not the 2 of the refused render options, and writes
  // nothing to out.
  EXPECT_EQ(runPresets(setup, out, err), 1);
  EXPECT_EQ(err.str(), "quorvane: this plug-in has no presets list\n");
  EXPECT_EQ(out.str(), "");
  fs::remove_all(dir);
}

} // namespace
} // namespace quorvane::host
