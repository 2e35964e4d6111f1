#include "palettes/PaletteFile.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace quorvane::host {

std::vector<Swatch> loadPalette(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension != ".gpl" && extension != ".ase") {
    throw PaletteError(name + ": unknown swatch file format (expected .gpl or .ase)");
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    throw PaletteError(name + ": cannot open the file");
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    throw PaletteError(name + ": cannot read the file");
  }
  if (extension == ".gpl") {
    return parseGpl(bytes, name);
  }
  return parseAse({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}, name);
}

} // namespace quorvane::host
