#include "export/OutputFile.h"

#include "export/TemporaryName.h"
#include "export/WriteFaults.h"
#include "plugins/HostError.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

namespace quorvane::host {
namespace {

namespace fs = std::filesystem;

// True, with errno set, when a test asked this step of this write to fail.
bool failsHere(WriteStep step) {
  if (!writeFaultAt(step))
    return false;
  errno = EIO;
  return true;
}

[[noreturn]] void fail(const std::string& path, const std::string& what, int error) {
  throw HostError("cannot write " + path + ": " + what + ": " + std::strerror(error));
}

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
  std::fflush(stdout);
  if (!writeAll(STDOUT_FILENO, data))
    fail("standard output", "write failed", errno);
}

constexpr time_t kStaleAfterSeconds = 60;

bool isTemporaryName(std::string_view name) {
  return name.size() == kTemporaryNameLength && name.starts_with(kTemporaryPrefix);
}

// Temporaries of this program left in `folder` by a run that was killed, older than a minute.
void removeStaleTemporaries(const fs::path& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir)
    return;
  const time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    if (!isTemporaryName(entry->d_name))
      continue;
    struct stat status {};
    if (::fstatat(::dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
        now - status.st_mtime > kStaleAfterSeconds)
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

// The temporaries being written, for the handler of a stopping signal to remove. A fixed table
// of fixed buffers: a signal handler may neither lock nor allocate.
struct TemporarySlot {
  std::atomic<bool> used{false};
  std::atomic<bool> ready{false};
  char path[PATH_MAX]{};
};
std::array<TemporarySlot, 8> temporaries;

constexpr std::array<int, 4> kStopSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

extern "C" void removeTemporariesAndStop(int signal) {
  const int savedErrno = errno;
  for (TemporarySlot& slot : temporaries)
    if (slot.ready.load())
      ::unlink(slot.path);
  // Then the signal does what it would have done: the process ends by it.
  struct sigaction original {};
  original.sa_handler = SIG_DFL;
  sigemptyset(&original.sa_mask);
  ::sigaction(signal, &original, nullptr);
  ::raise(signal);
  errno = savedErrno;
}

// Installed once, and only for the signals nobody else handles or ignores.
void catchStopSignals() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (const int signal : kStopSignals) {
      struct sigaction current {};
      if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
          (current.sa_flags & SA_SIGINFO) != 0)
        continue;
      struct sigaction handler {};
      handler.sa_handler = &removeTemporariesAndStop;
      sigemptyset(&handler.sa_mask);
      handler.sa_flags = SA_RESETHAND;
      ::sigaction(signal, &handler, nullptr);
    }
  });
}

// Holds back the stopping signals while a temporary is created and recorded, so that none can
// arrive between the two and leave a file the handler does not know of.
class StopSignalsHeld {
public:
  StopSignalsHeld() {
    sigset_t stopping;
    sigemptyset(&stopping);
    for (const int signal : kStopSignals)
      sigaddset(&stopping, signal);
    ::pthread_sigmask(SIG_BLOCK, &stopping, &previous_);
  }
  ~StopSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  StopSignalsHeld(const StopSignalsHeld&) = delete;
  StopSignalsHeld& operator=(const StopSignalsHeld&) = delete;

private:
  sigset_t previous_{};
};

// Holds a temporary's name for the signal handler while it exists.
class TemporaryGuard {
public:
  explicit TemporaryGuard(const std::string& path) {
    if (path.size() >= PATH_MAX)
      return;
    for (TemporarySlot& candidate : temporaries) {
      bool expected = false;
      if (candidate.used.compare_exchange_strong(expected, true)) {
        std::memcpy(candidate.path, path.c_str(), path.size() + 1);
        candidate.ready.store(true);
        slot_ = &candidate;
        return;
      }
    }
  }
  ~TemporaryGuard() {
    if (slot_) {
      slot_->ready.store(false);
      slot_->used.store(false);
    }
  }
  TemporaryGuard(const TemporaryGuard&) = delete;
  TemporaryGuard& operator=(const TemporaryGuard&) = delete;

private:
  TemporarySlot* slot_ = nullptr;
};

// Makes the rename durable. Some file systems cannot flush a folder (EINVAL); their renames
// are as durable as they get.
void syncFolder(const std::string& path, const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    fail(path, "cannot open the folder " + folder.string(), errno);
  const int result = failsHere(WriteStep::FlushFolder) ? -1 : ::fsync(fd);
  const int error = errno;
  ::close(fd);
  if (result != 0 && error != EINVAL)
    fail(path, "cannot flush the folder " + folder.string(), error);
}

// Creates a temporary in `folder`, named in `name`, with the permissions the file will have:
// the kernel applies the umask, as it does to any new file. Changing the new inode's
// permissions and owner afterwards took 0.2 ms of a render here.
int createTemporary(const fs::path& folder, mode_t mode, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = (folder / randomTemporaryName()).string();
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST)
      return fd;
  }
  return -1; // errno is EEXIST
}

