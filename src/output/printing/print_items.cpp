/*
 * Turns a job's print range into a list of print items and has the printer place each on its
 * paper. Pages reach the list through AddPageItem, which drops bad indices and unwanted master
 * pages, while a selection becomes a single item. BuildPrintPages has to run before LayoutAll,
 * because new items hold only provisional source and placed rectangles.
 */
#include "output/printing/print_items.h"

#include "document/pages/page_list.h"
#include "drawing/shapes/shape_interfaces.h"

namespace zn {
namespace {

bool IncludesPage(const TznPrintJobInfo& job, const TznPageObj& page) {
  return !page.PageData->IsMasterPage() || job.HasOption(kPrintIncludeMasters);
}

// With three pages, indices 0 to 2 pass and 3 or -1 adds nothing, so the -1 of a failed
// PageIndexOf can be handed in unchecked.
void AddPageItem(const TznPrintJobInfo& job, TznPagelist& list, int32_t index, TPrintPageList& pages) {
  if (index < 0 || index >= list.GetPageCount()) return;
  TznPageObj* page = list.GetPage(index);
  if (page && IncludesPage(job, *page)) pages.push_back(MakePagePrintItem(*page, index));
}

}  // namespace

int32_t PageIndexOf(const TZnDocument& document, const TznPageObj* page) {
  const TznPagelist* list = document.PageList.get();
  for (int32_t i = 0; page && list && i < list->GetPageCount(); ++i)
    if (list->GetPage(i) == page) return i;
  return -1;
}

TRef<TznPrintPage> MakePagePrintItem(TznPageObj& page, int32_t index) {
  auto item = MakeRef<TznPrintPage>();
  item->Kind = page.PageData->IsMasterPage() ? kPrintItemMaster : kPrintItemPage;
  item->PageIndex = index;
  item->ContentBounds = page.GetPageRect();
  item->PageRect = {0, 0, page.GetPageWidth(), page.GetPageHeight()};
  item->Title = page.GetDisplayName();
  item->PlacedRect = item->SourceRect = item->PageRect;
  return item;
}

// A selection whose objects report no bounds still gives an item, with its rectangles left at
// kEmptyShapeRect.
TRef<TznPrintPage> MakeSelectionPrintItem(const IznLinkSelMan& selection) {
  if (selection.GetCount() == 0) return nullptr;
  TRect2D bounds = kEmptyShapeRect;
  for (int32_t i = 0; i < selection.GetCount(); ++i) {
    TRect2D r;
    if (const auto info = Supports<IShapeBoundsInfo>(selection.GetItem(i).get()))
      if (info->GetShapeBounds(false, r, nullptr)) bounds = RectUnion(bounds, r);
  }
  auto item = MakeRef<TznPrintPage>();
  item->Kind = kPrintItemSelection;
  item->PageIndex = kSelectionPageIndex;
  item->ContentBounds = item->PageRect = bounds;
  item->Title = kSelectionItemTitle;
  item->PlacedRect = item->SourceRect = bounds;
  return item;
}

void BuildPrintPages(const TznPrintJobInfo& job, TZnDocument& document, TznPageObj* page, TPrintPageList& pages) {
  // This return comes before the clear, so the old items survive; an unknown range empties the
  // list instead.
  if (job.PrintRange == kPrintRangeNothing) return;
  pages.clear();
  TznPagelist* list = document.PageList.get();
  switch (job.PrintRange) {
    case kPrintRangeCurrentPage:
      if (list) AddPageItem(job, *list, PageIndexOf(document, page), pages);
      break;
    case kPrintRangeAllPages:
      for (int32_t i = 0; list && i < list->GetPageCount(); ++i) AddPageItem(job, *list, i, pages);
      break;
    case kPrintRangeSelectedPages:
      // Items follow the order of SelectedPages, and an index listed twice gives two items.
      for (int32_t index : job.SelectedPages)
        if (list) AddPageItem(job, *list, index, pages);
      break;
    case kPrintRangeSelection:
      if (document.Selection)
        if (TRef<TznPrintPage> item = MakeSelectionPrintItem(*document.Selection)) pages.push_back(item);
      break;
    default:
      break;
  }
}

void LayoutAll(const TznPrinter& printer, TPrintPageList& pages, TznPrintJobInfo& job) {
  // The job is passed as mutable, so a later item sees whatever laying out an earlier one wrote to
  // it.
  for (const TRef<TznPrintPage>& item : pages) printer.LayoutPage(*item, &job);
}

}  // namespace zn
