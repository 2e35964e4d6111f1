// The get-parameters step: creates the record on the first run, runs the dialog, and on Cancel
// takes the preview out and puts the record back as it was.
#include <cstring>

#include "GridParams.h"
#include "GridParamsTable.h"
#include "GyreFilter.h"
#include "GyreFilterSuites.h"
#include "ParametersDialog.h"

namespace {
constexpr int32_t kParametersDialogID = 16100;
constexpr const char* kParametersDialogName = "Quorvane";
} // namespace

HostErr GyreFilter::GyreGetParms(HostFilterMessage* message) {
  if (message->parameters == nullptr) {
    HostErr error = sAIMdMemory->NewHandle(kGridParamsSize, &message->parameters);
    if (error != kHostNoErr) {
      return error;
    }
    if (message->parameters == nullptr || *message->parameters == nullptr) {
      return kHostOutOfMemoryErr;
    }
    WriteGridParamsDefaults(*reinterpret_cast<GridParams*>(*message->parameters));
  }
  auto* params = reinterpret_cast<GridParams*>(*message->parameters);

  GridParams snapshot;
  std::memcpy(&snapshot, params, sizeof snapshot);

  const int32_t item = sADMDialog->Modal(message->d.self, kParametersDialogName,
                                         kParametersDialogID, 0, PluginDlgInitProc, params, 0);
  if (item == kHostADMOKItem) {
    return kHostNoErr;
  }

  const HostErr error = sAIUndo->UndoChanges();
  if (error != kHostNoErr) {
    return error;
  }
  std::memcpy(params, &snapshot, sizeof snapshot);
  params->previewPresent = 0;
  return kHostCancelErr;
}
