// Handles and procedure types shared by the dialog manager's suites.
#pragma once
#include "hostapi/HostTypes.h"
#ifdef __cplusplus
extern "C" {
#endif
typedef struct HostADMDialogOpaque* HostADMDialogRef;
typedef struct HostADMItemOpaque* HostADMItemRef;
typedef struct HostADMListOpaque* HostADMListRef;
typedef struct HostADMEntryOpaque* HostADMEntryRef;
typedef struct HostADMNotifierOpaque* HostADMNotifierRef;
typedef struct HostADMTrackerOpaque* HostADMTrackerRef;

// The notification a user's change sends to an item's notify procedure.
#define kHostADMUserChangedNotifier "ADM User Changed Notifier"

// Item type names.
#define kHostADMSpinEditType "ADM Spin Edit Type"
#define kHostADMTextStaticType "ADM Text Static Type"
#define kHostADMPicturePushButtonType "ADM Picture Push Button Type"
#define kHostADMPopupListType "ADM Popup List Type"
#define kHostADMTextPushButtonType "ADM Text Push Button Type"
#define kHostADMTextCheckBoxType "ADM Text Check Box Type"

// Item IDs the dialog manager gives meaning to.
enum { kHostADMOKItem = 1, kHostADMCancelItem = 2 };

// Fonts.
enum { kHostADMDefaultFont = 0, kHostADMEmphasizedFont = 5 };

// Tracker state bit: the mouse button is down and the mouse moved.
enum { kHostADMMouseDragged = 0x20 };

typedef HostErr (*HostADMDialogInitProc)(HostADMDialogRef dialog);
typedef void (*HostADMItemNotifyProc)(HostADMItemRef item, HostADMNotifierRef notifier);
typedef HostBool (*HostADMItemTrackProc)(HostADMItemRef item, HostADMTrackerRef tracker);
#ifdef __cplusplus
}
#endif
