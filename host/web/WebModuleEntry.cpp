// The entry of the module "quorvane-web".
#include "web/WebModule.h"

extern "C" __attribute__((visibility("default"))) int
quorvaneServe(const quorvane::host::ServeRequest* request, std::ostream* out, std::ostream* err) {
  return quorvane::host::runServe(*request, *out, *err);
}
