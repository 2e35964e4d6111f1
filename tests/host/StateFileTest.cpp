// The state file that keeps a filter's record between runs: round trips, files that cannot be
// used, failed saves, and where the file lives.
#include "state/StateFile.h"
#include "StateFileFixture.h"
#include "export/OutputFile.h"

#include <climits>
#include <cmath>
#include <iterator>
#include <random>

namespace quorvane::host {
namespace {

TEST_F(StateFileTest, ARecordSurvivesARoundTripByteForByte) {
  const StateStore state = store();
  // The file is named after the plug-in with ".qvstate" added, inside the store's folder.
  EXPECT_EQ(state.file(), folder_ / "TestPlugin.qvstate");
  // save returns a warning on failure and no value on success. Here it must also create the folder
  // that SetUp removed.
  ASSERT_FALSE(state.save(bytesOf(good_)).has_value()); // makes the folder too
  const std::string first = readFile(state.file());
  // 8 bytes of signature, a 4-byte version, a 4-byte name length, the 10 name bytes, a 4-byte
  // record size, the 16 record bytes and a 4-byte checksum make 50 bytes.
  EXPECT_EQ(first.size(), 8u + 4 + 4 + 10 + 4 + 16 + 4);

  const StateStore::Loaded loaded = state.load(layout_);
  EXPECT_FALSE(loaded.warning.has_value());
  ASSERT_TRUE(loaded.record.has_value());
  EXPECT_EQ(*loaded.record, bytesOf(good_));
  // Saving the loaded record again must reproduce the file exactly and leave no second file in the
  // folder.
  ASSERT_FALSE(state.save(*loaded.record).has_value());
  EXPECT_EQ(readFile(state.file()), first);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);

