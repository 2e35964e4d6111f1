/*
 * Installs and removes the Inkscape extension. install starts a host, surveys the first filter's
 * dialog and parameter record, and builds the .inx and the field list from them. It then shuts the
 * host down and writes three files: the .inx, the script, and a JSON config naming this
 * executable, the fields, the Shuffle and OK item ids, the file list and the folders it had to
 * make. uninstall reads that config back, deletes the listed files, then removes the made folders
 * that are now empty. runInkscape picks the folder and dispatches on the request's flag.
 */
#include "app/InkscapeCommand.h"

#include "app/CommandErrors.h"
#include "app/DialogActions.h"
#include "app/DialogSurvey.h"
#include "app/HostSetup.h"
#include "app/InkscapeInx.h"
#include "app/InkscapeScript.h"
#include "export/OutputFile.h"
#include "files/ExecutablePath.h"
#include "files/Utf8Path.h"
#include "hostapi/suites/ADMTypes.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

namespace quorvane::host {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kInxFile = "quorvane_grid.inx";
constexpr std::string_view kConfigFile = "quorvane_grid.json";
// Everything install may write; uninstall removes nothing else.
constexpr std::array<std::string_view, 3> kExtensionFiles = {kInxFile, kInkscapeScriptFile,
                                                             kConfigFile};

// On failure the path is returned as given. Otherwise "." and ".." are folded away, so
// "/tmp/a/../ext" becomes "/tmp/ext".
fs::path absolutePath(const fs::path& path) {
  std::error_code error;
  const fs::path out = fs::absolute(path, error);
  return error ? path : out.lexically_normal();
}

fs::path thisExecutable() {
  return executablePath().value_or(fs::path("quorvane"));
}

// The folders from the first missing one down to `folder`, made now, outermost first.
std::vector<fs::path> makeFolders(const fs::path& folder) {
  std::vector<fs::path> missing;
  // Walks up from folder until a part exists. The parent check stops at a root, whose parent is
  // itself. For example, with only /home/u/.config present, .../inkscape/extensions and
  // .../inkscape are collected, then reversed so the outer one comes first.
  for (fs::path p = folder; !p.empty() && !fs::exists(p); p = p.parent_path()) {
    missing.push_back(p);
    if (p == p.parent_path())
      break;
  }
  std::reverse(missing.begin(), missing.end());
  std::error_code error;
  fs::create_directories(folder, error);
  if (error)
    throw HostError(folder.string() + ": cannot make the folder: " + error.message());
  return missing;
}

// A missing or unreadable file gives an empty string. The callers' non-throwing parse turns that
// into a non-object, which they ignore.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int install(const InkscapeRequest& request, const fs::path& folder, std::ostream& out,
            std::ostream& err) {
  HostSetup setup;
  setup.pluginsDir = pathFromUtf8(request.pluginsDir);
  setup.quiet = request.quiet;
  std::string inx;
  nlohmann::json fields;
  nlohmann::json shuffleItem; // null when the plug-in has no Shuffle button
  {
    // The host lives only in this block, so it is shut down and destroyed before any file is
    // written.
    const std::unique_ptr<Host> host = startHost(setup, err);
    if (!host)
      return kExitFailure;
    const RecordLayout& layout = host->pluginResources(0).filterParameters;
    if (layout.empty())
      throw HostError("the filter publishes no parameter record; there is nothing to set");
    const DialogSurvey survey = surveyFilterDialog(*host);
    inx = makeInkscapeInx(layout, survey);
    fields = inkscapeFields(layout, survey);
    if (survey.roles.shuffle)
      shuffleItem = *survey.roles.shuffle;
    host->shutdown();
  }
  // A config from an earlier install keeps the folders that install made.
  nlohmann::json made = nlohmann::json::array();
  // On a reinstall, makeFolders finds the folders already present and returns none. Without the
  // old list, the config would forget those folders and uninstall would leave them behind.
  if (fs::exists(folder / kConfigFile)) {
    const nlohmann::json old =
        nlohmann::json::parse(readFile(folder / kConfigFile), nullptr, false);
    if (old.is_object() && old.contains("madeFolders") && old["madeFolders"].is_array())
      made = old["madeFolders"];
  }
  for (const fs::path& p : makeFolders(folder))
    made.push_back(p.string());
  nlohmann::json config = {{"quorvane", thisExecutable().string()},
                           {"fields", fields},
                           {"shuffleItem", shuffleItem},
                           {"okItem", kHostADMOKItem},
                           {"files", kExtensionFiles},
                           {"madeFolders", made}};
  // The path is stored absolute so it does not depend on the working directory of whatever later
  // reads the config.
  if (!request.pluginsDir.empty())
    config["plugins"] = absolutePath(pathFromUtf8(request.pluginsDir)).string();
  writeOutput((folder / kInxFile).string(), inx);
  writeOutput((folder / kInkscapeScriptFile).string(), kInkscapeScript);
  writeOutput((folder / kConfigFile).string(), config.dump(2) + "\n");
  out << "Installed the Inkscape extension in " << folder.string() << ":\n";
  for (std::string_view file : kExtensionFiles)
    out << "  " << file << '\n';
  out << "Start Inkscape again and choose Extensions > Render > " << kInkscapeExtensionName
      << "...\n";
  return kExitOk;
}

