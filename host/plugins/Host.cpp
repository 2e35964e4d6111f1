/*
 * Runs the plug-in host. It loads every .aip module in the plug-ins folder, sends each the startup
 * message, and delivers notifications, menu messages and filter messages. On shutdown it sends the
 * shutdown message and unloads the modules. Every message passes through sendMessage, which fills
 * the common fields, records which plug-in is being served, brackets the call for the contract
 * checker and the document, and catches exceptions that escape plug-in code. Only one Host may
 * exist at a time, because the C suites find it through g_activeHost. Problems that do not stop
 * the host are collected in problems_, one line each, prefixed by the module's file name.
 */
#include "plugins/Host.h"

#include "document/Handles.h"
#include "files/Environment.h"
#include "plugins/HostError.h"
#include "plugins/ParameterRecord.h"
#include "plugins/ResultCode.h"
#include "suites/BuiltInSuites.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <utility>

namespace quorvane::host {

namespace detail {
Host* g_activeHost = nullptr;
} // namespace detail

namespace {

// A given seed makes runs repeatable; otherwise the seed is one draw from random_device.
uint32_t initialSeed(const std::optional<uint32_t>& seed) {
  if (seed)
    return *seed;
  std::random_device entropy;
  return entropy();
}

bool strictFromEnvironment() {
  // Only the exact value "1" turns strict mode on, and options_.strict overrides it when set.
  return environmentVariable("QUORVANE_STRICT") == "1";
}

// An alert's text on one line: line breaks become " / ", trailing blank lines are dropped.
std::string oneLine(std::string text) {
  // Trailing newlines, carriage returns and spaces go first, so "a\r\nb\n\n" becomes "a\r\nb", and
  // then "a / b".
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
    text.pop_back();
  std::string out;
  for (char c : text) {
    if (c == '\r')
      continue;
    if (c == '\n')
      out += " / ";
    else
      out += c;
  }
  return out;
}

} // namespace

// The initializers below read options_ after it was moved in, which works only because options_ is
// declared before them.
Host::Host(HostOptions options)
    : options_(std::move(options)),
      document_(DocumentSetup{options_.pageWidth, options_.pageHeight, options_.colorModel}),
      suites_(options_.omitSuites), random_(initialSeed(options_.seed)),
      strict_(options_.strict.value_or(strictFromEnvironment())) {
  // A throw here skips ~Host, so the pointer to the running host is left alone.
  if (detail::g_activeHost)
    throw HostError("another host is already running in this process");
  registerBuiltInSuites(suites_);
  // Set last, once the suites are registered, so suite calls never reach a half-built host.
  detail::g_activeHost = this;
}

Host::~Host() {
  try {
    shutdown();
  } catch (...) { // a destructor must not throw; shutdown reports through problems()
  }
  // Plug-ins are dropped before the pointer is cleared, so code that runs while modules go still
  // finds this host.
  plugins_.clear();
  detail::g_activeHost = nullptr;
}

// ---- plug-ins

HostPluginRef Host::pluginRef(size_t plugin) {
  // The reference encodes the index; findPlugin decodes it against the current count and gives
  // nothing for one out of range.
  return encodeIndex<HostPluginRef>(plugin);
}

std::optional<size_t> Host::findPlugin(HostPluginRef plugin) const {
  return decodeIndex(plugin, plugins_.size());
}

LoadedPlugin* Host::plugin(HostPluginRef plugin) {
  const std::optional<size_t> index = findPlugin(plugin);
  return index ? plugins_[*index].get() : nullptr;
}

void Host::loadModules() {
  const std::filesystem::path& dir = options_.pluginsDir;
  std::error_code error;
  if (!std::filesystem::is_directory(dir, error))
    throw HostError("plug-ins folder " + dir.string() + " does not exist or is not a folder");
  std::vector<std::filesystem::path> modules;
  // With the error_code form, a failure stops the iteration and is reported below instead of
  // throwing.
  for (const auto& entry : std::filesystem::directory_iterator(dir, error))
    if (entry.path().extension() == ".aip" && entry.is_regular_file(error))
      modules.push_back(entry.path());
  if (error)
    throw HostError("cannot read plug-ins folder " + dir.string() + ": " + error.message());
  if (modules.empty())
    throw HostError("no plug-in modules (*.aip) in " + dir.string());
  // Sorted so modules load, and get their plug-in indexes, in the same order on every run.
  std::sort(modules.begin(), modules.end());
  std::vector<std::string> failures;
  // One bad module does not stop the rest. Its error goes to problems_, and loading fails as a
  // whole only when no module loads.
  for (const auto& file : modules) {
    try {
      loadModule(file);
    } catch (const HostError& e) {
      failures.push_back(e.what());
      problems_.push_back(e.what());
    }
  }
  if (plugins_.empty()) {
    std::string message = "no plug-in could be loaded from " + dir.string();
    for (const std::string& failure : failures)
      message += "; " + failure;
    throw HostError(message);
  }
}

void Host::loadModule(const std::filesystem::path& file) {
  PluginResources resources = readPluginResources(file);
  const std::string what = file.string();
  // A missing property compares unequal to "SPEA" and is refused as well.
  const std::optional<std::string> kind = resources.property("kind");
  if (kind != "SPEA")
    throw HostError(what + ": not a plug-in (its property \"kind\" is not \"SPEA\")");
  const std::optional<std::string> version = resources.property("ivrs");
  // A missing ivrs is accepted; only a value other than "2" is refused.
  if (version && *version != "2")
    throw HostError(what + ": unsupported interface version " + *version);
  const std::optional<std::string> entry = resources.property("wx86");
  if (!entry || entry->empty())
    throw HostError(what + ": its resources name no entry point (property \"wx86\")");
  // The plug-in is added only after every check has passed and the module has loaded, so a throw
  // leaves plugins_ unchanged.
  auto plugin = std::make_unique<LoadedPlugin>();
  plugin->file = file;
  plugin->module.emplace(file, *entry);
  // The display name comes from pinm, or else from the file name without its extension.
  plugin->name = resources.property("pinm").value_or(file.stem().string());
  plugin->resources = std::move(resources);
  plugins_.push_back(std::move(plugin));
}

void Host::start() {
  // A second start on a started host does nothing. A host that loaded plug-ins but did not finish
  // starting is refused.
  if (started_)
    return;
  if (!plugins_.empty())
    throw HostError("a host starts only once; make a new one");
  loadModules();
  for (size_t i = 0; i < plugins_.size(); ++i)
    startPlugin(i);
  started_ = true;
  // Sent after every plug-in has had its startup message, and only to those that started.
  notify(kHostApplicationStartedNotifier);
}

void Host::startPlugin(size_t plugin) {
  // What a plug-in registered before failing is taken away again; it registers at the end.
  const size_t groups = menus_.groups().size();
  const size_t items = menus_.items().size();
  const size_t filters = filters_.size();
  const size_t notifiers = notifiers_.size();
  HostMessageData message{};
  // Cleared, so that only a suite missed during this startup is named in the failure.
  missingSuite_.reset();
  const HostErr result = sendMessage(plugin, kHostInterfaceCaller, kHostStartupSelector, &message);
  if (result == kHostNoErr) {
    plugins_[plugin]->started = true;
    return;
  }
  std::string problem = plugins_[plugin]->file.filename().string() +
                        ": plug-in failed to start: " + describeResult(result);
  if (missingSuite_)
    problem += " (it asked for " + *missingSuite_ + ", which this host does not offer)";
  problems_.push_back(std::move(problem));
  menus_.truncate(groups, items);
  filters_.resize(filters);
  notifiers_.resize(notifiers);
}

void Host::shutdown() {
  if (started_) {
    // Plug-ins hear the shutdown notification before any of them gets its shutdown message.
    notify(kHostApplicationShutdownNotifier);
    for (size_t i = 0; i < plugins_.size(); ++i) {
      if (!plugins_[i]->started)
        continue;
      HostMessageData message{};
      const HostErr result = sendMessage(i, kHostInterfaceCaller, kHostShutdownSelector, &message);
      // Marked stopped even on failure, so a second shutdown, such as the one from ~Host, does not
      // send the message again.
      plugins_[i]->started = false;
      if (result != kHostNoErr)
        problems_.push_back(plugins_[i]->file.filename().string() +
                            ": plug-in failed to shut down: " + describeResult(result));
    }
    started_ = false;
  }
  // Modules unload whether or not the host finished starting, for example after a plug-in failed
  // to start.
  for (size_t i = 0; i < plugins_.size(); ++i) {
    if (!plugins_[i]->module)
      continue;
    // Code that runs as the module goes (its static destructors) is still the plug-in's.
    if (strict_)
      contract_.beginMessage(i, plugins_[i]->file.filename().string(),
                             "while its module is unloaded", nullptr);
    plugins_[i]->module.reset();
    if (strict_)
      contract_.endMessage();
  }
}

void Host::noteMissingSuite(const char* name, int32_t version) {
  // Kept only inside a message, and only the first missing suite; later ones in the same startup
  // are ignored.
  if (messagePlugin_ && !missingSuite_) {
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "\"" + std::string.
    std::string text(1, '"');
    // A null name shows as empty quotes, as in "" version 2.
    text.append(name ? name : "").append("\" version ").append(std::to_string(version));
    missingSuite_ = std::move(text);
  }
}

// ---- messages

HostErr Host::sendMessage(size_t plugin, const char* caller, const char* selector,
                          HostMessageData* message) {
  LoadedPlugin& target = *plugins_.at(plugin);
  // A plug-in whose module is gone, or has no entry point, gets kHostCantErr without being called.
  if (!target.module || !target.module->entry())
    return kHostCantErr;
  message->self = pluginRef(plugin);
  // globals is handed in here and read back after the call, so a plug-in's globals carry over from
  // one message to the next.
  message->globals = target.globals;
  message->basic = &basicSuite();
  // The thread that sends a message becomes the host thread for the contract checker.
  contract_.setHostThread(std::this_thread::get_id());
  // Saved and restored around the call because messages can nest.
  const std::optional<size_t> outerPlugin = std::exchange(messagePlugin_, plugin);
  if (strict_)
    contract_.beginMessage(plugin, target.file.filename().string(), caller, selector);
  document_.beginMessage();
  const uint64_t dialogFailures = dialogs_.driverFailures();
  // If the plug-in throws, the result stays kHostCantErr after the problem is noted.
  HostErr result = kHostCantErr;
  try {
    result = target.module->entry()(caller, selector, message);
  } catch (...) {
    problems_.push_back(target.file.filename().string() + ": an exception left the plug-in (" +
                        caller + " " + selector + ")");
  }
  // A dialog whose driver gave up leaves nothing behind, whatever the plug-in did about it.
  if (dialogs_.driverFailures() != dialogFailures)
    document_.undoMessageChanges();
  // These end calls run in reverse order of the begin calls above.
  document_.endMessage();
  if (strict_)
    contract_.endMessage();
  messagePlugin_ = outerPlugin;
  // Read back even when the plug-in threw, which may leave the globals the plug-in set before
  // throwing.
  target.globals = message->globals;
  return result;
}

void Host::notify(const char* type) {
  const std::string wanted = type;
  // Index loop: a notification may add notifiers.
  for (size_t i = 0; i < notifiers_.size(); ++i) {
    const Notifier& notifier = notifiers_[i];
    if (!notifier.active || notifier.type != wanted || !plugins_[notifier.plugin]->started)
      continue;
    HostNotifierMessage message{};
    // The handle encodes the notifier's index in notifiers_.
    message.notifier = encodeIndex<HostNotifierHandle>(i);
    message.type = type;
    // Copied before the call: a notification may add notifiers and move the vector, which would
    // leave the notifier reference dangling.
    const size_t plugin = notifier.plugin;
    const HostErr result =
        sendMessage(plugin, kHostNotifierCaller, kHostNotifySelector, &message.d);
    if (result != kHostNoErr)
      problems_.push_back(plugins_[plugin]->file.filename().string() + ": notification \"" +
                          wanted + "\" failed: " + describeResult(result));
  }
}

HostErr Host::sendFilterMessage(size_t filter, const char* selector) {
  FilterInfo& info = filters_.at(filter);
  HostFilterMessage message{};
  message.filter = info.handle;
  message.parameters = info.parameters;
  // Saved and restored, so that a filter message inside another keeps the outer filter's block
  // reachable through filterParameterBlock.
  const std::optional<size_t> outerFilter = messageFilter_;
  const HostFilterMessage* outerMessage = filterMessage_;
  messageFilter_ = filter;
  filterMessage_ = &message;
  const HostErr result = sendMessage(info.plugin, kHostFilterCaller, selector, &message.d);
  messageFilter_ = outerFilter;
  filterMessage_ = outerMessage;
  // Whatever the plug-in left in the slot is the filter's block from now on.
  filters_.at(filter).parameters = message.parameters;
  return result;
}

HostErr Host::runFilterGetParameters(size_t filter) {
  return sendFilterMessage(filter, kHostGetParametersSelector);
}

HostErr Host::runFilterGo(size_t filter) {
  return sendFilterMessage(filter, kHostGoSelector);
}

HostErr Host::sendMenuGo(size_t menuItem) {
  // An index out of range, or an item with no plug-in, gives kHostBadParameterErr.
  if (menuItem >= menus_.items().size() || !menus_.items()[menuItem].plugin)
    return kHostBadParameterErr;
  HostMenuMessage message{};
  message.menuItem = Menus::itemHandle(menuItem);
  return sendMessage(*menus_.items()[menuItem].plugin, kHostMenuCaller, kHostGoSelector,
                     &message.d);
}

// ---- parameter blocks

std::span<std::byte> Host::filterParameterBlock(size_t filter) {
  // During this filter's own message, the current block is the one in the message, which the
  // plug-in may have replaced; otherwise the stored block is used.
  if (messageFilter_ == filter && filterMessage_)
    return memory_.bytes(filterMessage_->parameters);
  return memory_.bytes(filters_.at(filter).parameters);
}

std::span<std::byte> Host::prepareFilterParameters(size_t filter) {
  FilterInfo& info = filters_.at(filter);
  const LoadedPlugin& owner = *plugins_.at(info.plugin);
  const RecordLayout& layout = owner.resources.filterParameters;
  if (layout.empty())
    throw HostError(owner.file.filename().string() + ": the plug-in describes no parameter record");
  // An existing block that the host owns is returned as it is; defaults are written only into a
  // new block.
  if (memory_.owns(info.parameters))
    return memory_.bytes(info.parameters);
  HostMemoryHandle handle = nullptr;
  if (memory_.newHandle(layout.size, &handle) != kHostNoErr)
    throw HostError("no memory for the parameter record");
  info.parameters = handle;
  std::span<std::byte> block = memory_.bytes(handle);
  writeDefaults(layout, block);
  return block;
}

void Host::setFilterParameterBlock(size_t filter, std::span<const std::byte> bytes) {
  FilterInfo& info = filters_.at(filter);
  HostMemoryHandle handle = nullptr;
  if (memory_.newHandle(bytes.size(), &handle) != kHostNoErr)
    throw HostError("no memory for the parameter record");
  // The new block is filled before the old one is freed, so a failed allocation leaves the
  // filter's old block in place.
  std::copy(bytes.begin(), bytes.end(), memory_.bytes(handle).begin());
  if (memory_.owns(info.parameters))
    (void)memory_.dispose(info.parameters);
  info.parameters = handle;
}

const PluginResources& Host::pluginResources(size_t filter) const {
  return plugins_.at(filters_.at(filter).plugin)->resources;
}

// ---- alerts and redraws

void Host::addAlert(Alert alert) {
  // Printing is optional, and each alert's text is flattened to one line.
  if (options_.printAlerts) {
    switch (alert.kind) {
    case Alert::Kind::Error:
      std::cerr << "quorvane: alert: " << oneLine(alert.text) << '\n';
      break;
    case Alert::Kind::Message:
      std::cerr << "quorvane: message: " << oneLine(alert.text) << '\n';
      break;
    case Alert::Kind::About:
      std::cerr << "quorvane: about: " << oneLine(alert.title) << ": " << oneLine(alert.text)
                << '\n';
      break;
    }
  }
  // Kept whether or not it was printed.
  alerts_.push_back(std::move(alert));
}

void Host::requestRedraw() {
  ++redrawCount_;
  // The listener, if there is one, is called on every request after the count goes up.
  if (redrawListener_)
    redrawListener_();
}

} // namespace quorvane::host
