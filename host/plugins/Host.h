// The stand-in host: loads the plug-in modules, offers them the suites, keeps the document and
// sends the messages (start-up, notifications, menus, filters, shutdown).
//
// Only one Host may exist at a time in a process: the suites are C functions that reach it
// through one pointer, claimed by the constructor and given up by the destructor.
#pragma once

#include "dialogs/DialogDriver.h"
#include "dialogs/DialogManager.h"
#include "document/Document.h"
#include "hostapi/PluginMessages.h"
#include "plugins/ActiveHost.h"
#include "plugins/Alert.h"
#include "plugins/CallCounter.h"
#include "plugins/ContractChecker.h"
#include "plugins/FaultInjector.h"
#include "plugins/LoadedPlugin.h"
#include "plugins/MemoryManager.h"
#include "plugins/Menus.h"
#include "plugins/SuiteRegistry.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace quorvane::host {

struct HostOptions {
  std::filesystem::path pluginsDir;
  float pageWidth = 612.0f;
  float pageHeight = 792.0f;
  ColorModel colorModel = ColorModel::Cmyk;
  std::optional<uint32_t> seed;     // none: seeded from the system's entropy
  std::set<std::string> omitSuites; // "Name/Version" of suites to pretend missing
  bool printAlerts = true;          // also write each alert to stderr as one line
  // Strict contract mode (ContractChecker.h): the host keeps the first misuse of its interface
  // by a plug-in, readable through contractViolation() and written once to stderr. None: on
  // when the environment variable QUORVANE_STRICT is "1".
  std::optional<bool> strict;
};

class Host {
public:
  // Throws HostError when another Host exists.
  explicit Host(HostOptions options);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Loads every *.aip module of the plug-ins folder (by name), starts each, then sends the
  // application-started notification. A module that fails to load or start is left out and
  // noted in problems(). Throws HostError when no module could be loaded, or when the host was
  // started and shut down before.
  void start();
  // Shutdown notification, "Shutdown" to every started plug-in, then unloads the modules.
  void shutdown();
  bool started() const { return started_; }

  Document& document() { return document_; }
  const Document& document() const { return document_; }

  const std::vector<FilterInfo>& filters() const { return filters_; }
  HostMemoryHandle& filterParameters(size_t filter) { return filters_.at(filter).parameters; }
  // The bytes of the filter's parameter block; empty while it has none. While a message to the
  // filter is being handled, the block in that message's slot (which the plug-in may just have
  // allocated).
  std::span<std::byte> filterParameterBlock(size_t filter);
  // Gives the filter a parameter block of the size the plug-in's record layout names, with its
  // defaults, unless it has one already. Throws HostError when the plug-in publishes no layout
  // or no memory is left.
  std::span<std::byte> prepareFilterParameters(size_t filter);
  // Gives the filter a new parameter block holding these bytes (a record kept from an earlier
  // run), in place of any it had. Throws HostError when no memory is left.
  void setFilterParameterBlock(size_t filter, std::span<const std::byte> bytes);
  const PluginResources& pluginResources(size_t filter) const;

  HostErr runFilterGetParameters(size_t filter);
  HostErr runFilterGo(size_t filter);
  // "AI Menu" "AI Go" to the plug-in that added the menu item (an index into menus().items()).
  HostErr sendMenuGo(size_t menuItem);
  // Sends one message. Fills in the record's common part, opens and closes the document's
  // message scope around the call and keeps the plug-in's globals afterwards. When a dialog
  // driver gave up during the message, every document change of the message is taken back.
  HostErr sendMessage(size_t plugin, const char* caller, const char* selector,
                      HostMessageData* message);
  // Sends "AI Notify" to every active notifier of that type of a started plug-in.
  void notify(const char* type);

  // The dialog manager; the driver set here supplies the user's actions to every modal dialog
  // until it is replaced (not owned; null: dialogs cannot be run).
  DialogManager& dialogs() { return dialogs_; }
  const DialogManager& dialogs() const { return dialogs_; }
  void setDialogDriver(DialogDriver* driver) { dialogs_.setDriver(driver); }

  const std::vector<Alert>& alerts() const { return alerts_; }
  void addAlert(Alert alert);
  // Modules that failed to load or start, and failed notifications, one line each.
  const std::vector<std::string>& problems() const { return problems_; }

  // Strict contract mode: whether it is on, and the first misuse it saw (none when off).
  bool strict() const { return strict_; }
  std::optional<std::string> contractViolation() const { return contract_.violation(); }
  // What the suites report to in strict mode; reach it only when strict() is set.
  ContractChecker& contract() { return contract_; }
  // A suite a plug-in asked for and the host does not offer (the answer was "suite not found"),
  // so that a failed start can name it.
  void noteMissingSuite(const char* name, int32_t version);

  FaultInjector& faults() { return faults_; }
  CallCounter& calls() { return calls_; }
  SuiteRegistry& suites() { return suites_; }
  MemoryManager& memory() { return memory_; }
  Menus& menus() { return menus_; }
  const Menus& menus() const { return menus_; }
  std::vector<Notifier>& notifiers() { return notifiers_; }
  std::vector<FilterInfo>& mutableFilters() { return filters_; }
  std::mt19937& random() { return random_; }
  const std::vector<std::unique_ptr<LoadedPlugin>>& plugins() const { return plugins_; }

  static HostPluginRef pluginRef(size_t plugin);
  std::optional<size_t> findPlugin(HostPluginRef plugin) const;
  LoadedPlugin* plugin(HostPluginRef plugin);

  // The thread that made the host or that sent the last message: the only one plug-in code may
  // run on.
  std::thread::id hostThread() const { return contract_.hostThread(); }

  // Application contexts opened by plug-ins, innermost last.
  std::vector<uint64_t>& appContexts() { return appContexts_; }
  uint64_t nextAppContextId() { return ++lastAppContext_; }

  // Redraw requests; a listener (the interactive app's view) hears each one.
  void requestRedraw();
  uint64_t redrawCount() const { return redrawCount_; }
  void setRedrawListener(std::function<void()> listener) { redrawListener_ = std::move(listener); }

private:
  void loadModules();
  void loadModule(const std::filesystem::path& file);
  void startPlugin(size_t plugin);
  HostErr sendFilterMessage(size_t filter, const char* selector);

  HostOptions options_;
  Document document_;
  SuiteRegistry suites_;
  MemoryManager memory_;
  Menus menus_;
  DialogManager dialogs_;
  CallCounter calls_;
  FaultInjector faults_;
  std::mt19937 random_;
  std::vector<std::unique_ptr<LoadedPlugin>> plugins_;
  std::vector<FilterInfo> filters_;
  std::vector<Notifier> notifiers_;
  std::vector<Alert> alerts_;
  std::vector<std::string> problems_;
  std::vector<uint64_t> appContexts_;
  uint64_t lastAppContext_ = 0;
  uint64_t redrawCount_ = 0;
  std::function<void()> redrawListener_;
  ContractChecker contract_;
  bool strict_ = false;
  // The plug-in whose message is being handled, if any, and the first suite it was refused
  // since startPlugin began.
  std::optional<size_t> messagePlugin_;
  std::optional<std::string> missingSuite_;
  // The filter message being handled, if any.
  std::optional<size_t> messageFilter_;
  const HostFilterMessage* filterMessage_ = nullptr;
  bool started_ = false;
};

} // namespace quorvane::host
