#include "export/OutputFile.h"

#include "export/TemporaryName.h"
#include "export/WriteFaults.h"
#include "files/Utf8Path.h"
#include "files/WindowsError.h"
#include "plugins/HostError.h"
#include "text/WideText.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <utility>

namespace quorvane::host {
namespace {

namespace fs = std::filesystem;

// True, with the last error set, when a test asked this step of this write to fail.
bool failsHere(WriteStep step) {
  if (!writeFaultAt(step))
    return false;
  ::SetLastError(ERROR_IO_DEVICE);
  return true;
}

[[noreturn]] void fail(const std::string& path, const std::string& what, DWORD error) {
  throw HostError("cannot write " + path + ": " + what + ": " + windowsErrorText(error));
}

class Handle {
public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  bool close() {
    if (!valid())
      return true;
    return ::CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != 0;
  }

private:
  HANDLE handle_;
};

bool writeAll(HANDLE handle, std::string_view data) {
  while (!data.empty()) {
    const auto chunk = static_cast<DWORD>(std::min<size_t>(data.size(), DWORD{1} << 30));
    DWORD written = 0;
    if (!::WriteFile(handle, data.data(), chunk, &written, nullptr))
      return false;
    data.remove_prefix(written);
  }
  return true;
}

// The bytes as they are: the C library's text mode would turn each \n into \r\n.
void writeStandardOutput(std::string_view data) {
  std::fflush(stdout);
  if (!writeAll(::GetStdHandle(STD_OUTPUT_HANDLE), data))
    fail("standard output", "write failed", ::GetLastError());
}

constexpr auto kStaleAfter = std::chrono::seconds(60);

// Temporaries left in `folder` by a run that ended before it could remove them (the system
// removes those of a run that is killed), older than a minute.
void removeStaleTemporaries(const fs::path& folder) {
  WIN32_FIND_DATAW found{};
  const std::wstring prefix = wideFromUtf8(kTemporaryPrefix);
  const std::wstring pattern = (folder / (prefix + L"*")).wstring();
  HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE)
    return;
  FILETIME now{};
  ::GetSystemTimeAsFileTime(&now);
  auto ticks = [](const FILETIME& t) { // 100 ns since 1601
    return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  const uint64_t staleTicks =
      std::chrono::duration_cast<std::chrono::nanoseconds>(kStaleAfter).count() / 100;
  do {
    const std::wstring_view name = found.cFileName;
    if (name.size() == kTemporaryNameLength && name.starts_with(prefix) &&
        (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
        ticks(now) - ticks(found.ftLastWriteTime) > staleTicks)
      ::DeleteFileW((folder / found.cFileName).c_str());
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
}

// Marks an open file to be removed by the system when its last handle closes, or not: while it
// is marked, a run that is killed or stopped (Ctrl-C) leaves no temporary behind.
bool removeOnClose(HANDLE handle, bool remove) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = remove ? TRUE : FALSE;
  return ::SetFileInformationByHandle(handle, FileDispositionInfo, &disposition,
                                      sizeof disposition) != 0;
}

// The file a path names once a symbolic link in its place is followed: the link's target is
// replaced, the link stays. Other paths are taken as they are.
fs::path followLink(const std::string& path, const fs::path& given) {
  const DWORD attributes = ::GetFileAttributesW(given.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
    return given;
  const Handle target(::CreateFileW(given.c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!target.valid())
    fail(path, "cannot follow the link " + path, ::GetLastError());
  std::wstring final(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetFinalPathNameByHandleW(
        target.get(), final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
    if (length == 0)
      fail(path, "cannot follow the link " + path, ::GetLastError());
    if (length < final.size()) {
      final.resize(length);
      return fs::path(final);
    }
    final.resize(length);
  }
}

// Into a device (NUL, CON), a pipe or a file with other names (hard links), which a rename would
// replace: the bytes go into it as they are, with no temporary. Only a file is truncated and
// flushed.
void writeThrough(const std::string& path, const fs::path& target, bool regular,
                  std::string_view data, Durability durability) {
  Handle file(failsHere(WriteStep::Create)
                  ? INVALID_HANDLE_VALUE
                  : ::CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, regular ? TRUNCATE_EXISTING : OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid())
    fail(path, "cannot open", ::GetLastError());
  if (failsHere(WriteStep::Write) || !writeAll(file.get(), data))
    fail(path, "write failed", ::GetLastError());
  if (regular && durability == Durability::Flushed &&
      (failsHere(WriteStep::Flush) || !::FlushFileBuffers(file.get())))
    fail(path, "cannot flush", ::GetLastError());
  if (failsHere(WriteStep::Close) || !file.close())
    fail(path, "cannot close", ::GetLastError());
}

// Beside the target, in a temporary file moved over it, so the target is either whole or as it
// was. The temporary is removed by the system if the run ends before it is moved.
void replaceAtomically(const std::string& path, const fs::path& target, std::string_view data,
                       Durability durability) {
  const bool flushed = durability == Durability::Flushed;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  removeStaleTemporaries(folder);
  fs::path temporary;
  HANDLE created = INVALID_HANDLE_VALUE;
  DWORD error = ERROR_FILE_EXISTS;
  for (int attempt = 0;
       attempt < 100 && created == INVALID_HANDLE_VALUE && error == ERROR_FILE_EXISTS; ++attempt) {
    temporary = folder / wideFromUtf8(randomTemporaryName());
    created = failsHere(WriteStep::Create)
                  ? INVALID_HANDLE_VALUE
                  : ::CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    error = ::GetLastError();
  }
  Handle file(created);
  if (!file.valid())
    fail(path, "cannot create a file in " + utf8FromPath(folder), error);
  // Where the mark cannot be set (some file systems), the temporary is removed by hand. A run
  // ended between making the file and marking it leaves it to the next write's sweep.
  const bool marked = removeOnClose(file.get(), true);
  auto abandon = [&](const std::string& what) {
    error = ::GetLastError();
    if (!marked) {
      file.close();
      ::DeleteFileW(temporary.c_str());
    }
    fail(path, what, error); // a marked temporary goes as its handle closes
  };
  if (failsHere(WriteStep::Write) || !writeAll(file.get(), data))
    abandon("write failed");
  if (flushed && (failsHere(WriteStep::Flush) || !::FlushFileBuffers(file.get())))
    abandon("cannot flush");
  if (marked && !removeOnClose(file.get(), false))
    abandon("cannot keep the temporary file");
  if (failsHere(WriteStep::Close) || !file.close()) {
    error = ::GetLastError();
    file.close();
    ::DeleteFileW(temporary.c_str());
    fail(path, "cannot close", error);
  }
  if (failsHere(WriteStep::Rename) ||
      !::MoveFileExW(temporary.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | (flushed ? MOVEFILE_WRITE_THROUGH : 0))) {
    error = ::GetLastError();
    ::DeleteFileW(temporary.c_str());
    fail(path, "cannot rename into place", error);
  }
  // The move was written through; there is no folder to flush as on Linux, but a test may
  // still ask that last step to fail.
  if (flushed && failsHere(WriteStep::FlushFolder))
    fail(path, "cannot flush the folder " + utf8FromPath(folder), ::GetLastError());
}

enum class Existing { None, File, Folder, Device, LinkedFile };

// What is at the target now. Opening it for nothing reads no data and works for folders and
// devices alike; the handle is closed again before anything is written or moved.
Existing lookAt(const std::string& path, const fs::path& target) {
  const Handle existing(::CreateFileW(target.c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!existing.valid()) {
    const DWORD error = ::GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
      fail(path, "cannot look at " + utf8FromPath(target), error);
    return Existing::None;
  }
  if (::GetFileType(existing.get()) != FILE_TYPE_DISK)
    return Existing::Device;
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(existing.get(), &information))
    fail(path, "cannot look at " + utf8FromPath(target), ::GetLastError());
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return Existing::Folder;
  return information.nNumberOfLinks > 1 ? Existing::LinkedFile : Existing::File;
}

} // namespace

void writeOutput(const std::string& path, std::string_view data, Durability durability) {
  if (path == "-") {
    writeStandardOutput(data);
    return;
  }
  if (path.empty())
    throw HostError("cannot write an output file without a name");
  const fs::path target = followLink(path, pathFromUtf8(path));
  switch (const Existing existing = lookAt(path, target); existing) {
  case Existing::None:
  case Existing::File:
    replaceAtomically(path, target, data, durability);
    return;
  case Existing::Folder:
    throw HostError("cannot write " + path + ": it is a folder");
  case Existing::Device:
  case Existing::LinkedFile:
    writeThrough(path, target, existing == Existing::LinkedFile, data, durability);
    return;
  }
}

} // namespace quorvane::host
