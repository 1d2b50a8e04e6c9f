/*
 * Turns the entities of a DXF drawing into vector paths. MakeDxfEntity picks the class for an
 * entity's name, Load fills it from the node's group codes, and AddToPath then appends its outline
 * to a path, while GetBounds caches what ComputeBounds finds. Load has to succeed first, because
 * the later steps rely on what it checked, such as a positive radius or enough points. Each y is
 * negated while loading, so the drawing code works with y down and has to reverse the direction of
 * angles. Text also needs the shared TDxfTextFont, which opens its font on first use.
 */
#include "import/dxf/dxf_entities.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "import/dxf/dxf_arcs.h"
#include "import/dxf/dxf_nurb.h"
#include "import/model/font_outline.h"
#include "import/model/vector_path.h"
#include "platform/code_page.h"
#include "platform/font_face.h"

namespace zn {
namespace {

constexpr double kDegToRad = std::numbers::pi / 180;

float GroupFloat(const TDxfLine& line) { return static_cast<float>(DxfFloat(line.Value)); }
// Every y of the file is turned down.
float GroupY(const TDxfLine& line) { return -GroupFloat(line); }

// A declared count, 0 above Max (or below 0).
size_t DeclaredCount(const TDxfLine& line, int32_t max) {
  const int32_t count = DxfInt(line.Value);
  return count < 0 || count > max ? 0 : static_cast<size_t>(count);
}

}  // namespace

TDxfTextFont::TDxfTextFont() = default;
TDxfTextFont::~TDxfTextFont() = default;

const TFontFace* TDxfTextFont::Face() {
  // The flag is set before opening, so a font that cannot be opened is tried once and not again
  // for each text. The face stays owned by this object; callers only borrow the pointer.
  if (!tried_) {
    tried_ = true;
    face_ = TFontFace::OpenInstalled(kDxfTextFamily, 0, true);
  }
  return face_.get();
}

TRect2D TDXFVis::GetBounds() {
  // ComputeBounds only grows the rectangle it is given, so it has to start from the empty one.
  // Fields changed after the first call do not alter the kept result, so loading must be finished
  // by then.
  if (!boundsValid_) {
    boundsValid_ = true;
    bounds_ = kEmptyImportRect;
    ComputeBounds(bounds_);
  }
  return bounds_;
}

// ---- Vertex ----

bool TDXFVertex::Load(const TDXFNode& node, const std::vector<TDxfPolyVertex>&) {
  bool hasX = false, hasY = false;
  for (const TDxfLine& line : node.Lines) {
    // NAN as the fallback tells an unreadable coordinate from a real 0. When a code is repeated
    // the last one counts, so an unreadable repeat makes the vertex fail even after a good value.
    const double v = DxfFloat(line.Value, NAN);
    if (line.Code == 10) {
      hasX = !std::isnan(v);
      Point.X = hasX ? static_cast<float>(v) : 0;
    } else if (line.Code == 20) {
      hasY = !std::isnan(v);
      Point.Y = hasY ? -static_cast<float>(v) : 0;
    } else if (line.Code == 42) {
      Bulge = std::isnan(v) ? 0 : static_cast<float>(v);
    }
  }
  return hasX && hasY;
}

void TDXFVertex::ComputeBounds(TRect2D& r) const { r = RectIncludePt(r, Point); }

// ---- Polylines ----

bool TDXFPolyLine::Load(const TDXFNode& node, const std::vector<TDxfPolyVertex>& vertices) {
  for (const TDxfLine& line : node.Lines) {
    if (line.Code != 70) continue;
    const int32_t flags = DxfInt(line.Value);
    // One of these bits is enough to reject the polyline: flags 9 (8 + 1) fail, while flags 129
    // (128 + 1) pass and close it.
    if (flags & (8 | 16 | 32 | 64)) return false;
    Closed = (flags & 1) != 0;
  }
  Points.clear();
  Bulges.clear();
  // The points come from the vertices handed in, not from the node's own lines. Both lists grow
  // together, so a bulge has the index of the point its segment starts from.
  for (const TDxfPolyVertex& v : vertices) {
    Points.push_back(v.Point);
    Bulges.push_back(v.Bulge);
  }
  return true;
}

namespace {

// Calls Segment (from, to, bulge) for each segment, the closing one too.
template <class F>
void ForEachSegment(const TDXFPolyLine& line, F&& segment) {
  const size_t n = line.Points.size();
  // Three points give the segments 0-1 and 1-2, and 2-0 as well when closed. Subtracting (n > 0)
  // instead of 1 keeps an empty list at 0 segments, where the unsigned n - 1 would wrap to a huge
  // count.
  const size_t segments = line.Closed && n > 1 ? n : n - (n > 0);
  for (size_t i = 0; i < segments; ++i)
    segment(line.Points[i], line.Points[(i + 1) % n], i < line.Bulges.size() ? line.Bulges[i] : 0.0f);
}

}  // namespace

void TDXFPolyLine::AddToPath(TVectorPath& path, TDxfTextFont&) const {
  // This also catches a polyline without points, whose Bulges are empty too, so Points.front()
  // below is not reached with an empty list.
  if (std::all_of(Bulges.begin(), Bulges.end(), [](float b) { return b == 0; })) {
    path.AddPolyline(Points, Closed);
    return;
  }
  path.MoveTo(Points.front());
  ForEachSegment(*this, [&](const TPoint2D& from, const TPoint2D& to, float bulge) {
    TDxfArc arc;
    if (DxfBulgeArc(from, to, bulge, arc))
      arc.AppendTo(path);
    else
      path.LineTo(to);
  });
  if (Closed) path.CloseFigure();
}

void TDXFPolyLine::ComputeBounds(TRect2D& r) const {
  for (const TPoint2D& p : Points) r = RectIncludePt(r, p);
  // An arc can reach beyond its end points: bulge 1 from (0, 0) to (2, 0) is a half circle of
  // radius 1 through (1, 1), which the points alone would miss.
  ForEachSegment(*this, [&](const TPoint2D& from, const TPoint2D& to, float bulge) {
    TDxfArc arc;
    if (DxfBulgeArc(from, to, bulge, arc)) r = arc.Include(r);
  });
}

bool TDXFLWPolyLine::Load(const TDXFNode& node, const std::vector<TDxfPolyVertex>&) {
  size_t count = 0, xs = 0, ys = 0;
  Points.clear();
  for (const TDxfLine& line : node.Lines) {
    switch (line.Code) {
      case 90:
        // The count has to come before the coordinates, since values beyond it are dropped; a
        // count out of range becomes 0 and so drops them all. A repeated count starts the list
        // again.
        count = DeclaredCount(line, kDxfMaxPolyVertices);
        Points.assign(count, {});
        Bulges.assign(count, 0);
        xs = ys = 0;
        break;
      case 42:
        // A bulge belongs to the vertex whose x was read last. One that comes before the first x
        // has no vertex and is ignored.
        if (xs > 0) Bulges[xs - 1] = GroupFloat(line);
        break;
      case 70: Closed = (DxfInt(line.Value) & 1) != 0; break;
      case 10:
        if (xs < count) Points[xs++].X = GroupFloat(line);
        break;
      case 20:
        if (ys < count) Points[ys++].Y = GroupY(line);
        break;
      default: break;
    }
  }
  // A point needs both coordinates: 4 x and 3 y values leave 3 points, however many were declared.
  // Bulges are cut to the same length to stay paired.
  Points.resize(std::min(xs, ys));
  Bulges.resize(Points.size());
  return Points.size() > 1;
}

// ---- Line ----

bool TDXFLineSeg::Load(const TDXFNode& node, const std::vector<TDxfPolyVertex>&) {
  for (const TDxfLine& line : node.Lines) {
    switch (line.Code) {
      case 10: Start.X = GroupFloat(line); break;
      case 20: Start.Y = GroupY(line); break;
      case 11: End.X = GroupFloat(line); break;
      case 21: End.Y = GroupY(line); break;
      default: break;
    }
  }
  return true;
}

void TDXFLineSeg::AddToPath(TVectorPath& path, TDxfTextFont&) const { path.AddPolyline({Start, End}, false); }

void TDXFLineSeg::ComputeBounds(TRect2D& r) const { r = RectIncludePt(RectIncludePt(r, Start), End); }

// ---- Circle and arc ----

bool TDXFCircle::Load(const TDXFNode& node, const std::vector<TDxfPolyVertex>&) {
  for (const TDxfLine& line : node.Lines) {
    switch (line.Code) {
      case 10: Centre.X = GroupFloat(line); break;
      case 20: Centre.Y = GroupY(line); break;
      case 40: Radius = GroupFloat(line); break;
      case 50: StartAngle = GroupFloat(line); break;
      case 51: EndAngle = GroupFloat(line); break;
      default: break;
    }
  }
  // Written this way, the test turns away a radius that is not a number as well as 0 and negative
  // ones.
  return Radius > 0;
}

namespace {

// The arc's sweep in degrees: counter-clockwise from start to end.
double ArcSweep(float start, float end) { return (end > start ? end : end + 360.0) - start; }

}  // namespace

void TDXFCircle::AddToPath(TVectorPath& path, TDxfTextFont&) const {
  // Equal angles stand for the full circle. Otherwise ArcSweep carries an arc across 0 degrees:
  // from 350 to 10 it gives 10 + 360 - 350 = 20, which is passed on below as start -350 and sweep
  // -20.
  if (StartAngle == EndAngle) {
    path.AddEllipse(Centre, Radius, Radius);
    return;
  }
  // Counter-clockwise in the file is clockwise with y turned down: the
  // angles change sign.
  path.AddArc(Centre, Radius, Radius, -StartAngle * kDegToRad, -ArcSweep(StartAngle, EndAngle) * kDegToRad);
}

void TDXFCircle::ComputeBounds(TRect2D& r) const {
  if (StartAngle == EndAngle) {
    r = RectUnion(r, {Centre.X - Radius, Centre.Y - Radius, Centre.X + Radius, Centre.Y + Radius});
    return;
  }
  const double sweep = ArcSweep(StartAngle, EndAngle);
  for (int k = 0; k < 5; ++k) {
    const double a = (StartAngle + sweep * k / 4) * kDegToRad;
    r = RectIncludePt(r, {static_cast<float>(Centre.X + Radius * std::cos(a)),
                          static_cast<float>(Centre.Y - Radius * std::sin(a))});
  }
}

// ---- Ellipse ----

bool TDXFEllipse::Load(const TDXFNode& node, const std::vector<TDxfPolyVertex>&) {
  for (const TDxfLine& line : node.Lines) {
    switch (line.Code) {
      case 10: Centre.X = GroupFloat(line); break;
      case 20: Centre.Y = GroupY(line); break;
      case 11: MajorAxis.X = GroupFloat(line); break;
      case 21: MajorAxis.Y = GroupY(line); break;
      case 40: Ratio = static_cast<float>(DxfFloat(line.Value, 1)); break;
      default: break;
    }
  }
  return true;
}

void TDXFEllipse::AddToPath(TVectorPath& path, TDxfTextFont&) const {
  // The length of the axis vector, so the negated y makes no difference: (3, -4) gives 5, and a
  // ratio of 0.5 then gives a second radius of 2.5.
  const float a = std::hypot(MajorAxis.X, MajorAxis.Y);
  path.AddEllipse(Centre, a, Ratio * a);
}

void TDXFEllipse::ComputeBounds(TRect2D& r) const {
  const float a = std::hypot(MajorAxis.X, MajorAxis.Y);
  r = RectUnion(r, {Centre.X - a, Centre.Y - a, Centre.X + a, Centre.Y + a});
}

// ---- Spline ----

bool TDXFSpline::Load(const TDXFNode& node, const std::vector<TDxfPolyVertex>&) {
  size_t knots = 0, xs = 0, ys = 0;
  for (const TDxfLine& line : node.Lines) {
    switch (line.Code) {
      case 72:
        // As with polylines, the declared counts have to come before their values. The array takes
        // its full size here, and the trimming after the loop removes the entries that never
        // arrived.
        Knots.assign(DeclaredCount(line, kDxfMaxSplineCount), 0);
        knots = 0;
        break;
      case 73:
        ControlPoints.assign(DeclaredCount(line, kDxfMaxSplineCount), {});
        xs = ys = 0;
        break;
      case 40:
        if (knots < Knots.size()) Knots[knots++] = GroupFloat(line);
        break;
      case 10:
        if (xs < ControlPoints.size()) ControlPoints[xs++].X = GroupFloat(line);
        break;
      case 20:
        if (ys < ControlPoints.size()) ControlPoints[ys++].Y = GroupY(line);
        break;
      default: break;
    }
  }
  Knots.resize(knots);
  ControlPoints.resize(std::min(xs, ys));
  return ControlPoints.size() > 1;
}

void TDXFSpline::AddToPath(TVectorPath& path, TDxfTextFont&) const { AddDxfSplinePath(path, Knots, ControlPoints); }

void AddDxfSplinePath(TVectorPath& path, const std::vector<float>& knots, const std::vector<TPoint2D>& controls) {
  // Load already refuses fewer than two control points, but this function can also be called with
  // lists that did not pass through it.
  if (controls.size() < 2) return;
  const TNurb nurb(UsableSplineKnots(knots, controls.size()), controls);
  for (int32_t span = 0; span < nurb.SpanCount(); ++span) {
    const TCubicBezier b = nurb.SpanToBezier(span);
    if (!BezierHasExtent(b)) continue;
    // Spans meet end to start; a skipped degenerate span may leave a gap.
    path.ContinueTo(b.P0);
    path.CubicTo(b.P1, b.P2, b.P3);
  }
}

void TDXFSpline::ComputeBounds(TRect2D& r) const {
  // A B-spline stays within the convex hull of its control points, so their box holds the curve,
  // though it may be larger than the curve needs.
  for (const TPoint2D& p : ControlPoints) r = RectIncludePt(r, p);
}

// ---- Solid ----

bool TDXFSolid::Load(const TDXFNode& node, const std::vector<TDxfPolyVertex>&) {
  TPoint2D corner[4];
  bool has[4] = {};
  for (const TDxfLine& line : node.Lines) {
    // The last digit is the corner and the tens choose the axis: 12 is the x of corner 2 and 22
    // its y. The range test below must come before the digit is used as an index, since codes such
    // as 30 or 14 belong to no corner.
    const int32_t index = line.Code % 10;
    if (index > 3 || line.Code < 10 || line.Code > 23) continue;
    if (line.Code < 20)
      corner[index].X = GroupFloat(line);
    else
      corner[index].Y = GroupY(line);
    has[index] = true;
  }
  if (!has[0] || !has[1] || !has[2]) return false;
  // The outline runs 0, 1, 3, 2: corners (0, 0), (1, 0), (0, 1), (1, 1) become a square, where the
  // file's order would cross over itself. Without a fourth corner, or with one equal to the third,
  // it is a triangle.
  Corners = {corner[0], corner[1]};
  // The file gives the last two corners crosswise.
  if (has[3] && !(corner[3] == corner[2])) Corners.push_back(corner[3]);
  Corners.push_back(corner[2]);
  return true;
}

void TDXFSolid::AddToPath(TVectorPath& path, TDxfTextFont&) const { path.AddPolyline(Corners, true); }

void TDXFSolid::ComputeBounds(TRect2D& r) const {
  for (const TPoint2D& p : Corners) r = RectIncludePt(r, p);
}

// ---- Text ----

bool TDXFText::Load(const TDXFNode& node, const std::vector<TDxfPolyVertex>&) {
  for (const TDxfLine& line : node.Lines) {
    switch (line.Code) {
      case 1: Text = line.Value; break;
      case 10: Insert.X = GroupFloat(line); break;
      case 20: Insert.Y = GroupY(line); break;
      case 40: Height = GroupFloat(line); break;
      default: break;
    }
  }
  return Height != 0 && !Text.empty();
}

void TDXFText::AddToPath(TVectorPath& path, TDxfTextFont& font) const {
  const TFontFace* face = font.Face();
  if (!face) return;
  const TFontFaceMetrics metrics = face->Metrics();
  // The ascent is the divisor of the scale below, so a font without a positive one draws nothing.
  if (metrics.Ascent <= 0) return;
  // Font units (y up) to the model: the ascent becomes the height and the
  // base line runs through the insertion point.
  const float scale = Height / static_cast<float>(metrics.Ascent);
  float penX = Insert.X;
  // penX is captured by reference, so this one mapping follows the pen as it moves from glyph to
  // glyph.
  auto map = [&](const TFontPathPoint& p) { return TPoint2D{penX + p.X * scale, Insert.Y - p.Y * scale}; };
  for (const char16_t ch : Cp1252ToUtf16(Text)) {
    const uint16_t glyph = face->GlyphIndex(ch);
    // A character the font lacks is left out and takes no room, so the next glyph moves up to its
    // place.
    if (glyph == kMissingGlyph) continue;
    AddFontOutline(path, face->GlyphOutline(glyph), map);
    TFontGlyphMetrics gm;
    if (face->GlyphMetrics(glyph, gm)) penX += gm.CellIncX * scale;
  }
}

void TDXFText::ComputeBounds(TRect2D& r) const {
  // An estimate that needs no font: each byte counts as one character as wide as the text is high,
  // so "ABC" at height 2 gets a box 6 wide and 2 high, standing on the base line.
  const float width = Height * static_cast<float>(Text.size());
  r = RectUnion(r, {Insert.X, Insert.Y - Height, Insert.X + width, Insert.Y});
}

// Names must match exactly, in capitals. Circles and arcs share one class, which tells them apart
// by their angles. An unknown name gives null, so callers have to test the result before loading
// it.
std::unique_ptr<TDXFVis> MakeDxfEntity(const std::string& name) {
  if (name == "POLYLINE") return std::make_unique<TDXFPolyLine>();
  if (name == "LWPOLYLINE") return std::make_unique<TDXFLWPolyLine>();
  if (name == "LINE") return std::make_unique<TDXFLineSeg>();
  if (name == "CIRCLE" || name == "ARC") return std::make_unique<TDXFCircle>();
  if (name == "ELLIPSE") return std::make_unique<TDXFEllipse>();
  if (name == "SPLINE") return std::make_unique<TDXFSpline>();
  if (name == "TEXT") return std::make_unique<TDXFText>();
  if (name == "SOLID") return std::make_unique<TDXFSolid>();
  if (name == "HATCH") return std::make_unique<TDXFHatch>();
  return nullptr;
}

}  // namespace zn
