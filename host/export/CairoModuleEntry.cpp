// The entry of the module "cairo-writer", built from CairoWriter.cpp and this file.
#include "export/CairoModule.h"

namespace quorvane::host {
namespace {

DocumentWalk hostWalk = nullptr;

} // namespace

// The writers walk the document through the host that loaded the module.
void walkDocument(const Document& document, DocumentSink& sink) {
  hostWalk(document, sink);
}

} // namespace quorvane::host

extern "C" __attribute__((visibility("default"))) const quorvane::host::CairoWriters*
quorvaneCairoWriters(quorvane::host::DocumentWalk walk) {
  quorvane::host::hostWalk = walk;
  static const quorvane::host::CairoWriters writers{quorvane::host::writePdf,
                                                    quorvane::host::writePng};
  return &writers;
}
