// A browser's dialog action as JSON, read into a UserAction:
//   {"action": "pick",  "item": 7, "entry": 2}
//   {"action": "type",  "item": 4, "value": 12.5}
//   {"action": "check", "item": 9, "checked": true}
//   {"action": "click", "item": 1}
//   {"action": "track", "item": 30, "x": 512, "y": 384}   // the pointer in view pixels
//   {"action": "move",  "left": 80, "top": 60}
#pragma once

#include "dialogs/UserAction.h"

#include <nlohmann/json.hpp>

#include <string>
#include <variant>

namespace quorvane::host {

// The action, or why the request is not one (a message for a 400 answer).
std::variant<UserAction, std::string> readDialogAction(const nlohmann::json& request);

} // namespace quorvane::host
