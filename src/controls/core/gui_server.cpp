/*
 * Supplies the measures, hit tests and theme font that controls share, and swaps the themed button
 * drawer in and out of the slot. The line height and the "M" extent are computed from the measurer
 * on first use and kept; GetEditSize draws on both. Constructor and destructor form a pair around
 * the slot's drawer, so servers that share a slot have to be destroyed in reverse order of
 * creation.
 */
#include "controls/core/gui_server.h"

#include <QPainter>
#include <QStyle>
#include <QWidget>
#include <algorithm>

#include "controls/core/classic_paint.h"
#include "controls/core/themed_btn_drawer.h"
#include "controls/core/themed_elements.h"
#include "drawing/qt_bridge.h"

namespace zn {

namespace {

// The platform's border height, in pixels.
constexpr int32_t kBorderHeight = 1;
constexpr int32_t kCornerMarkHitMargin = 2;

// isEmpty() is true when either side is zero or less, so text without width loses its height here
// as well.
TRect ExtentRect(const QSize& size) { return size.isEmpty() ? TRect{} : TRect{0, 0, size.width(), size.height()}; }

}  // namespace

TGUI_Server::TGUI_Server(TBtnDrawerSlot& slot, const TGlobalImages* images, std::unique_ptr<ITextMeasurer> measurer,
                         bool visualStyles)
    : slot_(slot),
      images_(images),
      measurer_(std::move(measurer)),
      visualStyles_(visualStyles),
      style_(MakeThemeStyle()) {
  if (visualStyles_) {
    previous_ = slot_.Current();
    slot_.SetBtnDrawer(MakeRef<TThemedBtnDrawer>());
  }
}

TGUI_Server::~TGUI_Server() {
  if (visualStyles_) slot_.SetBtnDrawer(std::move(previous_));
}

QFont TGUI_Server::ThemeFont() { return UiFont(kThemeFontName, kThemeFontPoints); }

int32_t TGUI_Server::GetLineHeight() {
  if (!lineHeight_) {
    const int32_t themeHeight = measurer_->ThemeFontHeight();
    // With a theme font height of 16 and a system font height of 13, the line is 6 + 16 = 22 with
    // visual styles and 4 + 3 + 16 = 23 without.
    const int32_t extra = visualStyles_
                              ? 6 * kBorderHeight
                              : 4 * kBorderHeight + std::min(measurer_->SystemFontHeight(), themeHeight) / 4;
    lineHeight_ = extra + themeHeight;
  }
  return *lineHeight_;
}

QSize TGUI_Server::GetCharSize() {
  if (!charSize_) charSize_ = measurer_->TextExtent(QStringLiteral("M"));
  return *charSize_;
}

QSize TGUI_Server::GetEditSize(int32_t width) {
  int32_t w = width;
  // -10 asks for ten "M" widths; -40 is cut to 25.
  if (width < 0)
    w = std::min(-width, kMaxEditChars) * GetCharSize().width();
  else if (width == 0)
    w = kDefaultEditWidth;
  return {w, GetLineHeight()};
}

TRect TGUI_Server::GetCornerMarkRect(const TRect& rect) {
  return {rect.Right - 7, rect.Bottom - 7, rect.Right - 3, rect.Bottom - 3};
}

bool TGUI_Server::HitTestCornerMark(int32_t x, int32_t y, const TRect& rect) {
  // For a rectangle ending at (100, 24) the mark is (93, 17, 97, 21) and the hit area (91, 15, 99,
  // 23).
  return PointInRect(InflateRect(GetCornerMarkRect(rect), kCornerMarkHitMargin, kCornerMarkHitMargin), x, y);
}

TButtonMetrics TGUI_Server::GetButtonMetrics(const QString& caption, int32_t iconSize, int32_t style) const {
  return zn::GetButtonMetrics(measurer_->TextExtent(caption).width(), iconSize, style);
}

TRect TGUI_Server::MeasureCaption(const QPainter& canvas, const QString& text) {
  return ExtentRect(CaptionExtent(canvas, text));
}

TRect TGUI_Server::MeasureText(const QString& text) const { return ExtentRect(measurer_->TextExtent(text)); }

TRect TGUI_Server::GetCtrlScreenRect(const QWidget* control) {
  if (!control) return {};
  const QPoint topLeft = control->mapToGlobal(QPoint(0, 0));
  // Right and bottom lie one past the last pixel, unlike QRect::right() and QRect::bottom().
  return {topLeft.x(), topLeft.y(), topLeft.x() + control->width(), topLeft.y() + control->height()};
}

TPoint TGUI_Server::ClientToScreenSafe(const QWidget* control, const TPoint& point) {
  if (!control || (!control->isWindow() && !control->parentWidget())) return {};
  const QPoint screen = control->mapToGlobal(QPoint(point.X, point.Y));
  return {screen.x(), screen.y()};
}

bool TGUI_Server::HitTestSplitZone(int32_t x, int32_t y, const TRect& rect) {
  return PointInRect({rect.Right - kSplitWidth, rect.Top, rect.Right, rect.Bottom}, x, y);
}

void TGUI_Server::SetThemeFont(QPainter& canvas) { canvas.setFont(ThemeFont()); }

}  // namespace zn
