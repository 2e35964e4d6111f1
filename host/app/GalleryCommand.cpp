/*
 * Draws every preset of the filter's dialog into a folder as PNG thumbnails and writes an HTML
 * contact sheet beside them. runGallery makes the folder, captures the presets command's listing
 * in memory, parses it into entries, then runs one render per entry. ThumbnailName names both the
 * render's output file and the sheet's img source, so the two agree. ContactSheet escapes each
 * preset name before putting it into the markup.
 */
#include "app/GalleryCommand.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/PresetsCommand.h"
#include "app/Progress.h"
#include "app/RenderCommand.h"
#include "export/OutputFile.h"

namespace quorvane::host {
namespace {

struct Entry {
  std::string index;
  std::string name;
};

// The presets as the dialog lists them, "INDEX<TAB>TEXT" per line.
std::vector<Entry> ParsePresets(const std::string& listing) {
  std::vector<Entry> entries;
  std::istringstream lines(listing);
  // Lines without a tab are skipped. Only the first tab splits the line, so a name may itself hold
  // tabs.
  for (std::string line; std::getline(lines, line);) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) {
      entries.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
  }
  return entries;
}

// Escapes the four characters that could end a quoted attribute value or open a tag, so a preset
// name shows as text in both the alt attribute and the figcaption.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      out += c;
    }
  }
  return out;
}

std::string ThumbnailName(const Entry& entry) {
  char name[32];
  // std::stoi parses the listing's index and %02d pads it: index "3" gives preset-03.png, and "12"
  // gives preset-12.png.
  std::snprintf(name, sizeof name, "preset-%02d.png", std::stoi(entry.index));
  return name;
}

std::string ContactSheet(const std::vector<Entry>& entries) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>Quorvane presets</title>\n<style>\n"
      "body{font-family:sans-serif;margin:24px;background:#f4f4f4}\n"
      "ul{display:grid;grid-template-columns:repeat(auto-fill,minmax(190px,1fr));gap:16px;"
      "list-style:none;padding:0}\n"
      "li{background:#fff;padding:8px;border:1px solid #ddd;text-align:center}\n"
      "img{max-width:100%;border:1px solid #eee}\nfigcaption{font-size:13px;margin-top:6px}\n"
      "</style>\n</head>\n<body>\n<h1>Quorvane presets</h1>\n<ul>\n";
  for (const Entry& entry : entries) {
    const std::string name = Escaped(entry.name);
    html += "<li><figure><img src=\"" + ThumbnailName(entry) + "\" alt=\"" + name +
            "\"><figcaption>" + entry.index + " &middot; " + name + "</figcaption></figure></li>\n";
  }
  html += "</ul>\n</body>\n</html>\n";
  return html;
}

} // namespace

int runGallery(const GalleryRequest& request, std::ostream& err) {
  std::error_code error;
  std::filesystem::create_directories(request.folder, error);
  if (error) {
    err << "quorvane: cannot make the folder " << request.folder.string() << ": " << error.message()
        << '\n';
    return kExitFailure;
  }
  std::ostringstream listing;
  // The listing goes to a string stream, not to the user. A failing status from the presets
  // command is passed back unchanged.
  if (const int status = runPresets(request.setup, listing, err); status != kExitOk) {
    return status;
  }
  // Progress is handed err only when verbose is set.
  Progress progress(request.verbose ? &err : nullptr);
  const std::vector<Entry> entries = ParsePresets(listing.str());
  if (entries.empty()) {
    err << "quorvane: the filter's dialog lists no presets\n";
    return kExitFailure;
  }
  // Rendering stops at the first failing status, and thumbnails already drawn stay in the folder.
  for (const Entry& entry : entries) {
    RenderRequest render;
    render.output = (request.folder / ThumbnailName(entry)).string();
    render.format = OutputFormat::Png;
    render.print.dpi = request.dpi;
    // A thumbnail shows what the preset draws, guides and template layers included.
    render.print.includeGuides = true;
    render.print.includeTemplates = true;
    render.dialog.preset = entry.index;
    render.noState = true;
    // Every thumbnail is drawn with the same seed, which is 1 unless the setup names one.
    render.seed = request.setup.seed.value_or(1);
    render.page = request.setup.page;
    render.pluginsDir = request.setup.pluginsDir;
    render.quiet = request.setup.quiet;
    render.colorModel = request.setup.colorModel;
    if (const int status = runRender(render, err); status != kExitOk) {
      return status;
    }
    progress.step("drew " + render.output);
  }
  // Exceptions from writing the sheet or reporting the total become an error line and a failure
  // exit.
  try {
    writeOutput((request.folder / "index.html").string(), ContactSheet(entries),
                Durability::Atomic);
    progress.total("drew " + std::to_string(entries.size()) + " presets and their contact sheet");
  } catch (const std::exception& e) {
    err << "quorvane: " << e.what() << '\n';
    return kExitFailure;
  }
  return kExitOk;
}

} // namespace quorvane::host
