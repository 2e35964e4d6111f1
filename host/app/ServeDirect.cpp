// `quorvane serve` in the program "quorvane-serve", which has the web app linked in.
#include "app/ServeCommand.h"

namespace quorvane::host {

int serveFromCommandLine(const ServeRequest& request, std::span<const char* const>,
                         std::ostream& out, std::ostream& err) {
  return runServe(request, out, err);
}

} // namespace quorvane::host
