/*
 * Checks, in strict mode, that each suite call comes from the host thread and from a plug-in that
 * holds the suite, and that its acquires, releases and art handles are proper, keeping only the
 * first violation. beginMessage and endMessage bracket each message on a stack whose top names the
 * plug-in to blame. acquired and released keep per-plug-in counts that checkCall reads. A table of
 * suite names, built once from the suite function names, turns each function into a suite index.
 * record stores the first text under a mutex, prints it and passes it to the process-wide
 * observer.
 */
#include "plugins/ContractChecker.h"

#include "plugins/SuiteRegistry.h"

#include <array>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string_view>

namespace quorvane::host {

// Distinct suite names, and the one of each function.
struct ContractChecker::SuiteTable {
  // One entry per distinct suite, in the order its first function appears in kSuiteFunctionNames.
  std::vector<std::string_view> names;
  // Indexed by SuiteFunction value; each entry is an index into names.
  std::array<size_t, kSuiteFunctionCount> suiteOf{};
  size_t basic = 0; // the basic suite, which comes with every message and is never acquired
};

// Built on first use by a function-local static and shared by every checker, since it depends only
// on the fixed function names.
const ContractChecker::SuiteTable& ContractChecker::suiteTable() {
  static const SuiteTable table = [] {
    SuiteTable t;
    for (size_t f = 0; f < kSuiteFunctionCount; ++f) {
      const std::string_view function = kSuiteFunctionNames[f];
      // The suite is the part before the first '/': "AI Art Suite/NewArt" gives "AI Art Suite". A
      // name without '/' is taken whole, because find returns npos.
      const std::string_view suite = function.substr(0, function.find('/'));
      // Linear search for a suite already seen; a new suite takes the next index.
      size_t index = 0;
      while (index < t.names.size() && t.names[index] != suite)
        ++index;
      if (index == t.names.size())
        t.names.push_back(suite);
      t.suiteOf[f] = index;
    }
    // The basic suite is whichever suite holds AcquireSuite, so checkCall can let its calls
    // through without a hold.
    t.basic = t.suiteOf[static_cast<size_t>(SuiteFunction::Basic_AcquireSuite)];
    return t;
  }();
  return table;
}

// Maps a name given by a plug-in to its table index. Suites that have no suite function give
// nothing, so they are counted per version only.
std::optional<size_t> ContractChecker::suiteIndex(std::string_view name) {
  const SuiteTable& table = suiteTable();
  for (size_t i = 0; i < table.names.size(); ++i)
    if (table.names[i] == name)
      return i;
  return std::nullopt;
}

namespace {

// Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "\"" + std::string.
std::string quoted(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.append(1, '"').append(text).append(1, '"');
  return out;
}

// Function-local statics: the observer and its lock are shared by every host in the process and
// exist before any checker.
std::mutex& observerMutex() {
  static std::mutex mutex;
  return mutex;
}

ContractObserver& observerSlot() {
  static ContractObserver observer;
  return observer;
}

} // namespace

// Keeps a reference to the shared table, so checkCall reads it without going through suiteTable().
ContractChecker::ContractChecker()
    : hostThread_(std::this_thread::get_id()), table_(suiteTable()) {}

void ContractChecker::beginMessage(size_t plugin, std::string pluginName, const char* caller,
                                   const char* selector) {
  // Plug-in indexes can arrive in any order; growing to plugin + 1 gives every new slot empty
  // state.
  if (plugins_.size() <= plugin)
    plugins_.resize(plugin + 1);
  PluginState& state = plugins_[plugin];
  // The first message to a plug-in sets its name and sizes its counters to the number of suites.
  // Later messages keep the name and counts.
  if (state.name.empty()) {
    state.name = std::move(pluginName);
    state.held.assign(suiteTable().names.size(), 0);
    state.everHeld.assign(suiteTable().names.size(), false);
  }
  messages_.push_back({plugin, caller, selector});
  // Set after the resize above, which can move the elements that current_ pointed into.
  current_ = &state;
}

void ContractChecker::endMessage() {
  // An unmatched end is ignored instead of popping an empty stack.
  if (!messages_.empty())
    messages_.pop_back();
  // Recomputed from the stack rather than restored, so with nesting it returns to the outer
  // message's plug-in, and it stays valid after plugins_ has grown.
  current_ = messages_.empty() ? nullptr : &plugins_[messages_.back().plugin];
}

const ContractChecker::Message* ContractChecker::pluginCall() const {
  // Calls from other threads are left to checkCall, which records any call from them.
  if (messages_.empty() || std::this_thread::get_id() != hostThread())
    return nullptr;
  return &messages_.back();
}

std::string ContractChecker::where(const Message& message) const {
  const char* caller = message.caller ? message.caller : "";
  if (!message.selector) // not a message: what the host was doing instead
    return " (" + std::string(caller) + ")";
  // The result has the form ` (message "caller" "selector")`, appended after the violation text.
  return " (message " + quoted(caller) + " " + quoted(message.selector) + ")";
}

void ContractChecker::checkCall(SuiteFunction function) {
  // Every suite call of a strict host passes here: the usual path is a few loads.
  if (std::this_thread::get_id() != hostThread()) [[unlikely]] {
    // Checked before current_, so a call from another thread is a violation even outside any
    // message.
    record(std::string(suiteFunctionName(function)) +
           ": called on a thread that is not the host thread");
    return;
  }
  // Outside any message, the caller is the host or a test, and the call is not checked.
  if (!current_)
    return;
  const size_t suite = table_.suiteOf[static_cast<size_t>(function)];
  // held counts holds of any version, so a single acquire of any version permits all of the
  // suite's calls.
  if (suite == table_.basic || current_->held[suite] > 0) [[likely]]
    return;
  // everHeld is what separates "after releasing" from "without acquiring".
  record(
      std::string(suiteFunctionName(function)) + ": " + current_->name +
      (current_->everHeld[suite] ? " calls it after releasing " : " calls it without acquiring ") +
      quoted(table_.names[suite]) + where(messages_.back()));
}

void ContractChecker::acquired(const char* name, int32_t version, HostErr result,
                               const SuiteRegistry& suites) {
  const Message* message = pluginCall();
  if (!message)
    return;
  PluginState& state = plugins_[message->plugin];
  // A success is counted per name and version, which released checks, and per suite, which
  // checkCall reads.
  if (name && result == kHostNoErr) {
    ++state.versions[{name, version}];
    if (const std::optional<size_t> suite = suiteIndex(name)) {
      ++state.held[*suite];
      state.everHeld[*suite] = true;
    }
    return;
  }
  // The only other failure is a null place for the table, which the answer reports. A suite the
  // host was told to leave out is one it really has: asking for it is no misuse.
  if (result != kHostSuiteNotFoundErr || (name && suites.omits(name, version)))
    return;
  const std::string prefix = std::string(suiteFunctionName(SuiteFunction::Basic_AcquireSuite)) +
                             ": " + state.name + " asks for ";
  if (!name) {
    record(prefix + "a suite without a name" + where(*message));
    return;
  }
  // Lists what the registry has under this name. Asking for version 3 when versions 1 and 2 exist
  // gives "...version 3; this host offers version 1, 2".
  const std::vector<int32_t> offered = suites.versions(name);
  std::string text = prefix + quoted(name) + " version " + std::to_string(version);
  if (offered.empty()) {
    text += ", a suite this host does not have";
  } else {
    text += "; this host offers version";
    for (size_t i = 0; i < offered.size(); ++i)
      text += (i ? ", " : " ") + std::to_string(offered[i]);
  }
  record(text + where(*message));
}

void ContractChecker::released(const char* name, int32_t version, HostErr result) {
  const Message* message = pluginCall();
  if (!message)
    return;
  PluginState& state = plugins_[message->plugin];
  // A null name can hold nothing, so it goes straight to the not-held report.
  const auto held = name ? state.versions.find({name, version}) : state.versions.end();
  // An entry left at zero by an earlier balanced release also means not held.
  if (held == state.versions.end() || held->second == 0) {
    record(std::string(suiteFunctionName(SuiteFunction::Basic_ReleaseSuite)) + ": " + state.name +
           " releases " + (name ? quoted(name) : std::string("a suite without a name")) +
           " version " + std::to_string(version) + ", which it does not hold" + where(*message));
    return;
  }
  // A release that the registry refused leaves the counts as they were. A release of something not
  // held is reported whatever the result.
  if (result != kHostNoErr)
    return;
  --held->second;
  if (const std::optional<size_t> suite = suiteIndex(name))
    --state.held[*suite];
}

void ContractChecker::badArt(SuiteFunction function, HostArtHandle art) {
  const Message* message = pluginCall();
  if (!message)
    return;
  std::string handle = "a null art handle";
  if (art) {
    // In hex after 0x on every platform: %p is 0x... with glibc, 0000... zero-padded on Windows.
    char text[40];
    std::snprintf(text, sizeof text, "art handle 0x%" PRIxPTR, reinterpret_cast<uintptr_t>(art));
    handle = text;
  }
  record(std::string(suiteFunctionName(function)) + ": " + plugins_[message->plugin].name +
         " passes " + handle + ", which is no art of the document (never made, or removed)" +
         where(*message));
}

std::optional<std::string> ContractChecker::violation() const {
  // violation() may be read on any thread while record writes, hence the shared mutex.
  std::lock_guard lock(mutex_);
  return violation_;
}

void ContractChecker::record(std::string text) {
  {
    std::lock_guard lock(mutex_);
    // Only the first violation is kept and reported; every later one returns here.
    if (violation_)
      return;
    violation_ = text;
  }
  std::cerr << "quorvane: contract violation: " << text << '\n';
  // The observer is copied under its lock and called after the lock is released, so it may itself
  // call setObserver without deadlocking.
  ContractObserver observer;
  {
    std::lock_guard lock(observerMutex());
    observer = observerSlot();
  }
  if (observer)
    observer(text);
}

ContractObserver ContractChecker::setObserver(ContractObserver observer) {
  std::lock_guard lock(observerMutex());
  // Returning the previous observer lets a caller put it back afterwards.
  return std::exchange(observerSlot(), std::move(observer));
}

} // namespace quorvane::host
