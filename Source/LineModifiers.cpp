// Operations shared by every frame and line of both grid types.
#include "ColorModes.h"
#include "GridRun.h"
#include "GyreFilterSuites.h"
#include "PatternMirror.h"

#include <cmath>

// Colour run lengths default to frames − 1 when the record's counts are 0. Example: 5 frames with
// frameFillCount 0 give fillCount 4, while frameFillCount 3 keeps 3.
PathFamily FrameFamily(const GridParams& params, int32_t index) {
  const int32_t paths = params.frames - 1;
  return {PathKind::Frame, index, params.frameFillCount != 0 ? params.frameFillCount : paths,
          params.frameStrokeCount != 0 ? params.frameStrokeCount : paths};
}

// The default is per side. Example: 6 lines on a side with lineStrokeCount 0 give strokeCount 5.
PathFamily LineFamily(const GridParams& params, int32_t index, int32_t linesOnSide) {
  const int32_t paths = linesOnSide - 1;
  return {PathKind::Line, index, params.lineFillCount != 0 ? params.lineFillCount : paths,
          params.lineStrokeCount != 0 ? params.lineStrokeCount : paths};
}

HostPathSegment SegmentAt(HostRealPoint anchor) {
  // Straight lines: the handles lie on the anchor, so the segment is a corner.
  return HostPathSegment{anchor, anchor, anchor, 1};
}

// No draw is made when randomCreate is 0, so the random sequence advances only when the skip is
// active. Otherwise the path is dropped when the draw times 100 exceeds 50.
bool SkipAtRandom(const GridRun& run) {
  if (run.params->randomCreate == 0) {
    return false;
  }
  return sAIRandom->FloatRnd() * 100.0f > 50.0f;
}

// Each handle moves along both axes by its own offset. With randomInOut, each of the four
// additions takes its own draw, so every segment uses four random reals. Example: inOffset 4
// without random moves an in handle at (10, 20) to (14, 24).
void ApplyHandleOffsets(const GridRun& run, HostPathSegment& segment) {
  const float a = run.inOffset;
  const float b = run.outOffset;
  if (run.params->randomInOut != 0) {
    segment.in.h += sAIRandom->FloatRnd() * a;
    segment.in.v += sAIRandom->FloatRnd() * a;
    segment.out.h += sAIRandom->FloatRnd() * b;
    segment.out.v += sAIRandom->FloatRnd() * b;
  } else {
    segment.in.h += a;
    segment.in.v += a;
    segment.out.h += b;
    segment.out.v += b;
  }
}

// Anchor and handles are each interpolated against ipCenter, the anchor by anchorPull and both
// handles by handlePull. One temporary is reused because each result is copied out before the next
// call.
void ApplyCentrePull(const GridRun& run, HostPathSegment& segment) {
  const HostRealPoint c = run.ipCenter;
  HostRealPoint moved{};
  sAIRealMath->PointInterpolate(&c, &segment.p, run.anchorPull, &moved);
  segment.p = moved;
  sAIRealMath->PointInterpolate(&c, &segment.in, run.handlePull, &moved);
  segment.in = moved;
  sAIRealMath->PointInterpolate(&c, &segment.out, run.handlePull, &moved);
  segment.out = moved;
}

namespace {

// The matrix is translate(−center), then rotate or scale, then translate(+center), so the centre
// stays fixed. The rotate flag picks exactly one of the two.
HostErr TransformAbout(HostArtHandle art, HostRealPoint center, float sx, float sy, float angle,
                       bool rotate) {
  HostRealMatrix m{};
  sAIRealMath->MatrixSetTranslate(&m, -center.h, -center.v);
  if (rotate) {
    sAIRealMath->MatrixConcatRotate(&m, angle);
  } else {
    sAIRealMath->MatrixConcatScale(&m, sx, sy);
  }
  sAIRealMath->MatrixConcatTranslate(&m, center.h, center.v);
  return sAITransformArt->TransformArt(art, &m, 1.0f, kHostTransformObjects);
}

} // namespace

