// Giving a file a new name that no other file has: a name in use is never replaced, not even
// by a race with another process. One of FileMovePosix.cpp and FileMoveWindows.cpp is built.
#pragma once

#include <filesystem>
#include <string>

namespace quorvane::host {

struct FileMove {
  enum class Outcome { Moved, NameTaken, Failed };
  Outcome outcome = Outcome::Failed;
  std::string reason; // the system's, when it failed
};

FileMove moveToUnusedName(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace quorvane::host
