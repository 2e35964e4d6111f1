#include "ParametersDialog.h"

// The dialog's pages, items and procedures are not built yet: until they are, the dialog
// cannot be run, which the get-parameters step treats as Cancel.
HostErr PluginDlgInitProc(HostADMDialogRef) {
  return kHostUnimplementedErr;
}
