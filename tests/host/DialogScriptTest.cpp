// Dialog scripts: parsing, and what a script that goes wrong while it runs leaves behind.
#include "DialogFixture.h"

#include <filesystem>

namespace quorvane::host {
namespace {

TEST(DialogScriptParseTest, ReadsEveryActionAndSkipsCommentsAndBlankLines) {
  const DialogScript script = parseDialogScript("# a comment\n"
                                                "choose 55 17\n"
                                                "\n"
                                                "  set 15 +30   # trailing comment\n"
                                                "set 16 -2.5e1\n"
                                                "check 39 off\n"
                                                "click 67\n"
                                                "track 94 320 -200\n"
                                                "move 120 80\n"
                                                "dump\n"
                                                "ok\r\n"
                                                "cancel",
                                                "s.txt");
  ASSERT_TRUE(script.errors.empty()) << script.errors.front();
  ASSERT_EQ(script.actions.size(), 10u);
  using Kind = ScriptAction::Kind;
  const ScriptAction* a = script.actions.data();
  EXPECT_EQ(a[0].kind, Kind::Choose);
  EXPECT_EQ(a[0].item, 55);
  EXPECT_EQ(a[0].entry, 17u);
  EXPECT_EQ(a[0].where, "s.txt:2");
  EXPECT_EQ(a[1].value, 30.0);
  // wholeNumber follows the written token, not the value. +30 is whole, but -2.5e1 is not,
  // although it equals -25.
  EXPECT_TRUE(a[1].wholeNumber);
  EXPECT_EQ(a[1].where, "s.txt:4");
  EXPECT_EQ(a[2].value, -25.0);
  EXPECT_FALSE(a[2].wholeNumber);
  EXPECT_EQ(a[3].kind, Kind::Check);
  EXPECT_FALSE(a[3].checked);
  EXPECT_EQ(a[4].kind, Kind::Click);
  EXPECT_EQ(a[5].kind, Kind::Track);
  EXPECT_EQ(a[5].point.h, 320);
  EXPECT_EQ(a[5].point.v, -200);
  EXPECT_EQ(a[6].kind, Kind::Move);
  EXPECT_EQ(a[6].point.h, 120);
  EXPECT_EQ(a[7].kind, Kind::Dump);
  // ok and cancel parse as clicks on items 1 and 2. The \r before the newline is dropped.
  EXPECT_EQ(a[8].kind, Kind::Click);
  EXPECT_EQ(a[8].item, 1);
  EXPECT_EQ(a[9].item, 2);
  // endWhere names the last line, 12, where cancel stands without a final newline.
  EXPECT_EQ(script.endWhere, "s.txt:12");
}

TEST(DialogScriptParseTest, EveryBadLineIsReportedWithItsNumber) {
  const DialogScript script = parseDialogScript("ok\n"
                                                "press 1\n"
                                                "choose 55\n"
                                                "set 15 ten\n"
                                                "set 15 nan\n"
                                                "set x 1\n"
                                                "choose 55 -1\n"
                                                "check 39 yes\n"
                                                "track 94 1.5 2\n"
                                                "move 1 2 3\n"
                                                "click 99999999999\n"
                                                "dump now\n"
                                                "cancel\n",
                                                "bad.txt");
  // Missing arguments are reported with the expected form. A bad token is echoed in quotes
  // together with what was wanted, and an item number as long as 99999999999 is refused.
  const std::vector<std::string> expected = {
      "bad.txt:2: unknown action \"press\"",
      "bad.txt:3: expected choose ITEM INDEX",
      "bad.txt:4: bad value \"ten\": expected a finite number",
      "bad.txt:5: bad value \"nan\": expected a finite number",
      "bad.txt:6: bad item \"x\": expected a whole number",
      "bad.txt:7: bad entry index \"-1\": expected a whole number from 0",
      "bad.txt:8: check takes on or off, not \"yes\"",
      "bad.txt:9: bad mouse coordinate \"1.5\": expected a whole number",
      "bad.txt:10: expected move LEFT TOP",
      "bad.txt:11: bad item \"99999999999\": expected a whole number",
      "bad.txt:12: expected dump",
  };
  EXPECT_EQ(script.errors, expected);
}

// A script may come from any editor: a byte-order mark at its start is not part of the first
// action, and lines keep their numbers.
TEST(DialogScriptParseTest, AByteOrderMarkAtTheStartIsSkipped) {
  const DialogScript script = parseDialogScript("\xEF\xBB\xBFok\n\xEF\xBB\xBF"
                                                "cancel\n",
                                                "bom.txt");
  // Only ok becomes an action; the second line fails.
  ASSERT_EQ(script.actions.size(), 1u);
  EXPECT_EQ(script.actions[0].item, 1);
  EXPECT_EQ(script.actions[0].where, "bom.txt:1");
  // Only at the start of the file: elsewhere it is a character of the line.
  EXPECT_EQ(script.errors, std::vector<std::string>{"bom.txt:2: unknown action \"\\uFEFFcancel\""});
}

// Whatever a line holds comes back as text a terminal shows and does not obey, and a huge token
// is cut short.
TEST(DialogScriptParseTest, ControlCharactersAndHugeTokensAreEchoedSafely) {
  // A 1 MiB token makes the cut in the echo visible.
  const std::string huge(1024 * 1024, 'x');
  const DialogScript script = parseDialogScript("\x1B]0;PWNED\x07"
                                                "frob\nset 15 \x1B[2J\nchoose 55 \x9B" +
                                                    huge + "\n",
                                                "e.txt");
  // Control bytes come back as \x escapes. The third error keeps the escaped first byte and the
  // next 79 characters of the token, then a marker for the cut.
  ASSERT_EQ(script.errors.size(), 3u);
  EXPECT_EQ(script.errors[0], "e.txt:1: unknown action \"\\x1B]0;PWNED\\x07frob\"");
  EXPECT_EQ(script.errors[1], "e.txt:2: bad value \"\\x1B[2J\": expected a finite number");
  EXPECT_EQ(script.errors[2], "e.txt:3: bad entry index \"\\x9B" + huge.substr(0, 79) +
                                  "\xE2\x80\xA6\": expected a whole number from 0");
}

// A folder or a missing file is one error line naming the file (DialogScriptPosixTest.cpp and
// WindowsFilesTest.cpp have the platforms' devices and FIFOs).
TEST(DialogScriptParseTest, AnUnreadableFileIsOneError) {
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / "qv-unreadable-scripts";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const struct {
    std::string file;
    // The wording for a missing file depends on the system, so for that case only the prefix, a
    // non-empty reason and a single line are checked.
    const char* reason; // null: the system's own words
  } cases[] = {
      {(dir / "missing.txt").string(), nullptr},
      {dir.string(), "not a regular file"},
  };
  for (const auto& c : cases) {
    const DialogScript script = readDialogScript(c.file);
    ASSERT_EQ(script.errors.size(), 1u) << c.file;
    const std::string prefix = c.file + ": cannot read the dialog script: ";
    EXPECT_EQ(script.errors[0].substr(0, prefix.size()), prefix);
    EXPECT_GT(script.errors[0].size(), prefix.size());
    EXPECT_EQ(script.errors[0].find('\n'), std::string::npos);
    if (c.reason) {
      EXPECT_EQ(script.errors[0], prefix + c.reason);
    }
  }
  std::filesystem::remove_all(dir);
}

class DialogScriptRunTest : public DialogFixture {};

// A script error found while the dialog runs is not the plug-in's Cancel: the host cancels and
// takes back what the message drew.
TEST_F(DialogScriptRunTest, ARunTimeErrorCancelsAndLeavesNothingBehind) {
  struct Case {
    const char* script;
    const char* failure;
  };
  const Case cases[] = {
      {"set 10 5\nset 99 1\nok", "t.txt:2: no item 99 in the dialog"},
      {"set 10 5\ncheck 10 on\nok", "t.txt:2: item 10 is a spin edit, not a check box"},
      {"choose 12 1\nok", "t.txt:1: item 12 is a check box, not a popup list"},
      {"set 10 5\nclick 22\nok", "t.txt:2: item 22 is hidden"},
      {"set 10 5\nset 23 1\nok", "t.txt:2: item 23 is disabled"},
      {"set 10 2.5\nok", "t.txt:1: item 10 takes whole numbers only"},
      {"set 10 5\nchoose 55 4\nok", "t.txt:2: item 55 has no entry 4 (entries 0 to 3)"},
      {"track 21 1 1\nok", "t.txt:1: item 21 has no tracker"},
      {"set 10 5\nok\nset 10 6", "t.txt:3: the dialog has already closed (item 1 ended it)"},
      {"set 10 5\n\n# the end\n", "t.txt:3: the script ends with the dialog still open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // The old host is destroyed before SetUp builds a new one, so each case starts with an empty
    // document and the default record.
    host_.reset();
    SetUp(); // a new host and document for every case
    const Run run = runScript(c.script);
    EXPECT_EQ(run.result, kHostCancelErr);
    ASSERT_TRUE(run.outcome.has_value());
    // Every failure gives DriverFailed with the Cancel item as the result, and the message names
    // the script line.
    EXPECT_EQ(run.outcome->kind, DialogOutcome::Kind::DriverFailed);
    EXPECT_EQ(run.outcome->result, kHostADMCancelItem);
    EXPECT_EQ(run.outcome->message, c.failure);
    // The preview drawn while the dialog was open is gone although this plug-in leaves it on
    // Cancel, and the message left nothing to undo; the record is as before.
    EXPECT_EQ(host_->document().pathCount(), 0u);
    EXPECT_FALSE(host_->document().canUndo());
    const TestRecord r = record();
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.scale, 1.5f);
  }
}

} // namespace
} // namespace quorvane::host
