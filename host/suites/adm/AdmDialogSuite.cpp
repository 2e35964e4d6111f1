// "ADM Dialog Suite" 10, until the dialog manager exists: no dialog can be run (Modal answers
// -1) and there are no dialogs or items to reach.
#include "hostapi/suites/ADMDialogSuite.h"

#include "suites/BuiltInSuites.h"
#include "suites/SuiteEntry.h"

namespace quorvane::host {
namespace {

int32_t Modal(HostPluginRef, const char*, int32_t, int32_t, HostADMDialogInitProc, void*, int32_t) {
  (void)enterValueSuite(SuiteFunction::AdmDialog_Modal);
  return -1;
}

void* GetUserData(HostADMDialogRef) {
  (void)enterValueSuite(SuiteFunction::AdmDialog_GetUserData);
  return nullptr;
}

void SetBoundsRect(HostADMDialogRef, const HostRect*) {
  (void)enterValueSuite(SuiteFunction::AdmDialog_SetBoundsRect);
}

void GetBoundsRect(HostADMDialogRef, HostRect* bounds) {
  (void)enterValueSuite(SuiteFunction::AdmDialog_GetBoundsRect);
  if (bounds)
    *bounds = {0, 0, 0, 0};
}

void Size(HostADMDialogRef, int32_t, int32_t) {
  (void)enterValueSuite(SuiteFunction::AdmDialog_Size);
}

HostADMItemRef GetItem(HostADMDialogRef, int32_t) {
  (void)enterValueSuite(SuiteFunction::AdmDialog_GetItem);
  return nullptr;
}

HostADMItemRef CreateItem(HostADMDialogRef, int32_t, const char*, const HostRect*,
                          HostADMItemNotifyProc, void*, int32_t) {
  (void)enterValueSuite(SuiteFunction::AdmDialog_CreateItem);
  return nullptr;
}

constexpr HostADMDialogSuite kSuite = {Modal, GetUserData, SetBoundsRect, GetBoundsRect,
                                       Size,  GetItem,     CreateItem};

} // namespace

void addAdmDialogSuite(SuiteRegistry& registry) {
  registry.add(kHostADMDialogSuite, kHostADMDialogSuiteVersion, &kSuite);
}

} // namespace quorvane::host
