// The state file that keeps a filter's record between runs: round trips, files that cannot be
// used, failed saves, and where the file lives.
#include "state/StateFile.h"
#include "export/OutputFile.h"
#include "state/StateStore.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

namespace quorvane::host {
namespace {

namespace fs = std::filesystem;

struct Record {
  int32_t count;
  float scale;
  int32_t guides;
  int32_t swatch;
};

std::vector<std::byte> bytesOf(const Record& r) {
  std::vector<std::byte> out(sizeof r);
  std::memcpy(out.data(), &r, sizeof r);
  return out;
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

class StateFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ =
        fs::path(::testing::TempDir()) /
        ("qvstate-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    layout_ = parsePluginResources(R"({"filterParameters": {"size": 16, "fields": [
      {"name": "count", "offset": 0, "type": "int", "item": 10, "min": 0, "max": 10},
      {"name": "scale", "offset": 4, "type": "real", "item": 11},
      {"name": "guides", "offset": 8, "type": "flag"},
      {"name": "swatch", "offset": 12, "type": "int", "min": 0, "maxIsSwatchCount": true}]}})",
                                   "m")
                  .filterParameters;
  }
  void TearDown() override { fs::remove_all(folder_); }

  StateStore store() const { return StateStore(folder_, "TestPlugin"); }

  fs::path folder_;
  RecordLayout layout_;
  const Record good_{7, 2.5f, 1, 3};
};

TEST_F(StateFileTest, ARecordSurvivesARoundTripByteForByte) {
  const StateStore state = store();
  EXPECT_EQ(state.file(), folder_ / "TestPlugin.qvstate");
  ASSERT_FALSE(state.save(bytesOf(good_)).has_value()); // makes the folder too
  const std::string first = readFile(state.file());
  EXPECT_EQ(first.size(), 8u + 4 + 4 + 10 + 4 + 16 + 4);

  const StateStore::Loaded loaded = state.load(layout_);
  EXPECT_FALSE(loaded.warning.has_value());
  ASSERT_TRUE(loaded.record.has_value());
  EXPECT_EQ(*loaded.record, bytesOf(good_));
  ASSERT_FALSE(state.save(*loaded.record).has_value());
  EXPECT_EQ(readFile(state.file()), first);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);

  EXPECT_EQ(StateStore(folder_, "Odd/Name: x").file().filename(), "Odd_Name__x.qvstate");
  EXPECT_EQ(StateStore(folder_, "..").file().filename(), "plugin...qvstate");
}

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
  const uint32_t crc = crc32(file);
  for (int shift = 0; shift < 32; shift += 8)
    file.push_back(static_cast<char>(crc >> shift));

  EXPECT_EQ(encodeState("TestPlugin", bytesOf(good_)), file);
  const auto decoded = decodeState(file, "TestPlugin", layout_);
  ASSERT_TRUE(std::holds_alternative<std::vector<std::byte>>(decoded))
      << std::get<std::string>(decoded);
  EXPECT_EQ(std::get<std::vector<std::byte>>(decoded), bytesOf(good_));
}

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
  flipped[30] = static_cast<char>(flipped[30] ^ 0x10);
  std::string future = good;
  future[8] = 2;
  std::mt19937 random(20261213);
  std::string noise(good.size(), '\0');
  for (char& c : noise)
    c = static_cast<char>(random());
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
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
    fs::remove(aside);
    writeFile(state.file(), c.bytes);
    const StateStore::Loaded loaded = state.load(layout_);
    EXPECT_FALSE(loaded.record.has_value());
    ASSERT_TRUE(loaded.warning.has_value());
    EXPECT_NE(loaded.warning->find(c.reason), std::string::npos) << *loaded.warning;
    EXPECT_NE(loaded.warning->find("set aside as " + aside.string()), std::string::npos)
        << *loaded.warning;
    EXPECT_EQ(loaded.warning->find('\n'), std::string::npos);
    EXPECT_FALSE(fs::exists(state.file()));
    EXPECT_EQ(readFile(aside), c.bytes); // kept, not deleted
  }
}

