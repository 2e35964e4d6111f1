/*
 * Maps a regular file read-only for the object's lifetime, with the same refusals as
 * readInputFile: open or fstat errors, a file that is not regular and a size past the limit.
 */
#include "files/MappedFile.h"

#include "files/InputFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace quorvane::host {

MappedFile::MappedFile(const std::filesystem::path& file, std::uintmax_t limit) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0)
    throw InputFileError(InputFileError::Kind::CannotRead, std::strerror(errno));
  // Closes the descriptor before throwing, since nothing owns it yet and a constructor that throws
  // gets no destructor call.
  const auto refuse = [fd](InputFileError::Kind kind, const std::string& reason) {
    ::close(fd);
    throw InputFileError(kind, reason);
  };
  struct stat status {};
  if (::fstat(fd, &status) != 0)
    refuse(InputFileError::Kind::CannotRead, std::strerror(errno));
  if (!S_ISREG(status.st_mode))
    refuse(InputFileError::Kind::NotAFile, "not a regular file");
  if (static_cast<std::uintmax_t>(status.st_size) > limit)
    refuse(InputFileError::Kind::TooLarge, "larger than " + std::to_string(limit) + " bytes");
  // An empty file is not mapped, because mmap refuses a zero length; data_ stays null, bytes() is
  // an empty span and the destructor skips munmap.
  if (status.st_size > 0) {
    void* mapped =
        ::mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED)
      refuse(InputFileError::Kind::CannotRead, std::strerror(errno));
    data_ = static_cast<const char*>(mapped);
    size_ = static_cast<size_t>(status.st_size);
  }
  ::close(fd); // the mapping keeps the file
}

MappedFile::~MappedFile() {
  if (data_)
    ::munmap(const_cast<char*>(data_), size_);
}

} // namespace quorvane::host
