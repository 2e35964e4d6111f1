// "AI Swatch List Suite" 5: the document's swatches.
#include "hostapi/suites/SwatchListSuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

namespace quorvane::host {
namespace {

// Only the current document's list (the null list) exists.
const SwatchList* findList(Host* host, HostSwatchListRef list) {
  // With no active host or any non-null list the result is null, which the callers turn into a
  // count of 0 or a null swatch.
  return host && list == nullptr ? &host->document().swatches() : nullptr;
}

int32_t CountSwatches(HostSwatchListRef list) {
  const SwatchList* swatches =
      findList(enterValueSuite(SuiteFunction::SwatchList_CountSwatches), list);
  // A missing list counts as 0 swatches, so a loop driven by this count runs no iterations.
  return swatches ? static_cast<int32_t>(swatches->count()) : 0;
}

HostSwatchHandle GetNthSwatch(HostSwatchListRef list, int32_t n) {
  const SwatchList* swatches =
      findList(enterValueSuite(SuiteFunction::SwatchList_GetNthSwatch), list);
  // Negative n is refused before the size_t cast, where -1 would become a huge index; indexes at
  // or past the count are left to handleAt.
  if (!swatches || n < 0)
    return nullptr;
  return swatches->handleAt(static_cast<size_t>(n));
}

HostErr GetSwatchColor(HostSwatchHandle swatch, HostColor* color) {
  if (HostErr err = enterSuite(SuiteFunction::SwatchList_GetSwatchColor))
    return err;
  const Swatch* found = currentHost().document().swatches().find(swatch);
  // The handle is looked up in the current document's list only; an unknown handle and a null
  // output both give kHostBadParameterErr.
  if (!found || !color)
    return kHostBadParameterErr;
  *color = found->color;
  return kHostNoErr;
}

HostErr GetSwatchName(HostSwatchHandle swatch, const char** name) {
  if (HostErr err = enterSuite(SuiteFunction::SwatchList_GetSwatchName))
    return err;
  const Swatch* found = currentHost().document().swatches().find(swatch);
  // The name points into the stored swatch rather than into a copy.
  if (!found || !name)
    return kHostBadParameterErr;
  *name = found->name.c_str();
  return kHostNoErr;
}

constexpr HostSwatchListSuite kSuite = {CountSwatches, GetNthSwatch, GetSwatchColor, GetSwatchName};

} // namespace

void addSwatchListSuite(SuiteRegistry& registry) {
  registry.add(kHostSwatchListSuite, kHostSwatchListSuiteVersion, &kSuite);
}

} // namespace quorvane::host
