// `quorvane serve`: the interactive app. Starts the host on its own thread and a web server on
// the loopback address, prints the URL to open (with its access token) and serves until SIGINT
// or SIGTERM, then cancels any open dialog and sends the shutdown messages.
#pragma once

#include "app/HostSetup.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>

namespace quorvane::host {

struct ServeRequest {
  std::string listen = "127.0.0.1";
  int port = 0; // 0: any free port
  std::filesystem::path pluginsDir;
  bool noState = false;
  std::optional<std::filesystem::path> stateFolder;
  std::optional<std::filesystem::path> swatchesFile; // replaces the swatches after position 1
};

// Returns the exit status.
int runServe(const ServeRequest& request, std::ostream& out, std::ostream& err);

// The web app's own program, beside `quorvane`: the command line again with the web app linked
// in, so that no other command loads the web server's libraries.
inline constexpr const char* kServeProgram = "quorvane-serve";

// runServe as the command line calls it with its `arguments` (argv): `quorvane` runs the program
// kServeProgram with the same arguments in its place, which runs runServe. A program that cannot
// be started is one line on `err` and exit status 1.
int serveFromCommandLine(const ServeRequest& request, std::span<const char* const> arguments,
                         std::ostream& out, std::ostream& err);

} // namespace quorvane::host
