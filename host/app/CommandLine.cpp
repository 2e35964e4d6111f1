/*
 * Builds the quorvane command line with CLI11 and hands the parsed request to the render, presets,
 * serve, gallery or inkscape runner. Each add*Command function binds a subcommand's options either
 * straight into a request struct or into text fields that are converted after parsing, so their
 * errors use this program's own wording. refuseEmptyValues must run once every wanted command has
 * been added, because it only walks options that already exist. runCommandLine builds only the
 * named command, parses, then checks which subcommand was parsed and runs it. Usage problems end
 * as one "quorvane: ..." line on err with kExitUsage.
 */
#include "app/CommandLine.h"

#include "app/GalleryCommand.h"
#include "app/InkscapeCommand.h"
#include "app/PathOption.h"
#include "app/PresetsCommand.h"
#include "app/RenderCommand.h"
#include "app/ServeCommand.h"
#include "text/EchoedInput.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace quorvane::host {
namespace {

// What the render subcommand collects. CLI11 fills request directly where it can. The string
// fields keep raw text, which finishRenderArguments turns into paths, a format, a seed, a page
// size, a colour model and a preset.
struct RenderArguments {
  RenderRequest request;
  std::string format;
  std::string page;
  std::string seed;
  std::string plugins;
  std::string colorModel;
  std::string swatches;
  std::string preset;
  // Kept so that finishRenderArguments can tell from its count whether --preset appeared at all,
  // rather than judging by the text.
  CLI::Option* presetOption = nullptr;
  std::string dialogScript;
  std::string dumpDialog;
  std::string state;
};

struct PresetsArguments {
  std::string plugins;
  bool quiet = false;
};

void addDialogOptions(CLI::App& render, RenderArguments& args) {
  args.presetOption = render.add_option(
      "--preset", args.preset,
      "Pick a preset in the dialog: its index, or its name (blanks around it may be "
      "left out); see `quorvane presets`");
  render.add_flag("--tumble", args.request.dialog.tumble, "Press Tumble in the dialog");
  // expected(1) with TakeAll makes --set repeatable, one FIELD=VALUE per occurrence, with every
  // occurrence appended to settings in command-line order.
  render
      .add_option("--set", args.request.dialog.settings,
                  "FIELD=VALUE: type VALUE into the dialog item of a field of the filter's "
                  "parameter record (repeatable); values outside the item's range are clamped")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  render.add_flag("--shuffle", args.request.dialog.shuffle, "Press Shuffle in the dialog");
  render.add_option("--dialog-script", args.dialogScript,
                    "Run the dialog script FILE after the options' actions; it must end the "
                    "dialog (ok or cancel)");
  render.add_option("--dump-dialog", args.dumpDialog,
                    "Where the script's dump actions write (default: standard error)");
  render.add_flag("--last", args.request.last,
                  "Apply the last settings again without the dialog (Apply Last Filter)");
  CLI::Option* state =
      render.add_option("--state", args.state,
                        "Folder of the saved settings (default: $XDG_STATE_HOME/quorvane or "
                        "~/.local/state/quorvane)");
  // --no-state excludes --state, so giving both is a parse error rather than one of them silently
  // winning.
  render.add_flag("--no-state", args.request.noState, "Neither load nor save the settings")
      ->excludes(state);
}

std::string shortNumber(double value) {
  std::array<char, 32> text{};
  const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
  return std::string(text.data(), end);
}

// The check of CLI::Range, with its message, without its cost: CLI::Range words its bounds
// through a string stream, which took more of a render's start-up than the check ever does.
CLI::Validator inRange(double low, double high) {
  // For inRange(1, 2400) the bounds read "[1 - 2400]". That gives the message "Value 3000 not in
  // range [1 - 2400]" and the help type "NUMBER in [1 - 2400]".
  const std::string bounds = "[" + shortNumber(low) + " - " + shortNumber(high) + "]";
  return CLI::Validator(
      [low, high, bounds](std::string& text) {
        double value = 0;
        // Text that does not parse as a number gets the same message. The negated test also
        // refuses NaN, because every comparison with NaN is false.
        if (!CLI::detail::lexical_cast(text, value) || !(value >= low && value <= high))
          return "Value " + text + " not in range " + bounds;
        // An empty string is CLI11's sign that the value passed.
        return std::string();
      },
      "NUMBER in " + bounds);
}

// The names from outputFormats(), used by the IsMember check on --format.
std::vector<std::string> formatNames() {
  std::vector<std::string> names;
  for (const OutputFormatInfo& format : outputFormats())
    names.emplace_back(format.name);
  return names;
}

CLI::App* addRenderCommand(CLI::App& app, RenderArguments& args) {
  CLI::App* render = app.add_subcommand(
      "render", "Run the filter with its dialog on a new document and write the document as " +
                    outputFormatNames());
  // -o is required, so a render without an output is a usage error raised by CLI11.
  render->add_option("-o,--output", args.request.output, "Output file; - for standard output")
      ->required();
  render
      ->add_option("--format", args.format,
                   outputFormatNames() + " (default: from the output's extension, else " +
                       std::string(outputFormats().front().name) + ")")
      ->check(CLI::IsMember(formatNames()));
  render
      ->add_option("--dpi", args.request.print.dpi,
                   "PNG resolution in dots per inch (default 72: one pixel per point); a PNG "
                   "holds at most 100 megapixels and 32767 pixels a side (Letter: 1034 dpi)")
      ->check(inRange(1, 2400));
  render->add_flag("--include-guides", args.request.print.includeGuides,
                   printedFormatNames() + ": draw the guides, which do not print otherwise");
  render->add_flag("--include-templates", args.request.print.includeTemplates,
                   printedFormatNames() + ": draw template layers, which do not print otherwise");
  addDialogOptions(*render, args);
  // The seed stays text here. parseSeed checks it in finishRenderArguments, so the usage line can
  // state the 0 to 4294967295 range.
  render->add_option("--seed", args.seed, "Seed of the host's random numbers (0 to 4294967295)");
  render->add_option("--page", args.page,
                     "Page size WxH in points, each side " + pageSideRange() +
                         " (default 612x792)");
  render->add_option("--plugins", args.plugins,
                     "Plug-ins folder (default: plug-ins beside the executable)");
  render
      ->add_option("--color-model", args.colorModel,
                   "Colour model of the new document: cmyk (default), rgb or gray")
      ->check(CLI::IsMember({"cmyk", "rgb", "gray"}));
  render->add_option("--swatches", args.swatches,
                     "Swatch list from a GIMP palette (.gpl) or Adobe Swatch Exchange file (.ase)");
  render->add_flag("-q,--quiet", args.request.quiet, "Do not print plug-in alerts");
  render->add_flag("-v,--verbose", args.request.verbose,
                   "Print each step and its time on standard error");
  render->footer("Examples:\n"
                 "  quorvane render -o grid.svg\n"
                 "  quorvane render --preset \"2 Close VPs\" --tumble --seed 7 -o grid.pdf\n"
                 "  quorvane render --set gridType=1 --set frames=30 -o grid.png --dpi 150\n"
                 "  quorvane render --swatches examples/palettes/sunset.gpl --set frameFillMode=4 "
                 "-o sunset.svg\n"
                 "  quorvane render --last --format json -o grid.json");
  return render;
}

CLI::App* addPresetsCommand(CLI::App& app, PresetsArguments& args) {
  CLI::App* presets = app.add_subcommand(
      "presets", "List the presets of the filter's dialog, one INDEX<TAB>NAME line each");
  presets->add_option("--plugins", args.plugins,
                      "Plug-ins folder (default: plug-ins beside the executable)");
  presets->add_flag("-q,--quiet", args.quiet, "Do not print plug-in alerts");
  presets->footer("Example:\n  quorvane presets | grep VP");
  return presets;
}

CLI::App* addGalleryCommand(CLI::App& app, GalleryRequest& request, std::string& plugins) {
  CLI::App* gallery = app.add_subcommand(
      "gallery", "Draw every preset as a PNG thumbnail, with an HTML contact sheet (index.html)");
  addPathOption(*gallery, "-o,--output", request.folder, "Folder for the pictures")->required();
  gallery
      ->add_option("--dpi", request.dpi,
                   "Thumbnail resolution (default 24); at most 100 megapixels a PNG")
      ->check(inRange(1, 600));
  gallery->add_option("--plugins", plugins,
                      "Plug-ins folder (default: plug-ins beside the executable)");
  gallery->add_flag("-q,--quiet", request.setup.quiet, "Do not print plug-in alerts");
  gallery->add_flag("-v,--verbose", request.verbose,
                    "Print each thumbnail and its time on standard error");
  gallery->footer("Examples:\n"
                  "  quorvane gallery -o docs/gallery\n"
                  "  quorvane gallery -o big --dpi 72 -v");
  return gallery;
}

CLI::App* addServeCommand(CLI::App& app, ServeRequest& request, std::string& state) {
  CLI::App* serve = app.add_subcommand(
      "serve", "Start the interactive app: a local web server; prints the URL to open");
  serve->add_option("--port", request.port, "Port to listen on (default 0: any free port)")
      ->check(inRange(0, 65535));
  serve
      ->add_option("--listen", request.listen,
                   "Address to listen on (default 127.0.0.1; 0.0.0.0 or :: for every interface)")
      ->check([](const std::string& address) {
        return address.empty() ? std::string("expected an address such as 127.0.0.1 or 0.0.0.0")
                               : std::string();
      });
  addPathOption(*serve, "--plugins", request.pluginsDir,
                "Plug-ins folder (default: plug-ins beside the executable)");
  // Kept as text and turned into a path in runCommandLine only when it is non-empty, so without
  // --state the request's stateFolder is left as it was.
  CLI::Option* stateOption =
      serve->add_option("--state", state, "Folder of the saved settings (see render --state)");
  serve->add_flag("--no-state", request.noState, "Neither load nor save the settings")
      ->excludes(stateOption);
  addPathOption(*serve, "--swatches", request.swatchesFile,
                "Swatch list from a GIMP palette (.gpl) or Adobe Swatch Exchange file (.ase)");
  serve->footer("Examples:\n"
                "  quorvane serve                 (then open the URL it prints)\n"
                "  quorvane serve --swatches examples/palettes/sunset.gpl\n"
                "  quorvane serve --port 8080 --no-state");
  return serve;
}

// Checks what CLI11 leaves as text; a problem is one usage line.
bool finishRenderArguments(RenderArguments& args, std::ostream& err) {
  // pathFromUtf8 can throw HostError. Here that becomes one quorvane line and a false return,
  // which the caller turns into a usage exit instead of letting it escape.
  try {
    // --plugins is converted even when not given; the other paths are set only when their text is
    // non-empty.
    args.request.pluginsDir = pathFromUtf8(args.plugins);
    if (!args.swatches.empty())
      args.request.swatchesFile = pathFromUtf8(args.swatches);
    if (!args.dialogScript.empty())
      args.request.dialogScript = pathFromUtf8(args.dialogScript);
    if (!args.dumpDialog.empty())
      args.request.dumpDialog = pathFromUtf8(args.dumpDialog);
    if (!args.state.empty())
      args.request.stateFolder = pathFromUtf8(args.state);
  } catch (const HostError& e) {
    err << "quorvane: " << e.what() << '\n';
    return false;
  }
  RenderRequest& request = args.request;
  if (!args.format.empty())
    request.format = outputFormatNamed(args.format)->format; // CLI11 checked the name
  if (!args.seed.empty()) {
    request.seed = parseSeed(args.seed);
    // An empty optional from parseSeed is reported with the accepted range.
    if (!request.seed) {
      err << "quorvane: --seed " << escapedInput(args.seed)
          << ": expected a whole number from 0 to 4294967295\n";
      return false;
    }
  }
  if (!args.page.empty()) {
    const std::optional<PageSize> page = parsePageSize(args.page);
    if (!page) {
      err << "quorvane: --page " << escapedInput(args.page)
          << ": expected WIDTHxHEIGHT in points, each " << pageSideRange() << ", e.g. 612x792\n";
      return false;
    }
    request.page = *page;
  }
  // Only rgb and gray change the request; cmyk, or no --color-model at all, leaves
  // request.colorModel untouched.
  if (args.colorModel == "rgb")
    request.colorModel = ColorModel::Rgb;
  else if (args.colorModel == "gray")
    request.colorModel = ColorModel::Gray;
  // presetOption is null when render was never set up. A count above zero means --preset appeared,
  // so an index such as "0" is passed on exactly as typed.
  if (args.presetOption && args.presetOption->count() > 0)
    request.dialog.preset = args.preset;
  return true;
}

// Every option that takes a value refuses an empty one: an empty --state must not fall back to
// the real state folder, nor an empty --swatches be dropped without a word.
void refuseEmptyValues(CLI::App& app) {
  // This validator is attached to every value-taking option of this command and, through the
  // recursion below, of every subcommand.
  const CLI::Validator nonEmpty(
      [](const std::string& value) {
        return value.empty() ? std::string("an empty value is not allowed") : std::string();
      },
      "", "NONEMPTY");
  // Flags expect no items, so this filter leaves them out; options such as --set or --port expect
  // at least one.
  for (CLI::Option* option :
       app.get_options([](const CLI::Option* o) { return o->get_items_expected_min() > 0; }))
    option->check(nonEmpty);
  // get_subcommands with an empty filter returns every subcommand. Commands that runCommandLine
  // did not build are absent and get no check.
  for (CLI::App* command : app.get_subcommands({}))
    refuseEmptyValues(*command);
}

// A resolution must be a number within the range; NaN passes CLI11's range check.
bool finiteResolution(double dpi, std::ostream& err) {
  // Stops NaN and infinities from reaching the runners, with the same usage exit as other option
  // problems.
  if (std::isfinite(dpi))
    return true;
  err << "quorvane: --dpi: expected a number of dots per inch (see quorvane --help)\n";
  return false;
}

} // namespace

