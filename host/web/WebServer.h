// The web app's HTTP server: the front end's files and the JSON API, on one address and port.
//   GET  /api/state                 the state (WebSession::state)
//   POST /api/command               {"command": "filter"|"applyLast"|"undo"|"redo"|"new"|
//                                    "zoomIn"|"zoomOut"|"fit"|"menu"|"dismissAlert", ...}
//   POST /api/dialog                a dialog action (DialogActionJson.h)
//   GET  /api/export?format=svg|json  the document as a download
//   GET  /api/socket                a WebSocket carrying the same state, command and dialog
//                                   requests and their answers (WebSocketHub, Impl::socketAnswer)
// State answers hold what changed since the page's ?session=ID&since=REVISION (StateJournal);
// without those, everything.
// Every request is checked by the RequestGuard first; handlers only post jobs to the HostLoop.
// The BoundedServer bounds what one request may take before that (see there).
#pragma once

#include "web/HostLoop.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace quorvane::host {

struct WebServerOptions {
  std::string listen = "127.0.0.1";
  int port = 0; // 0: any free port
};

class WebServer {
public:
  static constexpr size_t kMaxBody = 64 * 1024;
  static constexpr size_t kMaxHead = 16 * 1024; // request line and headers
  static constexpr std::chrono::milliseconds kRequestTime{10000};
  // Workers answer only requests that have arrived whole (see Reception.h).
  static constexpr size_t kWorkers = 32;
  // Each open socket keeps a worker.
  static constexpr size_t kMaxSockets = 8;

  // Binds the port; throws std::runtime_error when it cannot.
  WebServer(const WebServerOptions& options, HostLoop& loop);
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  // The addresses to open, with the token: the first on this machine, the others (when it
  // listens on every interface) by the machine's other addresses and names.
  std::vector<std::string> urls() const;
  // Serves until stop(); blocks.
  void run();
  // From any thread.
  void stop();

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

} // namespace quorvane::host