int uninstall(const fs::path& folder, std::ostream& out) {
  nlohmann::json made = nlohmann::json::array();
  if (fs::exists(folder / kConfigFile)) {
    const nlohmann::json config =
        nlohmann::json::parse(readFile(folder / kConfigFile), nullptr, false);
    if (config.is_object() && config.contains("madeFolders") && config["madeFolders"].is_array())
      made = config["madeFolders"];
  }
  // fs::remove returns false without an error for an absent file, so that file is simply not
  // listed. A real error stops the uninstall.
  std::vector<std::string> removed;
  for (std::string_view file : kExtensionFiles) {
    std::error_code error;
    if (fs::remove(folder / file, error))
      removed.emplace_back(file);
    else if (error)
      throw HostError((folder / file).string() + ": cannot remove: " + error.message());
  }
  // When none of the files were present, the made folders are left alone.
  if (removed.empty()) {
    out << "The Inkscape extension is not installed in " << folder.string() << "\n";
    return kExitOk;
  }
  // Folders install made go too, innermost first, while they are empty.
  for (auto it = made.rbegin(); it != made.rend(); ++it) {
    if (!it->is_string())
      continue;
    const fs::path path = it->get<std::string>();
    // Only the extensions folder and the folders above it, as install makes no others.
    const std::string inside = path.string() + "/";
    // A path is kept when it is the folder itself or a prefix of it ending at a separator. For
    // example, "/h/.config/inkscape" becomes "/h/.config/inkscape/", which starts
    // "/h/.config/inkscape/extensions".
    if (path != folder && folder.string().compare(0, inside.size(), inside) != 0)
      continue;
    std::error_code error;
    // A non-empty folder, or any error, leaves the folder in place, and such errors are not
    // reported.
    if (fs::is_directory(path, error) && fs::is_empty(path, error))
      fs::remove(path, error);
  }
  out << "Removed the Inkscape extension from " << folder.string() << ":\n";
  for (const std::string& file : removed)
    out << "  " << file << '\n';
  return kExitOk;
}

} // namespace

CLI::App* addInkscapeCommand(CLI::App& app, InkscapeRequest& request) {
  CLI::App* inkscape =
      app.add_subcommand("inkscape", "Install or remove the Inkscape extension (Extensions > "
                                     "Render > Perspective Grid (Quorvane)...)");
  // Exactly one of install or uninstall must follow inkscape.
  inkscape->require_subcommand(1);
  CLI::App* install = inkscape->add_subcommand(
      "install", "Write the extension into Inkscape's extensions folder, made from the filter's "
                 "dialog; it runs this quorvane");
  CLI::App* uninstall =
      inkscape->add_subcommand("uninstall", "Remove exactly the files install wrote");
  for (CLI::App* command : {install, uninstall})
    command->add_option("--dir", request.folder,
                        "Extensions folder (default: ~/.config/inkscape/extensions, or "
                        "$XDG_CONFIG_HOME/inkscape/extensions)");
  install->add_option("--plugins", request.pluginsDir,
                      "Plug-ins folder (default: plug-ins beside the executable)");
  install->add_flag("-q,--quiet", request.quiet, "Do not print plug-in alerts");
  // The request is captured by reference, so it must outlive parsing. Only uninstall sets a flag,
  // so install is chosen whenever the flag stays false.
  uninstall->callback([&request] { request.uninstall = true; });
  inkscape->footer("Examples:\n"
                   "  quorvane inkscape install\n"
                   "  quorvane inkscape install --dir /tmp/ext\n"
                   "  quorvane inkscape uninstall");
  return inkscape;
}

int runInkscape(const InkscapeRequest& request, std::ostream& out, std::ostream& err) {
  // An explicit --dir wins. Otherwise the platform's lookup decides, and no result is a usage
  // error.
  std::optional<fs::path> folder;
  if (!request.folder.empty())
    folder = pathFromUtf8(request.folder);
  else
    folder = inkscapeExtensionsFolder();
  if (!folder) {
    err << "quorvane: cannot tell where Inkscape keeps its extensions (HOME or APPDATA is not "
           "set); name the folder with --dir DIR\n";
    return kExitUsage;
  }
  const fs::path where = absolutePath(*folder);
  // Both actions run inside reportingHostErrors, which is given err and whose result becomes the
  // exit status.
  return reportingHostErrors(err, [&] {
    return request.uninstall ? uninstall(where, out) : install(request, where, out, err);
  });
}

} // namespace quorvane::host
