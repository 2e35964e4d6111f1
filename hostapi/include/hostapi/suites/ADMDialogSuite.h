// "ADM Dialog Suite" 10: dialogs of the dialog manager.
#pragma once
#include "hostapi/suites/ADMTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostADMDialogSuite "ADM Dialog Suite"
#define kHostADMDialogSuiteVersion 10

typedef struct HostADMDialogSuite {
  // Runs a modal dialog built on the plug-in's dialog resource: calls initProc, then handles
  // user events until an item ends the dialog; returns that item's ID, or -1 when the dialog
  // could not be run (unknown resource, init procedure failed).
  int32_t (*Modal)(HostPluginRef plugin, const char* name, int32_t resourceID, int32_t style,
                   HostADMDialogInitProc initProc, void* userData, int32_t options);
  void* (*GetUserData)(HostADMDialogRef dialog);
  // Dialog position and size on the screen, in pixels.
  void (*SetBoundsRect)(HostADMDialogRef dialog, const HostRect* bounds);
  void (*GetBoundsRect)(HostADMDialogRef dialog, HostRect* bounds);
  void (*Size)(HostADMDialogRef dialog, int32_t width, int32_t height);
  // Null when the dialog has no item with that ID.
  HostADMItemRef (*GetItem)(HostADMDialogRef dialog, int32_t itemID);
  // Makes an item in the dialog's own coordinates. Null for an unknown type name or an ID that
  // is taken.
  HostADMItemRef (*CreateItem)(HostADMDialogRef dialog, int32_t itemID, const char* typeName,
                               const HostRect* bounds, HostADMItemNotifyProc notifyProc,
                               void* userData, int32_t options);
} HostADMDialogSuite;
#ifdef __cplusplus
}
#endif
