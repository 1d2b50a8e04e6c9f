/*
 * Paints bevels, frames, checkered fills and captions from a few plain steps. Rectangles are
 * half-open: Right and Bottom lie one past the last pixel. The frames and the button bevel are
 * built from DrawEdgeLines, applied to a rectangle and again to the same one shrunk by a pixel.
 * Captions pass through CaptionText before they are measured or drawn, so both see the same
 * characters.
 */
#include "controls/core/classic_paint.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include "drawing/qt_bridge.h"

namespace zn {

TSystemColors TSystemColors::Current() {
  // The palette is read on every call, so a changed palette shows at the next one.
  const QPalette pal = QGuiApplication::palette();
  TSystemColors c;
  c.Face = pal.color(QPalette::Button);
  c.Highlight = pal.color(QPalette::Light);
  c.Shadow = pal.color(QPalette::Mid);
  c.DarkShadow = pal.color(QPalette::Shadow);
  c.ButtonText = pal.color(QPalette::ButtonText);
  c.GrayText = pal.color(QPalette::Disabled, QPalette::Text);
  c.HotLight = pal.color(QPalette::Link);
  c.WindowFrame = pal.color(QPalette::Shadow);
  c.WindowText = pal.color(QPalette::WindowText);
  return c;
}

void FillCheckered(QPainter& p, const TRect& r, const QColor& even, const QColor& odd) {
  if (r.Right <= r.Left || r.Bottom <= r.Top) return;
  // A 2 x 2 tile, anchored at the brush origin, keeps the pattern fixed to
  // the pixel grid wherever the rectangle starts.
  QImage tile(2, 2, QImage::Format_ARGB32);
  // A new QImage starts with uninitialised pixels, so all four are set.
  tile.setPixel(0, 0, even.rgba());
  tile.setPixel(1, 1, even.rgba());
  tile.setPixel(1, 0, odd.rgba());
  tile.setPixel(0, 1, odd.rgba());
  p.fillRect(ToQRect(r), QBrush(tile));
}

void DrawEdgeLines(QPainter& p, const TRect& r, const QColor& topLeft, const QColor& bottomRight) {
  if (r.Right <= r.Left || r.Bottom <= r.Top) return;
  p.fillRect(r.Left, r.Top, r.Right - r.Left, 1, topLeft);
  p.fillRect(r.Left, r.Top, 1, r.Bottom - r.Top, topLeft);
  // The bottom and right lines come last and so take the top-right and bottom-left corner pixels.
  // With Bottom 10 the lower line lies in row 9.
  p.fillRect(r.Left, r.Bottom - 1, r.Right - r.Left, 1, bottomRight);
  p.fillRect(r.Right - 1, r.Top, 1, r.Bottom - r.Top, bottomRight);
}

void FrameRect(QPainter& p, const TRect& r, const QColor& color) { DrawEdgeLines(p, r, color, color); }

void DrawHighlightFrame(QPainter& p, const TRect& r) {
  FrameRect(p, r, Qt::red);
  FrameRect(p, InflateRect(r, -1, -1), Qt::red);
}

void DrawFocusRect(QPainter& p, const TRect& r) {
  if (r.Right <= r.Left || r.Bottom <= r.Top) return;
  p.save();
  p.setPen(QPen(TSystemColors::Current().WindowText, 1, Qt::DotLine));
  p.setBrush(Qt::NoBrush);
  // A one-pixel pen makes drawRect cover one pixel more than the size given, hence the - 1: Left 0
  // and Right 10 give an outline from column 0 to column 9.
  p.drawRect(r.Left, r.Top, r.Right - r.Left - 1, r.Bottom - r.Top - 1);
  p.restore();
}

void DrawPushButtonBevel(QPainter& p, TRect& r, bool pushed, const TSystemColors& colors) {
  p.fillRect(ToQRect(r), colors.Face);
  if (pushed) {
    DrawEdgeLines(p, r, colors.DarkShadow, colors.Highlight);
    DrawEdgeLines(p, InflateRect(r, -1, -1), colors.Shadow, colors.Face);
  } else {
    DrawEdgeLines(p, r, colors.Highlight, colors.DarkShadow);
    DrawEdgeLines(p, InflateRect(r, -1, -1), colors.Face, colors.Shadow);
  }
  // Both rings are taken off for the caller: (0, 0, 20, 20) becomes (2, 2, 18, 18).
  r = InflateRect(r, -2, -2);
}

QString CaptionText(const QString& caption) {
  QString shown;
  shown.reserve(caption.size());
  // The character after an '&' is shown as it is; a trailing '&' is dropped.
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // The ++i steps onto the character after the '&', which is then appended unexamined: "A&&B"
    // gives "A&B", "&Open" gives "Open" and "Save&" gives "Save".
    if (caption[i] == u'&' && ++i == caption.size()) break;
    shown += caption[i];
  }
  return shown;
}

QSize CaptionExtent(const QPainter& p, const QString& caption) {
  const QString shown = CaptionText(caption);
  // Without a visible character the height is 0 too, not the font's line height.
  if (shown.isEmpty()) return {0, 0};
  const QFontMetrics metrics(p.font());
  return {metrics.horizontalAdvance(shown), metrics.height()};
}

void DrawCaptionLine(QPainter& p, const TRect& r, const QString& caption, const QColor& color, int align) {
  const QString shown = CaptionText(caption);
  const int width = r.Right - r.Left;
  if (shown.isEmpty() || width <= 0) return;
  const QFontMetrics metrics(p.font());
  p.save();
  p.setPen(color);
  // TextShowMnemonic is not added here, so a literal '&' left by CaptionText is drawn as such.
  p.drawText(ToQRect(r), align | Qt::AlignVCenter | Qt::TextSingleLine,
             metrics.elidedText(shown, Qt::ElideRight, width));
  p.restore();
}

}  // namespace zn
