// The page of a new document, and the one rule for its size that every way of making a document
// (the command line's --page, the web app's File > New) goes through.
#pragma once

#include <optional>
#include <string>

namespace quorvane::host {

struct PageSize {
  float width;
  float height;
};

// The host application allows a page (an artboard) of 1 to 16383 points a side. Beyond that a
// single-precision coordinate loses whole points, and the writers' own limits come near.
inline constexpr double kMinPageSide = 1.0;
inline constexpr double kMaxPageSide = 16383.0;

// The page of width × height points, or none when either side is not a number from
// kMinPageSide to kMaxPageSide.
std::optional<PageSize> pageSizeOf(double width, double height);

// "from 1 to 16383 points", for messages that refuse a page size.
std::string pageSideRange();

} // namespace quorvane::host
