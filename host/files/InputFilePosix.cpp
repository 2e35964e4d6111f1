/*
 * Reads a whole regular file through a descriptor that Descriptor closes on every way out, throws
 * included. The file is opened without blocking and checked by fstat on that same descriptor. It
 * is then read in a loop that follows the file if it grows or shrinks meanwhile, and every failure
 * throws InputFileError.
 */
#include "files/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace quorvane::host {
namespace {

class Descriptor {
public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0)
      ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

private:
  int fd_;
};

[[noreturn]] void cannotRead(int error) {
  throw InputFileError(InputFileError::Kind::CannotRead, std::strerror(error));
}

} // namespace

std::string readInputFile(const std::filesystem::path& file, std::uintmax_t limit) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below.
  const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0)
    cannotRead(errno);
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0)
    cannotRead(errno);
  if (!S_ISREG(status.st_mode))
    throw InputFileError(InputFileError::Kind::NotAFile, "not a regular file");
  const auto tooLarge = [limit] {
    return InputFileError(InputFileError::Kind::TooLarge,
                          "larger than " + std::to_string(limit) + " bytes");
  };
  if (static_cast<std::uintmax_t>(status.st_size) > limit)
    throw tooLarge();
  // The size may change while the file is read: read to its end, one byte past the limit at most.
  std::string bytes(static_cast<size_t>(status.st_size) + 1, '\0');
  size_t filled = 0;
  for (;;) {
    // A full buffer means the file grew past its stated size; holding more than limit bytes
    // already proves it too large.
    if (filled == bytes.size()) {
      if (bytes.size() > limit)
        throw tooLarge();
      // Growth is capped at limit + 1 bytes, enough to prove an overflow: with limit 100 and 60
      // bytes held, min(101, 4216) gives 101.
      bytes.resize(
          static_cast<size_t>(std::min<std::uintmax_t>(limit + 1, bytes.size() * 2 + 4096)));
    }
    const ssize_t got = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
    // An interrupted read is retried, not reported.
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      cannotRead(errno);
    if (got == 0)
      break;
    filled += static_cast<size_t>(got);
  }
  if (filled > limit)
    throw tooLarge();
  bytes.resize(filled);
  return bytes;
}

} // namespace quorvane::host
