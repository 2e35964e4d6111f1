// Evenly spaced positions along one side of a frame.
#pragma once

#include <cmath>
#include <cstdint>

// Calls visit(p, j) for p = 0, step, 2·step, ... while p <= extent, step = extent / count,
// accumulated in single precision, so a side nominally gets count + 1 positions and loses the
// last one when rounding carries it past the extent. A side with no lines (count below 1) or
// without a positive finite extent gets no positions; the walk also stops if the position
// stops advancing, so no record can make it run forever.
template <typename Visit> auto WalkSide(float extent, int32_t count, Visit visit) {
  using Result = decltype(visit(0.0f, 0));
  if (count < 1 || !(extent > 0.0f) || !std::isfinite(extent)) {
    return Result{};
  }
  const float step = extent / static_cast<float>(count);
  int32_t j = 0;
  for (float p = 0.0f; p <= extent; ++j) {
    if (const Result result = visit(p, j); result != Result{}) {
      return result;
    }
    const float next = p + step;
    if (!(next > p)) {
      break;
    }
    p = next;
  }
  return Result{};
}
