// writePdf and writePng for the host: the module "cairo-writer", loaded on first use.
#include "export/CairoModule.h"
#include "modules/OwnModule.h"

namespace quorvane::host {
namespace {

const CairoWriters& writers() {
  // Loaded once; a failed load throws and is tried again on the next call.
  static const CairoWriters* const loaded = reinterpret_cast<CairoModuleEntry>(
      ownModuleEntry(kCairoModule, kCairoModuleEntry))(&walkDocument);
  return *loaded;
}

} // namespace

std::string writePdf(const Document& document, const PrintOptions& options) {
  return writers().writePdf(document, options);
}

std::string writePng(const Document& document, const PrintOptions& options) {
  return writers().writePng(document, options);
}

} // namespace quorvane::host
