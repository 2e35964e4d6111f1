/*
 * Keeps a dialog's bounds and its items. Items are stored in creation order in items_, and places_
 * maps each item id to its index, so lookups by id and by position agree. Geometry changes use
 * 64-bit sums clamped back to 32 bits. The first end call fixes the result, and later calls are
 * ignored.
 */
#include "dialogs/Dialog.h"

#include <algorithm>
#include <limits>

namespace quorvane::host {
namespace {

// Plug-ins may pass any numbers; sums saturate instead of overflowing.
int32_t saturated(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// The nearest start from which the far edge, start + extent, still fits in 32 bits, so that a
// move far out keeps the size. An extent wider than 32 bits has no such start.
int32_t keepingExtent(int32_t start, int64_t extent) {
  const int64_t lowest = std::max<int64_t>(std::numeric_limits<int32_t>::min(),
                                           int64_t{std::numeric_limits<int32_t>::min()} - extent);
  // Example: an extent of 100 gives highest = INT32_MAX - 100, so moveTo(INT32_MAX, 0) lands the
  // left edge at INT32_MAX - 100 and the right edge at INT32_MAX.
  const int64_t highest = std::min<int64_t>(std::numeric_limits<int32_t>::max(),
                                            int64_t{std::numeric_limits<int32_t>::max()} - extent);
  if (lowest > highest)
    return start;
  return static_cast<int32_t>(std::clamp<int64_t>(start, lowest, highest));
}

} // namespace

Dialog::Dialog(std::string name, int32_t resourceID, std::string caption, HostRect bounds,
               HostADMDialogInitProc init, void* userData)
    : name_(std::move(name)), resourceID_(resourceID), caption_(std::move(caption)),
      bounds_(bounds), initProc_(init), userData_(userData) {}

void Dialog::resize(int32_t width, int32_t height) {
  // Left and top stay where they are; only the far edges move, and they stop at the 32-bit limits.
  bounds_.right = saturated(int64_t{bounds_.left} + width);
  bounds_.bottom = saturated(int64_t{bounds_.top} + height);
}

void Dialog::moveTo(int32_t left, int32_t top) {
  const int64_t width = int64_t{bounds_.right} - bounds_.left;
  const int64_t height = int64_t{bounds_.bottom} - bounds_.top;
  left = keepingExtent(left, width);
  top = keepingExtent(top, height);
  // Left and top were already pulled in to keep the size, so saturation only acts when the extent
  // itself does not fit in 32 bits.
  bounds_ = {left, top, saturated(left + width), saturated(top + height)};
}

DialogItem* Dialog::createItem(int32_t id, ItemKind kind, HostRect bounds) {
  // A duplicate id is refused with nullptr and nothing is added. The index recorded is the slot
  // the new item is about to take.
  if (!places_.emplace(id, items_.size()).second)
    return nullptr;
  items_.push_back(std::make_unique<DialogItem>(id, kind, bounds));
  return items_.back().get();
}

std::optional<size_t> Dialog::find(int32_t id) const {
  const auto place = places_.find(id);
  if (place == places_.end())
    return std::nullopt;
  return place->second;
}

DialogItem* Dialog::item(int32_t id) {
  const std::optional<size_t> index = find(id);
  return index ? items_[*index].get() : nullptr;
}

const DialogItem* Dialog::item(int32_t id) const {
  // Reuses the non-const lookup, which does not change the dialog.
  return const_cast<Dialog*>(this)->item(id);
}

DialogItem* Dialog::itemAt(size_t index) {
  return index < items_.size() ? items_[index].get() : nullptr;
}

std::optional<size_t> Dialog::indexOf(const DialogItem& item) const {
  const std::optional<size_t> place = find(item.id());
  // Also checks identity, so an item from another dialog that has the same id is not taken for one
  // of this dialog's items.
  if (place && items_[*place].get() == &item)
    return place;
  return std::nullopt;
}

void Dialog::end(int32_t itemID) {
  if (!result_)
    result_ = itemID;
}

} // namespace quorvane::host
