// Strict contract mode: the host watches how plug-ins use its interface and keeps the first
// misuse, with the name of the call ("AI Art Suite/NewArt: ..."). A plug-in may call a suite
// only while it holds it (acquired and not yet released, counted per plug-in and suite), may ask
// only for suites and versions the host offers, may release only what it holds, may call only on
// the host thread (the one that made the host or that runs its messages), and may pass only art
// that exists.
//
// What runs while a plug-in's message is being handled (or while its module is being unloaded)
// is that plug-in's. Calls on the host thread outside any message are the host's own, or a test
// standing in for a plug-in, and are not checked; calls from any other thread always are.
//
// The suites reach this only when Host::strict() is set, so with strict mode off it costs one
// predictable branch per suite call.
#pragma once

#include "hostapi/HostTypes.h"
#include "plugins/SuiteFunctions.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace quorvane::host {

class SuiteRegistry;

// Hears the first violation of every strict host in the process (test binaries fail the running
// test with it). Called on the thread that made the call.
using ContractObserver = std::function<void(const std::string& violation)>;

class ContractChecker {
public:
  // The calling thread is the host thread until a message runs on another.
  ContractChecker();

  std::thread::id hostThread() const { return hostThread_.load(std::memory_order_relaxed); }
  void setHostThread(std::thread::id thread) {
    hostThread_.store(thread, std::memory_order_relaxed);
  }

  // A message to the plug-in (its index and file name) begins or ends; messages may nest. A null
  // selector marks plug-in code run outside a message, `caller` then saying what the host does.
  void beginMessage(size_t plugin, std::string pluginName, const char* caller,
                    const char* selector);
  void endMessage();

  // At the start of every suite function.
  void checkCall(SuiteFunction function);
  // After "SP Basic Suite" AcquireSuite / ReleaseSuite did their work, with their result.
  void acquired(const char* name, int32_t version, HostErr result, const SuiteRegistry& suites);
  void released(const char* name, int32_t version, HostErr result);
  // A suite function was given an art handle that names no art of the document.
  void badArt(SuiteFunction function, HostArtHandle art);

  // The first violation, if any.
  std::optional<std::string> violation() const;

  // Replaces the process-wide observer and gives the previous one (empty: none).
  static ContractObserver setObserver(ContractObserver observer);

private:
  struct SuiteTable; // the suites of the suite functions
  struct Message {
    size_t plugin;
    const char* caller;
    const char* selector;
  };
  struct PluginState {
    std::string name;
    std::vector<uint32_t> held;                                   // by suite (of any version)
    std::vector<bool> everHeld;                                   // by suite
    std::map<std::pair<std::string, int32_t>, uint32_t> versions; // held, by name and version
  };

  static const SuiteTable& suiteTable();
  static std::optional<size_t> suiteIndex(std::string_view name);
  // The message whose plug-in made the current call: none off the host thread or outside any
  // message.
  const Message* pluginCall() const;
  std::string where(const Message& message) const;
  void record(std::string text);

  std::atomic<std::thread::id> hostThread_;
  const SuiteTable& table_;
  std::vector<Message> messages_;    // innermost last; host thread only
  std::vector<PluginState> plugins_; // by plug-in index; host thread only
  PluginState* current_ = nullptr;   // of the innermost message
  mutable std::mutex mutex_;
  std::optional<std::string> violation_;
};

} // namespace quorvane::host
