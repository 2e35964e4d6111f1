/*
 * Turns a dialog and its items into JSON of plain values. Rects become four-number arrays, absent
 * positions and results become null, and procedures appear only as whether they are set.
 * dialogToJson walks the items in creation order. itemJson adds a list object only for items that
 * have one.
 */
#include "dialogs/DialogJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace quorvane::host {
namespace {

using nlohmann::json;

json realJson(float value) {
  // JSON has no infinity or NaN, so those values are written as null.
  if (!std::isfinite(value))
    return nullptr;
  char buffer[32];
  // The float's shortest round-trip decimal is parsed back as a double, so 0.1f is written as 0.1
  // rather than as the long decimal of its exact double value. One byte of the buffer is kept back
  // for the terminator strtod needs.
  auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, value);
  *result.ptr = '\0';
  return std::strtod(buffer, nullptr);
}

json rectJson(HostRect r) {
  return json::array({r.left, r.top, r.right, r.bottom});
}

json positionJson(const std::optional<size_t>& position) {
  return position ? json(*position) : json(nullptr);
}

json listJson(const PopupList& list) {
  json entries = json::array();
  for (size_t i = 0; i < list.size(); ++i) {
    const ListEntry& entry = list.entries()[i];
    // Each entry's selected flag is true only at the active position; with no active entry, no
    // entry is selected.
    entries.push_back({{"text", entry.text}, {"id", entry.id}, {"selected", list.active() == i}});
  }
  return {{"active", positionJson(list.active())},
          {"picked", positionJson(list.picked())},
          {"entries", std::move(entries)}};
}

json itemJson(const DialogItem& item) {
  json out = {{"id", item.id()},
              {"type", std::string(typeName(item.kind()))},
              {"bounds", rectJson(item.bounds())},
              {"text", item.text()},
              {"font", item.font()},
              {"visible", item.visible()},
              {"enabled", item.enabled()},
              {"units", item.units()},
              {"decimals", item.decimals()},
              {"booleanValue", item.booleanValue()},
              {"intValue", item.intValue()},
              {"realValue", realJson(item.realValue())},
              {"integerValued", item.integerValued()},
              {"minInt", item.minInt()},
              {"maxInt", item.maxInt()},
              {"minReal", realJson(item.minReal())},
              {"maxReal", realJson(item.maxReal())},
              {"notify", item.notifyProc() != nullptr},
              {"tracker", item.trackProc() != nullptr}};
  if (const PopupList* list = item.list())
    out["list"] = listJson(*list);
  return out;
}

} // namespace

json dialogToJson(const Dialog& dialog) {
  // Items are pushed in forEachItem's order, so an item's array index equals its creation index,
  // which is also its handle slot minus one.
  json items = json::array();
  dialog.forEachItem([&](const DialogItem& item) { items.push_back(itemJson(item)); });
  return {{"name", dialog.name()},
          {"resourceID", dialog.resourceID()},
          {"caption", dialog.caption()},
          {"bounds", rectJson(dialog.bounds())},
          {"open", dialog.open()},
          {"ended", dialog.ended()},
          {"result", dialog.result() ? json(*dialog.result()) : json(nullptr)},
          {"items", std::move(items)}};
}

} // namespace quorvane::host
