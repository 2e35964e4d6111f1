// GIMP palette: a "GIMP Palette" header, optional "Name:" and "Columns:" lines, "#" comments,
// then one colour per line: red, green and blue from 0 to 255 and an optional name.
#include <charconv>
#include <string>

#include "palettes/PaletteFile.h"

namespace quorvane::host {
namespace {

// Strips spaces, tabs and carriage returns from both ends, so CRLF lines read like LF ones; blank
// text gives an empty view.
std::string_view Trim(std::string_view s) {
  const auto begin = s.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) {
    return {};
  }
  const auto end = s.find_last_not_of(" \t\r");
  return s.substr(begin, end - begin + 1);
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

} // namespace

std::vector<Swatch> parseGpl(std::string_view text, const std::string& name) {
  std::vector<Swatch> swatches;
  size_t lineNumber = 0;
  size_t position = 0;
  bool header = false;
  // The <= lets a last line without a newline be read; text ending in a newline yields one more,
  // empty, line, which is skipped.
  while (position <= text.size()) {
    const size_t end = std::min(text.find('\n', position), text.size());
    const std::string_view raw = text.substr(position, end - position);
    position = end + 1;
    ++lineNumber;
    const std::string where = name + ": line " + std::to_string(lineNumber) + ": ";

    std::string_view line = Trim(raw);
    // The first line must be the header; anything else throws before any colour line is read.
    if (!header) {
      // Three leading bytes on the first line are dropped before the header is compared.
      if (lineNumber == 1 && StartsWith(line, "\xEF\xBB\xBF")) {
        line = Trim(line.substr(3));
      }
      if (line != "GIMP Palette") {
        throw PaletteError(name + ": not a GIMP palette (the first line must be \"GIMP Palette\")");
      }
      header = true;
      continue;
    }
    if (line.empty() || line.front() == '#' || StartsWith(line, "Name:") ||
        StartsWith(line, "Columns:")) {
      continue;
    }

    float rgb[3];
    const char* cursor = line.data();
    const char* const last = line.data() + line.size();
    for (float& component : rgb) {
      while (cursor < last && (*cursor == ' ' || *cursor == '\t')) {
        ++cursor;
      }
      int value = 0;
      const auto [next, error] = std::from_chars(cursor, last, value);
      // Each number must end at a space, a tab or the line's end: "12a 0 0" and "12,0,0" are
      // refused.
      if (error != std::errc{} || (next < last && *next != ' ' && *next != '\t')) {
        throw PaletteError(where + "expected three numbers from 0 to 255");
      }
      if (value < 0 || value > 255) {
        throw PaletteError(where + "colour value " + std::to_string(value) + " outside 0 to 255");
      }
      // Scaled to 0 to 1, e.g. 51 becomes 0.2.
      component = static_cast<float>(value) / 255.0f;
      cursor = next;
    }
    // Whatever follows the third number, trimmed, is the name; an unnamed swatch is numbered by
    // its place among the swatches, e.g. "Swatch 3" for the third.
    std::string swatchName(Trim(std::string_view(cursor, static_cast<size_t>(last - cursor))));
    if (swatchName.empty()) {
      swatchName = "Swatch " + std::to_string(swatches.size() + 1);
    }
    // The fourth component is 0 for a three-colour swatch.
    swatches.push_back({swatchName, {kHostThreeColor, {rgb[0], rgb[1], rgb[2], 0}}});
  }
  if (!header) {
    throw PaletteError(name + ": empty file, not a GIMP palette");
  }
  return swatches;
}

} // namespace quorvane::host
