/*
 * Measures and draws a captioned button in two passes: QPainter draws the face and a caption in a
 * marker colour, then a pixel loop swaps the marker for the final colour and sets alpha. The
 * constructor only fixes the size, so Render has to run before the bitmap holds a picture.
 */
#include "drawing/overlay/alpha_button.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

#include "drawing/qt_bridge.h"

namespace zn {

namespace {

constexpr TColor32 kFaceTop = 0xFFF6F6F6;
constexpr TColor32 kFaceBottom = 0xFFD6D6D6;
constexpr TColor32 kFaceBorder = 0xFF808080;
constexpr int32_t kFaceRadius = 4;
constexpr TColor32 kColorMask = 0x00FFFFFF;

QFont ButtonFont() {
  QFont font = UiFont(kButtonFontName, kButtonFontSize);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

}  // namespace

TAlphaButton::TAlphaButton(const std::string& caption, int32_t flags)
    : Bitmap(std::make_unique<TBitmap32>()), Caption(caption), Flags(flags) {
  QImage device(1, 1, QImage::Format_ARGB32);
  // Measured with the font Render draws with; a 40-pixel caption gives a button 88 wide and 25
  // high.
  const int32_t textWidth = QFontMetrics(ButtonFont(), &device).horizontalAdvance(QString::fromUtf8(caption));
  Bounds = {0, 0, textWidth + kButtonExtraWidth, kButtonHeight};
}

// Needs Bitmap, so it must not run again after a caller has taken the bitmap over.
void TAlphaButton::Render() {
  const int32_t width = Bounds.Right - Bounds.Left, height = Bounds.Bottom - Bounds.Top;
  Bitmap->SetSize(width, height);
  Bitmap->Clear(0);
  const bool disabled = (Flags & kButtonDisabled) != 0;
  const TColor32 marker = disabled ? kDisabledCaptionMarker : kCaptionMarker;
  {
    QImage image = WrapBitmap(*Bitmap);
    QPainter painter(&image);
    QLinearGradient face(0, 0, 0, height);
    face.setColorAt(0, QColor::fromRgba(kFaceTop));
    face.setColorAt(1, QColor::fromRgba(kFaceBottom));
    painter.setPen(QColor::fromRgba(kFaceBorder));
    painter.setBrush(face);
    // The one-pixel outline reaches one pixel past the rectangle given, hence the minus 1.
    painter.drawRoundedRect(QRect(0, 0, width - 1, height - 1), kFaceRadius, kFaceRadius);
    painter.setFont(ButtonFont());
    painter.setPen(QColor::fromRgb(marker));
    painter.drawText(QRect(0, 0, width, height), Qt::AlignCenter, QString::fromUtf8(Caption));
  }
  // The face becomes opaque, the caption's marker pixels its colour.
  for (int32_t y = 0; y < height; ++y) {
    TColor32* row = Bitmap->ScanLine(y);
    for (int32_t x = 0; x < width; ++x) {
      TColor32& pixel = row[x];
      // Pixels with zero alpha, such as those outside the rounded corners, stay transparent.
      if ((pixel & ~kColorMask) == 0) continue;
      const TColor32 color = pixel & kColorMask;
      if (color == kCaptionMarker)
        pixel = kCaptionColor;
      else if (color == kDisabledCaptionMarker)
        pixel = kDisabledCaptionColor;
      else
        pixel |= ~kColorMask;
    }
  }
}

}  // namespace zn
