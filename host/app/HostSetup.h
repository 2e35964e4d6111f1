// Starting the host for a command: the options every command shares, the swatch file, start-up
// problems as warnings, and a filter to run.
#pragma once

#include "app/PageSize.h"
#include "document/ColorModel.h"
#include "document/SwatchList.h"
#include "plugins/Host.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace quorvane::host {

struct HostSetup {
  std::filesystem::path pluginsDir; // empty: plug-ins beside the executable
  PageSize page{612.0f, 792.0f};
  std::optional<uint32_t> seed;
  bool quiet = false; // no alert lines on stderr
  ColorModel colorModel = ColorModel::Cmyk;
  std::optional<std::vector<Swatch>> palette; // replaces the swatches after position 1
  // Strict contract mode (plugins/ContractChecker.h); when false, the environment variable
  // QUORVANE_STRICT=1 still switches it on.
  bool strict = false;
};

// A started host with at least one filter. Start-up problems are written to `err` as warnings;
// a host without filters is reported there and gives null. Throws HostError when no plug-in
// could be loaded.
std::unique_ptr<Host> startHost(HostSetup setup, std::ostream& err);

// The folder "plug-ins" beside the running executable.
std::filesystem::path defaultPluginsDir();

} // namespace quorvane::host
