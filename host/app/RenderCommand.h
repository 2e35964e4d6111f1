// `quorvane render`: start the host and run the first filter on a new document as the host
// does: the record kept from the last run (if any) as the filter's parameter block, "AI Get
// Parameters" with the dialog driven by the options' actions and any dialog script, on OK "AI
// Go", then keep the record and write the document. With --last the go step runs on the kept
// record without the dialog.
#pragma once

#include "app/CommandErrors.h"
#include "app/DialogActions.h"
#include "app/HostSetup.h"
#include "document/ColorModel.h"
#include "export/OutputFormats.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::host {

struct RenderRequest {
  std::string output;                 // "-" for standard output
  std::optional<OutputFormat> format; // none: from the output's extension
  PrintOptions print;                 // PDF and PNG: resolution, guides, template layers
  DialogOptions dialog;
  std::optional<std::filesystem::path> dialogScript;
  std::optional<std::filesystem::path> dumpDialog;  // where `dump` writes; none: stderr
  bool last = false;                                // Apply Last Filter: no dialog
  std::optional<std::filesystem::path> stateFolder; // none: the default state folder
  bool noState = false;                             // neither load nor save a record
  std::optional<uint32_t> seed;
  PageSize page{612.0f, 792.0f};
  std::filesystem::path pluginsDir;
  bool quiet = false;   // no alert lines on stderr
  bool verbose = false; // progress and timing lines on stderr
  ColorModel colorModel = ColorModel::Cmyk;
  std::optional<std::filesystem::path> swatchesFile; // replaces the swatches after position 1
};

// Runs the request; errors go to `err` as one line each. Returns the exit status.
int runRender(const RenderRequest& request, std::ostream& err);

// The given format, else the one whose extension the output has (in any case), else SVG.
OutputFormat chooseFormat(const std::string& output, std::optional<OutputFormat> format);
// "612x792": two numbers of points, each within the page size rule (app/PageSize.h).
std::optional<PageSize> parsePageSize(std::string_view text);
// A base-10 number from 0 to 4294967295.
std::optional<uint32_t> parseSeed(std::string_view text);

} // namespace quorvane::host
