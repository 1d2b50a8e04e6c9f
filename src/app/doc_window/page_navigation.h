#pragma once
// Where a document window stands among the pages of its document: its page
// index, the last index, the page at an index, the texts of the page number
// field, and which page to show when the shown one is deleted.
//
// The window's link is a page when its class is exactly the page class;
// then its parent is the page list. Any other shown link stands alone.
#include <cstdint>
#include <string>

#include "drawing/link_interfaces.h"

namespace zn {

// The link's class is exactly the page class.
bool IsPageClassLink(IznLinkObj* link);
// The link's place among its parent's children; -1 without a parent.
int32_t PageIndexOf(IznLinkObj* page);
// Page count - 1 for a page, else 0.
int32_t LastPageIndex(IznLinkObj* page, bool isPageLink);
// For a page: the page list's child at Index clamped into the list (null for
// an empty list); otherwise the link itself.
TRef<IznLinkObj> PageAtIndex(IznLinkObj* page, bool isPageLink, int32_t index);

// The display format of the page number field: "0 of 'n'" for n > 1 pages,
// else "0".
std::string PageNumberFormat(int32_t pageCount);
// Value shown by Format: the "0" replaced by the number, quoted literals
// without their quotes ("2 of 3").
std::string FormatPageNumber(const std::string& format, int32_t value);

// The page to show instead of the page at Index of PageList while that one
// is being deleted: the nearest page before it that is not being deleted,
// else the nearest one after it, else null.
TRef<IznLinkObj> ReplacementPage(IznLinkObj* pageList, int32_t index);
// Some page of the list carries one of the flags of a changing page list
// (being deleted, changing link, added, link changed).
bool PageListChanging(IznLinkObj* pageList);

}  // namespace zn
