// HATCH boundaries: the groups follow a fixed order (the format's own
// nesting of paths, edges and their fields), read here with a cursor that
// takes one expected group at a time. A boundary that breaks the order
// ends the reading; the hatch then draws the paths read before.
#include <cmath>
#include <numbers>

#include "foundation/checked_int.h"
#include "import/dxf/dxf_arcs.h"
#include "import/dxf/dxf_entities.h"

namespace zn {
namespace {

constexpr double kHatchDegToRad = std::numbers::pi / 180;
// Counts above these read as damage.
constexpr int32_t kMaxHatchPaths = 100000;
constexpr int32_t kMaxHatchEdges = 1000000;

enum : int32_t { kEdgeLine = 1, kEdgeArc = 2, kEdgeEllipse = 3, kEdgeSpline = 4 };
constexpr int32_t kPolylinePath = 2;  // a bit of the path type flags (92)

class THatchCursor {
 public:
  explicit THatchCursor(const std::vector<TDxfLine>& lines) : lines_(lines) {}

  bool At(int32_t code) const { return pos_ < lines_.size() && lines_[pos_].Code == code; }
  // The next group when it has Code; false (nothing taken) otherwise.
  bool Number(int32_t code, double& value) {
    if (!At(code)) return false;
    value = DxfFloat(lines_[pos_++].Value);
    return true;
  }
  bool Count(int32_t code, int32_t max, int32_t& value) {
    if (!At(code)) return false;
    value = DxfInt(lines_[pos_++].Value);
    return value >= 0 && value <= max;
  }
  // A point of the groups Code and Code + 10, y turned down.
  bool Point(int32_t code, TPoint2D& p) {
    double x = 0, y = 0;
    if (!Number(code, x) || !Number(code + 10, y)) return false;
    p = {static_cast<float>(x), static_cast<float>(-y)};
    return true;
  }
  void Skip(int32_t code) {
    while (At(code)) ++pos_;
  }
  // Moves to the next group of Code; false at the end.
  bool Seek(int32_t code) {
    while (pos_ < lines_.size() && lines_[pos_].Code != code) ++pos_;
    return pos_ < lines_.size();
  }

