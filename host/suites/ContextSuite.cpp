// "AI Context Suite" 4: application contexts, strictly nested.
#include "hostapi/suites/ContextSuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

namespace quorvane::host {
namespace {

// Pushes a fresh number from the host onto its stack of open contexts and hands that number back
// as the handle; nothing is allocated behind it.
HostErr PushAppContext(HostPluginRef plugin, HostAppContextHandle* context) {
  if (context)
    *context = nullptr;
  if (HostErr err = enterSuite(SuiteFunction::Context_PushAppContext))
    return err;
  Host& host = currentHost();
  // The plug-in must be known to the host; otherwise no number is used and nothing is pushed.
  if (!host.findPlugin(plugin) || !context)
    return kHostBadParameterErr;
  return guarded([&] {
    const uint64_t id = host.nextAppContextId();
    host.appContexts().push_back(id);
    // The handle only carries the context's number.
    *context = reinterpret_cast<HostAppContextHandle>( // NOLINT(performance-no-int-to-ptr)
        static_cast<uintptr_t>(id));
    return kHostNoErr;
  });
}

HostErr PopAppContext(HostAppContextHandle context) {
  if (HostErr err = enterSuite(SuiteFunction::Context_PopAppContext))
    return err;
  std::vector<uint64_t>& open = currentHost().appContexts();
  const auto id = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(context));
  // Only the most recently pushed context can be popped, so contexts close strictly in reverse
  // order. Popping an older one, or popping with none open, fails and changes nothing.
  if (open.empty() || open.back() != id)
    return kHostBadParameterErr;
  open.pop_back();
  return kHostNoErr;
}

constexpr HostContextSuite kSuite = {PushAppContext, PopAppContext};

} // namespace

void addContextSuite(SuiteRegistry& registry) {
  registry.add(kHostContextSuite, kHostContextSuiteVersion, &kSuite);
}

} // namespace quorvane::host
