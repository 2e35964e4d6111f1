// `quorvane render`: start the host, run the first filter once on a new document with the
// record's defaults and the requested field settings, and write the document.
#pragma once

#include "document/ColorModel.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::host {

// Exit statuses of the command line.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

enum class OutputFormat { Svg, Json };

struct PageSize {
  float width;
  float height;
};

struct RenderRequest {
  std::string output;                 // "-" for standard output
  std::optional<OutputFormat> format; // none: from the output's extension
  std::vector<std::string> settings;  // "FIELD=VALUE", applied in order
  std::optional<uint32_t> seed;
  PageSize page{612.0f, 792.0f};
  std::filesystem::path pluginsDir;
  bool quiet = false; // no alert lines on stderr
  ColorModel colorModel = ColorModel::Cmyk;
  std::optional<std::filesystem::path> swatchesFile; // replaces the swatches after position 1
};

// Runs the request; errors go to `err` as one line each. Returns the exit status.
int runRender(const RenderRequest& request, std::ostream& err);

// .json gives JSON, anything else SVG, unless a format is given.
OutputFormat chooseFormat(const std::string& output, std::optional<OutputFormat> format);
// "612x792": two positive finite numbers of points.
std::optional<PageSize> parsePageSize(std::string_view text);
// A base-10 number from 0 to 4294967295.
std::optional<uint32_t> parseSeed(std::string_view text);
// The folder "plug-ins" beside the running executable.
std::filesystem::path defaultPluginsDir();

} // namespace quorvane::host
