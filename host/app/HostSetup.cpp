/*
 * Turns a HostSetup into a started Host. The options are copied across, the palette is replaced
 * before start, start-up problems are printed as warnings, and a host without filters is
 * discarded.
 */
#include "app/HostSetup.h"

#include "files/ExecutablePath.h"

namespace quorvane::host {

std::filesystem::path defaultPluginsDir() {
  // When the executable's folder cannot be found, the relative "plug-ins" is used, which is read
  // against the working directory.
  return besideExecutable("plug-ins").value_or("plug-ins");
}

std::unique_ptr<Host> startHost(HostSetup setup, std::ostream& err) {
  HostOptions options;
  options.pluginsDir = setup.pluginsDir.empty() ? defaultPluginsDir() : setup.pluginsDir;
  options.pageWidth = setup.page.width;
  options.pageHeight = setup.page.height;
  options.seed = setup.seed;
  options.printAlerts = !setup.quiet;
  options.colorModel = setup.colorModel;
  // The flag is only ever set to true, so a false setup leaves HostOptions' own default in place.
  if (setup.strict)
    options.strict = true;
  auto host = std::make_unique<Host>(options);
  if (setup.palette)
    host->document().swatches().replaceAfterRegistration(std::move(*setup.palette));
  host->start();
  for (const std::string& problem : host->problems())
    err << "quorvane: warning: " << problem << '\n';
  if (host->filters().empty()) {
    err << "quorvane: no plug-in in " << options.pluginsDir.string() << " registered a filter\n";
    return nullptr;
  }
  return host;
}

} // namespace quorvane::host
