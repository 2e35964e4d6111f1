/*
 * Turns each new whole state into what one page lacks. answer first calls observe with revision_ +
 * 1. observe, and observeDialog for the dialog, stamps each part, the dialog frame and each item
 * with that revision when its value differs from the one kept. revision_ advances only if
 * something changed. The answer then carries every part newer than the page's since, the parts
 * sent every time, and, through dialogSince, the dialog if its frame, opening or any item is
 * newer.
 */
#include "web/StateJournal.h"

#include <algorithm>
#include <random>

namespace quorvane::host {
namespace {

// Parts that are sent with every answer rather than journaled.
bool alwaysSent(const std::string& key) {
  return key == "suiteCalls";
}

} // namespace

StateJournal::StateJournal() {
  // Each journal draws a fresh 16-hex-digit session, so a page holding an earlier session's
  // revision gets a full answer.
  std::random_device random;
  static constexpr char kHex[] = "0123456789abcdef";
  for (int i = 0; i < 16; ++i)
    session_.push_back(kHex[random() & 15]);
}

nlohmann::json StateJournal::answer(const nlohmann::json& whole, const PageRevision& seen) {
  uint64_t since = seen.since;
  // Every change of one call gets the same next revision, so a page that has seen R receives
  // everything stamped R + 1.
  if (observe(whole, revision_ + 1))
    ++revision_;
  // A since ahead of revision_ cannot have come from this journal, so, like session mismatch or 0,
  // it resets since to 0 and sends everything.
  const bool full = seen.session != session_ || since == 0 || since > revision_;
  if (full)
    since = 0;
  nlohmann::json out = {{"session", session_}, {"revision", revision_}, {"full", full}};
  for (const auto& [key, value] : whole.items())
    if (alwaysSent(key))
      out[key] = value;
  for (const auto& [key, kept] : parts_)
    if (kept.revision > since)
      out[key] = kept.value;
  if (std::max(frameRevision_, openedRevision_) > since ||
      std::any_of(items_.begin(), items_.end(),
                  [since](const auto& item) { return item.second.revision > since; }))
    out["dialog"] = dialogSince(since);
  return out;
}

bool StateJournal::observe(const nlohmann::json& whole, uint64_t next) {
  bool changed = false;
  for (const auto& [key, value] : whole.items()) {
    if (alwaysSent(key))
      continue;
    if (key == "dialog") {
      changed = observeDialog(value, next) || changed;
      continue;
    }
    Kept& kept = parts_[key];
    // Revision 0 marks an entry operator[] just created, so a new key counts as changed even when
    // its value is null.
    if (kept.revision == 0 || kept.value != value) {
      kept = {value, next};
      changed = true;
    }
  }
  return changed;
}

bool StateJournal::observeDialog(const nlohmann::json& dialog, uint64_t next) {
  if (dialog.is_null()) {
    // A null dialog changes nothing when none is open and its closing is already stamped;
    // openedRevision_ 0 means nothing was recorded yet, so the first null is stamped.
    if (frame_.is_null() && openedRevision_ != 0)
      return false;
    frame_ = nullptr;
    items_.clear();
    itemOrder_ = nlohmann::json::array();
    openedRevision_ = frameRevision_ = next;
    return true;
  }
  // The frame is built without the items rather than copied whole: copying every item's JSON
  // on each action was a tenth of the host thread's time on a large grid.
  nlohmann::json frame = nlohmann::json::object();
  for (const auto& [key, value] : dialog.items())
    if (key != "items")
      frame[key] = value;
  nlohmann::json order = nlohmann::json::array();
  for (const nlohmann::json& item : dialog["items"])
    order.push_back(item["id"]);
  // Another dialog (none before, other item IDs or order, or another resourceID) drops the old
  // items and restamps the opening, so dialogSince sends it complete.
  const bool another = frame_.is_null() || order != itemOrder_ ||
                       frame.value("resourceID", 0) != frame_.value("resourceID", 0);
  bool changed = another;
  if (another) {
    items_.clear();
    itemOrder_ = std::move(order);
    openedRevision_ = next;
  }
  if (another || frame != frame_) {
    frame_ = std::move(frame);
    frameRevision_ = next;
    changed = true;
  }
  for (const nlohmann::json& item : dialog["items"]) {
    Kept& kept = items_[item["id"].get<int64_t>()];
    if (kept.revision == 0 || kept.value != item) {
      kept = {item, next};
      changed = true;
    }
  }
  return changed;
}

nlohmann::json StateJournal::dialogSince(uint64_t since) const {
  if (frame_.is_null())
    return nullptr;
  nlohmann::json out = frame_;
  // A dialog opened after since is sent with every item in order; otherwise only items stamped
  // after since.
  const bool complete = openedRevision_ > since;
  out["complete"] = complete;
  nlohmann::json items = nlohmann::json::array();
  for (const nlohmann::json& id : itemOrder_) {
    // at() finds every ID, because observeDialog stamped an item for each ID it put in itemOrder_.
    const Kept& kept = items_.at(id.get<int64_t>());
    if (complete || kept.revision > since)
      items.push_back(kept.value);
  }
  out["items"] = std::move(items);
  return out;
}

} // namespace quorvane::host
