// "ADM Item Suite" 7: items of a dialog. Results are values, never error codes.
#pragma once
#include "hostapi/suites/ADMTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
#define kHostADMItemSuite "ADM Item Suite"
#define kHostADMItemSuiteVersion 7

typedef struct HostADMItemSuite {
  void (*SetNotifyProc)(HostADMItemRef item, HostADMItemNotifyProc proc);
  void (*SetTrackProc)(HostADMItemRef item, HostADMItemTrackProc proc);
  // What the item does without a notify procedure: OK and Cancel end the modal dialog with
  // their ID; a popup shows the chosen entry.
  void (*DefaultNotify)(HostADMItemRef item, HostADMNotifierRef notifier);
  HostBool (*DefaultTrack)(HostADMItemRef item, HostADMTrackerRef tracker);
  // Runs the item's notify procedure now, as if the user had changed the item.
  void (*SendNotify)(HostADMItemRef item, const char* notifierType);
  HostADMDialogRef (*GetDialog)(HostADMItemRef item);
  int32_t (*GetID)(HostADMItemRef item);
  // Null for items without a list.
  HostADMListRef (*GetList)(HostADMItemRef item);
  void (*Show)(HostADMItemRef item, HostBool show);
  void (*Enable)(HostADMItemRef item, HostBool enable);
  void (*SetFont)(HostADMItemRef item, int32_t font);
  void (*SetText)(HostADMItemRef item, const char* text);
  // 0 shows a plain number.
  void (*SetUnits)(HostADMItemRef item, int32_t units);
  void (*SetPrecision)(HostADMItemRef item, int32_t places);
  void (*SetBooleanValue)(HostADMItemRef item, HostBool value);
  HostBool (*GetBooleanValue)(HostADMItemRef item);
  // Values are clamped to the item's minimum and maximum.
  void (*SetIntValue)(HostADMItemRef item, int32_t value);
  int32_t (*GetIntValue)(HostADMItemRef item);
  void (*SetFloatValue)(HostADMItemRef item, HostReal value);
  HostReal (*GetFloatValue)(HostADMItemRef item);
  void (*SetMinIntValue)(HostADMItemRef item, int32_t value);
  void (*SetMaxIntValue)(HostADMItemRef item, int32_t value);
  void (*SetMinFloatValue)(HostADMItemRef item, HostReal value);
  void (*SetMaxFloatValue)(HostADMItemRef item, HostReal value);
} HostADMItemSuite;
#ifdef __cplusplus
}
#endif