// Example: p (10, 0) about centre (0, 0) with s 2e29 gives x 2e30, beyond the limit, so the result
// is false.
bool ScaledWithinReach(HostRealPoint p, HostRealPoint center, float s) {
  const float x = center.h + (p.h - center.h) * s;
  const float y = center.v + (p.v - center.v) * s;
  // Written so that NaN fails too.
  return std::fabs(x) <= kFarthestCoordinate && std::fabs(y) <= kFarthestCoordinate;
}

HostErr ScaleAbout(HostArtHandle art, HostRealPoint center, float s) {
  return TransformAbout(art, center, s, s, 0, false);
}

HostErr RotateGrid(const GridRun& run, HostArtHandle art) {
  // The comparison is exact: any nonzero angle, however small, still builds and applies a matrix.
  if (run.rotation == 0.0f) {
    return kHostNoErr;
  }
  return TransformAbout(art, run.pivot, 1, 1, run.rotation, true);
}

// On a failed read nothing is written back.
HostErr PullSegment(const GridRun& run, HostArtHandle art, int32_t index) {
  HostPathSegment segment{};
  HostErr error = sAIPath->GetPathSegments(art, index, 1, &segment);
  if (error == kHostNoErr) {
    ApplyCentrePull(run, segment);
    error = sAIPath->SetPathSegments(art, index, 1, &segment);
  }
  return error;
}

HostErr WriteLineSegments(const GridRun& run, HostArtHandle art, HostRealPoint first,
                          HostRealPoint second, bool pull) {
  // Each segment is built fresh, offset, optionally pulled, then written. The first failing write
  // returns, so segment 1 is skipped if segment 0 fails.
  const HostRealPoint anchors[2] = {first, second};
  for (int32_t index = 0; index < 2; ++index) {
    HostPathSegment segment = SegmentAt(anchors[index]);
    ApplyHandleOffsets(run, segment);
    if (pull) {
      ApplyCentrePull(run, segment);
    }
    const HostErr error = sAIPath->SetPathSegments(art, index, 1, &segment);
    if (error != kHostNoErr) {
      return error;
    }
  }
  return kHostNoErr;
}

HostErr BuildRecedingLine(const GridRun& run, HostArtHandle art, HostRealPoint first,
                          HostRealPoint second, const HostRealPoint* scaleCenter, float scale) {
  // The pull is off here and is applied only after scaling and rotation. That way the anchors end
  // up pulled towards ipCenter in final coordinates, rather than having the pull itself scaled and
  // turned. A null scaleCenter skips the scaling.
  HostErr error = WriteLineSegments(run, art, first, second, false);
  if (error == kHostNoErr) {
    error = sAIPath->SetPathClosed(art, 1);
  }
  if (error == kHostNoErr && scaleCenter != nullptr) {
    error = ScaleAbout(art, *scaleCenter, scale);
  }
  if (error == kHostNoErr) {
    error = RotateGrid(run, art);
  }
  if (error == kHostNoErr) {
    error = PullSegment(run, art, 0);
  }
  if (error == kHostNoErr) {
    error = PullSegment(run, art, 1);
  }
  return error;
}

HostErr NewPathWithOpacity(float opacity, HostArtHandle* art) {
  const HostErr error = sAIArt->NewArt(kHostPathArt, kHostPlaceAboveAll, nullptr, art);
  if (error == kHostNoErr) {
    sAIBlendStyle->SetOpacity(*art, opacity); // a failure here leaves the path opaque
  }
  return error;
}

HostErr setlinewidth(HostArtHandle art, float width, int32_t random) {
  HostPathStyle style{};
  sAIPathStyle->GetPathStyle(art, &style);
  // With random set the width is multiplied by one draw, so the random sequence advances only
  // then.
  style.strokeWidth = random != 0 ? width * sAIRandom->FloatRnd() : width;
  return sAIPathStyle->SetPathStyle(art, &style);
}

