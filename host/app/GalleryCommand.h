// `quorvane gallery -o DIR`: every preset of the filter's dialog drawn as a PNG thumbnail, and an
// HTML contact sheet that shows them with their names.
#pragma once

#include <filesystem>
#include <ostream>

#include "app/HostSetup.h"

namespace quorvane::host {

struct GalleryRequest {
  std::filesystem::path folder;
  double dpi = 24.0;
  bool verbose = false; // a line per thumbnail, with its time
  HostSetup setup;
};

int runGallery(const GalleryRequest& request, std::ostream& err);

} // namespace quorvane::host