  // Slash, colon and space each become an underscore, and ".." is prefixed with "plugin", giving
  // "plugin" + ".." + ".qvstate".
  EXPECT_EQ(StateStore(folder_, "Odd/Name: x").file().filename(), "Odd_Name__x.qvstate");
  EXPECT_EQ(StateStore(folder_, "..").file().filename(), "plugin...qvstate");
}

// The expected bytes are written out by hand. The 2.5f in good_ is the IEEE word 0x40200000,
// stored as 00 00 20 40.
TEST_F(StateFileTest, TheFileHasTheSameBytesOnHostsOfEitherByteOrder) {
  // {7, 2.5f, 1, 3} as every host writes it: numbers and the record's words little-endian.
  std::string file("QVSTATE\0"
                   "\x01\0\0\0"
                   "\x0a\0\0\0TestPlugin"
                   "\x10\0\0\0"
                   "\x07\0\0\0"
                   "\0\0\x20\x40"
                   "\x01\0\0\0"
                   "\x03\0\0\0",
                   8 + 4 + 4 + 10 + 4 + 16);
  // The checksum covers every byte before it and is appended low byte first.
  const uint32_t crc = crc32(file);
  for (int shift = 0; shift < 32; shift += 8)
    file.push_back(static_cast<char>(crc >> shift));

  EXPECT_EQ(encodeState("TestPlugin", bytesOf(good_)), file);
  // decodeState returns either the record's bytes or the text of an error.
  const auto decoded = decodeState(file, "TestPlugin", layout_);
  ASSERT_TRUE(std::holds_alternative<std::vector<std::byte>>(decoded))
      << std::get<std::string>(decoded);
  EXPECT_EQ(std::get<std::vector<std::byte>>(decoded), bytesOf(good_));
}

// A missing file is the ordinary first run, so it gives neither a record nor a warning.
TEST_F(StateFileTest, NoFileIsNoRecordAndNoWarning) {
  const StateStore::Loaded loaded = store().load(layout_);
  EXPECT_FALSE(loaded.record.has_value());
  EXPECT_FALSE(loaded.warning.has_value());
}

TEST_F(StateFileTest, FilesThatCannotBeUsedAreSetAsideWithOneWarning) {
  const std::string good = encodeState("TestPlugin", bytesOf(good_));
  const auto with = [&](auto change) {
    Record r = good_;
    change(r);
    return encodeState("TestPlugin", bytesOf(r));
  };
  std::string flipped = good;
  // The record begins at byte 30 (8 + 4 + 4 + 10 + 4), so this flips one bit of count and only the
  // checksum can catch it.
  flipped[30] = static_cast<char>(flipped[30] ^ 0x10);
  std::string future = good;
  // Byte 8 is the low byte of the version word, which now reads 2.
  future[8] = 2;
  // The fixed seed gives the same noise on every run.
  std::mt19937 random(20261213);
  std::string noise(good.size(), '\0');
  for (char& c : noise)
    c = static_cast<char>(random());
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  // Each case must give its reason in a single warning. Cases range from an empty or foreign file,
  // through truncation and 2 MiB of extra bytes, to values outside the layout's limits. Control
  // characters in a stored plug-in name are written as escapes. swatch has min 0 and, with
  // maxIsSwatchCount, an upper bound of 2147483647 when loaded.
  const Case cases[] = {
      {"empty", "", "not a Quorvane state file"},
      {"foreign", "# some other program's settings\n", "not a Quorvane state file"},
      {"short header", good.substr(0, 14), "the file is cut short"},
      {"cut block", good.substr(0, good.size() - 6), "the file is cut short"},
      {"trailing bytes", good + "x", "unexpected bytes after the checksum"},
      {"long", good + std::string(2 << 20, 'x'), "too large"},
      {"random", noise, "not a Quorvane state file"},
      {"newer format", future, "format version 2, this host reads version 1"},
      {"other plug-in", encodeState("OtherPlugin", bytesOf(good_)),
       "it belongs to the plug-in \"OtherPlugin\", not \"TestPlugin\""},
      {"a plug-in name with controls", encodeState("Evil\x1B]0;X\x07\n", bytesOf(good_)),
       "it belongs to the plug-in \"Evil\\x1B]0;X\\x07\\n\", not \"TestPlugin\""},
      {"other size", encodeState("TestPlugin", std::vector<std::byte>(12)),
       "its record has 12 bytes, the plug-in's has 16"},
      {"damaged", flipped, "the checksum does not match"},
      {"out of range", with([](Record& r) { r.count = 11; }), "count is 11, allowed 0 to 10"},
      {"not finite", with([](Record& r) { r.scale = NAN; }), "scale is not a finite number"},
      {"infinite", with([](Record& r) { r.scale = INFINITY; }), "scale is not a finite number"},
      {"flag", with([](Record& r) { r.guides = 2; }), "guides is 2, allowed 0 or 1"},
      {"below the first swatch", with([](Record& r) { r.swatch = -1; }),
       "swatch is -1, allowed 0 to 2147483647"},
  };
  const StateStore state = store();
  fs::create_directories(folder_);
  fs::path aside = state.file();
  aside += ".bad";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The earlier ".bad" copy is cleared on each round, so every case is set aside under the same
    // name.
    fs::remove(aside);
    writeFile(state.file(), c.bytes);
    const StateStore::Loaded loaded = state.load(layout_);
    EXPECT_FALSE(loaded.record.has_value());
    ASSERT_TRUE(loaded.warning.has_value());
    EXPECT_NE(loaded.warning->find(c.reason), std::string::npos) << *loaded.warning;
    EXPECT_NE(loaded.warning->find("set aside as " + aside.string()), std::string::npos)
        << *loaded.warning;
    EXPECT_EQ(loaded.warning->find('\n'), std::string::npos);
    // The bad file is moved away, not left in place, so the next load starts clean. The copy keeps
    // its exact bytes.
    EXPECT_FALSE(fs::exists(state.file()));
    EXPECT_EQ(readFile(aside), c.bytes); // kept, not deleted
  }
}

