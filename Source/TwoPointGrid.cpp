// Two-point perspective around one vertical edge, the near corner of a box: copies of the edge
// recede towards VP1 and VP2, and projection lines run from the edge to each VP.
#include "GridRun.h"
#include "GyreFilterSuites.h"

namespace {

struct Edge {
  float x0, y0, y1;
};

HostErr MakeFrames(GridRun& run, const Edge& edge, HostRealPoint vp) {
  const GridParams& params = *run.params;
  float scale = 1.0f;
  for (int32_t i = 0; i < params.frames; ++i, scale *= run.convergence) {
    if (!ScaledWithinReach({edge.x0, edge.y0}, vp, scale) ||
        !ScaledWithinReach({edge.x0, edge.y1}, vp, scale)) {
      break;
    }
    run.frameNumber = i;
    if (SkipAtRandom(run)) {
      continue;
    }
    // Each frame is a copy of the edge, shrunk towards the VP.
    const HostErr error = MakePath(
        run, run.frameOpacity, FrameFamily(params, i), scale, StyleReadFailure::Ignored,
        [&](HostArtHandle art) {
          return BuildRecedingLine(run, art, {edge.x0, edge.y0}, {edge.x0, edge.y1}, &vp, scale);
        });
    if (error != kHostNoErr) {
      return error;
    }
  }
  run.frameNumber = params.frames > 0 ? params.frames : 0;
  return kHostNoErr;
}

// n + 1 lines whatever the rounding of the position; with n = 0 the one line starts at (x0, y0).
HostErr MakeProjectionLines(GridRun& run, const Edge& edge, HostRealPoint vp) {
  const GridParams& params = *run.params;
  const int32_t n = params.projectionLines2;
  const float step = n > 0 ? (edge.y1 - edge.y0) / static_cast<float>(n) : 0.0f;
  float p = 0.0f;
  for (int64_t k = 0; k < static_cast<int64_t>(n) + 1; ++k, p += step) {
    if (SkipAtRandom(run)) {
      continue;
    }
    const HostRealPoint start{edge.x0, edge.y0 + p};
    HostRealPoint end{};
    sAIRealMath->PointInterpolate(&start, &vp, run.cutoff, &end);
    const HostErr error =
        MakePath(run, run.lineOpacity, LineFamily(params, static_cast<int32_t>(k), n), 1.0f,
                 StyleReadFailure::Ignored, [&](HostArtHandle art) {
                   return BuildRecedingLine(run, art, start, end, nullptr, 1.0f);
                 });
    if (error != kHostNoErr) {
      return error;
    }
  }
  return kHostNoErr;
}

} // namespace

HostErr TwoPointGrid(GridRun& run) {
  const GridParams& params = *run.params;
  const Edge edge{params.startX, params.startY, params.startY + params.gridHeight};
  if (params.linkFrameSize != 0) {
    run.vp2.h = run.vp1.h;
  }
  run.pivot = params.rotateAroundVP != 0 ? run.vp1 : HostRealPoint{edge.x0, edge.y0};
  run.outerCorner = {edge.x0, edge.y1};

  HostErr error = MakeFrames(run, edge, run.vp1);
  if (error == kHostNoErr) {
    error = MakeFrames(run, edge, run.vp2);
  }
  const bool markers = params.showVanishingPoint != 0;
  if (error == kHostNoErr) {
    error = MakeProjectionLines(run, edge, run.vp1);
  }
  if (error == kHostNoErr && markers) {
    error = MakeMarker(run, run.vp1, true);
  }
  if (error == kHostNoErr) {
    error = MakeProjectionLines(run, edge, run.vp2);
  }
  if (error == kHostNoErr && markers) {
    error = MakeMarker(run, run.vp2, true);
  }
  return error;
}
