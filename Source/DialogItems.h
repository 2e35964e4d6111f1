// Item numbers of the parameters dialog, and which items make up each page.
#pragma once

#include <array>
#include <cstdint>

namespace dialog {

// Procedures reach items through ItemOf with these IDs. RowsAreConsistent allows each ID in at
// most one row of the field table.
enum Item : int32_t {
  kNoItem = 0,
  kOK = 1,
  kCancel = 2,
  kStartX = 4,
  kStartY = 5,
  kGridWidth = 6,
  kGridHeight = 7,
  kVP1X = 8,
  kVP1Y = 9,
  kVP2X = 10,
  kVP2Y = 11,
  kProjectionCutoff = 12,
  kProjectionLines = 13,
  kProjectionLines2 = 14,
  kFrames = 15,
  kConvergence = 16,
  kRotation = 17,
  kLineWidth = 18,
  kViewZoom = 19,
  kFrameFillParam = 20,
  kFrameStrokeParam = 21,
  kFrameFillCount = 22,
  kFrameStrokeCount = 23,
  kLineFillParam = 24,
  kLineStrokeParam = 25,
  kLineFillCount = 26,
  kLineStrokeCount = 27,
  kInAmount = 28,
  kOutAmount = 29,
  kIpCenterX = 30,
  kIpCenterY = 31,
  kIpFactor1 = 32,
  kIpFactor2 = 33,
  kOpacity1 = 34,
  kOpacity2 = 35,
  kRandomWidth = 37,
  kScaleLineWidth = 38,
  kTemplateLayer = 39,
  kGuidesInsteadOfPaths = 40,
  kShowVanishingPoint = 41,
  kRotateAroundVP = 42,
  kVPAsGuide = 43,
  kFrameAndVPLocked = 44,
  kOverlayGrill = 45,
  kLinkFrameSize = 46,
  kRandomOpacity = 47,
  kRandomCreate = 48,
  kRandomInOut = 49,
  kLinkVPToStart = 50,
  kPresets = 55,
  kGridType = 56,
  kFrameFillMode = 58,
  kFrameStrokeMode = 59,
  kLineFillMode = 60,
  kLineStrokeMode = 61,
  kPatternMode = 62,
  kUnits = 63,
  kShuffle = 66,
  kTumble = 67,
  // Page p has button kFirstPageButton + p - 1 and caption kFirstCaption + p - 1, so page 3 uses
  // 72 and 78. DlgButton and NotifyActivePage depend on this order.
  kFirstPageButton = 70, // 70 to 75, pages 1 to 6
  kFirstCaption = 76,    // 76 to 81
  // Fourteen buttons, one per tracker mapping; each drags the field named in its mapping.
  kFirstDragButton = 90, // 90 to 103
  kLastDragButton = 103,
  // DlgButton shows these two only on page 2, and 123 to 130 only on page 1, in both cases only
  // when a unit other than points is chosen.
  kInnerWidthReadout = 121,
  kInnerHeightReadout = 122,
  kFirstGridReadout = 123, // 123 to 130
  kLastGridReadout = 130,
};

// Sizes kLeadingItems and bounds the page loops. NotifyActivePage treats pages outside
// 1..kPageCount as page 1.
inline constexpr int32_t kPageCount = 6;

// The value item whose notification runs the live preview, for pages 1 to 6.
inline constexpr std::array<int32_t, kPageCount> kLeadingItems = {
    kStartX, kProjectionCutoff, kRotation, kFrameAndVPLocked, kFrameFillMode, kTemplateLayer};

} // namespace dialog
