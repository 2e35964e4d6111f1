// A file the host only looks into, mapped read-only instead of read: the pages nobody touches
// are never loaded or copied. Used for plug-in modules, whose resources are a small part.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace quorvane::host {

class MappedFile {
public:
  // Throws InputFileError as readInputFile does: the system's reason, "not a regular file" or
  // "larger than LIMIT bytes".
  explicit MappedFile(const std::filesystem::path& file,
                      std::uintmax_t limit = std::uintmax_t{1} << 30);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::span<const char> bytes() const { return {data_, size_}; }

private:
  const char* data_ = nullptr;
  size_t size_ = 0;
};

} // namespace quorvane::host
