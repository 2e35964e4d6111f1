// `quorvane serve` from the command line: loads the module that holds the web app and runs it.
#include "app/CommandErrors.h"
#include "modules/OwnModule.h"
#include "web/WebModule.h"

#include <stdexcept>

namespace quorvane::host {

int serveThroughModule(const ServeRequest& request, std::ostream& out, std::ostream& err) {
  WebModuleEntry serve = nullptr;
  try {
    serve = reinterpret_cast<WebModuleEntry>(ownModuleEntry(kWebModule, kWebModuleEntry));
  } catch (const std::runtime_error& e) {
    err << "quorvane: " << e.what() << '\n';
    return kExitFailure;
  }
  return serve(&request, &out, &err);
}

} // namespace quorvane::host
