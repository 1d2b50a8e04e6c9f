/*
 * Shows an integer gradient value in the property inspector as text, with a colour swatch in front
 * when the value is an active index of the server. DrawValue checks the value, builds the swatch
 * column by column, then moves the text to its right and takes the wording from GetValueText.
 */
#include "resources/gradient/gradient_prop_formatter.h"

#include <QPainter>

#include "drawing/qt_bridge.h"
#include "foundation/bitmap/bitmap32.h"
#include "resources/gradient/stored_gradient.h"

namespace zn {
namespace {

constexpr int32_t kSwatchHeight = 12;
constexpr int32_t kNarrowCell = 36;
constexpr int32_t kNarrowSwatchWidth = 32;

}  // namespace

TGradient_PropFormatter::TGradient_PropFormatter(TRef<IDynamicServer> server) : server_(std::move(server)) {}

std::string TGradient_PropFormatter::GetValueText(const TData* data, const TProperty*) {
  int32_t value;
  if (!data || !data->GetInt(value)) return {};
  return "Gradient " + std::to_string(value);
}

void TGradient_PropFormatter::DrawValue(QPainter& canvas, const TRect& r, const TData* data, int32_t,
                                        const TProperty*) {
  int32_t value;
  if (!data || !data->GetInt(value)) return;
  const int32_t width = r.Right - r.Left;
  // The two cases meet at 36, where 36 - 4 is 32. The width is thus never below 32, which also
  // keeps the divisor w - 1 below from being zero.
  const int32_t w = width >= kNarrowCell ? width - 4 : kNarrowSwatchWidth;
  TRect textRect = r;
  // Without a server, or with an index outside the active list, there is no swatch and the text
  // starts at the left edge of the cell.
  const auto* stored = server_ && value >= 0 && value < server_->GetActiveCount()
                           ? dynamic_cast<const TStoredGradient*>(server_->GetActiveItem(value))
                           : nullptr;
  if (stored) {
    TBitmap32 swatch(w, kSwatchHeight);
    for (int32_t c = 0; c < w; ++c) {
      // Dividing by w - 1 makes the last column reach the end of the gradient: with w = 32, column
      // 0 asks for 0 and column 31 for 1.
      const uint32_t color = stored->Gradient()->GetColorAt(static_cast<float>(c) / static_cast<float>(w - 1));
      for (int32_t y = 0; y < kSwatchHeight; ++y) swatch.SetPixel(c, y, color);
    }
    CopyBitmapTo(canvas, r.Left + 2, r.Top + 2, swatch, swatch.BoundsRect());
    // The swatch ends at Left + 2 + w, so the text follows after a gap of 6 pixels.
    textRect.Left += w + 8;
  }
  const std::string text = GetValueText(data);
  if (!text.empty()) DrawPropText(canvas, textRect, text, 0);
}

}  // namespace zn
