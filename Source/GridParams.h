// The filter's parameter record: every setting of the grid, the run-time state that ties the
// live preview, Cancel and the go step together, and the dialog's last position. The host keeps
// it between runs as a block of 63 four-byte fields; only the plug-in reads it.
#pragma once

#include <cstddef>
#include <cstdint>

struct GridParams {
  int32_t previewEnabled; // 0: the live preview only clears previewPresent
  float viewZoom;         // percent
  float startX;           // outer frame origin, points
  float startY;
  float gridHeight; // outer frame height, points
  float vp1X;       // vanishing point 1
  float vp1Y;
  float vp2X; // vanishing point 2 (two-point grids)
  float vp2Y;
  float projectionCutoff;  // percent: where projection lines stop, from the VP towards the edge
  float convergence;       // percent: each frame's scale relative to the previous one
  float rotation;          // degrees
  float lineWidth;         // points
  int32_t units;           // unit of the dialog's read-outs
  int32_t patternMode;     // 0: no mirrored copies
  int32_t activePage;      // 1..6
  int32_t projectionLines; // lines on the horizontal edges (one-point)
  int32_t frames;          // nested frames
  int32_t presetIndex;
  int32_t gridType; // 0 one-point, 1 two-point
  int32_t randomOpacity;
  int32_t randomInOut;
  int32_t vpAsGuide;
  int32_t randomCreate;
  int32_t templateLayer;
  int32_t guidesInsteadOfPaths;
  int32_t showVanishingPoint;
  int32_t rotateAroundVP;
  int32_t randomWidth;
  int32_t scaleLineWidth;
  int32_t linkVPToStart;
  int32_t frameFillMode;
  int32_t frameFillParam;
  int32_t frameStrokeMode;
  int32_t frameStrokeParam;
  int32_t frameFillCount;
  int32_t frameStrokeCount;
  int32_t lineFillMode;
  int32_t lineFillParam;
  int32_t lineStrokeMode;
  int32_t lineStrokeParam;
  int32_t lineFillCount;
  int32_t lineStrokeCount;
  float opacity1;  // percent: lines and markers
  float opacity2;  // percent: frames
  float inAmount;  // points added to in handles
  float outAmount; // points added to out handles
  float ipCenterX; // centre of the pull
  float ipCenterY;
  float ipFactor1;          // percent: pull of anchors
  float ipFactor2;          // percent: pull of handles
  int32_t projectionLines2; // lines on the vertical edges (one-point); the two-point count
  float gridWidth;          // outer frame width, points (one-point)
  int32_t frameAndVPLocked;
  int32_t overlayGrill;
  int32_t linkFrameSize;
  int32_t runFromFilter;  // 1 in the go step, 0 in a live-preview pass
  int32_t previewPresent; // 1 while preview art made from this record is in the document
  int32_t dialogLeft;     // dialog bounds at the last OK
  int32_t dialogTop;
  int32_t dialogRight;
  int32_t dialogBottom;
  int32_t dialogBoundsSaved;
};

// The host keeps the block between runs and hands back exactly this layout.
static_assert(sizeof(float) == 4 && sizeof(int32_t) == 4);
static_assert(sizeof(GridParams) == 252, "the record is 63 four-byte fields");
static_assert(offsetof(GridParams, viewZoom) == 4);
static_assert(offsetof(GridParams, units) == 13 * 4);
static_assert(offsetof(GridParams, frames) == 17 * 4);
static_assert(offsetof(GridParams, linkVPToStart) == 30 * 4);
static_assert(offsetof(GridParams, opacity1) == 43 * 4);
static_assert(offsetof(GridParams, projectionLines2) == 51 * 4);
static_assert(offsetof(GridParams, gridWidth) == 52 * 4);
static_assert(offsetof(GridParams, runFromFilter) == 56 * 4);
static_assert(offsetof(GridParams, dialogBoundsSaved) == 62 * 4);

inline constexpr std::size_t kGridParamsSize = sizeof(GridParams);
