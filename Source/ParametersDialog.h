// The parameters dialog, built in code on an empty dialog resource.
#pragma once

#include "hostapi/suites/ADMTypes.h"

// The dialog's init procedure: creates every item from the record in the dialog's user data.
HostErr PluginDlgInitProc(HostADMDialogRef dialog);
