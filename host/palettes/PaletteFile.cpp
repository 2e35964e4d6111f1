/*
 * Picks the parser by the file's extension, compared without case, and reads the file up to 16
 * MiB. It then hands the bytes as text to parseGpl or as unsigned bytes to parseAse. A read
 * failure becomes a PaletteError naming the file.
 */
#include "palettes/PaletteFile.h"

#include <algorithm>
#include <cctype>

#include "files/InputFile.h"

namespace quorvane::host {
namespace {

// Some hundred thousand swatches; a larger file is no swatch list a person brought.
constexpr std::uintmax_t kLargestSwatchFile = 16 << 20;

} // namespace

std::vector<Swatch> loadPalette(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension != ".gpl" && extension != ".ase") {
    throw PaletteError(name + ": unknown swatch file format (expected .gpl or .ase)");
  }
  std::string bytes;
  try {
    bytes = readInputFile(file, kLargestSwatchFile);
  } catch (const InputFileError& e) {
    // Only InputFileError is converted here; its reason is put after the file name.
    throw PaletteError(name + ": cannot read the file: " + e.what());
  }
  if (extension == ".gpl") {
    return parseGpl(bytes, name);
  }
  return parseAse({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}, name);
}

} // namespace quorvane::host
