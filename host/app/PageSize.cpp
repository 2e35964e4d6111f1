/*
 * Applies the page side limits to a requested width and height, turns an accepted pair into a
 * float PageSize, and spells those limits for messages that refuse a size.
 */
#include "app/PageSize.h"

namespace quorvane::host {
namespace {

bool allowedSide(double side) {
  return side >= kMinPageSide && side <= kMaxPageSide; // false for NaN
}

} // namespace

std::optional<PageSize> pageSizeOf(double width, double height) {
  if (!allowedSide(width) || !allowedSide(height))
    return std::nullopt;
  return PageSize{static_cast<float>(width), static_cast<float>(height)};
}

std::string pageSideRange() {
  return "from " + std::to_string(static_cast<int>(kMinPageSide)) + " to " +
         std::to_string(static_cast<int>(kMaxPageSide)) + " points";
}

} // namespace quorvane::host
