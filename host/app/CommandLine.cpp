#include "app/CommandLine.h"

#include "app/RenderCommand.h"

#include <CLI/CLI.hpp>

namespace quorvane::host {
namespace {

struct RenderArguments {
  RenderRequest request;
  std::string format;
  std::string page;
  std::string seed;
  std::string plugins;
  std::string colorModel;
  std::string swatches;
};

void addRenderCommand(CLI::App& app, RenderArguments& args) {
  CLI::App* render = app.add_subcommand(
      "render", "Run the filter once on a new document and write the document as SVG or JSON");
  render->add_option("-o,--output", args.request.output, "Output file; - for standard output")
      ->required();
  render
      ->add_option("--format", args.format,
                   "svg or json (default: json for a .json output, else svg)")
      ->check(CLI::IsMember({"svg", "json"}));
  render
      ->add_option("--set", args.request.settings,
                   "FIELD=VALUE: set one field of the filter's parameter record (repeatable)")
      ->expected(1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  render->add_option("--seed", args.seed, "Seed of the host's random numbers (0 to 4294967295)");
  render->add_option("--page", args.page, "Page size WxH in points (default 612x792)");
  render->add_option("--plugins", args.plugins,
                     "Plug-ins folder (default: plug-ins beside the executable)");
  render
      ->add_option("--color-model", args.colorModel,
                   "Colour model of the new document: cmyk (default), rgb or gray")
      ->check(CLI::IsMember({"cmyk", "rgb", "gray"}));
  render->add_option("--swatches", args.swatches,
                     "Swatch list from a GIMP palette (.gpl) or Adobe Swatch Exchange file (.ase)");
  render->add_flag("-q,--quiet", args.request.quiet, "Do not print plug-in alerts");
}

// Checks what CLI11 leaves as text; a problem is one usage line.
bool finishRenderArguments(RenderArguments& args, std::ostream& err) {
  if (!args.format.empty())
    args.request.format = args.format == "json" ? OutputFormat::Json : OutputFormat::Svg;
  if (!args.seed.empty()) {
    args.request.seed = parseSeed(args.seed);
    if (!args.request.seed) {
      err << "quorvane: --seed " << args.seed << ": expected a whole number from 0 to 4294967295\n";
      return false;
    }
  }
  if (!args.page.empty()) {
    const std::optional<PageSize> page = parsePageSize(args.page);
    if (!page) {
      err << "quorvane: --page " << args.page
          << ": expected WIDTHxHEIGHT in points, both positive, e.g. 612x792\n";
      return false;
    }
    args.request.page = *page;
  }
  args.request.pluginsDir = args.plugins;
  if (args.colorModel == "rgb")
    args.request.colorModel = ColorModel::Rgb;
  else if (args.colorModel == "gray")
    args.request.colorModel = ColorModel::Gray;
  if (!args.swatches.empty())
    args.request.swatchesFile = args.swatches;
  return true;
}

} // namespace

int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"Stand-in host for the Quorvane perspective-grid filter plug-in.", "quorvane"};
  app.require_subcommand(1);
  RenderArguments render;
  addRenderCommand(app, render);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == 0) { // --help
      app.exit(e, out, err);
      return kExitOk;
    }
    err << "quorvane: " << e.what() << " (see quorvane --help)\n";
    return kExitUsage;
  }
  if (!finishRenderArguments(render, err))
    return kExitUsage;
  return runRender(render.request, err);
}

} // namespace quorvane::host
