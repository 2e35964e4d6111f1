// Output files appear whole or not at all.
#include "export/OutputFile.h"
#include "plugins/HostError.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <thread>

namespace quorvane::host {
namespace {

namespace fs = std::filesystem;

class OutputFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qv-output-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string contents(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir_;
};

TEST_F(OutputFileTest, ReplacesTheFileAndLeavesNothingElse) {
  const fs::path target = dir_ / "grid.svg";
  writeOutput(target.string(), "first");
  writeOutput(target.string(), "second");
  EXPECT_EQ(contents(target), "second");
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

mode_t permissions(const fs::path& file) {
  struct stat status {};
  EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
  return status.st_mode & 07777;
}

TEST_F(OutputFileTest, AnExistingFileKeepsItsPermissions) {
  for (const mode_t mode : {0600, 0640, 0604, 0700}) {
    const fs::path target = dir_ / ("mode-" + std::to_string(mode));
    writeOutput(target.string(), "old");
    ASSERT_EQ(::chmod(target.c_str(), mode), 0);
    writeOutput(target.string(), "new");
    EXPECT_EQ(contents(target), "new");
    EXPECT_EQ(permissions(target), mode) << std::oct << mode;
  }
  const mode_t mask = ::umask(022);
  writeOutput((dir_ / "fresh").string(), "new");
  ::umask(mask);
  EXPECT_EQ(permissions(dir_ / "fresh"), 0644u);
}

// A link is followed: the file it names is replaced, beside itself, and the link stays.
TEST_F(OutputFileTest, WritesThroughSymbolicLinks) {
  fs::create_directories(dir_ / "real");
  const struct {
    const char* link;
    fs::path pointsAt;
    fs::path file; // where the bytes end up
  } cases[] = {
      {"relative.svg", "real/a.svg", dir_ / "real" / "a.svg"},
      {"absolute.svg", dir_ / "real" / "b.svg", dir_ / "real" / "b.svg"},
      {"chain.svg", "relative.svg", dir_ / "real" / "a.svg"},
      {"dangling.svg", "real/new.svg", dir_ / "real" / "new.svg"},
  };
  writeOutput((dir_ / "real" / "a.svg").string(), "old");
  writeOutput((dir_ / "real" / "b.svg").string(), "old");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    const fs::path link = dir_ / c.link;
    fs::create_symlink(c.pointsAt, link);
    writeOutput(link.string(), std::string("through ") + c.link);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), c.pointsAt);
    EXPECT_EQ(contents(c.file), std::string("through ") + c.link);
  }
}

// What a rename would destroy is written in place: a FIFO streams, a hard link stays one.
TEST_F(OutputFileTest, WritesThroughFifosDevicesAndHardLinks) {
  const fs::path fifo = dir_ / "stream.svg";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::future<std::string> read = std::async(std::launch::async, [&] { return contents(fifo); });
  writeOutput(fifo.string(), "streamed");
  EXPECT_EQ(read.get(), "streamed");
  EXPECT_TRUE(fs::is_fifo(fifo));

  const fs::path first = dir_ / "first.svg";
  const fs::path second = dir_ / "second.svg";
  writeOutput(first.string(), "a longer old text");
  fs::create_hard_link(first, second);
  writeOutput(second.string(), "new");
  EXPECT_EQ(contents(first), "new");
  EXPECT_EQ(fs::hard_link_count(first), 2u);

  // A link to the null device: the device takes the bytes and stays a device.
  const fs::path null = dir_ / "null.svg";
  fs::create_symlink("/dev/null", null);
  writeOutput(null.string(), "discarded");
  EXPECT_TRUE(fs::is_symlink(null));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 4);
}

// Names up to the file system's 255 bytes; the temporary's name must not be the one too long.
TEST_F(OutputFileTest, WritesNamesOfAnyValidLength) {
  for (const size_t length : {1, 200, 248, 255}) {
    const std::string name(length, 'n');
    writeOutput((dir_ / name).string(), name);
    EXPECT_EQ(contents(dir_ / name), name) << length;
  }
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

// A stopping signal in the middle of a write takes the temporary file with it, and the process
// still ends by that signal.
TEST_F(OutputFileTest, AStoppingSignalRemovesTheTemporary) {
  const fs::path target = dir_ / "big.svg";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Large enough that writing and flushing it outlasts the parent's look at the folder.
    writeOutput(target.string(), std::string(size_t{256} << 20, 'x'));
    ::_exit(0);
  }
  bool sawTemporary = false;
  for (int i = 0; i < 20000 && !sawTemporary; ++i) {
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_))
      sawTemporary |= entry.path().filename().string().starts_with(".qvtmp.");
    if (!sawTemporary)
      std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ::kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(sawTemporary);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the write ended before the signal";
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_FALSE(fs::exists(target));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 0);
}

} // namespace
} // namespace quorvane::host
