// Values computed once per generation run, and the operations every generated path goes
// through: random skip, handle offsets, centre pull, rotation, finishing steps, markers.
#pragma once

#include <cstdint>

#include "GridParams.h"
#include "hostapi/HostTypes.h"

struct GridRun {
  GridParams* params = nullptr;

  HostRealPoint pageSize{}; // W, H
  HostRealPoint pageCenter{};
  HostRealPoint randomPagePoint{}; // drawn at the start of every run
  HostRealPoint viewCenter{};
  float cutoff = 0;      // projection lines end at VP + cutoff·(S − VP)
  float convergence = 0; // frame i is scaled by convergence^i
  float rotation = 0;    // radians; exactly 0 means no rotation at all
  float lineOpacity = 1;
  float frameOpacity = 1;
  HostRealPoint vp1{};
  HostRealPoint vp2{};
  float inOffset = 0;
  float outOffset = 0;
  int32_t swatchCount = 0;
  float anchorPull = 0;
  float handlePull = 0;
  HostRealPoint ipCenter{};

  // Set by the geometry before it makes any art.
  HostRealPoint pivot{};       // centre of the grid rotation
  HostRealPoint outerCorner{}; // (x0, y1) of the unscaled outer frame
  int32_t frameNumber = 0;     // the frame loop's index; after the loop, the lines' value
};

enum class PathKind { Frame, Line };

// How one path is styled by its family.
struct PathFamily {
  PathKind kind;
  int32_t index;     // position in the family, from 0
  int32_t fillCount; // run length of the fill colours
  int32_t strokeCount;
};

// The counts a family hands to the colour routines: the record's count, or `paths` − 1 when
// the record's count is 0.
PathFamily FrameFamily(const GridParams& params, int32_t index);
PathFamily LineFamily(const GridParams& params, int32_t index, int32_t linesOnSide);

// A segment whose handles lie on its anchor.
HostPathSegment SegmentAt(HostRealPoint anchor);

// True when the random skip drops the path (draws one random real, only with randomCreate).
bool SkipAtRandom(const GridRun& run);
void ApplyHandleOffsets(const GridRun& run, HostPathSegment& segment);
void ApplyCentrePull(const GridRun& run, HostPathSegment& segment);

// Frames grow without bound when the convergence is over 100 %: after a hundred or so they
// leave the range of single-precision coordinates. A frame whose scaled points would lie
// farther out than this is not a drawing any more; the frame walk ends before it.
inline constexpr float kFarthestCoordinate = 1e30f;
// True when `p` scaled about `center` by s stays within kFarthestCoordinate on both axes.
bool ScaledWithinReach(HostRealPoint p, HostRealPoint center, float s);

// Scales the art about `center` by s (translate −center, scale, translate +center).
HostErr ScaleAbout(HostArtHandle art, HostRealPoint center, float s);
// Turns the art by the run's rotation about the run's pivot; nothing when the angle is 0.
HostErr RotateGrid(const GridRun& run, HostArtHandle art);
// Reads a segment, pulls it towards the centre and writes it back.
HostErr PullSegment(const GridRun& run, HostArtHandle art, int32_t index);
// Writes segment 0 and 1 of a two-anchor path from scratch, offsets and all.
HostErr WriteLineSegments(const GridRun& run, HostArtHandle art, HostRealPoint first,
                          HostRealPoint second, bool pull);

// A line that recedes towards a point: both segments written with the handle offsets, closed,
// scaled about `scaleCenter` by `scale` when a centre is given, turned with the grid, and
// last its two segments pulled towards the ip centre.
HostErr BuildRecedingLine(const GridRun& run, HostArtHandle art, HostRealPoint first,
                          HostRealPoint second, const HostRealPoint* scaleCenter, float scale);

// Whether a failing read of the path style in finishing step 4 ends the run.
enum class StyleReadFailure { EndsRun, Ignored };

// Styling, stroke width, opacity, guides and the pattern step. `frameScale` is s(i) for frames.
HostErr FinishPath(GridRun& run, HostArtHandle art, const PathFamily& family, float frameScale,
                   StyleReadFailure styleReadFailure);

// A new empty path at the top of the current layer, with the given opacity.
HostErr NewPathWithOpacity(float opacity, HostArtHandle* art);

// Makes one path: a new path with `opacity`, its geometry by `build(art)`, then the finishing
// steps. The first failing step ends it; what was made stays.
template <typename Build>
HostErr MakePath(GridRun& run, float opacity, const PathFamily& family, float frameScale,
                 StyleReadFailure styleReadFailure, Build build) {
  HostArtHandle art = nullptr;
  HostErr error = NewPathWithOpacity(opacity, &art);
  if (error == kHostNoErr) {
    error = build(art);
  }
  if (error == kHostNoErr) {
    error = FinishPath(run, art, family, frameScale, styleReadFailure);
  }
  return error;
}

// Sets the stroke width, times one random real when `random` is set. Returns the style write.
HostErr setlinewidth(HostArtHandle art, float width, int32_t random);

// The two short crossing lines at a vanishing point; `rotate` in two-point grids.
HostErr MakeMarker(const GridRun& run, HostRealPoint vp, bool rotate);

// The two geometries; each returns the first run-ending host failure.
HostErr OnePointGrid(GridRun& run);
HostErr TwoPointGrid(GridRun& run);
