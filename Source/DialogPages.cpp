// Page switching, the zoom field and OK.
#include <array>
#include <initializer_list>

#include "DialogItems.h"
#include "DialogProcs.h"
#include "DialogSupport.h"
#include "GyreFilterSuites.h"

using namespace dialog;

namespace {

// The items shown only on each page, in the order they are shown and hidden.
const std::array<std::initializer_list<int32_t>, kPageCount> kPageItems = {{
    {4, 5, 6, 7, 8, 9, 10, 11, 63, 111, 112, 90, 91, 92, 93, 94, 95, 96, 97},
    {12, 13, 14, 15, 16, 113, 114, 115, 116, 98, 99, 100, 101, 102},
    {17, 18, 28, 29, 117, 118, 119, 30, 31, 32, 33, 120, 62, 103},
    {44, 42, 43, 41, 50},
    {37, 58, 59, 60, 61, 22, 26, 23, 27, 20, 24, 21, 25, 34, 35, 131},
    {39, 40, 38, 45, 46, 47, 48, 49},
}};

void ShowRange(HostADMDialogRef dialog, int32_t first, int32_t last, bool show) {
  for (int32_t id = first; id <= last; ++id) {
    sADMItem->Show(ItemOf(dialog, id), show ? 1 : 0);
  }
}

} // namespace

void DlgButton(HostADMItemRef item, HostADMNotifierRef) {
  const HostADMDialogRef dialog = sADMItem->GetDialog(item);
  GridParams& params = RecordOf(dialog);
  for (int32_t page = 0; page < kPageCount; ++page) {
    sADMItem->SetFont(ItemOf(dialog, kFirstCaption + page), kHostADMDefaultFont);
  }
  int32_t chosen = 0;
  for (int32_t page = 1; page <= kPageCount && chosen == 0; ++page) {
    if (item == ItemOf(dialog, kFirstPageButton + page - 1)) {
      chosen = page;
      params.activePage = page;
      sADMItem->SetFont(ItemOf(dialog, kFirstCaption + page - 1), kHostADMEmphasizedFont);
    }
  }
  for (int32_t page = 1; page <= kPageCount; ++page) {
    for (const int32_t id : kPageItems[static_cast<size_t>(page - 1)]) {
      sADMItem->Show(ItemOf(dialog, id), page == chosen ? 1 : 0);
    }
  }

  params.units = ChosenEntry(dialog, kUnits, params.units);
  const bool converted = params.units != 0;
  ShowRange(dialog, kInnerWidthReadout, kInnerHeightReadout, params.activePage == 2 && converted);
  ShowRange(dialog, kFirstGridReadout, kLastGridReadout, params.activePage == 1 && converted);
}

void updateview(HostADMItemRef item, HostADMNotifierRef) {
  const HostADMDialogRef dialog = sADMItem->GetDialog(item);
  GridParams& params = RecordOf(dialog);
  params.viewZoom = sADMItem->GetFloatValue(ItemOf(dialog, kViewZoom));
  HostDocumentViewHandle view = nullptr;
  sAIDocumentView->GetNthDocumentView(0, &view);
  sAIDocumentView->SetDocumentViewZoom(view, params.viewZoom / 100.0f);
}

void DlgOKButtonCallBackProc(HostADMItemRef item, HostADMNotifierRef notifier) {
  const HostADMDialogRef dialog = sADMItem->GetDialog(item);
  GridParams& params = RecordOf(dialog);
  sADMItem->DefaultNotify(item, notifier);
  HostRect bounds{};
  sADMDialog->GetBoundsRect(dialog, &bounds);
  params.dialogLeft = bounds.left;
  params.dialogTop = bounds.top;
  params.dialogRight = bounds.right;
  params.dialogBottom = bounds.bottom;
  params.dialogBoundsSaved = 1;
}
