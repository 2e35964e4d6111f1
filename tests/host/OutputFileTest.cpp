// Output files appear whole or not at all, under the name given.
#include "export/OutputFile.h"
#include "OutputFileFixture.h"
#include "files/Utf8Path.h"
#include "plugins/HostError.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <vector>

namespace quorvane::host {
namespace {

TEST_F(OutputFileTest, ReplacesTheFileAndLeavesNothingElse) {
  const fs::path target = dir_ / "grid.svg";
  writeOutput(target.string(), "first");
  writeOutput(target.string(), "second");
  EXPECT_EQ(contents(target), "second");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// An export does not wait for the disk (a flush that would fail is never asked for), and is
// still whole or as it was when another step fails.
TEST_F(OutputFileTest, AnAtomicWriteSkipsTheFlushesButNotTheReplace) {
  const fs::path target = dir_ / "grid.svg";
  for (const WriteStep step : {WriteStep::Flush, WriteStep::FlushFolder}) {
    failNextWriteAt(step);
    writeOutput(target.string(), "whole", Durability::Atomic);
    failNextWriteAt(std::nullopt);
    EXPECT_EQ(contents(target), "whole");
  }
  for (const WriteStep step : {WriteStep::Write, WriteStep::Close, WriteStep::Rename}) {
    failNextWriteAt(step);
    EXPECT_THROW(writeOutput(target.string(), "torn", Durability::Atomic), HostError);
    failNextWriteAt(std::nullopt);
    EXPECT_EQ(contents(target), "whole");
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(OutputFileTest, AnUnwritablePathIsNamedAndLeavesNoFile) {
  const fs::path target = dir_ / "missing" / "grid.svg";
  try {
    writeOutput(target.string(), "data");
    FAIL() << "wrote into a missing folder";
  } catch (const HostError& e) {
    EXPECT_NE(std::string(e.what()).find(target.string()), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(dir_ / "missing"));

  // A folder in the way of the file: the rename fails and the temporary file goes again.
  fs::create_directories(dir_ / "taken" / "child");
  EXPECT_THROW(writeOutput((dir_ / "taken").string(), "data"), HostError);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// Names up to the file system's 255 bytes; the temporary's name must not be the one too long.
TEST_F(OutputFileTest, WritesNamesOfAnyValidLength) {
  for (const size_t length : {1, 200, 248, 255}) {
    const std::string name(length, 'n');
    writeOutput((dir_ / name).string(), name);
    EXPECT_EQ(contents(dir_ / name), name) << length;
  }
}

// A name is UTF-8 text on every platform; on Windows it becomes UTF-16 on its way to the system.
TEST_F(OutputFileTest, NamesAreUtf8) {
  const std::string names[] = {"caf\xC3\xA9.svg", "\xE4\xB8\xAD\xE6\x96\x87.json",
                               "smile \xF0\x9F\x98\x80.svg"};
  for (const std::string& name : names)
    writeOutput(utf8FromPath(dir_) + "/" + name, name);
  std::vector<std::string> listed;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir_))
    listed.push_back(utf8FromPath(entry.path().filename()));
  std::sort(listed.begin(), listed.end());
  std::vector<std::string> expected(std::begin(names), std::end(names));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);
  for (const std::string& name : names)
    EXPECT_EQ(contents(dir_ / pathFromUtf8(name)), name);
}

TEST_F(OutputFileTest, RemovesItsOwnTemporariesOlderThanAMinute) {
  const auto leave = [&](const char* name, std::chrono::seconds age) {
    std::ofstream(dir_ / name) << "left";
    fs::last_write_time(dir_ / name, fs::file_time_type::clock::now() - age);
  };
  leave(".qvtmp.AbC123", std::chrono::seconds(120));
  leave(".qvtmp.fresh1", std::chrono::seconds(5));
  leave(".grid.svg.Xy12Z9", std::chrono::seconds(120)); // not of our naming
  leave(".qvtmp.toolong", std::chrono::seconds(120));
  writeOutput((dir_ / "grid.svg").string(), "new");
  EXPECT_FALSE(fs::exists(dir_ / ".qvtmp.AbC123"));
  for (const char* kept : {".qvtmp.fresh1", ".grid.svg.Xy12Z9", ".qvtmp.toolong"})
    EXPECT_TRUE(fs::exists(dir_ / kept)) << kept;
}

} // namespace
} // namespace quorvane::host
