#include "app/RenderCommand.h"

#include "export/JsonWriter.h"
#include "export/OutputFile.h"
#include "export/SvgWriter.h"
#include "palettes/PaletteFile.h"
#include "plugins/Host.h"
#include "plugins/HostError.h"
#include "plugins/ParameterRecord.h"
#include "plugins/ResultCode.h"

#include <charconv>
#include <cmath>

namespace quorvane::host {
namespace {

std::optional<float> parsePositive(std::string_view text) {
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value) || value <= 0.0f)
    return std::nullopt;
  return value;
}

// Gives the filter its record with the defaults, then applies every setting in order; the
// first bad one is reported and nothing else happens.
bool prepareRecord(Host& host, const RenderRequest& request, std::ostream& err) {
  const RecordLayout& layout = host.pluginResources(0).filterParameters;
  if (layout.empty()) {
    if (request.settings.empty())
      return true; // the plug-in keeps no record; nothing to prepare
    err << "quorvane: --set " << request.settings.front()
        << ": the plug-in describes no parameter record\n";
    return false;
  }
  const std::span<std::byte> block = host.prepareFilterParameters(0);
  const auto swatchCount = static_cast<int32_t>(host.document().swatches().count());
  for (const std::string& setting : request.settings) {
    const size_t equals = setting.find('=');
    if (equals == std::string::npos || equals == 0) {
      err << "quorvane: --set " << setting << ": expected FIELD=VALUE\n";
      return false;
    }
    const std::optional<std::string> problem =
        setField(layout, block, std::string_view(setting).substr(0, equals),
                 std::string_view(setting).substr(equals + 1), swatchCount);
    if (problem) {
      err << "quorvane: --set " << setting << ": " << *problem << '\n';
      return false;
    }
  }
  return true;
}

} // namespace

OutputFormat chooseFormat(const std::string& output, std::optional<OutputFormat> format) {
  if (format)
    return *format;
  return std::filesystem::path(output).extension() == ".json" ? OutputFormat::Json
                                                              : OutputFormat::Svg;
}

std::optional<PageSize> parsePageSize(std::string_view text) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos)
    return std::nullopt;
  const std::optional<float> width = parsePositive(text.substr(0, x));
  const std::optional<float> height = parsePositive(text.substr(x + 1));
  if (!width || !height)
    return std::nullopt;
  return PageSize{*width, *height};
}

std::optional<uint32_t> parseSeed(std::string_view text) {
  uint32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

std::filesystem::path defaultPluginsDir() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error)
    return "plug-ins";
  return self.parent_path() / "plug-ins";
}

int runRender(const RenderRequest& request, std::ostream& err) {
  HostOptions options;
  options.pluginsDir = request.pluginsDir.empty() ? defaultPluginsDir() : request.pluginsDir;
  options.pageWidth = request.page.width;
  options.pageHeight = request.page.height;
  options.seed = request.seed;
  options.printAlerts = !request.quiet;
  options.colorModel = request.colorModel;
  // A bad swatch file is bad input: refused before any plug-in runs.
  std::optional<std::vector<Swatch>> palette;
  if (request.swatchesFile) {
    try {
      palette = loadPalette(*request.swatchesFile);
    } catch (const PaletteError& e) {
      err << "quorvane: --swatches " << e.what() << '\n';
      return kExitUsage;
    }
  }
  try {
    Host host(options);
    if (palette)
      host.document().swatches().replaceAfterRegistration(std::move(*palette));
    host.start();
    for (const std::string& problem : host.problems())
      err << "quorvane: warning: " << problem << '\n';
    if (host.filters().empty()) {
      err << "quorvane: no plug-in in " << options.pluginsDir.string() << " registered a filter\n";
      return kExitFailure;
    }
    if (!prepareRecord(host, request, err))
      return kExitUsage;
    const HostErr result = host.runFilterGo(0);
    if (result != kHostNoErr) {
      err << "quorvane: the filter " << host.filters()[0].title
          << " failed: " << describeResult(result) << '\n';
      return kExitFailure;
    }
    const std::string text = chooseFormat(request.output, request.format) == OutputFormat::Json
                                 ? writeJson(host.document())
                                 : writeSvg(host.document());
    writeOutput(request.output, text);
    host.shutdown();
    return kExitOk;
  } catch (const HostError& e) {
    err << "quorvane: " << e.what() << '\n';
    return kExitFailure;
  } catch (const std::bad_alloc&) {
    err << "quorvane: out of memory\n";
    return kExitFailure;
  }
}

} // namespace quorvane::host
