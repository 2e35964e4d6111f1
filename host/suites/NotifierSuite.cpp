// "AI Notifier Suite" 2: subscriptions to host broadcasts.
#include "hostapi/suites/NotifierSuite.h"

#include "document/Handles.h"
#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

namespace quorvane::host {
namespace {

HostErr AddNotifier(HostPluginRef plugin, const char* name, const char* type,
                    HostNotifierHandle* notifier) {
  if (notifier)
    *notifier = nullptr;
  if (HostErr err = enterSuite(SuiteFunction::Notifier_AddNotifier))
    return err;
  Host& host = currentHost();
  const std::optional<size_t> owner = host.findPlugin(plugin);
  // Empty name or type strings are refused as well as null ones.
  if (!owner || !name || !*name || !type || !*type || !notifier)
    return kHostBadParameterErr;
  // push_back may allocate, hence guarded; each new notifier starts active, and its handle encodes
  // its index, the new size minus one.
  return guarded([&] {
    host.notifiers().push_back({*owner, name, type, true});
    *notifier = encodeIndex<HostNotifierHandle>(host.notifiers().size() - 1);
    return kHostNoErr;
  });
}

HostErr SetNotifierActive(HostNotifierHandle notifier, HostBool active) {
  if (HostErr err = enterSuite(SuiteFunction::Notifier_SetNotifierActive))
    return err;
  std::vector<Notifier>& notifiers = currentHost().notifiers();
  // decodeIndex bounds the handle by the current number of notifiers, so with two notifiers a
  // handle for index 2 is refused.
  const std::optional<size_t> index = decodeIndex(notifier, notifiers.size());
  if (!index)
    return kHostBadParameterErr;
  // Any non-zero active value is stored as true.
  notifiers[*index].active = active != 0;
  return kHostNoErr;
}

constexpr HostNotifierSuite kSuite = {AddNotifier, SetNotifierActive};

} // namespace

void addNotifierSuite(SuiteRegistry& registry) {
  registry.add(kHostNotifierSuite, kHostNotifierSuiteVersion, &kSuite);
}

} // namespace quorvane::host
