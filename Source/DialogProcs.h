// The procedures of the parameters dialog, as the host calls them.
#pragma once

#include "hostapi/suites/ADMTypes.h"

// Pages, zoom and OK.
void DlgButton(HostADMItemRef item, HostADMNotifierRef notifier);
void updateview(HostADMItemRef item, HostADMNotifierRef notifier);
void DlgOKButtonCallBackProc(HostADMItemRef item, HostADMNotifierRef notifier);
// The live preview; also Shuffle.
void DlgPreviewButtonCallBackProc(HostADMItemRef item, HostADMNotifierRef notifier);
void DlgPresetButtonCallBackProc(HostADMItemRef item, HostADMNotifierRef notifier);
void DlgTumbleButtonCallBackProc(HostADMItemRef item, HostADMNotifierRef notifier);
// The drag buttons beside the numeric fields.
HostBool TrackCursor(HostADMItemRef item, HostADMTrackerRef tracker);
