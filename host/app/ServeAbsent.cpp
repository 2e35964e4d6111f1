// `quorvane serve` in a build without the web app (the cross builds): the command says so.
#include "app/CommandErrors.h"
#include "app/ServeCommand.h"

namespace quorvane::host {

int serveFromCommandLine(const ServeRequest&, std::span<const char* const>, std::ostream&,
                         std::ostream& err) {
  err << "quorvane: serve is not built into this host (it needs cpp-httplib)\n";
  return kExitFailure;
}

} // namespace quorvane::host
