/*
 * Draws classic buttons, group boxes and page backgrounds with the current system colours.
 * DrawButton first paints a push or flat frame, then one of three faces, then the highlight frame
 * on top. The faces share LayoutFace for their measures and DrawFaceParts for the drawing, so they
 * differ mainly in where icon and caption go.
 */
#include "controls/core/stock_btn_drawer.h"

#include <QPainter>
#include <algorithm>

#include "controls/core/classic_paint.h"
#include "controls/core/multi_state_icon.h"
#include "drawing/qt_bridge.h"

namespace zn {

namespace {

// What every face measures first.
struct TFaceLayout {
  QSize Caption;
  int32_t Gap = 0;
  int32_t IconSize = 0;
  int32_t W = 0;
  int32_t H = 0;
};

TFaceLayout LayoutFace(const QPainter& canvas, const TRect& rect, const QString& caption,
                       const TMultiStateIcon* icon, int32_t gap) {
  TFaceLayout f;
  f.Caption = CaptionExtent(canvas, caption);
  // The gap only separates icon from caption, so it vanishes when either is absent.
  f.Gap = CaptionText(caption).isEmpty() ? 0 : gap;
  if (icon && icon->Size() > 0)
    f.IconSize = icon->Size();
  else
    f.Gap = 0;
  f.W = rect.Right - rect.Left;
  f.H = rect.Bottom - rect.Top;
  return f;
}

// Faces lay out in the rectangle's own coordinates.
void DrawFaceParts(QPainter& canvas, const TRect& rect, const QString& caption, const QColor& color,
                   const TRect& captionRect, const TMultiStateIcon* icon, int32_t iconX, int32_t iconY,
                   const TButtonLook& look) {
  DrawCaptionLine(canvas, OffsetRect(captionRect, rect.Left, rect.Top), caption, color, Qt::AlignLeft);
  // Pressed is not passed on, so a press alone does not change the icon picture.
  DrawMultiStateIcon(canvas, icon, rect.Left + iconX, rect.Top + iconY, look.Hot, look.Disabled, look.Down);
}

QColor FaceCaptionColor(const QPainter& canvas, const TButtonLook& look, const TSystemColors& colors) {
  if (look.Disabled) return colors.GrayText;
  // A caption that is neither disabled nor hot takes the pen already set on the canvas, so the
  // caller's pen matters here.
  return look.Hot ? colors.HotLight : canvas.pen().color();
}

}  // namespace

void TStockBtnDrawer::DrawFrame(QPainter& canvas, TRect& rect, const TButtonLook& look) {
  const TSystemColors colors = TSystemColors::Current();
  // Kept because rect shrinks below, while the focus rectangle is placed from the outer edge
  // whatever was drawn before it.
  const TRect passed = rect;
  if (look.Default || look.Focused) {
    // The window frame takes one pixel on each side, so the bevel or pressed frame moves inwards.
    // A focused, pressed 80 by 25 button ends with a face area of 3, 3, 77, 22.
    FrameRect(canvas, rect, colors.WindowFrame);
    rect = InflateRect(rect, -1, -1);
  }
  if (look.Pressed) {
    canvas.fillRect(ToQRect(rect), colors.Face);
    FrameRect(canvas, rect, colors.Shadow);
    rect = InflateRect(rect, -1, -1);
  } else {
    DrawPushButtonBevel(canvas, rect, false, colors);
  }
  if (look.Down) FillCheckered(canvas, rect, colors.Face, colors.Highlight);
  if (look.Focused) DrawFocusRect(canvas, InflateRect(passed, -4, -4));
  rect = InflateRect(rect, -1, -1);
}

void TStockBtnDrawer::DrawFlatFrame(QPainter& canvas, TRect& rect, const TButtonLook& look) {
  // A disabled flat button gets no edge, drop mark or focus rectangle, and rect stays as passed.
  if (look.Disabled) return;
  const TSystemColors colors = TSystemColors::Current();
  const bool sunken = look.Down || look.Pressed;
  if (sunken || look.Hot) {
    canvas.fillRect(ToQRect(rect), colors.Face);
    // Swapping the two colours turns the raised edge of a hot button into a sunken one.
    if (sunken)
      DrawEdgeLines(canvas, rect, colors.Shadow, colors.Highlight);
    else
      DrawEdgeLines(canvas, rect, colors.Highlight, colors.Shadow);
    rect = InflateRect(rect, -1, -1);
    if (sunken) FillCheckered(canvas, rect, colors.Face, colors.Highlight);
  }
  if (look.DropMark) {
    const TRect in = InflateRect(rect, -1, -1);
    // A two-pixel etched line splits off the drop area. With in.Right at 59 it covers columns 48
    // and 49, and the arrow is centred on (118 - 11) / 2 = 53, its top row spanning 51 to 55.
    canvas.fillRect(in.Right - 11, in.Top, 1, in.Bottom - in.Top, colors.Highlight);
    canvas.fillRect(in.Right - 10, in.Top, 1, in.Bottom - in.Top, colors.Shadow);
    const int32_t cx = (2 * in.Right - 11) / 2;
    const int32_t cy = (in.Top + in.Bottom) / 2;
    // A small downward arrow: rows of 5, 3 and 1 pixels.
    for (int32_t i = 0; i < 3; ++i) canvas.fillRect(cx - 2 + i, cy - 1 + i, 5 - 2 * i, 1, Qt::black);
  }
  if (look.Focused) DrawFocusRect(canvas, InflateRect(rect, -1, -1));
  rect = InflateRect(rect, -2, -2);
}

void TStockBtnDrawer::DrawFaceIconLeft(QPainter& canvas, const TRect& rect, const QString& caption,
                                       const TMultiStateIcon* icon, int32_t gap, const TButtonLook& look) {
  const TFaceLayout f = LayoutFace(canvas, rect, caption, icon, gap);
  // The icon starts 10 pixels from the left; with a 16 pixel icon and a gap of 4 the caption
  // starts at 30.
  const TRect captionRect{f.IconSize + f.Gap + 10, 0, f.W - 2, f.H};
  DrawFaceParts(canvas, rect, caption, FaceCaptionColor(canvas, look, TSystemColors::Current()), captionRect,
                icon, 10, (f.H - f.IconSize) / 2, look);
}

void TStockBtnDrawer::DrawFaceCentred(QPainter& canvas, const TRect& rect, const QString& caption,
                                      const TMultiStateIcon* icon, int32_t gap, const TButtonLook& look) {
  const TFaceLayout f = LayoutFace(canvas, rect, caption, icon, gap);
  // A caption wider than the room left beside the icon is cut, never
  // given a negative width.
  const int32_t t = std::max(0, std::min(f.Caption.width(), f.W - (f.Gap + f.IconSize + 6)));
  // Width of icon, gap and visible caption, centred as one group. With a 40 pixel caption in that
  // button it is 60, so the icon starts at 20 and the caption at 40.
  const int32_t g = f.IconSize + f.Gap + t;
  const TRect captionRect{f.IconSize + f.Gap + (f.W - g) / 2, 0, f.W - 2, f.H};
  DrawFaceParts(canvas, rect, caption, FaceCaptionColor(canvas, look, TSystemColors::Current()), captionRect,
                icon, (f.W - g) / 2, (f.H - f.IconSize) / 2, look);
}

void TStockBtnDrawer::DrawFaceVertical(QPainter& canvas, const TRect& rect, const QString& caption,
                                       const TMultiStateIcon* icon, int32_t gap, const TButtonLook& look) {
  const TFaceLayout f = LayoutFace(canvas, rect, caption, icon, gap);
  const int32_t h = f.Caption.height();
  const int32_t g = f.IconSize + f.Gap + h;
  // The caption goes below the centred group's icon and gap. Height 40, icon 16, gap 2 and caption
  // height 13 make a group of 31: the icon starts at 4, the caption at 22.
  const int32_t top = (f.H - g) / 2 + f.IconSize + f.Gap;
  // Limiting the width to W - 6 keeps a long caption at least 3 pixels from the left edge; the
  // bottom is cut at the button's height.
  const TRect captionRect{(f.W - std::min(f.W - 6, f.Caption.width())) / 2, top, f.W - 5, std::min(top + h, f.H)};
  const TSystemColors colors = TSystemColors::Current();
  // Unlike the other two faces, this one has no hot caption colour and ignores the canvas pen.
  DrawFaceParts(canvas, rect, caption, look.Disabled ? colors.GrayText : colors.ButtonText, captionRect, icon,
                (f.W - f.IconSize) / 2, (f.H - g) / 2, look);
}

bool TStockBtnDrawer::PaintBackground(QWidget*, QPainter&) { return false; }

void TStockBtnDrawer::DrawBandBackground(QPainter&, const TRect&) {}

void TStockBtnDrawer::PaintPageBackground(QPainter& dc, const TRect& rect) {
  dc.fillRect(ToQRect(rect), TSystemColors::Current().Face);
}

void TStockBtnDrawer::DrawGroupBox(QPainter& dc, const TRect& rect, bool, const QString& caption,
                                   const QFont& font) {
  const TSystemColors colors = TSystemColors::Current();
  dc.save();
  dc.setFont(font);
  // Half the height of a digit lowers the top line so that it runs through the caption rather than
  // above it.
  const int32_t d = QFontMetrics(font).boundingRect(u'0').height() / 2;
  const TRect etch{rect.Left + 1, rect.Top + d, rect.Right, rect.Bottom};
  FrameRect(dc, etch, colors.Highlight);
  // The shadow frame, one pixel up and left of the highlight frame, makes the line look etched. It
  // is drawn second, so it wins where the two cross.
  FrameRect(dc, OffsetRect(etch, -1, -1), colors.Shadow);
  if (!caption.isEmpty()) {
    const QString text = u' ' + CaptionText(caption) + u' ';
    const QFontMetrics metrics(font);
    const QRect box(rect.Left + 8, rect.Top, metrics.horizontalAdvance(text), metrics.height());
    // Erases the etched line behind the caption; the added spaces leave a small break on both
    // sides.
    dc.fillRect(box, colors.Face);
    dc.setPen(colors.WindowText);
    dc.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
  }
  dc.restore();
}

void TStockBtnDrawer::DrawButton(QPainter& canvas, const TRect& rect, const QString& caption,
                                 const TMultiStateIcon* icon, int32_t gap, const TButtonLook& look) {
  // Only the frame uses this copy. The face gets the unchanged look, so the icon still shows the
  // down state.
  TButtonLook frameLook = look;
  if (look.NoDownLook) frameLook.Down = false;
  // A flat frame moves in by one pixel to leave the outer edge to the highlight frame.
  TRect frame = look.Highlight && look.Flat ? InflateRect(rect, -1, -1) : rect;
  if (look.Flat)
    DrawFlatFrame(canvas, frame, frameLook);
  else
    DrawFrame(canvas, frame, frameLook);
  // The faces get the full rect, not the narrowed frame, so icon and caption stay in place when
  // the frame changes with the state.
  if (look.Vertical)
    DrawFaceVertical(canvas, rect, caption, icon, gap, look);
  else if (look.CentreIcon)
    DrawFaceCentred(canvas, rect, caption, icon, gap, look);
  else
    DrawFaceIconLeft(canvas, rect, caption, icon, gap, look);
  if (look.Highlight) DrawHighlightFrame(canvas, rect);
}

}  // namespace zn
