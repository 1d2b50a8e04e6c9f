// The screen ruler's bitmap: the ruler font, a drawer that paints the marks
// into the bitmap, and the finish (translucent gradient, grip dots, turning a
// vertical ruler upright).
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>

#include "drawing/qt_bridge.h"
#include "drawing/rulers/ruler_obj.h"

namespace zn {
namespace {

constexpr TColor32 kWhite = 0xFFFFFFFF;
// The alpha of the ruler's background once rendered.
constexpr int32_t kRenderedAlpha = 180;
// The grey of the background: top row to the middle, then middle to bottom.
constexpr double kUpperGreyFrom = 235;
constexpr double kUpperGreyTo = 215;
constexpr double kLowerGreyFrom = 198;
constexpr double kLowerGreyTo = 223;
// Grip dots: first column from the far end (horizontal) or the start
// (vertical, before turning), and their rows.
constexpr int32_t kGripDotsFromEnd = 7;
constexpr int32_t kGripDotsFromStart = 2;
constexpr int32_t kGripDotShift = 3;
constexpr int32_t kGripDotRows[] = {3, 6, 9, 12, 15};
// Font sizes are points at the desktop's 96 pixels per inch.
constexpr int32_t kPixelsPerInch = 96;
constexpr int32_t kPointsPerInch = 72;

QFont RulerFont(const TRulerObj& ruler, bool bold) {
  QFont font(QString::fromStdString(ruler.FontName));
  font.setPixelSize(std::max(1, ruler.FontSize * kPixelsPerInch / kPointsPerInch));
  font.setBold(bold);
  return font;
}

// Paints a ruler's marks into its bitmap: lines pixel-exact into the pixels,
// texts in black with the ruler font.
class TRulerBitmapDrawer final : public TRulerDrawer {
 public:
  TRulerBitmapDrawer(TBitmap32& bitmap, const TRulerObj& ruler)
      : bitmap_(bitmap), font_(RulerFont(ruler, false)), boldFont_(RulerFont(ruler, true)) {}

  void DrawText(const std::string& text, bool bold, float along, float across) override {
    QImage image = WrapBitmap(bitmap_);
    QPainter painter(&image);
    const QFont& font = bold ? boldFont_ : font_;
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(kRulerInk));
    painter.drawText(QPointF(along, across + QFontMetrics(font).ascent()), QString::fromStdString(text));
  }
  int32_t TextWidth(const std::string& text) const override {
    return QFontMetrics(font_).horizontalAdvance(QString::fromStdString(text));
  }
  int32_t TextHeight(const std::string&) const override { return QFontMetrics(font_).height(); }
  // Both ends are included.
  void DrawTick(TColor32 color, float along, float from, float to) override {
    const auto x = static_cast<int32_t>(along);
    bitmap_.FillRect({x, static_cast<int32_t>(std::min(from, to)), x + 1, static_cast<int32_t>(std::max(from, to)) + 1},
                     color);
  }
  void DrawLine(TColor32 color, float across, float from, float to) override {
    const auto y = static_cast<int32_t>(across);
    bitmap_.FillRect({static_cast<int32_t>(std::min(from, to)), y, static_cast<int32_t>(std::max(from, to)) + 1, y + 1},
                     color);
  }
  int32_t GetLength() const override { return bitmap_.Width(); }
  int32_t GetThickness() const override { return bitmap_.Height(); }
  int32_t GetThickness2() const override { return bitmap_.Height(); }
  int32_t GetLabelOffset() const override { return 2; }
  int32_t GetUnitRounded() const override { return 1; }
  float GetTickUnit() const override { return 1; }

 private:
  TBitmap32& bitmap_;
  QFont font_;
  QFont boldFont_;
};

// The grey of row R of H rows.
uint8_t BackgroundGrey(int32_t r, int32_t h) {
  const double t = r * 2.0 / (h - 1);
  const double grey = t < 1 ? kUpperGreyFrom + (kUpperGreyTo - kUpperGreyFrom) * t
                            : kLowerGreyFrom + (kLowerGreyTo - kLowerGreyFrom) * (t - 1);
  return static_cast<uint8_t>(std::nearbyint(grey));
}

// What is still background becomes Key's alpha over the gradient; every mark
// becomes opaque.
void FinishBackground(TBitmap32& bitmap, TColor32 background, TColor32 key) {
  const TColor32 keyAlpha = key & 0xFF000000u;
  for (int32_t y = 0; y < bitmap.Height(); ++y) {
    const uint8_t grey = BackgroundGrey(y, bitmap.Height());
    const TColor32 shade = keyAlpha | (Color32(grey, grey, grey) & 0x00FFFFFFu);
    TColor32* row = bitmap.ScanLine(y);
    for (int32_t x = 0; x < bitmap.Width(); ++x) row[x] = row[x] == background ? shade : row[x] | 0xFF000000u;
  }
}

// Five raised 2 x 2 dots in two staggered columns.
void DrawGripDots(TBitmap32& bitmap, int32_t x) {
  for (size_t i = 0; i < std::size(kGripDotRows); ++i) {
    const int32_t left = x + (i % 2 == 1 ? kGripDotShift : 0);
    const int32_t top = kGripDotRows[i];
    bitmap.SetPixelS(left, top, kRulerInk);
    bitmap.SetPixelS(left + 1, top, kRulerGrey);
    bitmap.SetPixelS(left, top + 1, kRulerGrey);
    bitmap.SetPixelS(left + 1, top + 1, kWhite);
  }
}

// The bitmap turned by 90 degrees counter-clockwise: its right end on top.
std::unique_ptr<TBitmap32> TurnCounterClockwise(const TBitmap32& source) {
  auto turned = std::make_unique<TBitmap32>(source.Height(), source.Width());
  const int32_t last = source.Width() - 1;
  for (int32_t y = 0; y < source.Height(); ++y)
    for (int32_t x = 0; x <= last; ++x) turned->SetPixel(y, last - x, source.Pixel(x, y));
  return turned;
}

}  // namespace

int32_t TRulerObj::TextHeight() const {
  // The height of a text is the font's line height, whatever its letters.
  return QFontMetrics(RulerFont(*this, false)).height();
}

std::unique_ptr<TBitmap32> TRulerObj::Render(double first, double last, double origin) {
  if (Length < 2) return nullptr;
  Alpha = kRenderedAlpha;
  BackColor = kRulerBackColor;
  const TColor32 key = (static_cast<TColor32>(Alpha) << 24) | (BackColor & 0x00FFFFFFu);
  auto bitmap = std::make_unique<TBitmap32>(Length, GetThickness());
  bitmap->Clear(BackColor);
  TRulerBitmapDrawer drawer(*bitmap, *this);
  if (!DrawScale(drawer, first, last, origin)) return nullptr;
  FinishBackground(*bitmap, BackColor, key);
  DrawGripDots(*bitmap, Vertical ? kGripDotsFromStart : Length - kGripDotsFromEnd);
  return Vertical ? TurnCounterClockwise(*bitmap) : std::move(bitmap);
}

}  // namespace zn
