// A dialog as the dialog manager keeps it: its resource, caption, place on the screen, the
// plug-in's user data and init procedure, its items in the order they were made, and whether it
// is open and how it ended.
#pragma once

#include "dialogs/DialogItem.h"
#include "hostapi/suites/ADMTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace quorvane::host {

class Dialog {
public:
  Dialog(std::string name, int32_t resourceID, std::string caption, HostRect bounds,
         HostADMDialogInitProc init, void* userData);

  const std::string& name() const { return name_; }
  int32_t resourceID() const { return resourceID_; }
  const std::string& caption() const { return caption_; }
  HostADMDialogInitProc initProc() const { return initProc_; }
  void* userData() const { return userData_; }

  // Screen pixels: left, top, right, bottom.
  HostRect bounds() const { return bounds_; }
  void setBounds(HostRect bounds) { bounds_ = bounds; }
  // Keeps the top-left corner.
  void resize(int32_t width, int32_t height);
  // Keeps the size: a corner so far out that the far edge would pass the 32-bit range stops
  // where the whole dialog still fits.
  void moveTo(int32_t left, int32_t top);

  // Null when the ID is taken.
  DialogItem* createItem(int32_t id, ItemKind kind, HostRect bounds);
  // The item's place in creation order.
  std::optional<size_t> find(int32_t id) const;
  DialogItem* item(int32_t id);
  const DialogItem* item(int32_t id) const;
  // By creation order; null past the end.
  DialogItem* itemAt(size_t index);
  size_t itemCount() const { return items_.size(); }
  std::optional<size_t> indexOf(const DialogItem& item) const;
  template <class Visit> void forEachItem(Visit&& visit) const {
    for (const auto& item : items_)
      visit(*item);
  }

  // Open while its modal loop runs (the init procedure included), until the dialog call returns.
  bool open() const { return open_; }
  void setOpen(bool open) { open_ = open; }
  // Ended once an item ended it; the first end counts. The procedure that ended it may still
  // work on the dialog until the loop sees the end.
  bool ended() const { return result_.has_value(); }
  std::optional<int32_t> result() const { return result_; }
  void end(int32_t itemID);
  // The driver's verdict replaces how the items ended it.
  void overrideResult(int32_t itemID) { result_ = itemID; }

private:
  std::string name_;
  int32_t resourceID_;
  std::string caption_;
  HostRect bounds_;
  HostADMDialogInitProc initProc_;
  void* userData_;
  // Items keep their address while procedures add more.
  std::vector<std::unique_ptr<DialogItem>> items_;
  // Each item's place in items_, by ID: the plug-in's calls name items by ID or handle, a hundred
  // items and thousands of calls per run.
  std::unordered_map<int32_t, size_t> places_;
  bool open_ = false;
  std::optional<int32_t> result_;
};

} // namespace quorvane::host
