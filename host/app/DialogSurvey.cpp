/*
 * Learns the layout of the filter's paged dialog by driving it. The driver presses every page
 * button from left to right and records which items are visible after each press; then it
 * describes every item and cancels. Items visible on every page become the shared part, the rest
 * belong to the page that showed them, and a static text just under each button becomes that
 * page's caption. surveyFilterDialog installs the driver around one get-parameters run, checks how
 * the dialog ended and adds the plug-in's dialog roles. rowLabel then names an item by the label
 * to its left.
 */
#include "app/DialogSurvey.h"

#include "hostapi/suites/ADMTypes.h"
#include "plugins/HostError.h"

#include <algorithm>
#include <set>

namespace quorvane::host {
namespace {

// A page button is a picture push button that reacts to a click and has no mouse-tracking
// procedure.
bool isPageButton(const DialogItem& item) {
  // Drag buttons are picture buttons too, but they only track the mouse.
  return item.kind() == ItemKind::PicturePushButton && item.notifyProc() && !item.trackProc();
}

SurveyedItem describe(const DialogItem& item) {
  SurveyedItem out;
  out.id = item.id();
  out.kind = item.kind();
  out.bounds = item.bounds();
  out.text = item.text();
  if (const PopupList* list = item.list())
    for (const ListEntry& entry : list->entries())
      out.entries.push_back(entry.text);
  out.integerValued = item.integerValued();
  // Integer items report integer bounds, so both kinds are widened to double here. integerValued
  // still tells them apart.
  out.min = item.integerValued() ? static_cast<double>(item.minInt()) : item.minReal();
  out.max = item.integerValued() ? static_cast<double>(item.maxInt()) : item.maxReal();
  out.decimals = item.decimals();
  return out;
}

// Length of the shared part of two spans, 0 when they only touch or lie apart. Spans 10..50 and
// 30..80 give 20; spans 10..20 and 20..30 give 0.
int32_t overlap(int32_t a0, int32_t a1, int32_t b0, int32_t b1) {
  return std::max(0, std::min(a1, b1) - std::max(a0, b0));
}

// Presses every page button, left to right, noting what each page shows; then Cancel.
class SurveyDriver final : public DialogDriver {
public:
  DriverStep nextAction(const Dialog& dialog) override {
    // The first call finds and sorts the page buttons. started_ keeps a dialog with no buttons
    // from being scanned again.
    if (buttons_.empty() && !started_) {
      started_ = true;
      dialog.forEachItem([&](const DialogItem& item) {
        if (isPageButton(item))
          buttons_.push_back(&item);
      });
      std::sort(buttons_.begin(), buttons_.end(), [](const DialogItem* a, const DialogItem* b) {
        return a->bounds().left < b->bounds().left;
      });
    }
    // Each call after a press sees the page that press opened, so snapshot k belongs to button k.
    if (pressed_ > 0) {
      std::vector<int32_t> shown;
      dialog.forEachItem([&](const DialogItem& item) {
        if (item.visible())
          shown.push_back(item.id());
      });
      shownByPage_.push_back(std::move(shown));
    }
    // After the last page's snapshot, every item is described and Cancel ends the dialog. With no
    // page buttons this happens on the first call, which leaves no pages.
    if (pressed_ == buttons_.size()) {
      dialog.forEachItem([&](const DialogItem& item) { items_[item.id()] = describe(item); });
      return UserAction::click(kHostADMCancelItem);
    }
    return UserAction::click(buttons_[pressed_++]->id());
  }

