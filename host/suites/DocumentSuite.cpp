// "AI Document Suite" 11: the current document.
#include "hostapi/suites/DocumentSuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

namespace quorvane::host {
namespace {

// Copies the document's page width and height into size. Nothing is written when entry fails or
// size is null.
HostErr GetDocumentPageSize(HostRealPoint* size) {
  if (HostErr err = enterSuite(SuiteFunction::Document_GetDocumentPageSize))
    return err;
  if (!size)
    return kHostBadParameterErr;
  const Document& document = currentHost().document();
  *size = {document.pageWidth(), document.pageHeight()};
  return kHostNoErr;
}

// Has no arguments to check; it only passes the request on to the host's requestRedraw.
HostErr RedrawDocument() {
  if (HostErr err = enterSuite(SuiteFunction::Document_RedrawDocument))
    return err;
  return guarded([] {
    currentHost().requestRedraw();
    return kHostNoErr;
  });
}

constexpr HostDocumentSuite kSuite = {GetDocumentPageSize, RedrawDocument};

} // namespace

void addDocumentSuite(SuiteRegistry& registry) {
  registry.add(kHostDocumentSuite, kHostDocumentSuiteVersion, &kSuite);
}

} // namespace quorvane::host