 private:
  const std::vector<TDxfLine>& lines_;
  size_t pos_ = 0;
};

// A circular (Minor turned from Major) or elliptic arc edge from its
// centre: start and end angles in degrees, 73 the direction. Clockwise
// edges keep their angles mirrored, as the format stores them.
bool ReadArcEdge(THatchCursor& in, bool elliptic, TDxfArc& arc) {
  TPoint2D centre, major;
  double radius = 0, start = 0, end = 0, ccw = 1;
  if (!in.Point(10, centre)) return false;
  if (elliptic) {
    if (!in.Point(11, major) || !in.Number(40, radius)) return false;
  } else {
    if (!in.Number(40, radius)) return false;
    major = {static_cast<float>(radius), 0};
    radius = 1;
  }
  if (!in.Number(50, start) || !in.Number(51, end)) return false;
  in.Number(73, ccw);
  // Major is in model space (y down); the file's minor axis turns it a
  // quarter counter-clockwise, which is (y, -x) here, scaled by the ratio.
  arc.Centre = centre;
  arc.Major = major;
  arc.Minor = {static_cast<float>(radius * major.Y), static_cast<float>(-radius * major.X)};
  // Counter-clockwise from start to end; equal angles close the circle.
  double degrees = std::fmod(std::fmod(end - start, 360) + 360, 360);
  if (degrees == 0) degrees = 360;
  arc.Start = (ccw != 0 ? start : -start) * kHatchDegToRad;
  arc.Sweep = (ccw != 0 ? degrees : -degrees) * kHatchDegToRad;
  return true;
}

bool ReadSplineEdge(THatchCursor& in, TVectorPath& path, TRect2D& extent) {
  double degree = 0, rational = 0, periodic = 0;
  int32_t knotCount = 0, controlCount = 0;
  if (!in.Number(94, degree) || !in.Number(73, rational) || !in.Number(74, periodic) ||
      !in.Count(95, kDxfMaxSplineCount, knotCount) || !in.Count(96, kDxfMaxSplineCount, controlCount))
    return false;
  std::vector<float> knots(static_cast<size_t>(knotCount));
  for (float& k : knots) {
    double v = 0;
    if (!in.Number(40, v)) return false;
    k = static_cast<float>(v);
  }
  std::vector<TPoint2D> controls(static_cast<size_t>(controlCount));
  for (TPoint2D& p : controls) {
    if (!in.Point(10, p)) return false;
    in.Skip(42);  // weights: drawn as a plain B-spline
    extent = RectIncludePt(extent, p);
  }
  // Fit data of newer files; a count of 0 when absent is read from the path's
  // 97 group instead, which is harmless.
  int32_t fitCount = 0;
  TPoint2D fit;
  if (in.Count(97, kMaxHatchEdges, fitCount))
    while (fitCount-- > 0 && in.Point(11, fit)) {
    }
  for (int32_t code : {12, 22, 13, 23}) in.Skip(code);
  AddDxfSplinePath(path, knots, controls);
  return true;
}

bool ReadEdges(THatchCursor& in, TVectorPath& path, TRect2D& extent) {
  int32_t edges = 0;
  if (!in.Count(93, kMaxHatchEdges, edges)) return false;
  for (int32_t e = 0; e < edges; ++e) {
    double type = 0;
    if (!in.Number(72, type)) return false;
    const int32_t kind = ClampedToInt(type, 0);
    switch (kind) {
      case kEdgeLine: {
        TPoint2D from, to;
        if (!in.Point(10, from) || !in.Point(11, to)) return false;
        path.ContinueTo(from);
        path.LineTo(to);
        extent = RectIncludePt(RectIncludePt(extent, from), to);
        break;
      }
      case kEdgeArc:
      case kEdgeEllipse: {
        TDxfArc arc;
        if (!ReadArcEdge(in, kind == kEdgeEllipse, arc)) return false;
        arc.AppendTo(path);
        extent = arc.Include(extent);
        break;
      }
      case kEdgeSpline:
        if (!ReadSplineEdge(in, path, extent)) return false;
        break;
      default: return false;
    }
  }
  return true;
}

bool ReadPolylinePath(THatchCursor& in, TVectorPath& path, TRect2D& extent) {
  double hasBulge = 0, closed = 0;
  int32_t count = 0;
  if (!in.Number(72, hasBulge) || !in.Number(73, closed) || !in.Count(93, kDxfMaxPolyVertices, count)) return false;
  TDXFPolyLine loop;
  loop.Closed = true;  // a boundary always encloses its region
  for (int32_t i = 0; i < count; ++i) {
    TPoint2D p;
    double bulge = 0;
    if (!in.Point(10, p)) return false;
    if (hasBulge != 0) in.Number(42, bulge);
    loop.Points.push_back(p);
    loop.Bulges.push_back(static_cast<float>(bulge));
  }
  if (loop.Points.size() < 2) return true;
  TDxfTextFont noFont;
  loop.AddToPath(path, noFont);
  extent = RectUnion(extent, loop.GetBounds());
  return true;
}

}  // namespace

bool TDXFHatch::Load(const TDXFNode& node, const std::vector<TDxfPolyVertex>&) {
  THatchCursor in(node.Lines);
  // The fill flag comes before the boundary paths.
  bool solid = false;
  for (const TDxfLine& line : node.Lines) {
    if (line.Code == 91) break;
    if (line.Code == 70) solid = DxfInt(line.Value) == 1;
  }
  int32_t paths = 0;
  if (!solid || !in.Seek(91) || !in.Count(91, kMaxHatchPaths, paths)) return false;
  for (int32_t i = 0; i < paths; ++i) {
    double flags = 0;
    if (!in.Number(92, flags)) break;
    TVectorPath loop;
    TRect2D extent = kEmptyImportRect;
    const bool read = (static_cast<int32_t>(flags) & kPolylinePath) ? ReadPolylinePath(in, loop, extent)
                                                                      : ReadEdges(in, loop, extent);
    if (!read) break;
    if (!loop.Empty()) {
      loop.CloseFigure();
      loop.ReadPath(Boundary);
      extent_ = RectUnion(extent_, extent);
    }
    int32_t sources = 0;
    in.Count(97, kMaxHatchEdges, sources);
    in.Skip(330);
  }
  Boundary.SetFillMode(TPathFillMode::Alternate);
  return !Boundary.Empty();
}

void TDXFHatch::AddToPath(TVectorPath& path, TDxfTextFont&) const { Boundary.ReadPath(path); }

void TDXFHatch::ComputeBounds(TRect2D& r) const { r = RectUnion(r, extent_); }

}  // namespace zn
