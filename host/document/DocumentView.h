// A window onto the document: pixel size, zoom and the artwork point at its centre. View
// coordinates are pixels from the top-left corner, y down; artwork coordinates are points, y up.
#pragma once

#include "hostapi/HostTypes.h"

namespace quorvane::host {

class DocumentView {
public:
  // Wide enough for every factor a plug-in's zoom field may ask for (1 % to 500 % and more).
  static constexpr float kMinZoom = 1.0f / 128.0f;
  static constexpr float kMaxZoom = 64.0f;

  DocumentView(int32_t width, int32_t height, HostRealPoint center);

  HostRealPoint center() const { return center_; }
  void setCenter(HostRealPoint center) { center_ = center; }
  float zoom() const { return zoom_; }
  // A positive finite factor, clamped to kMinZoom..kMaxZoom; false, and the zoom unchanged,
  // for anything else.
  bool setZoom(float zoom);
  HostRect bounds() const { return {0, 0, width_, height_}; }

  HostRealPoint toArtwork(HostPoint viewPoint) const;
  // Rounds to the nearest pixel; points far outside the int32 range are clamped to it.
  HostPoint toView(HostRealPoint artworkPoint) const;

private:
  int32_t width_;
  int32_t height_;
  HostRealPoint center_;
  float zoom_ = 1.0f;
};

} // namespace quorvane::host
