#include "files/InputFile.h"

#include "files/WindowsError.h"

#include <windows.h>

#include <algorithm>

namespace quorvane::host {
namespace {

class Handle {
public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (handle_ != INVALID_HANDLE_VALUE)
      ::CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }

private:
  HANDLE handle_;
};

// A missing file in the words the Linux host uses, so that messages and scripts that look for
// them are the same on both; other reasons in the system's words.
[[noreturn]] void cannotRead(DWORD error) {
  const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
  throw InputFileError(InputFileError::Kind::CannotRead,
                       missing ? "No such file or directory" : windowsErrorText(error));
}

[[noreturn]] void notAFile() {
  throw InputFileError(InputFileError::Kind::NotAFile, "not a regular file");
}

} // namespace

std::string readInputFile(const std::filesystem::path& file, std::uintmax_t limit) {
  // A folder cannot be opened as a file at all; it is no file to read either.
  const DWORD attributes = ::GetFileAttributesW(file.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    notAFile();
  // Others may go on writing, renaming or removing the file while it is read, as on Linux.
  const Handle handle(::CreateFileW(file.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (handle.get() == INVALID_HANDLE_VALUE)
    cannotRead(::GetLastError());
  // A device (NUL, CON) or a pipe is no file: it may have no end, or block.
  if (::GetFileType(handle.get()) != FILE_TYPE_DISK)
    notAFile();
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(handle.get(), &size))
    cannotRead(::GetLastError());
  const auto tooLarge = [limit] {
    return InputFileError(InputFileError::Kind::TooLarge,
                          "larger than " + std::to_string(limit) + " bytes");
  };
  if (static_cast<std::uintmax_t>(size.QuadPart) > limit)
    throw tooLarge();
  // The size may change while the file is read: read to its end, one byte past the limit at most.
  std::string bytes(static_cast<size_t>(size.QuadPart) + 1, '\0');
  size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (bytes.size() > limit)
        throw tooLarge();
      bytes.resize(
          static_cast<size_t>(std::min<std::uintmax_t>(limit + 1, bytes.size() * 2 + 4096)));
    }
    const auto wanted = static_cast<DWORD>(std::min<size_t>(bytes.size() - filled, DWORD{1} << 30));
    DWORD got = 0;
    if (!::ReadFile(handle.get(), bytes.data() + filled, wanted, &got, nullptr))
      cannotRead(::GetLastError());
    if (got == 0)
      break;
    filled += got;
  }
  if (filled > limit)
    throw tooLarge();
  bytes.resize(filled);
  return bytes;
}

} // namespace quorvane::host
