/*
 * Computes registration marks and grid lines as lists of strokes in device pixels, then paints
 * such lists with a QPainter. The two stroke builders touch no painter, so their geometry can be
 * checked alone. RegistrationMarkStrokes expects a rectangle already in device pixels, whereas
 * GridStrokes takes document millimetres and maps them itself. DrawStrokes paints in list order,
 * so later strokes cover earlier ones.
 */
#include "output/printing/print_marks.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "geometry/matrix_obj.h"

namespace zn {
namespace {

constexpr TColor32 kMarkBlack = 0xFF000000;
constexpr TColor32 kMarkWhite = 0xFFFFFFFF;

TMarkStroke Line(TPoint2D a, TPoint2D b, float width, TColor32 color) {
  TMarkStroke stroke;
  stroke.Points = {a, b};
  stroke.Width = width;
  stroke.Color = color;
  return stroke;
}

// One corner mark (white underlay, then black) from Corner outwards along Dir.
void AddCornerMark(std::vector<TMarkStroke>& out, TPoint2D corner, TPoint2D dir, float s) {
  // With s = 4, a corner at x = 100 and direction -1, the mark runs from x = 80 to x = 40.
  const TPoint2D a = VecAdd(corner, VecScale(dir, kRegMarkStart * s));
  const TPoint2D b = VecAdd(corner, VecScale(dir, kRegMarkEnd * s));
  // White goes first and is wider, which leaves a rim of about 0.09 mm on each side of the black
  // line and keeps the mark visible on dark content.
  out.push_back(Line(a, b, kRegMarkThickWidth * s, kMarkWhite));
  out.push_back(Line(a, b, kRegMarkThinWidth * s, kMarkBlack));
}

// Lines every Spacing across [From, To] of one axis; Make builds a line
// from its position and whether it is major.
template <class F>
void AddGridAxis(float from, float to, float spacing, F make) {
  // Written as a negated test so that NaN is refused along with zero and negative spacing, before
  // the division.
  if (!(spacing > 0)) return;
  const double n = std::trunc((static_cast<double>(to) - from) / spacing);
  // The limit is tested before n is cast to int32_t. At spacing 10, a length of 15 gives n = 1 and
  // no lines, while 25 gives n = 2 and lines at 0, 10 and 20.
  if (!(n > 1) || n > kMaxGridLines) return;
  // Each position is computed from the start rather than by adding up, so rounding errors do not
  // build up along the axis.
  for (int32_t i = 0; i <= static_cast<int32_t>(n); ++i) make(from + i * spacing, i % kGridMajorEvery == 0);
}

}  // namespace

std::vector<TMarkStroke> RegistrationMarkStrokes(const TRect2D& r, float s, int32_t kind) {
  std::vector<TMarkStroke> out;
  if (kind >= 2 && kind <= 4) {
    TMarkStroke frame;
    frame.Points = {{r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}};
    frame.Closed = true;
    frame.Width = kRegMarkThinWidth * s;
    // The dash is stored in pixels; DrawStrokes divides it by the width again, which gives Qt five
    // pen widths.
    if (kind == 3) frame.Dash = kRegMarkDash * frame.Width;
    out.push_back(frame);
  }
  if (kind == 1 || kind == 4) {
    // Y grows downwards, so -1 points away from the rectangle at the top and 1 at the bottom.
    const struct {
      TPoint2D Corner, Horz, Vert;
    } corners[] = {
        {{r.Left, r.Top}, {-1, 0}, {0, -1}},
        {{r.Right, r.Top}, {1, 0}, {0, -1}},
        {{r.Right, r.Bottom}, {1, 0}, {0, 1}},
        {{r.Left, r.Bottom}, {-1, 0}, {0, 1}},
    };
    for (const auto& c : corners) {
      AddCornerMark(out, c.Corner, c.Horz, s);
      AddCornerMark(out, c.Corner, c.Vert, s);
    }
  }
  return out;
}

std::vector<TMarkStroke> GridStrokes(const TRect2D& source, float spacingX, float spacingY, const IMatrix& matrix) {
  std::vector<TMarkStroke> out;
  // End points pass through the matrix but pen widths do not, so they are multiplied by its scale:
  // at 4 pixels per millimetre a major line is 4 pixels wide and a minor one 2.
  const float s = matrix.GetScale();
  auto add = [&](TPoint2D a, TPoint2D b, bool major) {
    TMarkStroke stroke = Line(matrix.TransformPt(a), matrix.TransformPt(b), (major ? kGridMajorWidth : kGridMinorWidth) * s,
                              major ? kGridMajorColor : kGridMinorColor);
    stroke.Dotted = !major;
    out.push_back(stroke);
  };
  AddGridAxis(source.Left, source.Right, spacingX,
              [&](float x, bool major) { add({x, source.Top}, {x, source.Bottom}, major); });
  AddGridAxis(source.Top, source.Bottom, spacingY,
              [&](float y, bool major) { add({source.Left, y}, {source.Right, y}, major); });
  return out;
}

void DrawStrokes(QPainter& painter, const std::vector<TMarkStroke>& strokes) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setBrush(Qt::NoBrush);
  for (const TMarkStroke& stroke : strokes) {
    // Points[0] is read below, so an empty stroke must not get past this test.
    if (stroke.Points.size() < 2) continue;
    QPen pen(QColor::fromRgba(stroke.Color), stroke.Width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (stroke.Dotted) pen.setStyle(Qt::DotLine);
    // Qt counts dash lengths in pen widths.
    if (stroke.Dash > 0 && stroke.Width > 0) pen.setDashPattern({stroke.Dash / stroke.Width, stroke.Dash / stroke.Width});
    painter.setPen(pen);
    QPainterPath path(QPointF(stroke.Points[0].X, stroke.Points[0].Y));
    for (size_t i = 1; i < stroke.Points.size(); ++i) path.lineTo(stroke.Points[i].X, stroke.Points[i].Y);
    if (stroke.Closed) path.closeSubpath();
    painter.drawPath(path);
  }
  painter.restore();
}

}  // namespace zn
