// Page switching, the zoom field and OK.
#include "DialogItems.h"
#include "DialogLayout.h"
#include "DialogProcs.h"
#include "DialogSupport.h"
#include "GyreFilterSuites.h"

using namespace dialog;

namespace {

// Covers first to last inclusive, so only contiguous ID runs such as 123..130 can be passed.
void ShowRange(HostADMDialogRef dialog, int32_t first, int32_t last, bool show) {
  for (int32_t id = first; id <= last; ++id) {
    sADMItem->Show(ItemOf(dialog, id), show ? 1 : 0);
  }
}

} // namespace

// Captions are reset to the default font before the pressed button's caption is emphasised. If the
// item is not one of the page buttons, chosen stays 0: every paged item is hidden and activePage
// keeps its old value.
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
  for (const ItemSpec& row : Layout()) {
    // Rows with page 0 are not switched, so their visibility is left as it is.
    if (row.page != 0) {
      sADMItem->Show(ItemOf(dialog, row.id), row.page == chosen ? 1 : 0);
    }
  }

  // The popup is read again here so the read-outs follow the current choice; with no chosen entry
  // the stored unit is kept.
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
  // Percent becomes a factor, so 150 in the field gives zoom 1.5 on the first document view.
  sAIDocumentView->SetDocumentViewZoom(view, params.viewZoom / 100.0f);
}

void DlgOKButtonCallBackProc(HostADMItemRef item, HostADMNotifierRef notifier) {
  const HostADMDialogRef dialog = sADMItem->GetDialog(item);
  GridParams& params = RecordOf(dialog);
  // The host's default OK handling runs first. dialogBoundsSaved = 1 then marks the four bounds as
  // holding values; their table default is 0.
  sADMItem->DefaultNotify(item, notifier);
  HostRect bounds{};
  sADMDialog->GetBoundsRect(dialog, &bounds);
  params.dialogLeft = bounds.left;
  params.dialogTop = bounds.top;
  params.dialogRight = bounds.right;
  params.dialogBottom = bounds.bottom;
  params.dialogBoundsSaved = 1;
}
