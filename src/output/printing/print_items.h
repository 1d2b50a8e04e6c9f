#pragma once
// The items of a print job: one per page of the print range, or one for the
// current selection, each laid out on the printer's paper.
#include <cstdint>
#include <vector>

#include "document/pages/page_obj.h"
#include "document/zn_document.h"
#include "output/printing/print_job_info.h"
#include "output/printing/print_page.h"
#include "output/printing/zn_printer.h"

namespace zn {

using TPrintPageList = std::vector<TRef<TznPrintPage>>;

// The place of Page in the document's page list; -1 when it is not there.
int32_t PageIndexOf(const TZnDocument& document, const TznPageObj* page);

// An item for Page at Index: a master page's item for a master page, its
// content bounds, its page rectangle (also placed and source rectangle
// until laid out) and its display name.
TRef<TznPrintPage> MakePagePrintItem(TznPageObj& page, int32_t index);
// The item of the selection: its objects' bounds (of those with proper
// bounds) as content and page rectangle; null for an empty selection.
TRef<TznPrintPage> MakeSelectionPrintItem(const IznLinkSelMan& selection);

// Rebuilds Pages for the job's print range: the current page (Page), all
// pages, the job's selected pages (indices outside the page list are
// skipped) or the selection; range 0 leaves Pages untouched. Master pages
// become items only with the "include master pages" option.
void BuildPrintPages(const TznPrintJobInfo& job, TZnDocument& document, TznPageObj* page, TPrintPageList& pages);

// Lays every item out on Printer's paper.
void LayoutAll(const TznPrinter& printer, TPrintPageList& pages, TznPrintJobInfo& job);

}  // namespace zn
