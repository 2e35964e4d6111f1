/*
 * Keeps a popup's entries in a vector addressed by position, with the shown (active) and last
 * picked entries held as optional positions into it. insert shifts those positions so they keep
 * naming the same entries, while select, pick and showPicked move them.
 */
#include "dialogs/PopupList.h"

#include <algorithm>

namespace quorvane::host {

ListEntry& PopupList::insert(int32_t position, uint32_t serial) {
  const size_t at = std::min(static_cast<size_t>(std::max(position, 0)), entries_.size());
  // Each remembered position at or past the insertion point moves up one, so it still names its
  // entry: inserting at 1 with active 2 makes active 3, while active 0 stays 0.
  for (std::optional<size_t>* index : {&active_, &picked_})
    if (*index && **index >= at)
      ++**index;
  return *entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at),
                          ListEntry{serial, {}, 0});
}

ListEntry* PopupList::at(int32_t position) {
  if (position < 0 || static_cast<size_t>(position) >= entries_.size())
    return nullptr;
  return &entries_[static_cast<size_t>(position)];
}

const ListEntry* PopupList::at(int32_t position) const {
  return const_cast<PopupList*>(this)->at(position);
}

std::optional<size_t> PopupList::positionOf(uint32_t serial) const {
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].serial == serial)
      return i;
  return std::nullopt;
}

void PopupList::select(size_t position, bool selected) {
  if (position >= entries_.size())
    return;
  if (selected) {
    active_ = position;
    picked_ = position;
  } else if (active_ == position) {
    active_.reset();
  }
}

void PopupList::pick(size_t position) {
  if (position < entries_.size())
    picked_ = position;
}

void PopupList::showPicked() {
  if (picked_)
    active_ = picked_;
}

} // namespace quorvane::host
