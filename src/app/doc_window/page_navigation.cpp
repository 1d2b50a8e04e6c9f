/*
 * Finds pages by going from a page link to its parent list and back through child indexes, and
 * judges each page by the status flags it carries. Nothing is cached, so an index holds only until
 * the list changes. The two text helpers work as a pair: one builds a format with the page count
 * in quotes, the other fills in the number and drops the quotes.
 */
#include "app/doc_window/page_navigation.h"

#include <algorithm>

#include "document/pages/page_obj.h"
#include "drawing/link_tree_utils.h"

namespace zn {
namespace {

TRef<IznLinkObj> ChildAt(IznLinkObj* list, int32_t index) {
  TRef<IznLinkObj> child;
  if (!list->GetChild(index, child)) return nullptr;
  return child;
}

bool Deleting(IznLinkObj* link) { return link && link->HasStatus(lsDeleting, false); }

}  // namespace

bool IsPageClassLink(IznLinkObj* link) { return link && link->GetLinkClass() == &TznPageObj::LinkClass; }

int32_t PageIndexOf(IznLinkObj* page) { return GetLinkIndexInParent(page); }

int32_t LastPageIndex(IznLinkObj* page, bool isPageLink) {
  if (!isPageLink || !page) return 0;
  TRef<IznLinkObj> list;
  if (!page->GetParent(list) || !list) return 0;
  return list->GetCount() - 1;
}

TRef<IznLinkObj> PageAtIndex(IznLinkObj* page, bool isPageLink, int32_t index) {
  if (!isPageLink) return TRef<IznLinkObj>(page);
  TRef<IznLinkObj> list;
  if (!page || !page->GetParent(list) || !list || list->GetCount() == 0) return nullptr;
  // With three pages, index -1 gives page 0 and index 7 gives page 2. The empty list must be ruled
  // out first, because clamp needs a low bound that is not above the high one.
  return ChildAt(list.get(), std::clamp(index, 0, list->GetCount() - 1));
}

std::string PageNumberFormat(int32_t pageCount) {
  return pageCount > 1 ? "0 of '" + std::to_string(pageCount) + "'" : "0";
}

std::string FormatPageNumber(const std::string& format, int32_t value) {
  std::string text;
  // For the format "0 of '10'" and value 2, the first 0 becomes 2, the quotes only flip the flag,
  // and the 0 of 10 is copied as it is: "2 of 10".
  bool quoted = false, placed = false;
  for (char c : format) {
    if (c == '\'') {
      quoted = !quoted;
    } else if (c == '0' && !quoted && !placed) {
      text += std::to_string(value);
      placed = true;
    } else {
      text += c;
    }
  }
  return text;
}

TRef<IznLinkObj> ReplacementPage(IznLinkObj* pageList, int32_t index) {
  if (!pageList) return nullptr;
  const int32_t count = pageList->GetCount();
  // The min brings an index past the end back into the list: index 9 of 4 pages starts at page 3.
  for (int32_t i = std::min(index, count) - 1; i >= 0; --i)
    if (TRef<IznLinkObj> page = ChildAt(pageList, i); page && !Deleting(page.get())) return page;
  // The page at index itself is tried by neither loop.
  for (int32_t i = std::max(index + 1, 0); i < count; ++i)
    if (TRef<IznLinkObj> page = ChildAt(pageList, i); page && !Deleting(page.get())) return page;
  return nullptr;
}

bool PageListChanging(IznLinkObj* pageList) {
  if (!pageList) return false;
  const TznStatusFlags changing{lsDeleting, lsChangingLink, lsAdded, lsChangedLink};
  for (int32_t i = 0; i < pageList->GetCount(); ++i)
    if (TRef<IznLinkObj> page = ChildAt(pageList, i); page && page->HasAnyStatus(changing, false)) return true;
  return false;
}

}  // namespace zn
