// PDF and PNG in a build without cairo (the cross builds): the commands say so.
#include "export/CairoWriter.h"

#include "plugins/HostError.h"

namespace quorvane::host {

std::string writePdf(const Document&, const PrintOptions&) {
  throw HostError("PDF output is not built into this host (it needs cairo)");
}

std::string writePng(const Document&, const PrintOptions&) {
  throw HostError("PNG output is not built into this host (it needs cairo)");
}

} // namespace quorvane::host
