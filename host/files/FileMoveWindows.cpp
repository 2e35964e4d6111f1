#include "files/FileMove.h"

#include "files/WindowsError.h"

#include <windows.h>

namespace quorvane::host {

FileMove moveToUnusedName(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Without MOVEFILE_REPLACE_EXISTING the move fails, whole, when the name is taken.
  if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH))
    return {FileMove::Outcome::Moved, {}};
  const DWORD error = ::GetLastError();
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
    return {FileMove::Outcome::NameTaken, {}};
  return {FileMove::Outcome::Failed, windowsErrorText(error)};
}

} // namespace quorvane::host
