/*
 * Places three mirrored copies of a path around a centre point chosen by the record's pattern
 * mode. MirrorForPattern picks the point from the run, the record, the path's own anchors or
 * random draws, then patternoptions duplicates the path, moves each copy so its bounds centre
 * lands on the reflected position, and flips it in place. Each step runs only while the previous
 * one returned kHostNoErr, and copies already made stay in the document when a later step fails.
 */
#include "PatternMirror.h"

#include "GyreFilterSuites.h"

namespace {

// Values match the record's patternMode and the pattern list's entries, since FillList gives each
// entry its position as ID.
enum PatternMode : int32_t {
  kPatternIgnore = 0,
  kAboutDocumentCenter = 1,
  kAboutDocumentOrigin = 2,
  kAboutStartPoint = 3,
  kAboutVP1 = 4,
  kAboutVP2 = 5,
  kAboutViewCenter = 6,
  kAboutRandomDocumentCenter = 7,
  kAboutJitterDocumentCenter = 8,
  kAboutLineFirstPoint = 9,
  kAboutLineEndPoint = 10,
  kAboutLineMidPoint = 11,
  kAboutCorner2 = 12,
  kAboutRandomized = 13,
  kAboutIncrement1 = 14,
  kAboutIncrement2 = 15,
};

// The centre is written even when the bounds call fails, so callers check the returned code before
// using it.
HostErr CenterOf(HostArtHandle art, HostRealPoint* center) {
  HostRealRect bounds{};
  const HostErr error = sAIArt->GetArtBounds(art, &bounds);
  *center = {bounds.left + (bounds.right - bounds.left) / 2,
             bounds.bottom + (bounds.top - bounds.bottom) / 2};
  return error;
}

// The matrix cancels out its first two steps, leaving the offset.
HostErr Move(HostArtHandle art, HostRealPoint center, float dx, float dy) {
  HostRealMatrix m{};
  sAIRealMath->MatrixSetTranslate(&m, -center.h, -center.v);
  sAIRealMath->MatrixConcatTranslate(&m, center.h, center.v);
  sAIRealMath->MatrixConcatTranslate(&m, dx, dy);
  return sAITransformArt->TransformArt(art, &m, 1.0f, kHostTransformObjects);
}

// Scaling about the bounds centre keeps that centre fixed, so a copy already moved into place
// stays there; sx = -1 flips left to right, sy = -1 top to bottom.
HostErr MirrorInPlace(HostArtHandle art, float sx, float sy) {
  HostRealPoint center{};
  HostErr error = CenterOf(art, &center);
  if (error != kHostNoErr) {
    return error;
  }
  HostRealMatrix m{};
  sAIRealMath->MatrixSetTranslate(&m, -center.h, -center.v);
  sAIRealMath->MatrixConcatScale(&m, sx, sy);
  sAIRealMath->MatrixConcatTranslate(&m, center.h, center.v);
  return sAITransformArt->TransformArt(art, &m, 1.0f, kHostTransformObjects);
}

HostRealPoint AnchorOf(HostArtHandle art, int32_t index) {
  HostPathSegment segment{};
  sAIPath->GetPathSegments(art, index, 1, &segment);
  return segment.p;
}

} // namespace

HostErr patternoptions(HostArtHandle art, float x, float y) {
  HostArtHandle copies[3] = {};
  HostErr error = sAIArt->DuplicateArt(art, kHostPlaceAboveAll, art, &copies[0]);
  HostRealPoint c{};
  if (error == kHostNoErr) {
    error = CenterOf(copies[0], &c);
  }
  if (error != kHostNoErr) {
    return error;
  }
  // The offsets put the copy's centre at its reflection through (x, y): with c.h = 10 and x = 50,
  // dx = 80 moves it to 90.
  const float dx = 2 * (x - c.h);
  const float dy = 2 * (y - c.v);
  error = Move(copies[0], c, dx, 0);
  if (error == kHostNoErr) {
    error = sAIArt->DuplicateArt(art, kHostPlaceAboveAll, art, &copies[1]);
  }
  if (error == kHostNoErr) {
    error = Move(copies[1], c, dx, dy);
  }
  if (error == kHostNoErr) {
    error = sAIArt->DuplicateArt(art, kHostPlaceAboveAll, art, &copies[2]);
  }
  if (error == kHostNoErr) {
    error = Move(copies[2], c, 0, dy);
  }
  // Flipping after the move completes each reflection: copy 0 across the vertical line, copy 1
  // both ways (a half turn), copy 2 across the horizontal line.
  if (error == kHostNoErr) {
    error = MirrorInPlace(copies[0], -1, 1);
  }
  if (error == kHostNoErr) {
    error = MirrorInPlace(copies[1], -1, -1);
  }
  if (error == kHostNoErr) {
    error = MirrorInPlace(copies[2], 1, -1);
  }
  return error;
}

HostErr MirrorForPattern(const GridRun& run, HostArtHandle art) {
  const GridParams& params = *run.params;
  // Increment modes move the centre with the frame number: frame 3 gives (30, 30) in mode 14 and
  // (30, 90) in mode 15.
  const float k = static_cast<float>(10 * run.frameNumber);
  HostRealPoint point{};
  switch (params.patternMode) {
  case kAboutDocumentCenter:
    point = run.pageCenter;
    break;
  case kAboutDocumentOrigin:
    point = {0, 0};
    break;
  case kAboutStartPoint:
    point = {params.startX, params.startY};
    break;
  case kAboutVP1:
    point = run.vp1;
    break;
  case kAboutVP2:
    point = run.vp2;
    break;
  case kAboutViewCenter:
    point = run.viewCenter;
    break;
  case kAboutRandomDocumentCenter:
    point = run.randomPagePoint;
    break;
  case kAboutJitterDocumentCenter: {
    // Four draws give an offset of 40·(r3 − r4) horizontally and 40·(r1 − r2) vertically around
    // half the page size.
    const float r1 = sAIRandom->FloatRnd();
    const float r2 = sAIRandom->FloatRnd();
    const float r3 = sAIRandom->FloatRnd();
    const float r4 = sAIRandom->FloatRnd();
    point.v = (run.pageSize.v / 2 + 40 * r1) - 40 * r2;
    point.h = (run.pageSize.h / 2 + 40 * r3) - 40 * r4;
    break;
  }
  case kAboutLineFirstPoint:
    point = AnchorOf(art, 0);
    break;
  case kAboutLineEndPoint:
    point = AnchorOf(art, 1);
    break;
  case kAboutLineMidPoint: {
    // The real mid point of the first two anchors.
    const HostRealPoint p0 = AnchorOf(art, 0);
    const HostRealPoint p1 = AnchorOf(art, 1);
    point = {(p0.h + p1.h) / 2, (p0.v + p1.v) / 2};
    break;
  }
  case kAboutCorner2:
    point = run.outerCorner;
    break;
  case kAboutRandomized: {
    // The first draw scales the page height and the second the width.
    const float r1 = sAIRandom->FloatRnd();
    const float r2 = sAIRandom->FloatRnd();
    point = {r2 * run.pageSize.h, r1 * run.pageSize.v};
    break;
  }
  case kAboutIncrement1:
    point = {k, k};
    break;
  case kAboutIncrement2:
    point = {k, static_cast<float>(30 * run.frameNumber)};
    break;
  // Ignore and unlisted modes return before any copy is made.
  default:
    return kHostNoErr;
  }
  return patternoptions(art, point.h, point.v);
}
