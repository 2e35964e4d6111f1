/*
 * Lists the filter's presets by running its parameter dialog under a driver that, on its first
 * turn, prints each popup entry as its index and text and then presses Cancel. runPresets looks up
 * the presets item in the first plug-in's resources, installs the driver and clears the last
 * outcome before the run, so an empty outcome afterwards means no dialog was opened.
 */
#include "app/PresetsCommand.h"

#include "app/DialogActions.h"
#include "app/RenderCommand.h"

namespace quorvane::host {
namespace {

// Reads the popup once the dialog is open, then presses Cancel.
class PresetListDriver : public DialogDriver {
public:
  PresetListDriver(int32_t presetsItem, std::ostream& out) : presetsItem_(presetsItem), out_(out) {}

  DriverStep nextAction(const Dialog& dialog) override {
    // A second turn means the Cancel click did not end the dialog; failing stops the run instead
    // of listing the entries again.
    if (listed_)
      return DriverFailure{"the dialog stayed open after Cancel"};
    const DialogItem* presets = dialog.item(presetsItem_);
    if (!presets || !presets->list())
      return DriverFailure{"the dialog has no presets popup (item " + std::to_string(presetsItem_) +
                           ")"};
    const std::vector<ListEntry>& entries = presets->list()->entries();
    for (size_t i = 0; i < entries.size(); ++i)
      out_ << i << '\t' << entries[i].text << '\n';
    listed_ = true;
    return UserAction::click(kHostADMCancelItem);
  }

private:
  int32_t presetsItem_;
  std::ostream& out_;
  bool listed_ = false;
};

} // namespace

int runPresets(const HostSetup& setup, std::ostream& out, std::ostream& err) {
  return reportingHostErrors(err, [&] {
    const std::unique_ptr<Host> host = startHost(setup, err);
    if (!host)
      return kExitFailure;
    const std::optional<int32_t> presetsItem = host->pluginResources(0).filterDialogRoles.presets;
    if (!presetsItem) {
      err << "quorvane: " << kNoPresetsList << '\n';
      host->shutdown();
      return kExitFailure;
    }
    PresetListDriver driver(*presetsItem, out);
    host->setDialogDriver(&driver);
    // Cleared first so that an outcome left from an earlier dialog cannot pass for this run's.
    host->dialogs().clearLastOutcome();
    (void)host->runFilterGetParameters(0); // cancelled by the driver
    host->setDialogDriver(nullptr);
    const std::optional<DialogOutcome>& outcome = host->dialogs().lastOutcome();
    if (!outcome) {
      err << "quorvane: the filter opened no dialog\n";
      return kExitFailure;
    }
    // Any outcome other than Ended is a failure, reported with the dialog's own message.
    if (outcome->kind != DialogOutcome::Kind::Ended) {
      err << "quorvane: the filter's dialog: " << outcome->message << '\n';
      return kExitFailure;
    }
    host->shutdown();
    return kExitOk;
  });
}

} // namespace quorvane::host
