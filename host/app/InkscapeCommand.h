// `quorvane inkscape install|uninstall`: puts the Inkscape extension (the window's .inx, the
// script and a small configuration naming this executable) into Inkscape's extensions folder,
// or takes exactly those files out again. Nothing is written outside that folder.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

namespace CLI {
class App;
}

namespace quorvane::host {

struct InkscapeRequest {
  bool uninstall = false;
  std::string folder;     // empty: Inkscape's user extensions folder
  std::string pluginsDir; // empty: plug-ins beside the executable
  bool quiet = false;
};

// Adds `inkscape install|uninstall` and their options, filling `request`; returns the command.
CLI::App* addInkscapeCommand(CLI::App& app, InkscapeRequest& request);

int runInkscape(const InkscapeRequest& request, std::ostream& out, std::ostream& err);

// Where Inkscape looks for a user's extensions: $INKSCAPE_PROFILE_DIR/extensions, else on Linux
// $XDG_CONFIG_HOME/inkscape/extensions, else ~/.config/inkscape/extensions, and on Windows
// %APPDATA%\inkscape\extensions; none when those are not set. InkscapeFolderPosix.cpp or
// InkscapeFolderWindows.cpp.
std::optional<std::filesystem::path> inkscapeExtensionsFolder();

} // namespace quorvane::host