namespace {

// A frame's stroke width follows its scale: w0 · (√s)², with negative scales counted as 0.
HostErr ScaleFrameStroke(const GridRun& run, HostArtHandle art, float frameScale,
                         StyleReadFailure styleReadFailure) {
  HostPathStyle style{};
  const HostErr readError = sAIPathStyle->GetPathStyle(art, &style);
  // With EndsRun the read error becomes the run's result. With Ignored the path keeps the width
  // setlinewidth gave it.
  if (readError != kHostNoErr) {
    if (styleReadFailure == StyleReadFailure::EndsRun) {
      return readError;
    }
    // Nothing was read, so there is no style to write back.
    return kHostNoErr;
  }
  if (run.params->scaleLineWidth != 0) {
    // Example: s 0.25 with a width of 2 gives 0.5, and s −1 gives width 0.
    const float t = frameScale < 0 ? 0.0f : frameScale;
    const float root = sAIRealMath->RealSqrt(t);
    style.strokeWidth = root * root * style.strokeWidth;
  }
  return sAIPathStyle->SetPathStyle(art, &style);
}

} // namespace

HostErr FinishPath(GridRun& run, HostArtHandle art, const PathFamily& family, float frameScale,
                   StyleReadFailure styleReadFailure) {
  const GridParams& params = *run.params;
  const bool frame = family.kind == PathKind::Frame;
  // The middle argument is half the run length, divided as integers (7 gives 3). The results of
  // the fill, stroke and width calls are not kept, so only the frame-stroke step and the last
  // three steps can make FinishPath fail.
  filloptions(frame ? params.frameFillMode : params.lineFillMode, art, run.swatchCount,
              frame ? params.frameFillParam : params.lineFillParam, family.fillCount / 2,
              family.index, family.fillCount);
  strokeoptions(frame ? params.frameStrokeMode : params.lineStrokeMode, art, run.swatchCount,
                frame ? params.frameStrokeParam : params.lineStrokeParam, family.strokeCount / 2,
                family.index, family.strokeCount);
  setlinewidth(art, params.lineWidth, params.randomWidth);

  if (frame) {
    const HostErr error = ScaleFrameStroke(run, art, frameScale, styleReadFailure);
    if (error != kHostNoErr) {
      return error;
    }
  }

  // The last three steps each replace the result; what is left after them decides.
  HostErr last = kHostNoErr;
  if (params.randomOpacity != 0) {
    last = sAIBlendStyle->SetOpacity(art, sAIRandom->FloatRnd());
  }
  if (params.guidesInsteadOfPaths != 0) {
    last = sAIPath->SetPathGuide(art, 1);
  }
  // Only pattern modes 1 to 15 mirror the path. Example: if the guide write fails but the mirror
  // succeeds, the path finishes with kHostNoErr.
  if (params.patternMode >= 1 && params.patternMode <= 15) {
    last = MirrorForPattern(run, art);
  }
  return last;
}

HostErr MakeMarker(const GridRun& run, HostRealPoint vp, bool rotate) {
  // Each marker line spans 4 units centred on vp. Example: vp (100, 50) gives (98, 50)–(102, 50)
  // and (100, 48)–(100, 52). Markers get no handle offsets, pull or finishing steps.
  const HostRealPoint ends[2][2] = {
      {{vp.h - 2, vp.v}, {vp.h + 2, vp.v}}, // horizontal
      {{vp.h, vp.v - 2}, {vp.h, vp.v + 2}}, // vertical
  };
  for (const auto& line : ends) {
    HostArtHandle art = nullptr;
    HostErr error = NewPathWithOpacity(run.lineOpacity, &art);
    if (error != kHostNoErr) {
      return error;
    }
    // Stops at the first failed segment write.
    for (int32_t index = 0; index < 2 && error == kHostNoErr; ++index) {
      const HostPathSegment segment = SegmentAt(line[index]);
      error = sAIPath->SetPathSegments(art, index, 1, &segment);
    }
    if (error == kHostNoErr) {
      error = sAIPath->SetPathClosed(art, 1);
    }
    if (error == kHostNoErr && rotate) {
      error = RotateGrid(run, art);
    }
    if (error == kHostNoErr && run.params->vpAsGuide != 0) {
      error = sAIPath->SetPathGuide(art, 1);
    }
    // The first failure returns at once, and any marker path already made stays in the document.
    if (error != kHostNoErr) {
      return error;
    }
  }
  return kHostNoErr;
}
