// Swatch files a person brings from other tools: GIMP palettes (.gpl) and Adobe Swatch Exchange
// files (.ase, RGB, CMYK and grey entries, groups flattened).
#pragma once

#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "document/SwatchList.h"

namespace quorvane::host {

// What is wrong with a swatch file, in one line that starts with the file's name.
class PaletteError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Reads the file by its extension (.gpl or .ase, any case). Throws PaletteError for a missing
// or unreadable file, one that is not a regular file or is over 16 MiB, an unknown format, a
// truncated file or impossible values.
std::vector<Swatch> loadPalette(const std::filesystem::path& file);

// The two formats, from bytes already read; `name` prefixes the error messages.
std::vector<Swatch> parseGpl(std::string_view text, const std::string& name);
std::vector<Swatch> parseAse(std::span<const unsigned char> bytes, const std::string& name);

} // namespace quorvane::host
