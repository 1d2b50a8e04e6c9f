#pragma once
// The small drawings of caps and dash patterns that their pick lists and
// the property inspector show, and the selection tint of their cells.
#include <cstdint>
#include <functional>

#include "platform/point_rect.h"

class QPainter;

namespace zn {

class TBitmap32;
class TStoredEndCap;
class TStoredDashCap;

// A line stub from the left edge of Rect (Mirrored: the right edge) to its
// centre, 5% of its height thick, ending in the cap's outline (filled black,
// antialiased). A cap without outline, or none, draws only the stub.
void DrawCapSample(const TStoredEndCap* cap, QPainter& canvas, const TRect& rect, bool mirrored);
// Whether point X (in half line widths from the start) of a line dashed by
// Cap lies on a dash; the pattern is followed for two periods, after which
// every point is off.
bool IsDashOn(float x, const TStoredDashCap& cap);
// A 2-pixel high dashed strip across Rect, each pattern unit two pixels
// wide; nothing for a solid pattern.
void DrawDashSample(const TStoredDashCap& cap, QPainter& canvas, const TRect& rect);
// Paints a cell the way cap and dash lists do: DrawSample draws into a white
// bitmap of the cell's size (given its own rectangle from 0, 0), which gets
// the selection highlight when Selected and is copied onto the cell.
void PaintSampleCell(QPainter& canvas, const TRect& rect, bool selected,
                     const std::function<void(QPainter&, const TRect&)>& drawSample);

}  // namespace zn
