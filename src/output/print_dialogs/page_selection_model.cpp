/*
 * Keeps the state behind the page selection dialog and computes its texts, button state and
 * answers. The operation code picks a view description once, in the constructor, and that decides
 * whether a "New Page" item follows the pages and how many items may be chosen. The dialog then
 * feeds in the shown item and the selection, and finishes with Accept or Cancel, which fill the
 * result fields for the caller. Item indices equal page indices; the index just past the last page
 * stands for the new page.
 */
#include "output/print_dialogs/page_selection_model.h"

#include <algorithm>

#include "document/document_work_space.h"
#include "document/pages/page_list.h"
#include "document/pages/page_obj.h"
#include "output/print_dialogs/dialog_preview.h"

namespace zn {
namespace {

// The preview keeps this much room around the page, half on each side.
constexpr int32_t kPreviewRoom = 40;
constexpr int32_t kPreviewMargin = 20;

}  // namespace

// Codes of one group share a case, and the combo items stand in code order, since Accept adds the
// combo's index to FirstCode. Reordering the items would change which operation is answered.
TPageOperationView PageOperationView(int32_t operation) {
  TPageOperationView view;
  view.AcceptCaption = "Accept";
  switch (operation) {
    case 1:
      view.FirstCode = 1;
      view.AcceptCaption = "Delete";
      view.MultiSelect = true;
      break;
    case 2:
    case 3:
    case 4:
      view.FirstCode = 2;
      view.ComboItems = {"Move to", "Copy to", "Clone to"};
      view.NewPageItem = true;
      break;
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
      view.FirstCode = 5;
      view.ComboItems = {"Copy Size", "Copy Guides", "Copy Page BG", "Copy Shapes", "Copy All"};
      view.AcceptCaption = "Apply";
      break;
    case 10:
      view.FirstCode = 10;
      view.AcceptCaption = "Insert";
      break;
    case 20:
      view.FirstCode = 20;
      view.AcceptCaption = "Select";
      view.MultiSelect = true;
      view.SelectAll = true;
      break;
    default:
      // Code 0 and unknown codes land here: FirstCode stays 0, there is no combo, and a single
      // target, possibly a new page, can be accepted.
      view.NewPageItem = true;
      break;
  }
  return view;
}

TSelectPageModel::TSelectPageModel(TRef<TZnDocument> document, int32_t operation, int32_t currentPage,
                                   const std::vector<int32_t>& preselected)
    : Operation(operation),
      CurrentPage(currentPage),
      ResultPage(currentPage),
      document_(std::move(document)),
      view_(PageOperationView(operation)) {
  if (document_ && document_->PageList) document_->PageList->ReindexChildren(false);
  // ItemCount already works here because document_ and view_ were set in the initialiser list. An
  // index equal to the page count is kept only when the operation has a "New Page" item.
  for (int32_t index : preselected)
    if (index >= 0 && index < ItemCount()) initialSelection_.push_back(index);
  // The first index kept in the caller's order counts, not the lowest: {4, 1} makes item 4
  // current. Otherwise the current page is selected, limited to the last item; CurrentPage itself
  // is not adjusted.
  if (!initialSelection_.empty())
    CurrentPage = initialSelection_.front();
  else if (CurrentPage >= 0)
    initialSelection_.push_back(std::min(CurrentPage, ItemCount() - 1));
  // With no items at all the limit above yields -1, which is removed here so that the selection
  // ends up empty.
  std::erase_if(initialSelection_, [](int32_t i) { return i < 0; });
  selection_ = initialSelection_;
}

int32_t TSelectPageModel::PageCount() const {
  return document_ && document_->PageList ? document_->PageList->GetPageCount() : 0;
}

int32_t TSelectPageModel::ItemCount() const { return PageCount() + (view_.NewPageItem ? 1 : 0); }

TznPageObj* TSelectPageModel::ItemPage(int32_t index) const {
  // The range check also covers a missing document or page list, because PageCount is then 0 and
  // no index passes.
  return index >= 0 && index < PageCount() ? document_->PageList->GetPage(index) : nullptr;
}

std::optional<TPageItemInfo> TSelectPageModel::GetItemInfo(int32_t index) const {
  TPageItemInfo info;
  if (TznPageObj* page = ItemPage(index)) {
    info.IsMaster = page->PageData->IsMasterPage();
    info.IsCurrent = index == CurrentPage;
    info.Name = page->GetDisplayName();
    info.Width = page->GetPageWidth();
    info.Height = page->GetPageHeight();
  } else if (index >= 0 && index == PageCount()) {
    // A new page is described with the current page's size, so without a valid current page there
    // is nothing to describe.
    TznPageObj* current = ItemPage(CurrentPage);
    if (!current) return std::nullopt;
    info.IsNewPage = true;
    info.Name = kNewPageItemName;
    info.Width = current->GetPageWidth();
    info.Height = current->GetPageHeight();
  } else {
    return std::nullopt;
  }
  info.SizeText = PageSizeText(info.Width, info.Height, DocumentWorkSpace(document_.get()));
  return info;
}

std::string TSelectPageModel::ListText(int32_t index) const {
  // Answered before GetItemInfo, so the item keeps its text even when no current page can supply a
  // size.
  if (index == PageCount() && view_.NewPageItem) return kNewPageItemText;
  const std::optional<TPageItemInfo> info = GetItemInfo(index);
  if (!info) return {};
  return (info->IsCurrent ? "*" : "") + info->Name + "  (" + info->SizeText + ")";
}

int32_t TSelectPageModel::FirstShownItem() const {
  if (ItemCount() == 0) return -1;
  // A negative current page also leads to the last item; -1 is returned only for an empty list.
  return CurrentPage < 0 || CurrentPage >= ItemCount() ? ItemCount() - 1 : CurrentPage;
}

bool TSelectPageModel::AcceptEnabled() const {
  // ShownItem is -1 until ShowItem is called, so at first only an operation with "Select All" can
  // be accepted. After that, a multiple choice needs a selection, and a single target must differ
  // from the current page.
  if (!GetItemInfo(ShownItem)) return view_.SelectAll;
  if (view_.MultiSelect) return !selection_.empty();
  return ShownItem != CurrentPage;
}

std::string TSelectPageModel::ShownLabel() const {
  const std::optional<TPageItemInfo> info = GetItemInfo(ShownItem);
  return info ? info->Name + "  (" + info->SizeText + ")" : std::string();
}

std::optional<TAffineMatrix> TSelectPageModel::PreviewMatrix(int32_t previewWidth, int32_t previewHeight) const {
  TznPageObj* page = ItemPage(ShownItem);
  // The "New Page" item has no page object, so the current page stands in for it, matching the
  // size GetItemInfo reports.
  if (!page) page = ItemPage(CurrentPage);
  if (!page) return std::nullopt;
  return FitPageInPreview(page->GetPageWidth(), page->GetPageHeight(), previewWidth, previewHeight, kPreviewRoom,
                          kPreviewRoom, kPreviewMargin);
}

void TSelectPageModel::Accept(int32_t comboIndex) {
  // A combo with nothing chosen reports a negative index, which counts as its first item. For the
  // move, copy and clone group, index 2 gives 2 + 2 = 4; without a combo the index is ignored.
  ResultOperation = view_.FirstCode + (view_.ComboItems.empty() ? 0 : std::max(comboIndex, 0));
  SelectedPages = selection_;
  // The caller gets the indices in ascending order, while selection_ keeps the order it was set
  // in.
  std::sort(SelectedPages.begin(), SelectedPages.end());
  ResultPage = ShownItem;
}

void TSelectPageModel::Cancel() {
  // Both results become -1, which no accepted operation code equals, so the caller can tell a
  // cancel from operation 0. The working selection is left as it was.
  ResultOperation = kPageSelectionCancelled;
  ResultPage = kPageSelectionCancelled;
  SelectedPages.clear();
}

}  // namespace zn
