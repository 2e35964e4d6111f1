// Keeping a filter's parameter block between runs of the host, as a host keeps it between
// invocations of the filter: one state file per plug-in in the state folder.
#pragma once

#include "plugins/PluginResources.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quorvane::host {

// The state folder of the user: on Linux $XDG_STATE_HOME/quorvane when XDG_STATE_HOME is an
// absolute path, else $HOME/.local/state/quorvane; on Windows %LOCALAPPDATA%\Quorvane (an
// absolute path). None when those are not set. StateFolderPosix.cpp or StateFolderWindows.cpp.
std::optional<std::filesystem::path> defaultStateFolder();
// What is missing when there is none, for the warning: "neither XDG_STATE_HOME nor HOME is set".
std::string missingStateFolderReason();

class StateStore {
public:
  StateStore(std::filesystem::path folder, std::string pluginName);

  // The plug-in's file: its name with characters other than letters, digits, '.', '-' and '_'
  // replaced by '_', then ".qvstate".
  const std::filesystem::path& file() const { return file_; }

  struct Loaded {
    std::optional<std::vector<std::byte>> record; // none: start without a saved record
    std::optional<std::string> warning;           // one line, for the user
  };
  // No file is no record and no warning. A file that cannot be used (decodeState, or over 1 MiB)
  // is renamed with the suffix ".bad" (".bad.2", ".bad.3" and so on when that is taken) and
  // reported; one that cannot be read, or is not a regular file, is only reported.
  Loaded load(const RecordLayout& layout) const;

  // Creates the folder if need be and replaces the file atomically. On failure the previous
  // file is left as it was and the warning is returned.
  std::optional<std::string> save(std::span<const std::byte> block) const;

private:
  std::filesystem::path folder_;
  std::string pluginName_;
  std::filesystem::path file_;
};

} // namespace quorvane::host
