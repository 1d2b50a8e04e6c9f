// A print item drawn on a surface: its page (with background, border and
// master page) or the selection, then the extras.
#include <QPainter>
#include <QPen>

#include "document/pages/page_list.h"
#include "document/pages/page_params.h"
#include "drawing/draw_surface.h"
#include "drawing/drawable.h"
#include "drawing/qt_bridge.h"
#include "output/printing/print_marks.h"
#include "output/printing/print_preview.h"

namespace zn {

TPrintDrawSetup TPrintPreview::GetDrawFlags(bool forPrint) const {
  return zn::GetDrawFlags(*Job, ContourCutColor, RegistrationColor, forPrint);
}

bool TPrintPreview::IncludeObject(const TZnLink& object) const { return zn::IncludeObject(*Job, object.GetObjKind()); }

// The selection has no index of its own, so it answers with the active page, which can be null.
TznPageObj* TPrintPreview::GetItemPage(const TznPrintPage& item) const {
  if (item.IsSelection()) return Page.get();
  if (!Document || !Document->PageList) return nullptr;
  if (item.PageIndex < 0 || item.PageIndex >= Document->PageList->GetPageCount()) return nullptr;
  return Document->PageList->GetPage(item.PageIndex);
}

// Reads the page's own settings: a flag for showing a master and the master's index in the page
// list. The index is checked against the present page count, since it is only a stored number.
TznPageObj* TPrintPreview::GetMasterPage(const TznPageObj& page) const {
  const TPageSizeObj& size = page.PageData->Size;
  if (!size.GetBool(kPageShowMasterSlot) || !Document || !Document->PageList) return nullptr;
  const int32_t index = size.GetInt(kPageMasterIndexSlot);
  if (index < 0 || index >= Document->PageList->GetPageCount()) return nullptr;
  TznPageObj* master = Document->PageList->GetPage(index);
  // A page naming itself as master would otherwise have its objects drawn twice.
  return master == &page ? nullptr : master;
}

// The kind filter sits here so that page objects, master page objects and selected objects all
// obey the same options. Objects without IDrawable are passed over silently.
void TPrintPreview::DrawObject(TDrawSurface& surface, TZnLink& object) {
  if (!IncludeObject(object)) return;
  if (const TRef<IDrawable> drawable = Supports<IDrawable>(&object)) drawable->Draw(surface);
}

void TPrintPreview::DrawObjects(TDrawSurface& surface, TZnLink& link) {
  // The abort flag is read before each child, so a cancelled job stops after the object being
  // drawn.
  for (int32_t i = 0; i < link.GetChildCount() && !surface.IsAborted(); ++i)
    if (TZnLink* child = link.GetChildObj(i)) DrawObject(surface, *child);
}

// The extras come last so that they lie over the content. They depend only on the item's
// SourceRect, so they are drawn even when the item's page can't be found.
void TPrintPreview::DrawPrintPage(TDrawSurface& surface, const TznPrintPage& item) {
  if (item.IsSelection()) {
    DrawSelection(surface);
  } else if (TznPageObj* page = GetItemPage(item)) {
    DrawPageContent(surface, *page);
  }
  if (surface.IsAborted()) return;
  DrawRegistrationMarks(surface, item);
  DrawGrid(surface, item);
  DrawRulers(surface, item);
}

// Draws from back to front: background, border, master page, then the page's own objects.
// ContentOnly drops all but the last, whatever the options say.
void TPrintPreview::DrawPageContent(TDrawSurface& surface, TznPageObj& page) {
  if (!Job->ContentOnly) {
    if (Job->HasOption(kPrintBackground)) page.Draw(surface);
    if (Job->HasOption(kPrintBorder) && surface.Graphics) {
      // The border follows the page size from (0, 0), not the item's SourceRect, so it marks the
      // page's edge even if only part of the page is the source.
      const TRect2D border = surface.Matrix->TransformRect({0, 0, page.GetPageWidth(), page.GetPageHeight()});
      surface.Graphics->save();
      surface.Graphics->setBrush(Qt::NoBrush);
      // A cosmetic pen: one device pixel, whatever the scale.
      surface.Graphics->setPen(QPen(Qt::black, 0));
      surface.Graphics->drawRect(ToQRectF(border));
      surface.Graphics->restore();
    }
    if (Job->HasOption(kPrintUseMasters))
      if (TznPageObj* master = GetMasterPage(page)) {
        // The master's own Draw runs whether or not the background option is set; that option
        // governs only the page being printed.
        master->Draw(surface);
        DrawObjects(surface, *master);
      }
  }
  DrawObjects(surface, page);
}

void TPrintPreview::DrawSelection(TDrawSurface& surface) {
  if (!Document || !Document->Selection) return;
  const IznLinkSelMan& selection = *Document->Selection;
  // The selection is read at drawing time, while the item's bounds date from when the item was
  // built. Entries that are not TZnLink objects are skipped.
  for (int32_t i = 0; i < selection.GetCount() && !surface.IsAborted(); ++i)
    if (auto* object = dynamic_cast<TZnLink*>(selection.GetItem(i).get())) DrawObject(surface, *object);
}

void TPrintPreview::DrawRegistrationMarks(TDrawSurface& surface, const TznPrintPage& item) {
  if (Job->RegMarks <= 0 || !surface.Graphics) return;
  // The marks are laid out in device pixels, so the source rectangle is mapped first and the scale
  // is passed along for lengths and pen widths.
  const TRect2D r = surface.Matrix->TransformRect(item.SourceRect);
  DrawStrokes(*surface.Graphics, RegistrationMarkStrokes(r, surface.Matrix->GetScale(), Job->RegMarks));
}

void TPrintPreview::DrawGrid(TDrawSurface& surface, const TznPrintPage& item) {
  if (!Job->HasOption(kPrintGrid) || !surface.Graphics) return;
  // Unlike the marks, the grid gets the rectangle in document millimetres, because its spacing is
  // in that unit too.
  DrawStrokes(*surface.Graphics, GridStrokes(item.SourceRect, GridSpacingX, GridSpacingY, *surface.Matrix));
}

void TPrintPreview::DrawRulers(TDrawSurface& surface, const TznPrintPage& item) {
  if (!Job->HasOption(kPrintRulers) || !surface.Graphics) return;
  DrawPrintRulers(*surface.Graphics, item.SourceRect, *surface.Matrix, WorkSpace);
}

}  // namespace zn
