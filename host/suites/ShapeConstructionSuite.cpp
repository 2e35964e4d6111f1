// "AI Shape Construction Suite" 4: ready-made paths.
#include "hostapi/suites/ShapeConstructionSuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

#include <cmath>

namespace quorvane::host {
namespace {

HostErr NewRect(HostReal top, HostReal left, HostReal bottom, HostReal right, HostBool reversed,
                HostArtHandle* art) {
  // Cleared first so every failure, including a refused entry, leaves null.
  if (art)
    *art = nullptr;
  if (HostErr err = enterSuite(SuiteFunction::ShapeConstruction_NewRect))
    return err;
  // Only non-finite edges are refused; edges given in either order are passed to newRectangle as
  // they are.
  if (!art || !std::isfinite(top) || !std::isfinite(left) || !std::isfinite(bottom) ||
      !std::isfinite(right))
    return kHostBadParameterErr;
  // reversed is reduced to a bool, and newRectangle runs under guarded because it may allocate.
  return guarded([&] {
    *art = currentHost().document().newRectangle(top, left, bottom, right, reversed != 0);
    return kHostNoErr;
  });
}

constexpr HostShapeConstructionSuite kSuite = {NewRect};

} // namespace

void addShapeConstructionSuite(SuiteRegistry& registry) {
  registry.add(kHostShapeConstructionSuite, kHostShapeConstructionSuiteVersion, &kSuite);
}

} // namespace quorvane::host