// A kept swatch position is the user's choice whatever the next document's swatch list: the
// dialog and the go step clamp it to the swatches there are.
TEST_F(StateFileTest, ASwatchPositionIsKeptWhateverTheSwatchCount) {
  const StateStore state = store();
  // Even INT32_MAX loads without a warning, because the stored position is not limited to any
  // document's swatch count.
  for (const int32_t swatch : {0, 6, 5000, INT32_MAX}) {
    SCOPED_TRACE(swatch);
    Record record = good_;
    record.swatch = swatch;
    ASSERT_FALSE(state.save(bytesOf(record)).has_value());
    const StateStore::Loaded loaded = state.load(layout_);
    EXPECT_FALSE(loaded.warning.has_value()) << *loaded.warning;
    ASSERT_TRUE(loaded.record.has_value());
    EXPECT_EQ(*loaded.record, bytesOf(record));
  }
}

TEST_F(StateFileTest, EachDamagedFileIsKeptUnderANameOfItsOwn) {
  const StateStore state = store();
  fs::create_directories(folder_);
  const std::string damaged[] = {"first", "second", "third"};
  // Each damaged file is moved aside before the next one is written, so the three land in three
  // different places.
  for (const std::string& bytes : damaged) {
    writeFile(state.file(), bytes);
    const StateStore::Loaded loaded = state.load(layout_);
    ASSERT_TRUE(loaded.warning.has_value());
    EXPECT_FALSE(fs::exists(state.file()));
  }
  const fs::path base = state.file().string() + ".bad";
  EXPECT_EQ(readFile(base), "first");
  // Later set-asides add ".2", ".3" after ".bad" instead of overwriting the first.
  EXPECT_EQ(readFile(base.string() + ".2"), "second");
  EXPECT_EQ(readFile(base.string() + ".3"), "third");
}

TEST_F(StateFileTest, AFolderThatCannotBeMadeIsOneWarning) {
  fs::create_directories(folder_);
  // A plain file stands where the store's path needs a folder, so creating folder_/file/sub must
  // fail.
  writeFile(folder_ / "file", "x");
  const std::optional<std::string> warning =
      StateStore(folder_ / "file" / "sub", "TestPlugin").save(bytesOf(good_));
  ASSERT_TRUE(warning.has_value());
  EXPECT_NE(warning->find("cannot make the folder"), std::string::npos) << *warning;
  EXPECT_EQ(warning->find('\n'), std::string::npos);
}

// A save that fails at any step of the write: before the rename the old file stands, after it
// the new one; never a mix, never a temporary file left.
TEST_F(StateFileTest, ASaveFailingAtAnyStepLeavesACompleteFile) {
  const StateStore state = store();
  ASSERT_FALSE(state.save(bytesOf(good_)).has_value());
  const std::string before = readFile(state.file());
  const Record next{1, 1.0f, 0, 0};
  const std::string after = encodeState("TestPlugin", bytesOf(next));
  const struct {
    WriteStep step;
    const char* reason;
    bool replaced;
  } cases[] = {
      {WriteStep::Create, "cannot create a file", false},
      {WriteStep::Write, "write failed", false},
      {WriteStep::Flush, "cannot flush", false},
      {WriteStep::Close, "cannot close", false},
      {WriteStep::Rename, "cannot rename into place", false},
      {WriteStep::FlushFolder, "cannot flush the folder", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    // The good record is saved first on every round, so "before" holds whichever step failed last
    // time.
    ASSERT_FALSE(state.save(bytesOf(good_)).has_value());
    // failNextWriteAt makes only the next save fail at the given step. Clearing it afterwards lets
    // the next round's first save succeed.
    failNextWriteAt(c.step);
    const std::optional<std::string> warning = state.save(bytesOf(next));
    failNextWriteAt(std::nullopt);
    ASSERT_TRUE(warning.has_value());
    EXPECT_NE(warning->find(c.reason), std::string::npos) << *warning;
    // Only a failure after the rename, when the folder is flushed, leaves the new content in
    // place.
    EXPECT_EQ(readFile(state.file()), c.replaced ? after : before);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
  }
}

} // namespace
} // namespace quorvane::host
