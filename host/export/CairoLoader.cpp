// writePdf and writePng for the host: the module "cairo-writer", loaded on first use.
#include "export/CairoModule.h"
#include "modules/OwnModule.h"
#include "plugins/HostError.h"

namespace quorvane::host {
namespace {

const CairoWriters& writers() {
  // Loaded once; a failed load throws and is tried again on the next call.
  static const CairoWriters* const loaded = reinterpret_cast<CairoModuleEntry>(
      ownModuleEntry(kCairoModule, kCairoModuleEntry))(&walkDocument);
  return *loaded;
}

// The module's answer as CairoWriter.h gives it: the bytes, or HostError with its reason.
std::string written(decltype(CairoWriters::writePdf) write, const Document& document,
                    const PrintOptions& options) {
  std::string out;
  std::string error;
  if (!write(document, options, out, error))
    throw HostError(error);
  return out;
}

} // namespace

std::string writePdf(const Document& document, const PrintOptions& options) {
  return written(writers().writePdf, document, options);
}

std::string writePng(const Document& document, const PrintOptions& options) {
  return written(writers().writePng, document, options);
}

} // namespace quorvane::host
