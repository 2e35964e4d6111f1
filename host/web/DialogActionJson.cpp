/*
 * Reads a browser's dialog action from parsed JSON into a UserAction, or into the text of a 400
 * answer that says what is missing. The "action" string picks the case. Every case but move first
 * needs an int32 "item", and each case then checks its own fields by JSON type before it builds
 * the action.
 */
#include "web/DialogActionJson.h"

#include <cmath>
#include <limits>
#include <optional>

namespace quorvane::host {
namespace {

// Only an integer JSON number in int32 range counts: 7.0, "7" or 3000000000 all give nullopt, and
// the caller then answers with its message.
std::optional<int32_t> int32Field(const nlohmann::json& request, const char* name) {
  const auto found = request.find(name);
  if (found == request.end() || !found->is_number_integer())
    return std::nullopt;
  // get<int64_t> also reads unsigned values, and the range check after it keeps anything above the
  // int32 maximum out.
  const auto value = found->get<int64_t>();
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(value);
}

} // namespace

std::variant<UserAction, std::string> readDialogAction(const nlohmann::json& request) {
  if (!request.is_object() || !request.contains("action") || !request["action"].is_string())
    return std::string("expected {\"action\": pick|type|check|click|track|move, ...}");
  const std::string action = request["action"].get<std::string>();
  if (action == "move") {
    const std::optional<int32_t> left = int32Field(request, "left");
    const std::optional<int32_t> top = int32Field(request, "top");
    if (!left || !top)
      return std::string("move needs whole numbers left and top");
    return UserAction::move(*left, *top);
  }
  // The item is read before the action name is checked, so an unknown action that has no item is
  // reported as lacking the item rather than as unknown.
  const std::optional<int32_t> item = int32Field(request, "item");
  if (!item)
    return std::string(action + " needs the item's ID as a whole number");
  if (action == "click")
    return UserAction::click(*item);
  if (action == "pick") {
    const auto entry = request.find("entry");
    // is_number_unsigned rejects negative numbers and floats, so the entry is always a position
    // from 0.
    if (entry == request.end() || !entry->is_number_unsigned())
      return std::string("pick needs the entry's position as a whole number from 0");
    return UserAction::pick(*item, entry->get<size_t>());
  }
  if (action == "type") {
    const auto value = request.find("value");
    // An integer value passes is_number and is read as a double. isfinite turns away values held
    // as NaN or infinity.
    if (value == request.end() || !value->is_number() || !std::isfinite(value->get<double>()))
      return std::string("type needs a finite number as value");
    return UserAction::type(*item, value->get<double>());
  }
  if (action == "check") {
    const auto checked = request.find("checked");
    if (checked == request.end() || !checked->is_boolean())
      return std::string("check needs checked: true or false");
    return UserAction::check(*item, checked->get<bool>());
  }
  if (action == "track") {
    const std::optional<int32_t> x = int32Field(request, "x");
    const std::optional<int32_t> y = int32Field(request, "y");
    if (!x || !y)
      return std::string("track needs the pointer as whole numbers x and y");
    return UserAction::track(*item, HostPoint{*x, *y});
  }
  return std::string("unknown dialog action: " + action);
}

} // namespace quorvane::host
