// The body of POST /api/dialog, read as the server reads it: JSON, then a dialog action. Only a
// 400 with a reason may come of a bad body; an exception or a crash is a finding.
#include "FuzzSupport.h"

#include "web/DialogActionJson.h"
#include "web/WebReply.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <variant>

using namespace quorvane;
using host::UserAction;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  const nlohmann::json request = nlohmann::json::parse(body, nullptr, false);
  if (request.is_discarded())
    return 0;
  const auto action = host::readDialogAction(request);
  if (const auto* why = std::get_if<std::string>(&action)) {
    fuzz::expect(!why->empty(), "a refused action without a reason");
    // As the server sends it.
    (void)host::WebReply::error(400, *why).body.dump(-1, ' ', false,
                                                     nlohmann::json::error_handler_t::replace);
    return 0;
  }
  static const std::map<std::string, UserAction::Kind> kKinds = {
      {"pick", UserAction::Kind::Pick},   {"type", UserAction::Kind::Type},
      {"check", UserAction::Kind::Check}, {"click", UserAction::Kind::Click},
      {"track", UserAction::Kind::Track}, {"move", UserAction::Kind::Move}};
  const UserAction& taken = std::get<UserAction>(action);
  const auto kind = kKinds.find(request.at("action").get<std::string>());
  fuzz::expect(kind != kKinds.end() && kind->second == taken.kind,
               "an action of another kind than the request names");
  fuzz::expect(!taken.anyPage, "a browser's action that reaches items on other pages");
  if (taken.kind == UserAction::Kind::Type)
    fuzz::expect(std::isfinite(taken.number), "a typed value that is not finite");
  return 0;
}
