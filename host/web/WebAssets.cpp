/*
 * Serves the front end's files by URL path. findWebAsset maps "/" to index.html, strips the
 * leading slash and refuses any path safeRelativePath rejects, before it touches the disk or the
 * table. It reads from the QUORVANE_WEB_DIR folder when that variable is set and non-empty, and
 * otherwise looks the path up among the embedded assets. The content type comes from the extension
 * alone.
 */
#include "web/WebAssets.h"

#include "web/WebAssetsData.h" // generated from web/ by cmake/EmbedWebAssets.cmake

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace quorvane::host {
namespace {

std::string contentTypeOf(std::string_view path) {
  const auto ends = [&](std::string_view suffix) { return path.ends_with(suffix); };
  if (ends(".html"))
    return "text/html; charset=utf-8";
  if (ends(".js") || ends(".mjs"))
    return "text/javascript; charset=utf-8";
  if (ends(".css"))
    return "text/css; charset=utf-8";
  if (ends(".svg"))
    return "image/svg+xml";
  if (ends(".png"))
    return "image/png";
  return "application/octet-stream";
}

bool safeRelativePath(std::string_view path) {
  // ".." is refused anywhere, "a..b" included. A leading slash would make folder / relative an
  // absolute path outside the folder.
  if (path.empty() || path.find("..") != std::string_view::npos || path.front() == '/')
    return false;
  // Only letters, digits, '/', '.', '-' and '_' pass, so backslashes, percent signs and spaces are
  // refused.
  for (char c : path)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '.' || c == '-' ||
          c == '_'))
      return false;
  return true;
}

std::optional<std::string> readFromDisk(const std::filesystem::path& folder,
                                        std::string_view relative) {
  std::ifstream in(folder / std::string(relative), std::ios::binary);
  if (!in)
    return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

} // namespace

std::optional<WebAsset> findWebAsset(std::string_view urlPath) {
  if (urlPath == "/")
    urlPath = "/index.html";
  if (!urlPath.starts_with('/'))
    return std::nullopt;
  const std::string_view relative = urlPath.substr(1);
  if (!safeRelativePath(relative))
    return std::nullopt;
  // When the folder is set it is the only source: a file missing there gives none, with no
  // fallback to the embedded copy.
  if (const char* folder = std::getenv("QUORVANE_WEB_DIR"); folder && *folder) {
    std::optional<std::string> body = readFromDisk(folder, relative);
    if (!body)
      return std::nullopt;
    return WebAsset{std::move(*body), contentTypeOf(relative)};
  }
  for (const EmbeddedWebAsset& asset : kEmbeddedWebAssets)
    if (asset.path == relative)
      return WebAsset{std::string(asset.data), contentTypeOf(relative)};
  return std::nullopt;
}

} // namespace quorvane::host
