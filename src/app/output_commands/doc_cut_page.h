#pragma once
// A page of a document as the cut maker sees it: the page's size, its
// top-level objects with their outlines (IGeoSource), fills resolved through
// the objects' ancestors, the document's selection and colour table.
#include "output/cutting/cut_page_source.h"

namespace zn {

class TZnDocument;
class TznPageObj;

// Holds the document and the page for the cut maker's life; Doc may be
// null (then there is no selection and no colour table).
TRef<ICutPageSource> MakeDocCutPage(TZnDocument* doc, TznPageObj* page);

}  // namespace zn
