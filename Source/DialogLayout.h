// The parameters dialog's layout: every item the init procedure makes, in the order it makes
// them, with its kind, the page that shows it, its place, its text and its procedure.
#pragma once

#include <cstdint>
#include <span>

#include "hostapi/suites/ADMTypes.h"

namespace dialog {

enum class Kind { Field, Label, Readout, PageButton, DragButton, List, TextButton, CheckBox };

struct ItemSpec {
  int32_t id;
  Kind kind;
  int32_t page; // the page that shows the item; 0: not switched with the pages
  HostRect bounds;
  const char* text;
  HostADMItemNotifyProc notify;
};

std::span<const ItemSpec> Layout();

} // namespace dialog
