// The front end's files (web/), built into the executable so that `quorvane serve` needs
// nothing beside it. While developing, QUORVANE_WEB_DIR names a folder to serve them from
// instead, so edits show on reload without a rebuild.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvane::host {

struct WebAsset {
  std::string body;
  std::string contentType;
};

// The file at a URL path ("/" is index.html); none for an unknown path or one leaving the
// folder.
std::optional<WebAsset> findWebAsset(std::string_view urlPath);

} // namespace quorvane::host
