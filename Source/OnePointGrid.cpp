// One-point perspective: nested frames shrinking towards VP1, an optional overlay grill,
// projection lines from the four edges towards VP1 and the VP1 marker.
#include "GridRun.h"
#include "GyreFilterSuites.h"
#include "PositionWalk.h"

namespace {

// The corners, and the size the record gives. The sides are walked over the size itself: the
// difference of the corners rounds differently once the start is away from the origin.
struct OuterFrame {
  float x0, y0, x1, y1;
  float width, height;
};

HostErr MakeFrames(GridRun& run, const OuterFrame& f) {
  const GridParams& params = *run.params;
  float scale = 1.0f;
  for (int32_t i = 0; i < params.frames; ++i, scale *= run.convergence) {
    if (!ScaledWithinReach({f.x0, f.y0}, run.vp1, scale) ||
        !ScaledWithinReach({f.x1, f.y1}, run.vp1, scale)) {
      break;
    }
    run.frameNumber = i;
    if (SkipAtRandom(run)) {
      continue;
    }
    HostArtHandle art = nullptr;
    HostErr error = sAIShapeConstruction->NewRect(f.y0, f.x0, f.y1, f.x1, 0, &art);
    if (error != kHostNoErr) {
      return error;
    }
    sAIBlendStyle->SetOpacity(art, run.frameOpacity);
    error = ScaleAbout(art, run.vp1, scale);
    if (error == kHostNoErr) {
      error = RotateGrid(run, art);
    }
    for (int32_t index = 0; index < 4 && error == kHostNoErr; ++index) {
      HostPathSegment segment{};
      error = sAIPath->GetPathSegments(art, index, 1, &segment);
      if (error == kHostNoErr) {
        ApplyHandleOffsets(run, segment);
        ApplyCentrePull(run, segment);
        error = sAIPath->SetPathSegments(art, index, 1, &segment);
      }
    }
    if (error == kHostNoErr) {
      error = FinishPath(run, art, FrameFamily(params, i), scale, StyleReadFailure::EndsRun);
    }
    if (error != kHostNoErr) {
      return error;
    }
  }
  run.frameNumber = params.frames > 0 ? params.frames : 0;
  return kHostNoErr;
}

// A line of a side: the random skip, then a new path with the line opacity built by `build`.
template <typename Build>
HostErr MakeLine(GridRun& run, int32_t index, int32_t linesOnSide, Build build) {
  if (SkipAtRandom(run)) {
    return kHostNoErr;
  }
  return MakePath(run, run.lineOpacity, LineFamily(*run.params, index, linesOnSide), 1.0f,
                  StyleReadFailure::EndsRun, build);
}

HostErr MakeGrill(GridRun& run, const OuterFrame& f) {
  const GridParams& params = *run.params;
  struct Side {
    int32_t count;
    float extent;
    bool acrossHeight;
  };
  const Side sides[2] = {{params.projectionLines2, f.height, true},
                         {params.projectionLines, f.width, false}};
  for (const Side& side : sides) {
    const HostErr error = WalkSide(side.extent, side.count, [&](float p, int32_t j) {
      const HostRealPoint first =
          side.acrossHeight ? HostRealPoint{f.x0, f.y0 + p} : HostRealPoint{f.x0 + p, f.y1};
      const HostRealPoint second =
          side.acrossHeight ? HostRealPoint{f.x1, f.y0 + p} : HostRealPoint{f.x0 + p, f.y0};
      return MakeLine(run, j, side.count, [&](HostArtHandle art) {
        HostErr e = WriteLineSegments(run, art, first, second, true);
        if (e == kHostNoErr) {
          e = sAIPath->SetPathClosed(art, 1);
        }
        if (e == kHostNoErr) {
          e = RotateGrid(run, art);
        }
        return e;
      });
    });
    if (error != kHostNoErr) {
      return error;
    }
  }
  return kHostNoErr;
}

HostErr MakeProjectionLines(GridRun& run, const OuterFrame& f) {
  const GridParams& params = *run.params;
  const float w = f.width;
  const float h = f.height;
  // Each side walks its edge from one corner to the next, anticlockwise from the bottom-left.
  struct Side {
    int32_t count;
    float extent;
    HostRealPoint origin;
    HostRealPoint direction;
  };
  const Side sides[4] = {
      {params.projectionLines2, h, {f.x0, f.y0}, {0, 1}},
      {params.projectionLines, w, {f.x0, f.y1}, {1, 0}},
      {params.projectionLines2, h, {f.x1, f.y1}, {0, -1}},
      {params.projectionLines, w, {f.x1, f.y0}, {-1, 0}},
  };
  for (const Side& side : sides) {
    const HostErr error = WalkSide(side.extent, side.count, [&](float p, int32_t j) {
      const HostRealPoint start{side.origin.h + side.direction.h * p,
                                side.origin.v + side.direction.v * p};
      HostRealPoint end{};
      sAIRealMath->PointInterpolate(&start, &run.vp1, run.cutoff, &end);
      return MakeLine(run, j, side.count, [&](HostArtHandle art) {
        return BuildRecedingLine(run, art, start, end, nullptr, 1.0f);
      });
    });
    if (error != kHostNoErr) {
      return error;
    }
  }
  return kHostNoErr;
}

} // namespace

HostErr OnePointGrid(GridRun& run) {
  const GridParams& params = *run.params;
  const float x0 = params.startX;
  const float y0 = params.startY;
  const float w = params.gridWidth;
  const float h = params.linkFrameSize != 0 ? params.gridWidth : params.gridHeight;
  const OuterFrame frame{x0, y0, x0 + w, y0 + h, w, h};

  if (params.frameAndVPLocked != 0) {
    run.vp1 = {frame.x0 + (frame.x1 - frame.x0) / 2, frame.y0 + (frame.y1 - frame.y0) / 2};
  }
  // The grid turns about the outer frame's centre, or about VP1 when that option is cleared.
  run.pivot = params.rotateAroundVP != 0 ? HostRealPoint{frame.x0 + (frame.x1 - frame.x0) / 2,
                                                         frame.y0 + (frame.y1 - frame.y0) / 2}
                                         : run.vp1;
  run.outerCorner = {frame.x0, frame.y1};

  HostErr error = MakeFrames(run, frame);
  if (error == kHostNoErr && params.overlayGrill != 0) {
    error = MakeGrill(run, frame);
  }
  if (error == kHostNoErr) {
    error = MakeProjectionLines(run, frame);
  }
  if (error == kHostNoErr && params.showVanishingPoint != 0) {
    error = MakeMarker(run, run.vp1, false);
  }
  return error;
}
