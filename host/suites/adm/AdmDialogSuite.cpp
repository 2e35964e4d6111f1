// "ADM Dialog Suite" 10: modal dialogs on a plug-in's dialog resource, their place and items.
// The dialog manager keeps the model; these functions only find what a handle names.
#include "hostapi/suites/ADMDialogSuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

namespace quorvane::host {
namespace {

// The dialog manager resolves the handle. An unknown handle or a missing host gives null, and
// every caller below then does nothing or returns its neutral value.
Dialog* findDialog(Host* host, HostADMDialogRef dialog) {
  return host ? host->dialogs().findDialog(dialog) : nullptr;
}

// The style and options arguments are ignored. A null name is passed on as an empty string. The
// result is whatever runModal returns, or -1 when the host, the plugin or the dialog resource is
// missing, or when runModal throws.
int32_t Modal(HostPluginRef plugin, const char* name, int32_t resourceID, int32_t /*style*/,
              HostADMDialogInitProc initProc, void* userData, int32_t /*options*/) {
  Host* host = enterValueSuite(SuiteFunction::AdmDialog_Modal);
  const LoadedPlugin* owner = host ? host->plugin(plugin) : nullptr;
  if (!owner)
    return -1;
  // The resource ID is looked up only among the calling plug-in's own dialog resources.
  const auto resource = owner->resources.dialogs.find(resourceID);
  if (resource == owner->resources.dialogs.end())
    return -1;
  try {
    return host->dialogs().runModal(resource->second, name ? name : "", resourceID, initProc,
                                    userData);
  } catch (...) { // no exception may reach plug-in code
    return -1;
  }
}

// An unknown handle gives null, which is the same as a dialog whose user data is null.
void* GetUserData(HostADMDialogRef dialog) {
  const Dialog* d = findDialog(enterValueSuite(SuiteFunction::AdmDialog_GetUserData), dialog);
  return d ? d->userData() : nullptr;
}

// A null bounds pointer or an unknown handle leaves the dialog as it was.
void SetBoundsRect(HostADMDialogRef dialog, const HostRect* bounds) {
  Dialog* d = findDialog(enterValueSuite(SuiteFunction::AdmDialog_SetBoundsRect), dialog);
  if (d && bounds)
    d->setBounds(*bounds);
}

// The output is written even for an unknown handle, as an all-zero rectangle. A null bounds
// pointer receives nothing.
void GetBoundsRect(HostADMDialogRef dialog, HostRect* bounds) {
  const Dialog* d = findDialog(enterValueSuite(SuiteFunction::AdmDialog_GetBoundsRect), dialog);
  if (bounds)
    *bounds = d ? d->bounds() : HostRect{0, 0, 0, 0};
}

void Size(HostADMDialogRef dialog, int32_t width, int32_t height) {
  Dialog* d = findDialog(enterValueSuite(SuiteFunction::AdmDialog_Size), dialog);
  if (d)
    d->resize(width, height);
}

HostADMItemRef GetItem(HostADMDialogRef dialog, int32_t itemID) {
  Host* host = enterValueSuite(SuiteFunction::AdmDialog_GetItem);
  Dialog* d = findDialog(host, dialog);
  const DialogItem* item = d ? d->item(itemID) : nullptr;
  return item ? host->dialogs().itemHandle(*item) : nullptr;
}

// The options argument is ignored. Both the dialog and the item kind are resolved before anything
// is created: a null or unrecognised type name gives null. A null bounds pointer gives an all-zero
// rectangle.
HostADMItemRef CreateItem(HostADMDialogRef dialog, int32_t itemID, const char* typeName,
                          const HostRect* bounds, HostADMItemNotifyProc notifyProc, void* userData,
                          int32_t /*options*/) {
  Host* host = enterValueSuite(SuiteFunction::AdmDialog_CreateItem);
  Dialog* d = findDialog(host, dialog);
  const std::optional<ItemKind> kind = typeName ? itemKindFromTypeName(typeName) : std::nullopt;
  if (!d || !kind)
    return nullptr;
  try {
    DialogItem* item = d->createItem(itemID, *kind, bounds ? *bounds : HostRect{0, 0, 0, 0});
    if (!item)
      return nullptr;
    // The notify procedure and user data are set only once createItem has returned an item.
    item->setNotifyProc(notifyProc);
    item->setUserData(userData);
    return host->dialogs().itemHandle(*item);
  } catch (...) { // out of memory: no item
    return nullptr;
  }
}

// Aggregate initialisation fills the fields by position, so this order must match the field order
// of HostADMDialogSuite.
constexpr HostADMDialogSuite kSuite = {Modal, GetUserData, SetBoundsRect, GetBoundsRect,
                                       Size,  GetItem,     CreateItem};

} // namespace

// kSuite has static storage, so the pointer handed to the registry stays valid for the life of the
// program.
void addAdmDialogSuite(SuiteRegistry& registry) {
  registry.add(kHostADMDialogSuite, kHostADMDialogSuiteVersion, &kSuite);
}

} // namespace quorvane::host
