// File names the host is given as text (options, resources, scripts) are UTF-8 on every
// platform. A std::filesystem::path made from a narrow string reads it in the locale's encoding
// on Windows, so names are made and shown through these.
#pragma once

#include "plugins/HostError.h"
#include "text/EchoedInput.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace quorvane::host {

// Throws HostError when the text is not UTF-8 and the platform's names are UTF-16.
inline std::filesystem::path pathFromUtf8(std::string_view text) {
  try {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
  } catch (const std::filesystem::filesystem_error&) {
    throw HostError("the file name " + quotedInput(text) + " is not UTF-8 text");
  }
}

inline std::string utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

} // namespace quorvane::host