// A kept swatch position is the user's choice whatever the next document's swatch list: the
// dialog and the go step clamp it to the swatches there are.
TEST_F(StateFileTest, ASwatchPositionIsKeptWhateverTheSwatchCount) {
  const StateStore state = store();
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
  for (const std::string& bytes : damaged) {
    writeFile(state.file(), bytes);
    const StateStore::Loaded loaded = state.load(layout_);
    ASSERT_TRUE(loaded.warning.has_value());
    EXPECT_FALSE(fs::exists(state.file()));
  }
  const fs::path base = state.file().string() + ".bad";
  EXPECT_EQ(readFile(base), "first");
  EXPECT_EQ(readFile(base.string() + ".2"), "second");
  EXPECT_EQ(readFile(base.string() + ".3"), "third");
}

// What is not a regular file is reported and left where it is; a FIFO must not block the run.
TEST_F(StateFileTest, WhatIsNotAFileIsReportedAndLeftAlone) {
  const StateStore state = store();
  fs::create_directories(folder_);
  ASSERT_EQ(::mkfifo(state.file().c_str(), 0600), 0);
  const StateStore::Loaded loaded = state.load(layout_);
  EXPECT_FALSE(loaded.record.has_value());
  ASSERT_TRUE(loaded.warning.has_value());
  EXPECT_NE(loaded.warning->find("not a regular file"), std::string::npos) << *loaded.warning;
  EXPECT_TRUE(fs::is_fifo(state.file()));
  fs::remove(state.file());
  fs::create_symlink("/dev/zero", state.file());
  EXPECT_NE(state.load(layout_).warning->find("not a regular file"), std::string::npos);
  EXPECT_TRUE(fs::is_symlink(state.file()));
}

// Files may grow to `limit` bytes while the object lives; writes beyond fail instead of
// raising a signal. Works for every user, root included.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lower = saved_;
    lower.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &lower);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

TEST_F(StateFileTest, AFailedSaveLeavesThePreviousFileAsItWas) {
  const StateStore state = store();
  ASSERT_FALSE(state.save(bytesOf(good_)).has_value());
  const std::string before = readFile(state.file());
  {
    const FileSizeLimit limit(20); // the new file cannot be written in full
    const std::optional<std::string> warning = state.save(bytesOf(Record{1, 1.0f, 0, 0}));
    ASSERT_TRUE(warning.has_value());
    EXPECT_NE(warning->find(state.file().string()), std::string::npos) << *warning;
    EXPECT_EQ(warning->find('\n'), std::string::npos);
  }
  EXPECT_EQ(readFile(state.file()), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1)
      << "no temporary file is left";

  // A folder that cannot be made.
  writeFile(folder_ / "file", "x");
  const std::optional<std::string> warning =
      StateStore(folder_ / "file" / "sub", "TestPlugin").save(bytesOf(good_));
  ASSERT_TRUE(warning.has_value());
  EXPECT_NE(warning->find("cannot make the folder"), std::string::npos) << *warning;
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
    ASSERT_FALSE(state.save(bytesOf(good_)).has_value());
    failNextWriteAt(c.step);
    const std::optional<std::string> warning = state.save(bytesOf(next));
    failNextWriteAt(std::nullopt);
    ASSERT_TRUE(warning.has_value());
    EXPECT_NE(warning->find(c.reason), std::string::npos) << *warning;
    EXPECT_EQ(readFile(state.file()), c.replaced ? after : before);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
  }
}

TEST(StateFolderTest, FollowsXdgStateHomeThenHome) {
  const auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const std::optional<std::string> xdg = saved("XDG_STATE_HOME");
  const std::optional<std::string> home = saved("HOME");
  setenv("HOME", "/home/someone", 1);
  setenv("XDG_STATE_HOME", "/var/state", 1);
  EXPECT_EQ(defaultStateFolder(), fs::path("/var/state/quorvane"));
  setenv("XDG_STATE_HOME", "relative/state", 1); // not absolute: ignored
  EXPECT_EQ(defaultStateFolder(), fs::path("/home/someone/.local/state/quorvane"));
  unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(defaultStateFolder(), fs::path("/home/someone/.local/state/quorvane"));
  unsetenv("HOME");
  EXPECT_FALSE(defaultStateFolder().has_value());
  for (const auto& [name, value] : {std::pair{"XDG_STATE_HOME", xdg}, std::pair{"HOME", home}})
    if (value)
      setenv(name, value->c_str(), 1);
}

} // namespace
} // namespace quorvane::host
