// Dialog scripts on Linux: a FIFO would block the host and /dev/zero never end; only a regular
// file is read.
#include "dialogs/DialogScript.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace quorvane::host {
namespace {

TEST(DialogScriptPosixTest, FifosAndDevicesAreRefused) {
  const std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) / "qv-unreadable-scripts-posix";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  ASSERT_EQ(::mkfifo((dir / "fifo.txt").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir / "zero.txt");
  const struct {
    std::string file;
    const char* reason;
  } cases[] = {
      {"/nonexistent/script.txt", "No such file or directory"},
      {(dir / "fifo.txt").string(), "not a regular file"},
      {(dir / "zero.txt").string(), "not a regular file"},
  };
  for (const auto& c : cases) {
    const DialogScript script = readDialogScript(c.file);
    ASSERT_EQ(script.errors.size(), 1u) << c.file;
    EXPECT_EQ(script.errors[0], c.file + ": cannot read the dialog script: " + c.reason);
  }
  std::filesystem::remove_all(dir);
}

} // namespace
} // namespace quorvane::host