  DialogSurvey result() const {
    DialogSurvey survey;
    survey.items = items_;
    if (shownByPage_.empty())
      return survey;
    // Starts from the first page's visible ids and drops any id missing from a later page. What is
    // left are the items shown on every page.
    std::set<int32_t> everywhere(shownByPage_[0].begin(), shownByPage_[0].end());
    for (const std::vector<int32_t>& shown : shownByPage_) {
      const std::set<int32_t> page(shown.begin(), shown.end());
      std::erase_if(everywhere, [&](int32_t id) { return !page.contains(id); });
    }
    std::set<int32_t> chrome; // page buttons and their captions
    // Indexes shownByPage_ by button, which relies on one snapshot per button; the driver takes
    // them when it runs through to Cancel.
    for (size_t p = 0; p < buttons_.size(); ++p) {
      SurveyedPage page;
      const int32_t caption = captionOf(*buttons_[p], everywhere);
      if (caption != 0) {
        page.caption = items_.at(caption).text;
        chrome.insert(caption);
      }
      chrome.insert(buttons_[p]->id());
      for (int32_t id : shownByPage_[p])
        if (!everywhere.contains(id))
          page.items.push_back(id);
      survey.pages.push_back(std::move(page));
    }
    // The shared items keep page 0's order, without the page buttons and their captions.
    for (int32_t id : shownByPage_[0])
      if (everywhere.contains(id) && !chrome.contains(id))
        survey.everyPage.push_back(id);
    return survey;
  }

private:
  // The label just beneath the button that overlaps it most; 0 when none.
  int32_t captionOf(const DialogItem& button, const std::set<int32_t>& everywhere) const {
    const HostRect b = button.bounds();
    int32_t best = 0;
    int32_t bestOverlap = 0;
    for (int32_t id : everywhere) {
      const SurveyedItem& item = items_.at(id);
      const HostRect r = item.bounds;
      // A caption must be a shared static text whose top lies 0 to 20 units below the button's
      // bottom edge.
      if (item.kind != ItemKind::TextStatic || r.top < b.bottom || r.top - b.bottom > 20)
        continue;
      const int32_t o = overlap(b.left, b.right, r.left, r.right);
      // The strict test keeps the earliest candidate on a tie, which is the lowest id because the
      // set is ordered; it also never picks a zero overlap.
      if (o > bestOverlap) {
        best = id;
        bestOverlap = o;
      }
    }
    return best;
  }

  bool started_ = false;
  std::vector<const DialogItem*> buttons_;
  size_t pressed_ = 0;
  std::vector<std::vector<int32_t>> shownByPage_;
  std::map<int32_t, SurveyedItem> items_;
};

} // namespace

const SurveyedItem* DialogSurvey::item(int32_t id) const {
  auto it = items.find(id);
  return it == items.end() ? nullptr : &it->second;
}

std::string DialogSurvey::rowLabel(int32_t id) const {
  const SurveyedItem* target = item(id);
  if (!target)
    return {};
  // Only the first page that lists the item is searched. An item on no page gets an empty label.
  for (const SurveyedPage& page : pages) {
    if (std::find(page.items.begin(), page.items.end(), id) == page.items.end())
      continue;
    const HostRect t = target->bounds;
    std::string best;
    int32_t bestOverlap = 0;
    for (int32_t other : page.items) {
      const SurveyedItem& label = items.at(other);
      // A label must be a non-empty static text on the same page that ends at or left of the
      // item's left edge. The one with the most vertical overlap wins.
      if (label.kind != ItemKind::TextStatic || label.text.empty() || label.bounds.right > t.left)
        continue;
      const int32_t o = overlap(t.top, t.bottom, label.bounds.top, label.bounds.bottom);
      if (o > bestOverlap) {
        best = label.text;
        bestOverlap = o;
      }
    }
    return best;
  }
  return {};
}

DialogSurvey surveyFilterDialog(Host& host) {
  SurveyDriver driver;
  host.setDialogDriver(&driver);
  // Cleared so that an outcome left over from an earlier dialog cannot pass for this run.
  host.dialogs().clearLastOutcome();
  (void)host.runFilterGetParameters(0); // cancelled by the driver
  // The driver is removed before returning, since it lives on this function's stack.
  host.setDialogDriver(nullptr);
  const std::optional<DialogOutcome>& outcome = host.dialogs().lastOutcome();
  if (!outcome)
    throw HostError("the filter opened no dialog");
  // Any end other than Ended is reported with the outcome's own message.
  if (outcome->kind != DialogOutcome::Kind::Ended)
    throw HostError("the filter's dialog: " + outcome->message);
  DialogSurvey survey = driver.result();
  survey.roles = host.pluginResources(0).filterDialogRoles;
  // Without page buttons the survey has no pages, and that is refused.
  if (survey.pages.empty())
    throw HostError("the filter's dialog has no page buttons");
  return survey;
}

} // namespace quorvane::host
