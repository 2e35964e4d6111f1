// "ADM Item Suite" 7, until the dialog manager exists: there are no items, so every call has
// nothing to act on and reads give 0.
#include "hostapi/suites/ADMItemSuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

namespace quorvane::host {
namespace {

void SetNotifyProc(HostADMItemRef, HostADMItemNotifyProc) {
  (void)enterValueSuite(SuiteFunction::AdmItem_SetNotifyProc);
}
void SetTrackProc(HostADMItemRef, HostADMItemTrackProc) {
  (void)enterValueSuite(SuiteFunction::AdmItem_SetTrackProc);
}
void DefaultNotify(HostADMItemRef, HostADMNotifierRef) {
  (void)enterValueSuite(SuiteFunction::AdmItem_DefaultNotify);
}
HostBool DefaultTrack(HostADMItemRef, HostADMTrackerRef) {
  (void)enterValueSuite(SuiteFunction::AdmItem_DefaultTrack);
  return 0;
}
void SendNotify(HostADMItemRef, const char*) {
  (void)enterValueSuite(SuiteFunction::AdmItem_SendNotify);
}
HostADMDialogRef GetDialog(HostADMItemRef) {
  (void)enterValueSuite(SuiteFunction::AdmItem_GetDialog);
  return nullptr;
}
int32_t GetID(HostADMItemRef) {
  (void)enterValueSuite(SuiteFunction::AdmItem_GetID);
  return 0;
}
HostADMListRef GetList(HostADMItemRef) {
  (void)enterValueSuite(SuiteFunction::AdmItem_GetList);
  return nullptr;
}
void Show(HostADMItemRef, HostBool) {
  (void)enterValueSuite(SuiteFunction::AdmItem_Show);
}
void Enable(HostADMItemRef, HostBool) {
  (void)enterValueSuite(SuiteFunction::AdmItem_Enable);
}
void SetFont(HostADMItemRef, int32_t) {
  (void)enterValueSuite(SuiteFunction::AdmItem_SetFont);
}
void SetText(HostADMItemRef, const char*) {
  (void)enterValueSuite(SuiteFunction::AdmItem_SetText);
}
void SetUnits(HostADMItemRef, int32_t) {
  (void)enterValueSuite(SuiteFunction::AdmItem_SetUnits);
}
void SetPrecision(HostADMItemRef, int32_t) {
  (void)enterValueSuite(SuiteFunction::AdmItem_SetPrecision);
}
void SetBooleanValue(HostADMItemRef, HostBool) {
  (void)enterValueSuite(SuiteFunction::AdmItem_SetBooleanValue);
}
HostBool GetBooleanValue(HostADMItemRef) {
  (void)enterValueSuite(SuiteFunction::AdmItem_GetBooleanValue);
  return 0;
}
void SetIntValue(HostADMItemRef, int32_t) {
  (void)enterValueSuite(SuiteFunction::AdmItem_SetIntValue);
}
int32_t GetIntValue(HostADMItemRef) {
  (void)enterValueSuite(SuiteFunction::AdmItem_GetIntValue);
  return 0;
}
void SetFloatValue(HostADMItemRef, HostReal) {
  (void)enterValueSuite(SuiteFunction::AdmItem_SetFloatValue);
}
HostReal GetFloatValue(HostADMItemRef) {
  (void)enterValueSuite(SuiteFunction::AdmItem_GetFloatValue);
  return 0.0f;
}
void SetMinIntValue(HostADMItemRef, int32_t) {
  (void)enterValueSuite(SuiteFunction::AdmItem_SetMinIntValue);
}
void SetMaxIntValue(HostADMItemRef, int32_t) {
  (void)enterValueSuite(SuiteFunction::AdmItem_SetMaxIntValue);
}
void SetMinFloatValue(HostADMItemRef, HostReal) {
  (void)enterValueSuite(SuiteFunction::AdmItem_SetMinFloatValue);
}
void SetMaxFloatValue(HostADMItemRef, HostReal) {
  (void)enterValueSuite(SuiteFunction::AdmItem_SetMaxFloatValue);
}

constexpr HostADMItemSuite kSuite = {SetNotifyProc,   SetTrackProc,     DefaultNotify,
                                     DefaultTrack,    SendNotify,       GetDialog,
                                     GetID,           GetList,          Show,
                                     Enable,          SetFont,          SetText,
                                     SetUnits,        SetPrecision,     SetBooleanValue,
                                     GetBooleanValue, SetIntValue,      GetIntValue,
                                     SetFloatValue,   GetFloatValue,    SetMinIntValue,
                                     SetMaxIntValue,  SetMinFloatValue, SetMaxFloatValue};

} // namespace

void addAdmItemSuite(SuiteRegistry& registry) {
  registry.add(kHostADMItemSuite, kHostADMItemSuiteVersion, &kSuite);
}

} // namespace quorvane::host
