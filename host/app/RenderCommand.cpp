/*
 * Runs the render command. runRender first checks the options that need no host, then render
 * starts the host, builds one dialog script from the options and any script file, and loads the
 * kept record. It then takes either the dialog path or the --last path. Both paths end in
 * goAndWrite, which runs the go step, writes the document and only after that saves the record.
 * The parse helpers at the end back the command-line options.
 */
#include "app/RenderCommand.h"

#include "app/Progress.h"

#include "dialogs/ScriptDriver.h"
#include "export/OutputFile.h"
#include "palettes/PaletteFile.h"
#include "plugins/HostError.h"
#include "plugins/ResultCode.h"
#include "state/FilterState.h"

#include <charconv>
#include <cmath>
#include <iostream>
#include <sstream>

namespace quorvane::host {
namespace {

// Accepts only text that is wholly a number in from_chars's form. An empty string, trailing text
// such as "12pt", a leading '+' or an out-of-range value gives none, while "1e3" gives 1000.
std::optional<double> parseNumber(std::string_view text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

// These options only mean something while the dialog runs, and --last refuses every one of them.
bool hasDialogOptions(const RenderRequest& request) {
  const DialogOptions& d = request.dialog;
  return d.preset || d.tumble || d.shuffle || !d.settings.empty() || request.dialogScript;
}

// With state off there is no store and nothing is saved. A failing save is only a warning and does
// not change the exit status.
void saveState(const std::optional<StateStore>& store, Host& host, std::ostream& err) {
  if (!store)
    return;
  if (std::optional<std::string> warning = store->save(host.filterParameterBlock(0)))
    err << "quorvane: warning: " << *warning << '\n';
}

// The format is chosen on each call from the output name and --format. All the bytes are made in
// memory before anything is written.
void writeDocument(const RenderRequest& request, const Host& host, Progress& progress) {
  const OutputFormatInfo& format = outputFormatInfo(chooseFormat(request.output, request.format));
  const std::string bytes = format.write(host.document(), request.print);
  progress.step("made " + std::to_string(bytes.size()) + " bytes of output");
  writeOutput(request.output, bytes, Durability::Atomic);
  progress.step("wrote " +
                (request.output == "-" ? std::string("standard output") : request.output));
}

// Names the first filter, the one that every step in this file runs.
std::string filterFailed(const Host& host, HostErr result) {
  return "quorvane: the filter " + host.filters()[0].title + " failed: " + describeResult(result);
}

// The go step, then the document is written and, once it is, the record kept.
int goAndWrite(const RenderRequest& request, Host& host, const std::optional<StateStore>& store,
               Progress& progress, std::ostream& err) {
  if (const HostErr go = host.runFilterGo(0); go != kHostNoErr) {
    err << filterFailed(host, go) << '\n';
    return kExitFailure;
  }
  progress.step("the filter drew; the document holds " +
                std::to_string(host.document().pathCount()) + " paths");
  // A failed go step has already returned above without saving. The record is saved only once the
  // write has returned.
  writeDocument(request, host, progress);
  saveState(store, host, err);
  return kExitOk;
}

// "AI Get Parameters" with the script as the user, then on OK "AI Go". The dumps for a
// --dump-dialog file are collected and the file written whole once the dialog has ended, and only
// when the script dumped something.
int runWithDialog(const RenderRequest& request, DialogScript script, Host& host,
                  const std::optional<StateStore>& store, Progress& progress, std::ostream& err) {
  std::ostringstream dumps;
  // When --dump-dialog names a file, dumps go to the in-memory buffer; otherwise they go straight
  // to standard error as the script runs.
  ScriptDriver driver(std::move(script), request.dumpDialog ? dumps : std::cerr);
  host.setDialogDriver(&driver);
  host.dialogs().clearLastOutcome();
  const HostErr result = host.runFilterGetParameters(0);
  // The driver lives in this stack frame, so it is unset before the function returns.
  host.setDialogDriver(nullptr);
  const std::optional<DialogOutcome>& outcome = host.dialogs().lastOutcome();
  progress.step("ran the dialog");
  for (const std::string& warning : driver.warnings())
    err << "quorvane: warning: " << warning << '\n';
  // tellp is 0 when nothing was dumped, so no empty dump file is made.
  if (request.dumpDialog && dumps.tellp() > 0)
    writeOutput(request.dumpDialog->string(), dumps.str(), Durability::Atomic);
  // A script that could not be followed ends with the usage status, not a runtime failure.
  if (outcome && outcome->kind == DialogOutcome::Kind::DriverFailed) {
    err << "quorvane: " << outcome->message << '\n';
    return kExitUsage;
  }
  if (outcome && outcome->kind == DialogOutcome::Kind::NotRun) {
    err << "quorvane: the filter's dialog could not be run: " << outcome->message << '\n';
    return kExitFailure;
  }
  // Cancel still writes the document as it stands and exits 0, but it skips the go step and the
  // record save.
  if (result == kHostCancelErr) {
    writeDocument(request, host, progress);
    err << "quorvane: cancelled\n";
    return kExitOk;
  }
  if (result != kHostNoErr) {
    err << filterFailed(host, result) << '\n';
    return kExitFailure;
  }
  return goAndWrite(request, host, store, progress, err);
}

// Apply Last Filter: the go step on the kept record.
int runLast(const RenderRequest& request, bool haveRecord, Host& host,
            const std::optional<StateStore>& store, Progress& progress, std::ostream& err) {
  if (!haveRecord) {
    err << "quorvane: --last: no saved settings of the filter"
        << (store ? " in " + store->file().string() : std::string(" (state is off)")) << '\n';
    return kExitFailure;
  }
  return goAndWrite(request, host, store, progress, err);
}

int render(const RenderRequest& request, HostSetup setup, std::ostream& err) {
  Progress progress(request.verbose ? &err : nullptr);
  // The script file is read and checked before anything runs.
  std::optional<DialogScript> file;
  if (request.dialogScript) {
    file = readDialogScript(*request.dialogScript);
    // Every error in the file is printed, not just the first, before the run is refused.
    for (const std::string& error : file->errors)
      err << "quorvane: " << error << '\n';
    if (!file->errors.empty())
      return kExitUsage;
  }
  const std::unique_ptr<Host> host = startHost(std::move(setup), err);
  if (!host)
    return kExitFailure;
  progress.step("started the host with " + std::to_string(host->plugins().size()) + " plug-in(s)");
  const RecordLayout& layout = host->pluginResources(0).filterParameters;
  // Merges the preset, tumble, shuffle and set options with the script file into one script,
  // checked against the first plug-in's record layout and dialog roles.
  DialogScript script = dialogScriptFor(
      request.dialog, layout, host->pluginResources(0).filterDialogRoles, std::move(file));
  // With --last the dialog never runs, so script errors are not checked. runRender has already
  // refused the options that could cause them.
  if (!request.last && !script.errors.empty()) {
    for (const std::string& error : script.errors)
      err << "quorvane: " << error << '\n';
    return kExitUsage;
  }
  const std::optional<StateStore> store =
      filterStateStore(*host, request.noState, request.stateFolder, err);
  // Only whether a record was found is kept here; without one, --last refuses to run.
  const bool haveRecord = loadFilterState(store, *host, err).has_value();
  const int status = request.last
                         ? runLast(request, haveRecord, *host, store, progress, err)
                         : runWithDialog(request, std::move(script), *host, store, progress, err);
  // Both paths reach this point, so the host is shut down before the final timing line.
  host->shutdown();
  progress.step("shut the host down");
  progress.total(status == kExitOk ? "done" : "stopped");
  return status;
}

} // namespace

OutputFormat chooseFormat(const std::string& output, std::optional<OutputFormat> format) {
  if (format)
    return *format;
  const OutputFormatInfo* byExtension = outputFormatOfFile(output);
  // With no --format and no recognised extension, the first entry of outputFormats is used.
  return byExtension ? byExtension->format : outputFormats().front().format;
}

std::optional<PageSize> parsePageSize(std::string_view text) {
  // Splits at the first 'x', so "612x792" gives 612 and 792. An uppercase 'X' finds no split, and
  // "612x792x1" fails because the height text is "792x1".
  const size_t x = text.find('x');
  if (x == std::string_view::npos)
    return std::nullopt;
  const std::optional<double> width = parseNumber(text.substr(0, x));
  const std::optional<double> height = parseNumber(text.substr(x + 1));
  if (!width || !height)
    return std::nullopt;
  // The range check is left to pageSizeOf, the rule that every way of making a page shares.
  return pageSizeOf(*width, *height);
}

std::optional<uint32_t> parseSeed(std::string_view text) {
  uint32_t value = 0;
  // Uses the same whole-text rule as parseNumber: "-1" and "4294967296" give none rather than
  // wrapping.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

int runRender(const RenderRequest& request, std::ostream& err) {
  if (request.last && hasDialogOptions(request)) {
    err << "quorvane: --last runs the filter without its dialog; it takes no --preset, --tumble, "
           "--shuffle, --set or --dialog-script\n";
    return kExitUsage;
  }
  // --no-state would leave no record for --last to run on, so the pair is refused before the host
  // starts.
  if (request.last && request.noState) {
    err << "quorvane: --last needs the saved settings; it cannot be used with --no-state\n";
    return kExitUsage;
  }
  HostSetup setup;
  setup.pluginsDir = request.pluginsDir;
  setup.page = request.page;
  setup.seed = request.seed;
  setup.quiet = request.quiet;
  setup.colorModel = request.colorModel;
  // A bad swatch file is bad input: refused before any plug-in runs.
  if (request.swatchesFile) {
    try {
      setup.palette = loadPalette(*request.swatchesFile);
    } catch (const PaletteError& e) {
      err << "quorvane: --swatches " << e.what() << '\n';
      return kExitUsage;
    }
  }
  return reportingHostErrors(err, [&] { return render(request, std::move(setup), err); });
}

} // namespace quorvane::host
