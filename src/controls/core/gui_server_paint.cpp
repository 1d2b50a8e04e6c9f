// The painting operations of the theme server.
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <algorithm>

#include "controls/core/classic_paint.h"
#include "controls/core/global_images.h"
#include "controls/core/gui_server.h"
#include "controls/core/themed_elements.h"
#include "drawing/qt_bridge.h"

namespace zn {

namespace {

constexpr int32_t kHighlightInset = 2;

QColor MarkColor(int32_t flags) { return flags & kStateDisabled ? QColor(Qt::gray) : QColor(Qt::black); }

// Stands in for the push, tool and split frames without visual styles; other states paint nothing,
// so whatever is behind the button stays visible.
void FillCheckeredWhenDown(QPainter& canvas, const TRect& rect, int32_t flags) {
  if ((flags & kStateDown) && !(flags & kStateDisabled)) {
    const TSystemColors colors = TSystemColors::Current();
    FillCheckered(canvas, rect, colors.Face, colors.Highlight);
  }
}

// What both icon-and-caption faces measure first.
struct TFaceBox {
  QSize Caption;
  int32_t W;
  int32_t H;
  int32_t Shift;  // pressed faces move one pixel right and down
};

// The caption is measured in the painter's current font, so the font has to be set before a face
// is drawn. W and H are the full rectangle, with Shift not taken off.
TFaceBox MeasureFace(const QPainter& canvas, const TRect& rect, const QString& caption, int32_t flags) {
  return {CaptionExtent(canvas, caption), rect.Right - rect.Left, rect.Bottom - rect.Top,
          flags & kStatePressed ? 1 : 0};
}

}  // namespace

void TGUI_Server::DrawPushButtonFrame(QPainter& canvas, const TRect& rect, int32_t flags) {
  if (!visualStyles_) return FillCheckeredWhenDown(canvas, rect, flags);
  DrawThemedPushButton(*style_, canvas, rect, ElementStateFromFlags(flags));
  if (flags & kStateHighlighted) DrawHighlightFrame(canvas, rect);
}

void TGUI_Server::DrawToolButtonFrame(QPainter& canvas, const TRect& rect, int32_t flags) {
  if (!visualStyles_) return FillCheckeredWhenDown(canvas, rect, flags);
  const bool highlighted = flags & kStateHighlighted;
  // A highlighted 100 x 24 button at (0, 0) has its element drawn in (2, 2, 98, 22), while the red
  // frame keeps the full rectangle.
  DrawThemedToolButton(*style_, canvas, highlighted ? InflateRect(rect, -kHighlightInset, -kHighlightInset) : rect,
                       ElementStateFromFlags(flags));
  if (highlighted) DrawHighlightFrame(canvas, rect);
}

void TGUI_Server::DrawSplitButtonFrame(QPainter& canvas, const TRect& rect, int32_t flags) {
  if (!visualStyles_) return FillCheckeredWhenDown(canvas, rect, flags);
  const bool highlighted = flags & kStateHighlighted;
  DrawThemedSplitButton(*style_, canvas, highlighted ? InflateRect(rect, -kHighlightInset, -kHighlightInset) : rect,
                        ElementStateFromFlags(flags), kSplitWidth);
  if (highlighted) DrawHighlightFrame(canvas, rect);
}

// The zn:: prefix picks the free function; without it this would call itself.
void TGUI_Server::DrawHighlightFrame(QPainter& canvas, const TRect& rect) { zn::DrawHighlightFrame(canvas, rect); }

void TGUI_Server::DrawCaptionButton(QPainter& canvas, const TRect& rect, const QString& text, int32_t flags) {
  DrawPushButtonFrame(canvas, rect, flags);
  const QString shown = CaptionText(text);
  if (shown.isEmpty()) return;
  canvas.save();
  canvas.setPen(TSystemColors::Current().ButtonText);
  canvas.drawText(ToQRect(rect), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, shown);
  canvas.restore();
}

// For a rectangle ending at (100, 24) the plain mark is (92, 16, 96, 20). Hot makes it (90, 14,
// 97, 21): two pixels more on each side, less one at right and bottom, then the unpressed offset.
// Pressed skips that offset, so the mark moves down and right with the button.
void TGUI_Server::DrawCornerMark(QPainter& canvas, const TRect& rect, int32_t flags) {
  TRect mark = GetCornerMarkRect(rect);
  if (flags & kStateHot) {
    mark = InflateRect(mark, 2, 2);
    --mark.Right;
    --mark.Bottom;
  }
  if (!(flags & kStatePressed)) mark = OffsetRect(mark, -1, -1);
  canvas.save();
  canvas.setRenderHint(QPainter::Antialiasing, false);
  canvas.setPen(QPen(MarkColor(flags), 0));
  canvas.setBrush(MarkColor(flags));
  canvas.drawPolygon(QPolygon({QPoint(mark.Left, mark.Bottom), QPoint(mark.Right, mark.Top),
                               QPoint(mark.Right, mark.Bottom)}));
  canvas.restore();
}

void TGUI_Server::DrawSplitMark(QPainter& canvas, const TRect& rect, int32_t flags) {
  // Follows the inset of a highlighted button's element. With Right 100, Top 0 and Bottom 24, not
  // highlighted, the lines lie on rows 11 to 13 and start at x 88, 89 and 90.
  const TRect r = flags & kStateHighlighted ? InflateRect(rect, -kHighlightInset, -kHighlightInset) : rect;
  // Lines of 5, 3 and 1 pixels: [Right + i - 12, Right - i - 7) on row i.
  for (int32_t i = 0; i < 3; ++i)
    canvas.fillRect(r.Right + i - 12, (r.Top + r.Bottom) / 2 + i - 1, 5 - 2 * i, 1, MarkColor(flags));
}

void TGUI_Server::DrawFaceCaption(QPainter& canvas, const TRect& at, const QString& caption, int32_t flags,
                                  int align) {
  const TSystemColors colors = TSystemColors::Current();
  // Disabled wins over hot. The light copy goes down first, one pixel lower and to the right; the
  // shadow text then covers all but its edge, which gives the embossed look.
  if (flags & kStateDisabled) {
    DrawCaptionLine(canvas, OffsetRect(at, 1, 1), caption, colors.Highlight, align);
    DrawCaptionLine(canvas, at, caption, colors.Shadow, align);
  } else {
    DrawCaptionLine(canvas, at, caption, flags & kStateHot ? QColor(0, 0, 128) : colors.ButtonText, align);
  }
}

void TGUI_Server::DrawIconCaptionFace(QPainter& canvas, const TRect& rect, const QString& caption, int32_t gap,
                                      int32_t margin, int32_t iconSize, int32_t iconHandle, int32_t flags) {
  const TFaceBox f = MeasureFace(canvas, rect, caption, flags);
  // A negative margin centres icon, gap and caption as one group: in a width of 100, a 16-pixel
  // icon, gap 4 and a 40-pixel caption put the icon at 20 and the caption at 40. A group wider
  // than the rectangle starts at its left edge.
  const int32_t x =
      rect.Left + f.Shift + (margin < 0 ? std::max(0, (f.W - (iconSize + gap + f.Caption.width())) / 2) : margin);
  const int32_t captionTop = rect.Top + f.Shift + std::max(0, (f.H - f.Caption.height()) / 2);
  if (images_)
    images_->DrawGlobalIcon(canvas, iconHandle, x, rect.Top + f.Shift + (f.H - iconSize) / 2, iconSize,
                            flags & kStateHot, flags & kStateDisabled, flags & kStateDown);
  // The icon's space is kept even when no icon was drawn.
  DrawFaceCaption(canvas, {x + iconSize + gap, captionTop, rect.Right, captionTop + f.Caption.height()}, caption,
                  flags, Qt::AlignLeft);
}

void TGUI_Server::DrawIconAboveCaptionFace(QPainter& canvas, const TRect& rect, const QString& caption, int32_t gap,
                                           int32_t margin, int32_t iconSize, int32_t iconHandle, int32_t flags) {
  const TFaceBox f = MeasureFace(canvas, rect, caption, flags);
  // Centred as a stack: height 60 with icon 32, gap 4 and caption 13 leaves 11, so the icon starts
  // 5 down and the caption 41.
  const int32_t top = rect.Top + f.Shift + std::max(0, (f.H - (iconSize + gap + f.Caption.height())) / 2);
  if (images_)
    images_->DrawGlobalIcon(canvas, iconHandle, rect.Left + f.Shift + (f.W - iconSize) / 2, top, iconSize,
                            flags & kStateHot, flags & kStateDisabled, flags & kStateDown);
  const int32_t captionTop = top + iconSize + gap;
  // The margin moves the caption but not the icon, which stays centred. With a negative margin the
  // caption is centred between edges that both carry the shift, so it moves a whole pixel when
  // pressed.
  const int32_t left = rect.Left + f.Shift + (margin < 0 ? 0 : margin);
  DrawFaceCaption(canvas, {left, captionTop, rect.Right + f.Shift, captionTop + f.Caption.height()}, caption, flags,
                  margin < 0 ? int(Qt::AlignHCenter) : int(Qt::AlignLeft));
}

void TGUI_Server::DrawCaptionText(QPainter& canvas, const QString& text, const TRect& rect) {
  // The colour comes from the painter's pen, so the caller sets it beforehand.
  DrawCaptionLine(canvas, rect, text, canvas.pen().color(), Qt::AlignLeft);
}

void TGUI_Server::DrawRebarBackground(QPainter& canvas, const TRect& rect) {
  if (visualStyles_)
    DrawThemedRebar(*style_, canvas, rect);
  else
    canvas.fillRect(ToQRect(rect), TSystemColors::Current().Face);
}

void TGUI_Server::DrawLinkButton(QPainter& canvas, const QString& caption, const TRect& rect, int32_t flags,
                                 int32_t iconSize, int32_t iconHandle) {
  DrawRebarBackground(canvas, rect);
  DrawToolButtonFrame(canvas, rect, flags);
  // A link moves when down, whereas the icon-and-caption faces move when pressed.
  const int32_t shift = flags & kStateDown ? 1 : 0;
  const int32_t h = rect.Bottom - rect.Top;
  const bool hot = flags & kStateHot;
  const bool disabled = flags & kStateDisabled;
  if (images_)
    images_->DrawGlobalIcon(canvas, iconHandle, rect.Left + 6 + shift, rect.Top + shift + (h - iconSize) / 2,
                            iconSize, hot, disabled, false);
  canvas.save();
  // The font has to be set before CaptionExtent runs, because the arrow's place depends on the
  // measured width.
  QFont font = ThemeFont();
  font.setUnderline(hot && !disabled);
  canvas.setFont(font);
  const TSystemColors colors = TSystemColors::Current();
  const QColor color = disabled ? colors.GrayText : hot ? colors.HotLight : colors.WindowText;
  // The icon begins 6 pixels in, which leaves 5 between it and the caption: at left 0 a 32-pixel
  // icon covers 6 to 37 and the caption starts at 43.
  const int32_t left = rect.Left + iconSize + 11 + shift;
  const int32_t captionEnd = left + CaptionExtent(canvas, caption).width();
  DrawCaptionLine(canvas, {left, rect.Top + shift, rect.Right, rect.Bottom + shift}, caption, color, Qt::AlignLeft);
  canvas.restore();
  const int32_t arrowTop = rect.Top + (h - 16) / 2;
  // Drawn with the theme style even without visual styles, so the constructor has to create style_
  // in both cases.
  DrawThemedDropArrow(*style_, canvas, {captionEnd + 16, arrowTop, captionEnd + 32, arrowTop + 16}, disabled);
}

}  // namespace zn
