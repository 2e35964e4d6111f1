// The state file on Linux: FIFOs and devices in its place, a full disk, and the XDG folders.
#include "StateFileFixture.h"
#include "TestEnvironment.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

namespace quorvane::host {
namespace {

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
}

TEST(StateFolderTest, FollowsXdgStateHomeThenHome) {
  const ScopedVariable home("HOME", "/home/someone");
  const ScopedVariable xdg("XDG_STATE_HOME", "/var/state");
  EXPECT_EQ(defaultStateFolder(), fs::path("/var/state/quorvane"));
  setVariable("XDG_STATE_HOME", "relative/state"); // not absolute: ignored
  EXPECT_EQ(defaultStateFolder(), fs::path("/home/someone/.local/state/quorvane"));
  setVariable("XDG_STATE_HOME", std::nullopt);
  EXPECT_EQ(defaultStateFolder(), fs::path("/home/someone/.local/state/quorvane"));
  setVariable("HOME", std::nullopt);
  EXPECT_FALSE(defaultStateFolder().has_value());
  EXPECT_EQ(missingStateFolderReason(), "neither XDG_STATE_HOME nor HOME is set");
}

} // namespace
} // namespace quorvane::host
