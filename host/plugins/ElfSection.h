// Reads one named section of an ELF file without loading it: how the host finds a module's
// resources before running any of its code. Both classes (32- and 64-bit) and both byte orders
// are read, whatever the host's own.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace quorvane::host {

// The section's bytes. Throws HostError naming the file when it cannot be read, is not an ELF
// file of a known class and byte order, is truncated or inconsistent, or has no such section.
// The file is mapped, not read: only the pages of its headers and of the section are touched.
std::vector<char> readElfSection(const std::filesystem::path& file, const std::string& section);

// The same for a file already in memory; `what` names it in errors.
std::vector<char> findElfSection(std::span<const char> image, const std::string& section,
                                 const std::string& what);

} // namespace quorvane::host
