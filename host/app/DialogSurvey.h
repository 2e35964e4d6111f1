// What the filter's dialog shows, page by page, read from the open dialog itself: the host opens
// it, presses each page button in turn, notes which items each page shows, and cancels. Tools
// that present the filter elsewhere (the Inkscape extension's window) are made from this and the
// record layout, so that the plug-in stays their one source of items, texts, ranges and lists.
#pragma once

#include "dialogs/ItemKind.h"
#include "hostapi/HostTypes.h"
#include "plugins/Host.h"
#include "plugins/PluginResources.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace quorvane::host {

struct SurveyedItem {
  int32_t id = 0;
  ItemKind kind = ItemKind::TextStatic;
  HostRect bounds{};
  std::string text;
  std::vector<std::string> entries; // popups: every entry's text, by index
  bool integerValued = false;
  double min = 0; // of the integer or real range, whichever the item uses
  double max = 0;
  int32_t decimals = 0;
};

struct SurveyedPage {
  std::string caption;        // the label beneath the page's button
  std::vector<int32_t> items; // shown on this page only, in creation order
};

struct DialogSurvey {
  std::vector<SurveyedPage> pages; // in the order of their buttons, left to right
  std::vector<int32_t> everyPage;  // shown on every page (page buttons and captions left out)
  std::map<int32_t, SurveyedItem> items;
  DialogRoles roles; // which items are the presets list, Tumble and Shuffle, as the plug-in says

  const SurveyedItem* item(int32_t id) const;
  // The label standing left of an item on the same row of the same page; "" when none.
  std::string rowLabel(int32_t id) const;
};

// Runs the first filter's dialog on the host to survey it, then cancels it (the document is left
// as it was). Throws HostError when the dialog cannot be run or has no pages.
DialogSurvey surveyFilterDialog(Host& host);

} // namespace quorvane::host
