// What changed: the app's whole state is made anew after every action, and each page is sent
// only what changed since the revision it last saw. The journal keeps, for every part of the
// state and every dialog item, the revision at which it last changed.
//
// An answer is {"session": ID, "revision": R, "full": bool, "suiteCalls": N, ...} with the parts
// (document, view, menus, alerts, canUndo, ...) changed after `since`, and "dialog": null (no
// dialog), or the dialog's frame with "complete": true and every item (a dialog opened after
// `since`), or with "complete": false and only the items that changed. A page of another
// session, or of no revision yet, is given everything ("full": true).
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace quorvane::host {

// What a page says it has seen: the session and revision of its last answer. A caller that
// names no session (a tool, or a page of an older front end) gets the whole state as it was
// before revisions: with the document's SVG, without session, revision and full.
struct PageRevision {
  std::string session;
  uint64_t since = 0;
  bool named = false; // the request named a session, even an empty one
};

class StateJournal {
public:
  StateJournal();

  // Takes the newest whole state (WebSession::state) and answers a page that has seen revision
  // `since` of session `session`.
  nlohmann::json answer(const nlohmann::json& whole, const PageRevision& seen);

  const std::string& session() const { return session_; }

private:
  struct Kept {
    nlohmann::json value;
    uint64_t revision = 0;
  };

  bool observe(const nlohmann::json& whole, uint64_t next);
  bool observeDialog(const nlohmann::json& dialog, uint64_t next);
  nlohmann::json dialogSince(uint64_t since) const;

  std::string session_;
  uint64_t revision_ = 1;
  std::map<std::string, Kept> parts_;
  nlohmann::json frame_;          // the dialog without its items; null when none is open
  uint64_t frameRevision_ = 0;    // the frame's last change
  uint64_t openedRevision_ = 0;   // when this dialog (or none) began
  std::map<int64_t, Kept> items_; // by item ID
  nlohmann::json itemOrder_ = nlohmann::json::array();
};

} // namespace quorvane::host
