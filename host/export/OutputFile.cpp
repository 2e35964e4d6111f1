/*
 * Writes output to a path, or to standard output for "-". It uses mkstemp to create a hidden
 * temporary beside the target, gives it umask-based permissions, then writes, fsyncs, closes,
 * renames it over the target and fsyncs the folder. A failure before or at the rename unlinks the
 * temporary. Each failure throws HostError naming the path, the step and strerror. failNextWriteAt
 * arms one simulated failure, which failsHere consumes at the matching step.
 */
#include "export/OutputFile.h"

#include "plugins/HostError.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace quorvane::host {
namespace {

// -1 means no fault is armed; otherwise it holds a WriteStep's value.
std::atomic<int> failingStep{-1};

// True, with errno set, when a test asked this step of this write to fail.
bool failsHere(WriteStep step) {
  int expected = static_cast<int>(step);
  // The exchange resets it to -1 only on a match, so exactly one check at that step fires, even
  // across threads.
  if (!failingStep.compare_exchange_strong(expected, -1))
    return false;
  errno = EIO;
  return true;
}

[[noreturn]] void fail(const std::string& path, const std::string& what, int error) {
  throw HostError("cannot write " + path + ": " + what + ": " + std::strerror(error));
}

// Loops over partial writes and retries after EINTR; any other error returns false with errno
// still set.
bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

void writeStandardOutput(std::string_view data) {
  // Bytes buffered by stdio go out first, so they come before these raw writes.
  std::fflush(stdout);
  if (!writeAll(STDOUT_FILENO, data))
    fail("standard output", "write failed", errno);
}

// Makes the rename durable. Some file systems cannot flush a folder (EINVAL); their renames
// are as durable as they get.
void syncFolder(const std::string& path, const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    fail(path, "cannot open the folder " + folder.string(), errno);
  const int result = failsHere(WriteStep::FlushFolder) ? -1 : ::fsync(fd);
  const int error = errno;
  ::close(fd);
  // EINVAL is taken as success.
  if (result != 0 && error != EINVAL)
    fail(path, "cannot flush the folder " + folder.string(), error);
}

mode_t newFileMode() {
  // The umask can only be read by setting it, so it is set to 0 and then restored. A mask of 022
  // gives 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0666 & ~mask);
}

} // namespace

void writeOutput(const std::string& path, std::string_view data) {
  if (path == "-") {
    writeStandardOutput(data);
    return;
  }
  if (path.empty())
    throw HostError("cannot write an output file without a name");
  const std::filesystem::path target(path);
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  // Hidden, beside the target, so the rename stays within one file system.
  std::string hidden(".");
  // For "out/a.pdf" the pattern is "out/.a.pdf.XXXXXX"; mkstemp overwrites the Xs in place, hence
  // the writable, terminated buffer.
  hidden.append(target.filename().string()).append(".XXXXXX");
  const std::string pattern = (folder / hidden).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = failsHere(WriteStep::Create) ? -1 : ::mkstemp(name.data());
  if (fd < 0)
    fail(path, "cannot create a file in " + folder.string(), errno);
  const std::string temporary(name.data());
  auto abandon = [&](const std::string& what) {
    // errno is saved before close and unlink can change it.
    const int error = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    fail(path, what, error);
  };
  // mkstemp creates the file readable and writable by its owner only; this widens it to what a new
  // file normally gets.
  if (::fchmod(fd, newFileMode()) != 0)
    abandon("cannot set permissions");
  if (failsHere(WriteStep::Write) || !writeAll(fd, data))
    abandon("write failed");
  if (failsHere(WriteStep::Flush) || ::fsync(fd) != 0)
    abandon("cannot flush");
  // The fault is checked before close, so the descriptor is closed even when a failure is
  // simulated, and EIO is reported since the real close may have succeeded.
  const bool closeFails = failsHere(WriteStep::Close);
  if (::close(fd) != 0 || closeFails) {
    const int error = closeFails ? EIO : errno;
    ::unlink(temporary.c_str());
    fail(path, "cannot close", error);
  }
  // rename replaces the target in one step; if it fails, the target is untouched and the temporary
  // is removed.
  if (failsHere(WriteStep::Rename) || ::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    fail(path, "cannot rename into place", error);
  }
  // Runs only after the rename, so the new directory entry is what gets flushed.
  syncFolder(path, folder);
}

void failNextWriteAt(std::optional<WriteStep> step) {
  // Passing nullopt disarms any pending fault.
  failingStep = step ? static_cast<int>(*step) : -1;
}

} // namespace quorvane::host
