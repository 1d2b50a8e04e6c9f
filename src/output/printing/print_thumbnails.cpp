// The cells of the print item tree: the item's page thumbnail (over its
// master's when one is shown) and its caption.
#include <QFont>
#include <QPainter>
#include <algorithm>

#include "drawing/qt_bridge.h"
#include "foundation/bitmap/bitmap_frame.h"
#include "output/printing/print_items.h"
#include "output/printing/print_preview.h"
#include "output/printing/thumbnail_caption.h"

namespace zn {
namespace {

constexpr int32_t kThumbnailSize = 120;
// Half transparent, so that a master drawn beneath can show through the page's empty areas.
constexpr TColor32 kThumbnailBackColor = 0x80FFFFFF;
constexpr TColor32 kCellBackColor = 0xFFF5F5F5;
constexpr TColor32 kMasterVeilColor = 0x80FFFFFF;
constexpr TColor32 kFocusFrameColor = 0xFF0000FF;
constexpr TColor32 kFocusInnerColor = 0xFF887777;
constexpr TColor32 kMasterCaptionColor = 0xFFFF0000;
constexpr TColor32 kCaptionColor = 0xFF000000;
// The master's thumbnail sits this far right and up of the page's.
constexpr int32_t kMasterShift = 8;
// Rows kept below the thumbnail for the caption, and the caption's centre
// above the cell's bottom.
constexpr int32_t kCaptionRoom = 20;
constexpr int32_t kCaptionRise = 24;
constexpr int kCaptionPixelSize = 11;

}  // namespace

// An active page with index 2 over a master with index 0 reads "*3 --> (1)".
std::string ThumbnailCaption(bool isMaster, int32_t pageIndex, int32_t masterIndex, bool isActive) {
  std::string caption = isActive ? "*" : "";
  if (isMaster) caption += "(Master) ";
  caption += std::to_string(pageIndex + 1);
  if (masterIndex != kNoMasterShown) caption += " --> (" + std::to_string(masterIndex + 1) + ")";
  return caption;
}

// Renders the thumbnail on first use and stores it on the page, which later calls reuse for as
// long as the page holds it. The caller tests the result for null.
const TBitmap32* TPrintPreview::GetPageThumbnail(TznPageObj& page) {
  if (!page.GetThumbnail()) page.SetThumbnail(page.RenderThumbnail(kThumbnailSize, kThumbnailSize, kThumbnailBackColor));
  return page.GetThumbnail();
}

// Paints from back to front: background, master, veil, page, caption, focus frame. An index out of
// range or an item without a page leaves just the background, without caption or frame.
void TPrintPreview::DrawPageThumbnail(TBitmap32& cell, int32_t index, bool focused) {
  cell.ResetClipRect();
  cell.FillRect(cell.BoundsRect(), kCellBackColor);
  if (index < 0 || index >= static_cast<int32_t>(PrintPages.size())) return;
  const TznPrintPage& item = *PrintPages[index];
  TznPageObj* page = GetItemPage(item);
  if (!page) return;

  TznPageObj* master = nullptr;
  // Stays null for a selection or with masters switched off; that drops both the lower thumbnail
  // and the arrow in the caption.
  if (Job->HasOption(kPrintUseMasters) && !item.IsSelection()) master = GetMasterPage(*page);

  if (const TBitmap32* thumbnail = GetPageThumbnail(*page)) {
    // A 120 x 100 thumbnail in a 140 x 160 cell lands at (10, 20), and its master at (18, 12).
    const int32_t x = (cell.Width() - thumbnail->Width()) / 2;
    const int32_t y = (cell.Height() - kCaptionRoom - thumbnail->Height()) / 2;
    if (const TBitmap32* masterThumbnail = master ? GetPageThumbnail(*master) : nullptr) {
      masterThumbnail->DrawTo(cell, x + kMasterShift, y - kMasterShift);
      // The veil covers the page's rectangle, not the master's, so the part of the master that
      // sticks out keeps its full colour.
      TBitmap32 veil(thumbnail->Width(), thumbnail->Height());
      veil.FillRect(veil.BoundsRect(), kMasterVeilColor);
      veil.SetDrawMode(dmBlend);
      veil.DrawTo(cell, x, y);
    }
    // The stored thumbnail is const and used again, so the blend mode is set on a copy.
    TBitmap32 copy(thumbnail->Width(), thumbnail->Height());
    thumbnail->DrawTo(copy, 0, 0);
    copy.SetDrawMode(dmBlend);
    copy.DrawTo(cell, x, y);
  }

  const bool isMaster = item.Kind == kPrintItemMaster;
  const std::string caption = ThumbnailCaption(isMaster, PageIndexOf(*Document, page),
                                               master ? PageIndexOf(*Document, master) : kNoMasterShown,
                                               page == Page.get());
  {
    // The image must share the cell's pixels, since nothing copies the text back. The block ends
    // the painter before the focus frames write to the same cell.
    QImage image = WrapBitmap(cell);
    QPainter painter(&image);
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(kCaptionPixelSize);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(isMaster ? kMasterCaptionColor : kCaptionColor));
    // In a cell 160 high the box starts at 125 and is 22 high, which centres the text on row 136,
    // that is 24 above the bottom.
    const int top = cell.Height() - kCaptionRise - kCaptionPixelSize;
    painter.drawText(QRect(0, top, cell.Width(), 2 * kCaptionPixelSize), Qt::AlignCenter,
                     QString::fromStdString(caption));
  }

  if (focused) {
    const TRect r = cell.BoundsRect();
    // Each frame lies one pixel inside the one before, with blue outermost.
    FrameRect(cell, r, kFocusFrameColor);
    FrameRect(cell, {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, kFocusInnerColor);
    FrameRect(cell, {r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2}, kFocusInnerColor);
  }
}

}  // namespace zn
