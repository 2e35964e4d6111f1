// The entry list of a popup item: entries by 0-based position, the entry the popup shows (the
// active one) and the entry the user last picked, which the popup shows once the pick has had
// its default handling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::host {

struct ListEntry {
  uint32_t serial = 0; // names the entry for its handle; stays when other entries move
  std::string text;
  int32_t id = 0;
};

class PopupList {
public:
  // A new entry at the position, clamped to 0 and to the end; later entries move up one.
  ListEntry& insert(int32_t position, uint32_t serial);

  size_t size() const { return entries_.size(); }
  const std::vector<ListEntry>& entries() const { return entries_; }
  // Null outside 0 to size() - 1.
  ListEntry* at(int32_t position);
  const ListEntry* at(int32_t position) const;
  std::optional<size_t> positionOf(uint32_t serial) const;

  std::optional<size_t> active() const { return active_; }
  std::optional<size_t> picked() const { return picked_; }
  // Selecting makes the entry the shown one (and the pick, so a later default handling keeps
  // it); deselecting the shown entry leaves the popup showing none.
  void select(size_t position, bool selected);
  // The user's choice, not yet shown.
  void pick(size_t position);
  // The default handling of a pick: the picked entry becomes the shown one.
  void showPicked();

private:
  std::vector<ListEntry> entries_;
  std::optional<size_t> active_;
  std::optional<size_t> picked_;
};

} // namespace quorvane::host
