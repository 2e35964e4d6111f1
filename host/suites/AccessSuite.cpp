// "SP Access Suite" 3: facts about a loaded module.
#include "hostapi/suites/AccessSuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"
#include "suites/TextCopy.h"

namespace quorvane::host {
namespace {

// Copies the loaded plug-in's file path into buffer. An unknown plug-in, a null buffer or a size
// under 1 gives kHostBadParameterErr and leaves the buffer untouched.
HostErr GetPluginFilePath(HostPluginRef plugin, char* buffer, int32_t size) {
  // A failed enterSuite is returned unchanged, before any host state is read.
  if (HostErr err = enterSuite(SuiteFunction::Access_GetPluginFilePath))
    return err;
  const LoadedPlugin* loaded = currentHost().plugin(plugin);
  if (!loaded || !buffer || size < 1)
    return kHostBadParameterErr;
  copyText(loaded->file.string(), buffer, size);
  return kHostNoErr;
}

constexpr HostAccessSuite kSuite = {GetPluginFilePath};

} // namespace

void addAccessSuite(SuiteRegistry& registry) {
  registry.add(kHostAccessSuite, kHostAccessSuiteVersion, &kSuite);
}

} // namespace quorvane::host