// The file a path names once its symbolic links are followed (the path itself when it is none);
// the last link may point at a file that does not exist yet.
fs::path followLinks(const std::string& path) {
  fs::path at(path);
  for (int hops = 0;; ++hops) {
    struct stat status {};
    if (::lstat(at.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
      return at;
    if (hops == 40)
      fail(path, "too many levels of symbolic links", ELOOP);
    std::error_code error;
    const fs::path target = fs::read_symlink(at, error);
    if (error)
      fail(path, "cannot read the symbolic link " + at.string(), error.value());
    at = target.is_absolute() ? target : at.parent_path() / target;
  }
}

// Into a device, a FIFO or a file with other names (hard links), which a rename would replace:
// the bytes go into it as they are, with no temporary. Only a regular file is truncated and
// flushed; a device or FIFO takes the stream as it comes.
void writeThrough(const std::string& path, const fs::path& target, bool regular,
                  std::string_view data, Durability durability) {
  const int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | (regular ? O_TRUNC : 0);
  const int fd = failsHere(WriteStep::Create) ? -1 : ::open(target.c_str(), flags);
  if (fd < 0)
    fail(path, "cannot open", errno);
  auto abandon = [&](const std::string& what) {
    const int error = errno;
    ::close(fd);
    fail(path, what, error);
  };
  if (failsHere(WriteStep::Write) || !writeAll(fd, data))
    abandon("write failed");
  if (regular && durability == Durability::Flushed &&
      (failsHere(WriteStep::Flush) || ::fsync(fd) != 0))
    abandon("cannot flush");
  const bool closeFails = failsHere(WriteStep::Close);
  if (::close(fd) != 0 || closeFails)
    fail(path, "cannot close", closeFails ? EIO : errno);
}

// Beside the target, in a temporary file renamed over it, so the target is either whole or as
// it was; an existing file keeps its permissions (never wider) and, where allowed, its owner.
void replaceAtomically(const std::string& path, const fs::path& target,
                       const std::optional<struct stat>& existing, std::string_view data,
                       Durability durability) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  removeStaleTemporaries(folder);
  catchStopSignals();
  std::optional<StopSignalsHeld> held(std::in_place);
  const mode_t mode = existing ? existing->st_mode & 0777 : 0666;
  std::string temporary;
  const int fd = failsHere(WriteStep::Create) ? -1 : createTemporary(folder, mode, temporary);
  if (fd < 0)
    fail(path, "cannot create a file in " + folder.string(), errno);
  const TemporaryGuard guard(temporary);
  held.reset(); // a signal held back meanwhile arrives now, and finds the temporary recorded
  auto abandon = [&](const std::string& what) {
    const int error = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    fail(path, what, error);
  };
  if (existing) {
    // The umask may have narrowed what the file had; another owner is kept only where allowed
    // (the owner's own writes or root's), as a best effort.
    struct stat created {};
    if (::fstat(fd, &created) != 0)
      abandon("cannot look at the new file");
    if (created.st_uid != existing->st_uid || created.st_gid != existing->st_gid)
      (void)::fchown(fd, existing->st_uid, existing->st_gid);
    if ((created.st_mode & 0777) != mode && ::fchmod(fd, mode) != 0)
      abandon("cannot set permissions");
  }
  if (failsHere(WriteStep::Write) || !writeAll(fd, data))
    abandon("write failed");
  if (durability == Durability::Flushed && (failsHere(WriteStep::Flush) || ::fsync(fd) != 0))
    abandon("cannot flush");
  const bool closeFails = failsHere(WriteStep::Close);
  if (::close(fd) != 0 || closeFails) {
    const int error = closeFails ? EIO : errno;
    ::unlink(temporary.c_str());
    fail(path, "cannot close", error);
  }
  if (failsHere(WriteStep::Rename) || ::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    fail(path, "cannot rename into place", error);
  }
  if (durability == Durability::Flushed)
    syncFolder(path, folder);
}

} // namespace

void writeOutput(const std::string& path, std::string_view data, Durability durability) {
  if (path == "-") {
    writeStandardOutput(data);
    return;
  }
  if (path.empty())
    throw HostError("cannot write an output file without a name");
  const fs::path target = followLinks(path);
  struct stat status {};
  if (::stat(target.c_str(), &status) != 0) {
    if (errno != ENOENT)
      fail(path, "cannot look at " + target.string(), errno);
    replaceAtomically(path, target, std::nullopt, data, durability);
    return;
  }
  if (S_ISDIR(status.st_mode))
    fail(path, "it is a folder", EISDIR);
  if (!S_ISREG(status.st_mode) || status.st_nlink > 1) {
    writeThrough(path, target, S_ISREG(status.st_mode), data, durability);
    return;
  }
  replaceAtomically(path, target, status, data, durability);
}

} // namespace quorvane::host
