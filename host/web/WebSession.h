// The running app behind the browser: the host with its document, the kept filter record, the
// alerts not yet dismissed. Lives on the host thread only; every method must be called there.
#pragma once

#include "app/HostSetup.h"
#include "export/CairoWriter.h"
#include "plugins/Host.h"
#include "state/StateStore.h"
#include "web/WebReply.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace quorvane::host {

class DialogDriver;

struct WebSessionOptions {
  HostSetup setup;
  bool noState = false;
  std::optional<std::filesystem::path> stateFolder; // none: the default state folder
};

class WebSession {
public:
  // Starts the host; throws HostError when it cannot start or has no filter.
  WebSession(WebSessionOptions options, DialogDriver& driver, std::ostream& err);
  ~WebSession();
  WebSession(const WebSession&) = delete;
  WebSession& operator=(const WebSession&) = delete;

  // The whole state the page draws from, and "suiteCalls": how many suite calls the plug-ins
  // made since the host started.
  nlohmann::json state() const;
  bool dialogOpen() const;
  // state() as the answer to a request.
  WebReply stateReply() const;
  std::string documentSvg() const;

  // Runs one command of POST /api/command; a refused command changes nothing. Commands that
  // open the filter's dialog return only after it ended.
  WebReply command(const nlohmann::json& request);
  // The document as a download: {"content": BYTES, "filename": NAME}. PDF and PNG print the
  // page (guides and template layers only when asked); the name says when the page is blank or
  // holds guides or templates.
  WebReply exportDocument(const std::string& format, const PrintOptions& print) const;

  // Sends the shutdown messages.
  void shutdown();

private:
  void startHost(HostSetup setup);
  WebReply runFilter();
  WebReply applyLastFilter();
  WebReply newDocument(const nlohmann::json& request);
  WebReply runMenu(const nlohmann::json& request);
  WebReply changeView(const std::string& command);
  void keepRecord();
  std::optional<StateStore> stateStore(std::ostream& warnings) const;

  WebSessionOptions options_;
  DialogDriver& driver_;
  std::ostream& err_;
  std::unique_ptr<Host> host_;
  std::vector<std::byte> lastRecord_; // the record of the last OK; empty before any
  size_t alertsSeen_ = 0;
};

} // namespace quorvane::host
