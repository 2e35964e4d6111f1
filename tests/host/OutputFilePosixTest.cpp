// Output files on Linux: permissions, symbolic links, FIFOs, devices and hard links, and the
// stopping signals that take the temporary file with them.
#include "OutputFileFixture.h"
#include "export/OutputFile.h"
#include "plugins/HostError.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

namespace quorvane::host {
namespace {

mode_t permissions(const fs::path& file) {
  struct stat status {};
  EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
  return status.st_mode & 07777;
}

TEST_F(OutputFileTest, AnExistingFileKeepsItsPermissions) {
  // 0666 and 0777 are wider than the usual umask lets a new file be.
  for (const mode_t mode : {0600, 0640, 0604, 0700, 0666, 0777}) {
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
