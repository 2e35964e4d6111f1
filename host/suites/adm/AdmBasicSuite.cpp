// "ADM Basic Suite" 2 and 10: string lists, alerts and the about box. Alerts go to the host's
// alert log (and to stderr unless silenced) instead of a window.
#include "hostapi/suites/ADMBasicSuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"
#include "suites/TextCopy.h"

namespace quorvane::host {
namespace {

void addAlert(Alert::Kind kind, const char* title, const char* text) {
  try {
    currentHost().addAlert({kind, title ? title : "", text ? text : ""});
  } catch (...) { // an alert that cannot be recorded is lost, never thrown into plug-in code
  }
}

void GetIndexString(HostPluginRef plugin, int32_t listID, int32_t position, char* buffer,
                    int32_t size) {
  Host* host = enterValueSuite(SuiteFunction::AdmBasic_GetIndexString);
  const LoadedPlugin* loaded = host ? host->plugin(plugin) : nullptr;
  const std::string* text = nullptr;
  if (loaded) {
    auto list = loaded->resources.stringLists.find(listID);
    if (list != loaded->resources.stringLists.end() && position >= 1 &&
        static_cast<size_t>(position) <= list->second.size())
      text = &list->second[static_cast<size_t>(position) - 1];
  }
  copyText(text ? std::string_view(*text) : std::string_view(), buffer, size);
}

void ErrorAlert(const char* text) {
  if (enterValueSuite(SuiteFunction::AdmBasic_ErrorAlert))
    addAlert(Alert::Kind::Error, nullptr, text);
}

void MessageAlert(const char* text) {
  if (enterValueSuite(SuiteFunction::AdmBasic_MessageAlert))
    addAlert(Alert::Kind::Message, nullptr, text);
}

void AboutBox(HostPluginRef /*plugin*/, const char* title, const char* text) {
  if (enterValueSuite(SuiteFunction::AdmBasic_AboutBox))
    addAlert(Alert::Kind::About, title, text);
}

constexpr HostADMBasicSuite2 kSuite2 = {GetIndexString, ErrorAlert};
constexpr HostADMBasicSuite10 kSuite10 = {GetIndexString, ErrorAlert, MessageAlert, AboutBox};

} // namespace

void addAdmBasicSuites(SuiteRegistry& registry) {
  registry.add(kHostADMBasicSuite, kHostADMBasicSuiteVersion2, &kSuite2);
  registry.add(kHostADMBasicSuite, kHostADMBasicSuiteVersion10, &kSuite10);
}

} // namespace quorvane::host
