// The entry of the module "cairo-writer", built from CairoWriter.cpp and this file.
#include "export/CairoModule.h"

#include <exception>

namespace quorvane::host {
namespace {

DocumentWalk hostWalk = nullptr;

template <std::string (*write)(const Document&, const PrintOptions&)>
bool caught(const Document& document, const PrintOptions& options, std::string& out,
            std::string& error) noexcept {
  try {
    out = write(document, options);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "the PDF and PNG writer failed";
  }
  return false;
}

} // namespace

// The writers walk the document through the host that loaded the module.
void walkDocument(const Document& document, DocumentSink& sink) {
  hostWalk(document, sink);
}

} // namespace quorvane::host

extern "C" __attribute__((visibility("default"))) const quorvane::host::CairoWriters*
quorvaneCairoWriters(quorvane::host::DocumentWalk walk) {
  quorvane::host::hostWalk = walk;
  using namespace quorvane::host;
  static const CairoWriters writers{caught<writePdf>, caught<writePng>};
  return &writers;
}
