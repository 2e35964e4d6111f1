// The body of POST /api/command, read as the server reads it (JSON) and run by a web session on
// the real plug-in. The session lives across inputs, as it does in the app. Its dialog is
// cancelled at once, so the only answers are the state (200) and refusals (400, 409); an
// exception, a crash or a failure of the filter is a finding.
#include "FuzzSupport.h"

#include "dialogs/DialogDriver.h"
#include "web/WebReply.h"
#include "web/WebSession.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

using namespace quorvane;

namespace {

class CancelDriver final : public host::DialogDriver {
public:
  host::DriverStep nextAction(const host::Dialog&) override {
    return host::UserAction::click(2); // Cancel
  }
};

host::WebSessionOptions sessionOptions() {
  host::WebSessionOptions options;
  options.setup.pluginsDir = QV_FUZZ_PLUGINS_DIR;
  options.setup.quiet = true;
  options.setup.seed = 1;
  options.noState = true; // never touch the person's state folder
  return options;
}

host::WebSession& session() {
  static CancelDriver driver;
  static std::ostream discard(nullptr); // warnings go nowhere
  static host::WebSession session(sessionOptions(), driver, discard);
  return session;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  const nlohmann::json request = nlohmann::json::parse(body, nullptr, false);
  if (request.is_discarded())
    return 0;
  const host::WebReply reply = session().command(request);
  if (reply.status != 200 && reply.status != 400 && reply.status != 409)
    fuzz::expect(false, "answered " + std::to_string(reply.status) + ": " + reply.body.dump());
  fuzz::expect(reply.body.is_object(), "an answer that is not a JSON object");
  (void)reply.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return 0;
}
