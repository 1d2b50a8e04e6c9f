#pragma once
// TSelectPageModel: what the "Page Selection" dialog shows and answers,
// without widgets. The dialog lists the document's pages (and, for some
// operations, a "New Page" item after them), previews the item under the
// cursor and answers the chosen operation, the target item and the selected
// items; the caller carries the operation out.
//
// Operations (the page commands' codes): 0 none, 1 delete pages, 2..4 move,
// copy or clone to, 5..9 copy size, guides, background, shapes or all,
// 10 insert, 20 select pages. A group of codes shows an operation combo; the
// answer is the group's first code plus the combo's index.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/zn_document.h"
#include "geometry/affine_matrix.h"

namespace zn {

class TznPageObj;

inline constexpr int32_t kPageSelectionOwnerID = 251;
inline constexpr char kPageSelectionCaption[] = "Page Selection";
inline constexpr char kNewPageItemText[] = "New Page";
inline constexpr char kNewPageItemName[] = "[New Page]";
// Results after "Cancel".
inline constexpr int32_t kPageSelectionCancelled = -1;

// How the dialog presents an operation.
struct TPageOperationView {
  // The first code of the operation's group.
  int32_t FirstCode = 0;
  // The operation combo's items; empty when the combo is hidden.
  std::vector<std::string> ComboItems;
  std::string AcceptCaption;
  bool MultiSelect = false;
  bool NewPageItem = false;
  // "Select All" shown and "Accept" enabled from the start.
  bool SelectAll = false;
};

TPageOperationView PageOperationView(int32_t operation);

// One list item: a page or the "New Page" item after the last page.
struct TPageItemInfo {
  bool IsNewPage = false;
  bool IsMaster = false;
  bool IsCurrent = false;
  std::string Name;
  std::string SizeText;
  float Width = 0;
  float Height = 0;
};

class TSelectPageModel {
 public:
  // Preselected: item indices to select instead of the current page (those
  // outside the list are dropped; the first kept becomes the current page).
  TSelectPageModel(TRef<TZnDocument> document, int32_t operation, int32_t currentPage,
                   const std::vector<int32_t>& preselected = {});

  const TPageOperationView& View() const { return view_; }
  int32_t PageCount() const;
  // Pages, plus the "New Page" item when the operation has one.
  int32_t ItemCount() const;
  // None for a negative index or one past every item.
  std::optional<TPageItemInfo> GetItemInfo(int32_t index) const;
  // "*" for the current page, the name, "  (", the size and ")"; "New Page".
  std::string ListText(int32_t index) const;
  TznPageObj* ItemPage(int32_t index) const;

  // The items selected when the dialog opens.
  const std::vector<int32_t>& InitialSelection() const { return initialSelection_; }
  // The item selected when the list shows first: the current page, or the
  // last item when the current page lies beyond the list.
  int32_t FirstShownItem() const;

  void SetSelection(std::vector<int32_t> items) { selection_ = std::move(items); }
  const std::vector<int32_t>& Selection() const { return selection_; }
  void ShowItem(int32_t item) { ShownItem = item; }
  // Whether "Accept" may be pressed for the shown item.
  bool AcceptEnabled() const;
  // The shown item's name, "  (", its size and ")"; empty without one.
  std::string ShownLabel() const;
  // The preview fit of the shown item's page (else the current page's).
  std::optional<TAffineMatrix> PreviewMatrix(int32_t previewWidth, int32_t previewHeight) const;

  // The answers of "Accept" with the operation combo at ComboIndex, and of
  // "Cancel".
  void Accept(int32_t comboIndex);
  void Cancel();

  int32_t Operation = 0;
  int32_t CurrentPage = -1;
  int32_t ShownItem = -1;
  int32_t ResultOperation = 0;
  int32_t ResultPage = -1;
  std::vector<int32_t> SelectedPages;

 private:
  TRef<TZnDocument> document_;
  TPageOperationView view_;
  std::vector<int32_t> initialSelection_;
  std::vector<int32_t> selection_;
};

}  // namespace zn
