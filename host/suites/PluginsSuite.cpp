// "SP Plug-ins Suite" 4: the host's list of plug-ins.
#include "hostapi/suites/PluginsSuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"
#include "suites/TextCopy.h"

namespace quorvane::host {
namespace {

// Byte limit for stored names; cutToCharacters may keep fewer bytes so that no UTF-8 character is
// split.
constexpr size_t kMaxNameBytes = 255;

HostErr SetPluginName(HostPluginRef plugin, const char* name) {
  if (HostErr err = enterSuite(SuiteFunction::Plugins_SetPluginName))
    return err;
  LoadedPlugin* loaded = currentHost().plugin(plugin);
  if (!loaded || !name)
    return kHostBadParameterErr;
  return guarded([&] {
    // A 300-byte name is kept as at most its first 255 bytes, and fewer when the cut would fall
    // inside a character.
    loaded->name = std::string(cutToCharacters(name, kMaxNameBytes));
    return kHostNoErr;
  });
}

HostErr GetPluginName(HostPluginRef plugin, const char** name) {
  if (HostErr err = enterSuite(SuiteFunction::Plugins_GetPluginName))
    return err;
  const LoadedPlugin* loaded = currentHost().plugin(plugin);
  // The name handed back points into the stored string, so a later SetPluginName on the same
  // plug-in replaces what it points at.
  if (!loaded || !name)
    return kHostBadParameterErr;
  *name = loaded->name.c_str();
  return kHostNoErr;
}

constexpr HostPluginsSuite kSuite = {SetPluginName, GetPluginName};

} // namespace

void addPluginsSuite(SuiteRegistry& registry) {
  registry.add(kHostPluginsSuite, kHostPluginsSuiteVersion, &kSuite);
}

} // namespace quorvane::host
