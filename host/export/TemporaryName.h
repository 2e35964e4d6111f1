// The names of the temporary files an output is written to before it is renamed into place:
// ".qvtmp." and six random letters or digits, short, so that a target name of 255 bytes still
// leaves room, and all alike, so that stale ones can be found again.
#pragma once

#include <string>
#include <string_view>

namespace quorvane::host {

inline constexpr std::string_view kTemporaryPrefix = ".qvtmp.";
inline constexpr size_t kTemporaryNameLength = kTemporaryPrefix.size() + 6;

// A new name, drawn at random.
std::string randomTemporaryName();

} // namespace quorvane::host
