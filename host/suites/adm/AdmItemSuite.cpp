// "ADM Item Suite" 7: the items of the open dialog. A handle that names no item of the open
// dialog is ignored, and reads of it give 0.
#include "hostapi/suites/ADMItemSuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

namespace quorvane::host {
namespace {

// A null host, or a handle the dialog manager does not know, gives null. Setters then do nothing
// and getters return 0, 0.0 or null.
DialogItem* findItem(Host* host, HostADMItemRef item) {
  return host ? host->dialogs().findItem(item) : nullptr;
}

void SetNotifyProc(HostADMItemRef item, HostADMItemNotifyProc proc) {
  if (DialogItem* i = findItem(enterValueSuite(SuiteFunction::AdmItem_SetNotifyProc), item))
    i->setNotifyProc(proc);
}

void SetTrackProc(HostADMItemRef item, HostADMItemTrackProc proc) {
  if (DialogItem* i = findItem(enterValueSuite(SuiteFunction::AdmItem_SetTrackProc), item))
    i->setTrackProc(proc);
}

// The notifier argument is ignored, and the dialog manager supplies the item's default handling.
void DefaultNotify(HostADMItemRef item, HostADMNotifierRef /*notifier*/) {
  Host* host = enterValueSuite(SuiteFunction::AdmItem_DefaultNotify);
  if (DialogItem* i = findItem(host, item))
    host->dialogs().defaultNotify(*i);
}

// The host's own tracking has nothing to do: a drag over an item is reported to its tracker
// procedure only.
HostBool DefaultTrack(HostADMItemRef /*item*/, HostADMTrackerRef /*tracker*/) {
  (void)enterValueSuite(SuiteFunction::AdmItem_DefaultTrack);
  // Returns 0 for every item and tracker. enterValueSuite is still called first, as in every other
  // function of this suite.
  return 0;
}

// Any notifier type runs the item's notify procedure (or its default handling).
void SendNotify(HostADMItemRef item, const char* /*notifierType*/) {
  // The notifier type is ignored, so every call takes the same route through the dialog manager's
  // notify.
  Host* host = enterValueSuite(SuiteFunction::AdmItem_SendNotify);
  if (DialogItem* i = findItem(host, item))
    host->dialogs().notify(*i);
}

// The dialog handle does not come from the item: any known item yields the handle that
// dialogHandle() returns.
HostADMDialogRef GetDialog(HostADMItemRef item) {
  Host* host = enterValueSuite(SuiteFunction::AdmItem_GetDialog);
  return findItem(host, item) ? host->dialogs().dialogHandle() : nullptr;
}

int32_t GetID(HostADMItemRef item) {
  const DialogItem* i = findItem(enterValueSuite(SuiteFunction::AdmItem_GetID), item);
  return i ? i->id() : 0;
}

// Items without a list give null.
HostADMListRef GetList(HostADMItemRef item) {
  const DialogItem* i = findItem(enterValueSuite(SuiteFunction::AdmItem_GetList), item);
  // A list is named by its item's handle.
  return i && i->list() ? reinterpret_cast<HostADMListRef>(item) : nullptr;
}

void Show(HostADMItemRef item, HostBool show) {
  if (DialogItem* i = findItem(enterValueSuite(SuiteFunction::AdmItem_Show), item))
    i->setVisible(show != 0);
}

void Enable(HostADMItemRef item, HostBool enable) {
  if (DialogItem* i = findItem(enterValueSuite(SuiteFunction::AdmItem_Enable), item))
    i->setEnabled(enable != 0);
}

void SetFont(HostADMItemRef item, int32_t font) {
  if (DialogItem* i = findItem(enterValueSuite(SuiteFunction::AdmItem_SetFont), item))
    i->setFont(font);
}

// A null text pointer clears the text to an empty string.
void SetText(HostADMItemRef item, const char* text) {
  DialogItem* i = findItem(enterValueSuite(SuiteFunction::AdmItem_SetText), item);
  if (!i)
    return;
  try {
    i->setText(text ? text : "");
  } catch (...) { // out of memory: the text stays as it was
  }
}

void SetUnits(HostADMItemRef item, int32_t units) {
  if (DialogItem* i = findItem(enterValueSuite(SuiteFunction::AdmItem_SetUnits), item))
    i->setUnits(units);
}

// The precision is stored as the item's number of decimal places.
void SetPrecision(HostADMItemRef item, int32_t places) {
  if (DialogItem* i = findItem(enterValueSuite(SuiteFunction::AdmItem_SetPrecision), item))
    i->setDecimals(places);
}

void SetBooleanValue(HostADMItemRef item, HostBool value) {
  if (DialogItem* i = findItem(enterValueSuite(SuiteFunction::AdmItem_SetBooleanValue), item))
    i->setBooleanValue(value != 0);
}

// The item's boolean is normalised to exactly 1 or 0.
HostBool GetBooleanValue(HostADMItemRef item) {
  const DialogItem* i = findItem(enterValueSuite(SuiteFunction::AdmItem_GetBooleanValue), item);
  return i && i->booleanValue() ? 1 : 0;
}

void SetIntValue(HostADMItemRef item, int32_t value) {
  if (DialogItem* i = findItem(enterValueSuite(SuiteFunction::AdmItem_SetIntValue), item))
    i->setIntValue(value);
}

int32_t GetIntValue(HostADMItemRef item) {
  const DialogItem* i = findItem(enterValueSuite(SuiteFunction::AdmItem_GetIntValue), item);
  return i ? i->intValue() : 0;
}

void SetFloatValue(HostADMItemRef item, HostReal value) {
  if (DialogItem* i = findItem(enterValueSuite(SuiteFunction::AdmItem_SetFloatValue), item))
    i->setRealValue(value);
}

// An unknown handle reads as 0.0.
HostReal GetFloatValue(HostADMItemRef item) {
  const DialogItem* i = findItem(enterValueSuite(SuiteFunction::AdmItem_GetFloatValue), item);
  return i ? i->realValue() : 0.0f;
}

// The bounds are passed on as given. Nothing here checks that the minimum is at most the maximum.
void SetMinIntValue(HostADMItemRef item, int32_t value) {
  if (DialogItem* i = findItem(enterValueSuite(SuiteFunction::AdmItem_SetMinIntValue), item))
    i->setMinInt(value);
}

void SetMaxIntValue(HostADMItemRef item, int32_t value) {
  if (DialogItem* i = findItem(enterValueSuite(SuiteFunction::AdmItem_SetMaxIntValue), item))
    i->setMaxInt(value);
}

void SetMinFloatValue(HostADMItemRef item, HostReal value) {
  if (DialogItem* i = findItem(enterValueSuite(SuiteFunction::AdmItem_SetMinFloatValue), item))
    i->setMinReal(value);
}

void SetMaxFloatValue(HostADMItemRef item, HostReal value) {
  if (DialogItem* i = findItem(enterValueSuite(SuiteFunction::AdmItem_SetMaxFloatValue), item))
    i->setMaxReal(value);
}

// The table fills HostADMItemSuite by position, so this order must match its field order.
constexpr HostADMItemSuite kSuite = {SetNotifyProc,   SetTrackProc,     DefaultNotify,
                                     DefaultTrack,    SendNotify,       GetDialog,
                                     GetID,           GetList,          Show,
                                     Enable,          SetFont,          SetText,
                                     SetUnits,        SetPrecision,     SetBooleanValue,
                                     GetBooleanValue, SetIntValue,      GetIntValue,
                                     SetFloatValue,   GetFloatValue,    SetMinIntValue,
                                     SetMaxIntValue,  SetMinFloatValue, SetMaxFloatValue};

} // namespace

// kSuite is constexpr with static storage, so the registered pointer never dangles.
void addAdmItemSuite(SuiteRegistry& registry) {
  registry.add(kHostADMItemSuite, kHostADMItemSuiteVersion, &kSuite);
}

} // namespace quorvane::host
