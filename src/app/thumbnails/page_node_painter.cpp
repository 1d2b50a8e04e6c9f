/*
 * Builds a page's list cell as a fresh bitmap, and the label and hint texts that go with it.
 * PaintPageNode works from back to front: master thumbnail, the page's own thumbnail, label,
 * frame. Thumbnails are kept on the page object, and PageThumbnail fills that cache when it is
 * empty. Page indexes count from 0, while the texts show them from 1.
 */
#include "app/thumbnails/page_node_painter.h"

#include <QFontMetrics>
#include <QPainter>

#include "document/document_work_space.h"
#include "document/pages/page_list.h"
#include "document/pages/page_obj.h"
#include "drawing/qt_bridge.h"
#include "foundation/bitmap/page_shadow.h"
#include "foundation/text/work_space.h"
#include "foundation/text/utf_text.h"

namespace zn {
namespace {

std::string QuotedName(const TznPageObj& page) {
  const std::u16string name = page.GetPageData().Name.GetText();
  return name.empty() ? std::string() : "\"" + Utf16ToUtf8(name) + "\"";
}

// Thumb at (X, Y) of Cell with its shadow; Blend lets what lies below show
// through the thumbnail's light background.
void PlaceThumb(TBitmap32& cell, const TBitmap32& thumb, int32_t x, int32_t y, bool blend) {
  // The shadow is drawn first so that the thumbnail lands on top of it.
  DrawPageShadow({x, y, x + thumb.Width(), y + thumb.Height()}, cell, false);
  // The draw mode is set on a copy, because the thumbnail passed in is the one cached on the page
  // and must keep its own mode.
  TBitmap32 copy(thumb.Width(), thumb.Height());
  thumb.DrawTo(copy, 0, 0);
  copy.SetDrawMode(blend ? dmBlend : dmOpaque);
  copy.DrawTo(cell, x, y);
}

// Draws nested one-pixel outlines: the first covers the thumbnail's own edge pixels, each later
// one lies a pixel further out, so six colours reach 5 pixels beyond it. Right and Bottom are
// exclusive, hence the - 1 for the last column and row.
void FrameShown(TBitmap32& cell, const TRect& thumb) {
  int32_t grow = 0;
  for (TColor32 colour : kThumbShownFrame) {
    const TRect r{thumb.Left - grow, thumb.Top - grow, thumb.Right + grow, thumb.Bottom + grow};
    cell.FillRect({r.Left, r.Top, r.Right, r.Top + 1}, colour);
    cell.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, colour);
    cell.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom}, colour);
    cell.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom}, colour);
    ++grow;
  }
}

void DrawLabel(TBitmap32& cell, const std::string& text, TColor32 colour) {
  QImage image = WrapBitmap(cell);
  QPainter painter(&image);
  painter.setPen(QColor::fromRgba(colour));
  const QString label = QString::fromStdString(text);
  const int32_t width = QFontMetrics(painter.font()).horizontalAdvance(label);
  const int32_t top = cell.Height() - kThumbLabelFromBottom;
  painter.drawText(QRect((cell.Width() - width) / 2, top, width + 1, kThumbLabelFromBottom),
                   Qt::AlignLeft | Qt::AlignTop, label);
}

}  // namespace

const TBitmap32* PageThumbnail(TznPageObj& page) {
  // A render that yields nothing leaves the cache empty, so the next call tries again.
  if (!page.GetThumbnail()) page.SetThumbnail(page.RenderThumbnail(kThumbSize, kThumbSize, kThumbBackground));
  return page.GetThumbnail();
}

int32_t ShownMasterIndex(const TznPagelist& pages, int32_t index) {
  const TznPageObj* page = pages.GetPage(index);
  if (!page || !page->GetPageData().Size.GetBool(kPageShowMasterSlot)) return -1;
  const int32_t master = page->GetPageData().Size.GetInt(kPageMasterIndexSlot);
  // Callers use the result as an index, so the stored value is checked against the present list:
  // with 4 pages, 3 passes and 4 gives -1.
  return master != index && master >= 0 && master < pages.GetPageCount() ? master : -1;
}

std::string PageNodeLabel(const TznPagelist& pages, int32_t index) {
  const TznPageObj* page = pages.GetPage(index);
  if (!page) return {};
  std::string label = std::to_string(index + 1);
  if (page->GetPageData().IsMasterPage()) label = "(Master) " + label;
  if (const std::string name = QuotedName(*page); !name.empty()) label += " " + name;
  if (const int32_t master = ShownMasterIndex(pages, index); master >= 0)
    label += " --> (" + std::to_string(master + 1) + ")";
  return label;
}

std::unique_ptr<TBitmap32> PaintPageNode(TznPagelist& pages, int32_t index, bool shown, int32_t w, int32_t h) {
  auto cell = std::make_unique<TBitmap32>(w, h);
  cell->Clear(kThumbCellColour);
  TznPageObj* page = pages.GetPage(index);
  const TBitmap32* thumb = page ? PageThumbnail(*page) : nullptr;
  // A page without a thumbnail also ends here, with neither label nor frame.
  if (!thumb) return cell;

  bool overMaster = false;
  if (const int32_t m = ShownMasterIndex(pages, index); m >= 0) {
    const TznPageObj* master = pages.GetPage(m);
    // Only the master's cache is read, nothing is rendered for it: until the master has a
    // thumbnail, the page is drawn opaque and alone.
    if (const TBitmap32* masterThumb = master ? master->GetThumbnail() : nullptr) {
      PlaceThumb(*cell, *masterThumb, (w - masterThumb->Width()) / 2 + kThumbMasterOffset,
                 (h - masterThumb->Height() - kThumbLabelRoom) / 2 - kThumbMasterOffset, false);
      overMaster = true;
    }
  }
  // A 120 x 120 thumbnail in a 174 x 164 cell lands at x = 27, y = (164 - 120 - 20) / 2 = 12; a
  // master of that size lies at 35, 4.
  const int32_t x = (w - thumb->Width()) / 2, y = (h - thumb->Height() - kThumbLabelRoom) / 2;
  PlaceThumb(*cell, *thumb, x, y, overMaster);
  DrawLabel(*cell, PageNodeLabel(pages, index),
            page->GetPageData().IsMasterPage() ? kThumbMasterLabelColour : kThumbLabelColour);
  // In that example the frame ends at y = 137, just above the label, which starts at 164 - 24 =
  // 140.
  if (shown) FrameShown(*cell, {x, y, x + thumb->Width(), y + thumb->Height()});
  return cell;
}

std::string PageNodeHint(const TznPagelist& pages, int32_t index) {
  TznPageObj* page = pages.GetPage(index);
  if (!page) return {};
  std::string hint = "Page " + std::to_string(index + 1) + "|";
  if (const std::string name = QuotedName(*page); !name.empty()) hint += name + "\r";
  return hint + DocumentWorkSpace(page).FormatSize(page->GetPageWidth(), page->GetPageHeight(), 0);
}

}  // namespace zn
