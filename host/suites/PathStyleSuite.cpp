// "AI Path Style Suite" 10: fill, stroke and stroke width of path art.
#include "hostapi/suites/PathStyleSuite.h"

#include "document/ColorModel.h"
#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

#include <cmath>

namespace quorvane::host {
namespace {

// A color passes only when isKnownColorKind accepts its kind and every component in c is finite; a
// NaN or infinity in any slot rejects it.
bool isValidColor(const HostColor& color) {
  if (!isKnownColorKind(color.kind))
    return false;
  for (float c : color.c)
    if (!std::isfinite(c))
      return false;
  return true;
}

HostErr GetPathStyle(HostArtHandle art, HostPathStyle* style) {
  if (HostErr err = enterSuite(SuiteFunction::PathStyle_GetPathStyle))
    return err;
  const PathArt* path = findArt(currentHost(), SuiteFunction::PathStyle_GetPathStyle, art);
  // A missing art is reported before a null style, so kHostBadArtErr wins when both are wrong.
  if (!path)
    return kHostBadArtErr;
  if (!style)
    return kHostBadParameterErr;
  *style = path->style;
  return kHostNoErr;
}

HostErr SetPathStyle(HostArtHandle art, const HostPathStyle* style) {
  if (HostErr err = enterSuite(SuiteFunction::PathStyle_SetPathStyle))
    return err;
  Host& host = currentHost();
  Document& document = host.document();
  // The art is checked before the style, so a bad handle returns kHostBadArtErr whatever style was
  // passed.
  if (!findArt(host, SuiteFunction::PathStyle_SetPathStyle, art))
    return kHostBadArtErr;
  // Every check comes before the edit, so a refused style leaves the art untouched; a stroke width
  // of 0 passes, while -1 or NaN does not.
  if (!style || !isValidColor(style->fillColor) || !isValidColor(style->strokeColor) ||
      !std::isfinite(style->strokeWidth) || style->strokeWidth < 0.0f)
    return kHostBadParameterErr;
  return guarded([&] {
    PathArt* path = document.editArt(art);
    path->style = *style;
    // Flags are stored as 0 or 1 whatever non-zero value was passed.
    path->style.fillPaint = style->fillPaint ? 1 : 0;
    path->style.strokePaint = style->strokePaint ? 1 : 0;
    return kHostNoErr;
  });
}

constexpr HostPathStyleSuite kSuite = {GetPathStyle, SetPathStyle};

} // namespace

void addPathStyleSuite(SuiteRegistry& registry) {
  registry.add(kHostPathStyleSuite, kHostPathStyleSuiteVersion, &kSuite);
}

} // namespace quorvane::host
