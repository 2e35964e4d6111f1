// The PDF and PNG writers as the module "cairo-writer" offers them. The module holds cairo and
// the drawing; the host walks the document for it, so the module needs nothing else of the host.
#pragma once

#include "export/CairoWriter.h"
#include "export/DocumentSink.h"

namespace quorvane::host {

using DocumentWalk = void (*)(const Document& document, DocumentSink& sink);

// Each writes the document into `out` and returns true, or returns false with the reason in
// `error` (what writePdf and writePng of CairoWriter.h would throw): the module and the host each
// have their own C++ runtime, and no exception crosses between them.
struct CairoWriters {
  bool (*writePdf)(const Document& document, const PrintOptions& options, std::string& out,
                   std::string& error);
  bool (*writePng)(const Document& document, const PrintOptions& options, std::string& out,
                   std::string& error);
};

// The module's one export: takes the host's walk and returns the writers.
using CairoModuleEntry = const CairoWriters* (*)(DocumentWalk walk);
inline constexpr const char* kCairoModule = "cairo-writer";
inline constexpr const char* kCairoModuleEntry = "quorvaneCairoWriters";

} // namespace quorvane::host
