/*
 * Renders cap and dash samples with Qt. PaintSampleCell makes an off-screen bitmap, lets the
 * caller's function draw into it, tints it if selected and copies it to the target; DrawCapSample
 * and DrawDashSample can serve inside such a function. DrawDashSample asks IsDashOn once for each
 * step it needs and repeats the answers across the strip. Nothing is kept between calls.
 */
#include "resources/cap_samples.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/qt_bridge.h"
#include "foundation/checked_int.h"
#include "resources/dash_cap_server.h"
#include "resources/end_cap_server.h"
#include "resources/selection_highlight.h"

namespace zn {

void DrawCapSample(const TStoredEndCap* cap, QPainter& canvas, const TRect& rect, bool mirrored) {
  const double w = rect.Right - rect.Left;
  const double h = rect.Bottom - rect.Top;
  const double cx = rect.Left + w / 2;
  const double cy = rect.Top + h / 2;
  canvas.save();
  canvas.setRenderHint(QPainter::Antialiasing, true);
  canvas.setPen(Qt::NoPen);
  canvas.setBrush(Qt::black);
  if (const TCapPath* path = cap ? cap->GetPath() : nullptr) {
    // The frame's x 0..2 (mirrored 2..0) and y -1..1 go onto 5% of the
    // width right of the centre and 5% of the height around it.
    const double sx = (mirrored ? -0.025 : 0.025) * w;
    // With w 40 and cx 20, frame x 0 and 2 land on 20 and 22, or mirrored on 22 and 20: the cap
    // turns round but keeps its place.
    const double dx = mirrored ? cx + 0.05 * w : cx;
    canvas.drawPath(QTransform(sx, 0, 0, 0.025 * h, dx, cy).map(path->ToPainterPath()));
  }
  const QRectF stub = mirrored ? QRectF(QPointF(cx, cy - 0.025 * h), QPointF(rect.Right, cy + 0.025 * h))
                               : QRectF(QPointF(rect.Left, cy - 0.025 * h), QPointF(cx, cy + 0.025 * h));
  canvas.drawRect(stub);
  canvas.restore();
}

bool IsDashOn(float x, const TStoredDashCap& cap) {
  const TDashPattern& pattern = cap.Pattern;
  // The clamp keeps a bad Count from indexing past Pairs.
  const int32_t count = std::clamp(pattern.Count, 0, TDashPattern::kMaxPairs);
  float start = 0;
  for (int32_t period = 0; period < 2; ++period) {
    for (int32_t i = 0; i < count; ++i) {
      const TDashPair& pair = pattern.Pairs[static_cast<size_t>(i)];
      // Dash 4 and Gap 2 give on up to 2, off up to 3, on up to 5 and off from there; each limit
      // belongs to the stretch it ends.
      if (x <= start + pair.Dash / 2) return true;
      start += pair.Dash / 2 + pair.Gap / 2;
      if (x <= start) return false;
    }
  }
  return false;
}

void DrawDashSample(const TStoredDashCap& cap, QPainter& canvas, const TRect& rect) {
  const TDashPattern& pattern = cap.Pattern;
  const int32_t count = std::clamp(pattern.Count, 0, TDashPattern::kMaxPairs);
  if (count == 0) return;
  float sum = 0;
  for (int32_t i = 0; i < count; ++i)
    sum += pattern.Pairs[static_cast<size_t>(i)].Dash + pattern.Pairs[static_cast<size_t>(i)].Gap;
  // IsDashOn halves the lengths, so sum steps run through the pattern twice: 6 steps for Dash 4
  // and Gap 2. A sum that rounds to 0 must stop below, before it becomes a divisor.
  const int32_t period = ClampedToInt(sum, 0, TIntRounding::HalfAway);
  const int32_t columns = rect.Right - 16 - rect.Left + 1;
  if (period <= 0 || columns <= 0) return;
  // Two columns a step: a period longer than the strip shows only its start.
  const int32_t shown = std::min(period, columns / 2 + 1);
  std::vector<bool> row(static_cast<size_t>(shown));
  for (int32_t i = 0; i < shown; ++i) row[static_cast<size_t>(i)] = IsDashOn(static_cast<float>(i), cap);
  QImage strip(columns, 4, QImage::Format_ARGB32);
  strip.fill(Qt::white);
  for (int32_t c = 0; c < columns; ++c) {
    // The index stays inside row: either shown is the whole period, or c / 2 is at most columns /
    // 2 and so below shown.
    if (!row[static_cast<size_t>((c / 2) % period)]) continue;
    strip.setPixel(c, 1, 0xFF000000);
    strip.setPixel(c, 2, 0xFF000000);
  }
  canvas.drawImage(rect.Left + 8, rect.Top + 3, strip);
}

void PaintSampleCell(QPainter& canvas, const TRect& rect, bool selected,
                     const std::function<void(QPainter&, const TRect&)>& drawSample) {
  TBitmap32 cell(rect.Right - rect.Left, rect.Bottom - rect.Top);
  if (cell.Width() <= 0 || cell.Height() <= 0) return;
  cell.Clear(0xFFFFFFFF);
  {
    // Painter and image end with this block, so the drawing is finished before the highlight and
    // the copy use the pixels.
    QImage image = WrapBitmap(cell);
    QPainter painter(&image);
    drawSample(painter, cell.BoundsRect());
  }
  if (selected) DrawSelectedHighlight(cell, kSelectedHighlightAlpha);
  CopyBitmapTo(canvas, rect.Left, rect.Top, cell, cell.BoundsRect());
}

}  // namespace zn