int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"Stand-in host for the Quorvane perspective-grid filter plug-in.", "quorvane"};
  app.set_version_flag("--version", "quorvane 1.0.0 (stand-in host for the Quorvane plug-in 1.0)");
  // Exactly one subcommand must appear; with none, parse throws and the user gets a usage line.
  app.require_subcommand(1);
  app.footer("Examples:\n"
             "  quorvane serve                      start the interactive app\n"
             "  quorvane render -o grid.svg         draw the default grid\n"
             "  quorvane presets                    list the dialog's presets\n"
             "  quorvane gallery -o gallery         draw every preset\n"
             "  quorvane inkscape install           add the grid to Inkscape's Extensions menu\n"
             "Each command has its own --help, e.g. quorvane render --help.");
  // Only the command being run is set up (all of them when none is named, or for an unknown
  // name): a render should not pay for the options of every other command.
  const std::string named = argc > 1 && argv[1][0] != '-' ? argv[1] : "";
  // For example, `quorvane render -o a.svg` names render, so only render's options are built.
  // `quorvane --help` or `quorvane frobnicate` names nothing known, so all five are built, and
  // CLI11 can list them or report the unknown name.
  const std::array<const char*, 5> commands = {"render", "presets", "serve", "gallery", "inkscape"};
  const bool known = std::find(commands.begin(), commands.end(), named) != commands.end();
  const auto wanted = [&](const char* command) { return !known || named == command; };
  RenderArguments render;
  CLI::App* renderCommand = wanted("render") ? addRenderCommand(app, render) : nullptr;
  PresetsArguments presets;
  CLI::App* presetsCommand = wanted("presets") ? addPresetsCommand(app, presets) : nullptr;
  ServeRequest serve;
  std::string serveState;
  CLI::App* serveCommand = wanted("serve") ? addServeCommand(app, serve, serveState) : nullptr;
  GalleryRequest gallery;
  std::string galleryPlugins;
  CLI::App* galleryCommand =
      wanted("gallery") ? addGalleryCommand(app, gallery, galleryPlugins) : nullptr;
  InkscapeRequest inkscape;
  CLI::App* inkscapeCommand = wanted("inkscape") ? addInkscapeCommand(app, inkscape) : nullptr;
  // Commands that were not built are null, so ran is false for them without asking CLI11.
  const auto ran = [](const CLI::App* command) { return command && command->parsed(); };
  // Must follow every add*Command call, since it only reaches options already attached.
  refuseEmptyValues(app);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 signals --help and --version as ParseErrors with exit code 0. app.exit then prints the
    // help or version text to out.
    if (e.get_exit_code() == 0) { // --help
      app.exit(e, out, err);
      return kExitOk;
    }
    // Any other parse error is one line and kExitUsage. That includes a refused empty value or an
    // out-of-range --dpi or --port.
    err << "quorvane: " << e.what() << " (see quorvane --help)\n";
    return kExitUsage;
  }
  // Only one subcommand can have been parsed, so the order of these checks only decides which
  // runner is reached.
  if (ran(presetsCommand)) {
    HostSetup setup;
    setup.pluginsDir = pathFromUtf8(presets.plugins);
    setup.quiet = presets.quiet;
    return runPresets(setup, out, err);
  }
  if (ran(galleryCommand)) {
    if (!finiteResolution(gallery.dpi, err))
      return kExitUsage;
    // The gallery's plug-ins folder arrives as text and is converted only after the resolution
    // check passes.
    gallery.setup.pluginsDir = pathFromUtf8(galleryPlugins);
    return runGallery(gallery, err);
  }
  if (ran(inkscapeCommand))
    return runInkscape(inkscape, out, err);
  if (ran(serveCommand)) {
    if (!serveState.empty())
      serve.stateFolder = pathFromUtf8(serveState);
    // serve also receives the raw argument list, as a span over all argc entries.
    return serveFromCommandLine(serve, std::span(argv, static_cast<size_t>(argc)), out, err);
  }
  if (!ran(renderCommand))
    return kExitUsage; // require_subcommand(1) has made sure one of them ran
  // Short-circuit evaluation checks --dpi first, so a non-finite resolution is reported before any
  // path, seed or page problem.
  if (!finiteResolution(render.request.print.dpi, err) || !finishRenderArguments(render, err))
    return kExitUsage;
  return runRender(render.request, err);
}

} // namespace quorvane::host
