// The drawing records of the metafile decoder: poly records, closed shapes,
// arcs, path brackets and stretched bitmaps.
#include <cmath>
#include <numbers>

#include "import/emf/emf_decoder.h"
#include "import/emf/emf_dib.h"
#include "import/emf/emf_records.h"
#include "import/model/mfp_image.h"

namespace zn {
namespace {

constexpr size_t kPolyCountOffset = 24;  // after the type, size and bounds

// A small point is two signed 16-bit values in 4 bytes, the other form two 32-bit values in 8;
// callers that step through an array must use these same sizes.
TPoint2D PointAt(TEmfBytes rec, size_t offset, bool small) {
  if (small) return {static_cast<float>(rec.I16(offset)), static_cast<float>(rec.I16(offset + 2))};
  return {static_cast<float>(rec.I32(offset)), static_cast<float>(rec.I32(offset + 4))};
}

// The box of a record at Offset (left, top, right, bottom).
struct TBox {
  float Left, Top, Right, Bottom;
  TPoint2D Centre() const { return {(Left + Right) / 2, (Top + Bottom) / 2}; }
  float RX() const { return std::abs(Right - Left) / 2; }
  float RY() const { return std::abs(Bottom - Top) / 2; }
};

TBox BoxAt(TEmfBytes rec, size_t offset) {
  return {static_cast<float>(rec.I32(offset)), static_cast<float>(rec.I32(offset + 4)),
          static_cast<float>(rec.I32(offset + 8)), static_cast<float>(rec.I32(offset + 12))};
}

// The angle of the ray from the box's centre through P, on the ellipse's
// own circle.
double RayAngle(const TBox& box, const TPoint2D& p) {
  // Both radii must be non-zero, which ArcShape checks first. Dividing by them undoes the
  // ellipse's stretch: in a box of 200 by 100 centred on (100, 50), the point (200, 100) gives
  // atan2(1, 1), an eighth of a turn, though the ray itself is flatter.
  const TPoint2D c = box.Centre();
  // In double precision: a float quarter turn is a hair above a quarter turn
  // and would cost the arc an extra piece.
  return std::atan2(static_cast<double>(p.Y - c.Y) / box.RY(), static_cast<double>(p.X - c.X) / box.RX());
}

// The sweep from Start to End in the arc direction: y points down, so a
// clockwise arc turns by a positive angle; a full turn when they meet.
double ArcSweep(double start, double end, bool clockwise) {
  constexpr double kTurn = 2 * std::numbers::pi;
  // fmod keeps the sign of its first operand, so a negative or zero difference is lifted by one
  // turn. From 0 to a quarter turn, clockwise gives a quarter; counter-clockwise first gives minus
  // a quarter, which becomes three quarters and is returned as negative.
  double d = std::fmod(clockwise ? end - start : start - end, kTurn);
  if (d <= 0) d += kTurn;
  return clockwise ? d : -d;
}

// A rectangle with corners rounded by the ellipse Corner (width, height).
TVectorPath RoundRectPath(const TBox& box, float cornerWidth, float cornerHeight) {
  const float l = std::min(box.Left, box.Right), r = std::max(box.Left, box.Right);
  const float t = std::min(box.Top, box.Bottom), b = std::max(box.Top, box.Bottom);
  // Each radius stops at half the box so that the corners cannot overlap: a 60 by 60 corner in a
  // box of 100 by 40 gets radii 30 and 20, and the left and right sides shrink to nothing.
  const float rx = std::min(std::abs(cornerWidth) / 2, (r - l) / 2);
  const float ry = std::min(std::abs(cornerHeight) / 2, (b - t) / 2);
  constexpr double kQuarter = std::numbers::pi / 2;
  TEmfPath path;
  // The outline runs clockwise on the screen from the top edge; with y down, minus a quarter turn
  // is the top of an ellipse. The last arc ends at the first point again.
  path.AddLines({{l + rx, t}, {r - rx, t}});
  path.AddArc({r - rx, t + ry}, rx, ry, -kQuarter, kQuarter);
  path.AddLines({{r, b - ry}});
  path.AddArc({r - rx, b - ry}, rx, ry, 0, kQuarter);
  path.AddLines({{l + rx, b}});
  path.AddArc({l + rx, b - ry}, rx, ry, kQuarter, kQuarter);
  path.AddLines({{l, t + ry}});
  path.AddArc({l + rx, t + ry}, rx, ry, 2 * kQuarter, kQuarter);
  path.CloseFigure();
  return path.Path();
}

}  // namespace

std::vector<TPoint2D> TEmfDecoder::ReadPoints(TEmfBytes rec, size_t countOffset, bool small) const {
  const uint32_t count = rec.U32(countOffset);
  const size_t size = small ? 4 : 8;
  // Checked before the allocation, so a count larger than the record can hold gives an empty list,
  // not a huge or partial one.
  if (!rec.Has(countOffset, 4) || !rec.HasArray(countOffset + 4, count, size)) return {};
  std::vector<TPoint2D> points(count);
  for (uint32_t i = 0; i < count; ++i) points[i] = PointAt(rec, countOffset + 4 + i * size, small);
  return points;
}

void TEmfDecoder::PolyDraw(const std::vector<TPoint2D>& points, bool beziers) {
  if (points.empty()) return;
  // Inside a bracket the points only extend its path. Outside, MoveCheck must leave pending_ set,
  // because it is dereferenced right after.
  TEmfPath* target = state_.InPath ? &BracketPath() : nullptr;
  if (!target) {
    MoveCheck(points.front());
    target = &*pending_;
  }
  if (beziers)
    target->AddBeziers(points);
  else
    target->AddLines(points);
}

void TEmfDecoder::PolyDrawTo(std::vector<TPoint2D> points, bool beziers) {
  // The record leaves out its start point, so the current position goes in front: three Bézier
  // points become the four of one curve piece.
  points.insert(points.begin(), state_.CurrentPos);
  PolyDraw(points, beziers);
  state_.CurrentPos = points.back();
}

void TEmfDecoder::PolyPoly(TEmfBytes rec, bool small, bool polygons) {
  const uint32_t polys = rec.U32(24);
  const uint32_t total = rec.U32(28);
  const size_t size = small ? 4 : 8;
  if (!rec.HasArray(32, polys, 4)) return;
  // The table of counts, 4 bytes per figure in either form, lies before the points; with two
  // figures the points start at byte 40.
  const size_t pointsAt = 32 + static_cast<size_t>(polys) * 4;
  if (total < 2 || !rec.HasArray(pointsAt, total, size)) return;
  const bool outside = !state_.InPath;
  if (outside) Flush(false);
  TEmfPath& target = outside ? EnsurePending() : BracketPath();
  uint32_t next = 0;
  for (uint32_t poly = 0; poly < polys; ++poly) {
    const uint32_t count = rec.U32(32 + poly * 4);
    // next never exceeds total, so the subtraction cannot wrap. With a total of 5 and counts 3 and
    // 4, the first figure is kept and the second, wanting 4 of the 2 left, ends the loop.
    if (count > total - next) break;  // the counts claim more points than there are
    std::vector<TPoint2D> points(count);
    for (uint32_t i = 0; i < count; ++i) points[i] = PointAt(rec, pointsAt + (next + i) * size, small);
    next += count;
    if (polygons) {
      target.AddPolygon(points);
    } else {
      target.StartFigure();
      target.AddLines(points);
    }
  }
  if (outside) Flush(polygons);
}

// Inside a bracket the shape only joins the path and waits for a fill, stroke or clip record.
// Outside, a flush on either side keeps it apart from neighbouring lines.
void TEmfDecoder::ClosedShape(const TVectorPath& shape) {
  if (state_.InPath) {
    BracketPath().AddClosed(shape);
    return;
  }
  Flush(false);
  EnsurePending().AddClosed(shape);
  Flush(true);
}

void TEmfDecoder::ArcShape(uint32_t type, TEmfBytes rec) {
  const TBox box = BoxAt(rec, 8);
  // A flat box has no ellipse, and RayAngle would divide by its zero radius.
  if (box.RX() == 0 || box.RY() == 0) return;
  const double start = RayAngle(box, PointAt(rec, 24, false));
  const double sweep = ArcSweep(start, RayAngle(box, PointAt(rec, 32, false)), state_.ArcClockwise);
  const TPoint2D c = box.Centre();
  if (type == EMR_CHORD || type == EMR_PIE) {
    TEmfPath shape;
    // A pie runs from the centre to the arc and closes back to it; a chord has no such point, so
    // closing joins the arc's two ends.
    if (type == EMR_PIE) shape.AddLines({c});
    shape.AddArc(c, box.RX(), box.RY(), start, sweep);
    shape.CloseFigure();
    ClosedShape(shape.Path());
    return;
  }
  // Computed from the angles, because the record's second point only gives a direction and need
  // not lie on the ellipse.
  const TPoint2D end{static_cast<float>(c.X + box.RX() * std::cos(start + sweep)),
                     static_cast<float>(c.Y + box.RY() * std::sin(start + sweep))};
  if (type == EMR_ARCTO) {
    // A line from the current position to the arc's start, then the arc.
    PolyDraw({state_.CurrentPos}, false);
    (state_.InPath ? BracketPath() : *pending_).AddArc(c, box.RX(), box.RY(), start, sweep);
    state_.CurrentPos = end;
    return;
  }
  // An arc stands alone: it neither uses nor moves the current position.
  if (state_.InPath) {
    BracketPath().StartFigure();
    BracketPath().AddArc(c, box.RX(), box.RY(), start, sweep);
    return;
  }
  Flush(false);
  EnsurePending().AddArc(c, box.RX(), box.RY(), start, sweep);
  Flush(false);
}

void TEmfDecoder::DispatchShape(uint32_t type, TEmfBytes rec) {
  // This relies on the 16-bit poly records being numbered from EMR_POLYBEZIER16 up and the 32-bit
  // ones below it; only the poly cases use it.
  const bool small = type >= EMR_POLYBEZIER16;
  switch (type) {
    case EMR_POLYBEZIER: case EMR_POLYLINE: PolyDraw(ReadPoints(rec, kPolyCountOffset, false), type == EMR_POLYBEZIER); break;
    case EMR_POLYBEZIER16: case EMR_POLYLINE16: {
      const std::vector<TPoint2D> points = ReadPoints(rec, kPolyCountOffset, true);
      if (points.size() > (type == EMR_POLYBEZIER16 ? 3u : 1u)) PolyDraw(points, type == EMR_POLYBEZIER16);
      break;
    }
    case EMR_POLYBEZIERTO: case EMR_POLYBEZIERTO16: case EMR_POLYLINETO: case EMR_POLYLINETO16: {
      const bool beziers = type == EMR_POLYBEZIERTO || type == EMR_POLYBEZIERTO16;
      std::vector<TPoint2D> points = ReadPoints(rec, kPolyCountOffset, small);
      if (points.size() >= (beziers ? 3u : 1u)) PolyDrawTo(std::move(points), beziers);
      break;
    }
    case EMR_POLYGON: case EMR_POLYGON16: {
      const std::vector<TPoint2D> points = ReadPoints(rec, kPolyCountOffset, small);
      if (points.size() >= (small ? 2u : 1u)) {
        TVectorPath polygon;
        polygon.AddPolyline(points, true);
        ClosedShape(polygon);
      }
      break;
    }
    case EMR_POLYPOLYLINE: case EMR_POLYPOLYLINE16: PolyPoly(rec, small, false); break;
    case EMR_POLYPOLYGON: case EMR_POLYPOLYGON16: PolyPoly(rec, small, true); break;
    case EMR_LINETO: {
      const TPoint2D p = PointAt(rec, 8, false);
      (state_.InPath ? BracketPath() : EnsurePending()).AddLines({state_.CurrentPos, p});
      state_.CurrentPos = p;
      break;
    }
    case EMR_RECTANGLE: case EMR_ELLIPSE: case EMR_ROUNDRECT: {
      const TBox box = BoxAt(rec, 8);
      if (box.Right == box.Left || box.Bottom == box.Top) break;
      TVectorPath shape;
      if (type == EMR_RECTANGLE)
        shape.AddPolyline({{box.Left, box.Top}, {box.Right, box.Top}, {box.Right, box.Bottom}, {box.Left, box.Bottom}},
                          true);
      else if (type == EMR_ELLIPSE)
        shape.AddEllipse(box.Centre(), box.RX(), box.RY());
      else
        shape = RoundRectPath(box, static_cast<float>(rec.I32(24)), static_cast<float>(rec.I32(28)));
      ClosedShape(shape);
      break;
    }
    case EMR_ARC: case EMR_ARCTO: case EMR_CHORD: case EMR_PIE: ArcShape(type, rec); break;
    case EMR_STRETCHDIBITS: StretchDib(rec); break;
    default: break;
  }
}

void TEmfDecoder::DispatchPath(uint32_t type, TEmfBytes rec) {
  (void)rec;
  const bool hasPath = state_.Path != nullptr;
  switch (type) {
    case EMR_BEGINPATH:
      Flush(false);
      // A new object replaces the old path instead of clearing it, because saved states may still
      // share the old one.
      state_.Path = std::make_shared<TEmfPath>();
      state_.InPath = true;
      break;
    case EMR_ENDPATH: state_.InPath = false; break;
    case EMR_CLOSEFIGURE:
      if (state_.InPath) BracketPath().CloseFigure();
      break;
    case EMR_FILLPATH: case EMR_STROKEANDFILLPATH: case EMR_STROKEPATH:
      // The item gets a copy, so the path stays in the state for later records. The two flags are
      // false, true for FILLPATH, true, false for STROKEPATH and true for both in
      // STROKEANDFILLPATH.
      if (hasPath && state_.Path->PointCount() > 1)
        AddPathItem(state_.Path->Copy(type != EMR_STROKEPATH), type != EMR_FILLPATH, type != EMR_STROKEPATH);
      break;
    case EMR_SELECTCLIPPATH:
      // Without a path the clip is removed; a path of fewer than three points encloses no area and
      // leaves the present clip as it is.
      if (!hasPath)
        state_.ClipPath.reset();
      else if (state_.Path->PointCount() > 2)
        state_.ClipPath = state_.Path->Copy(true);
      break;
    case EMR_ABORTPATH:
      if (state_.InPath) {
        state_.Path.reset();
        state_.InPath = false;
      }
      break;
    default: break;
  }
}

void TEmfDecoder::StretchDib(TEmfBytes rec) {
  // The info block and the bits are found separately, each by an offset and a size counted from
  // the start of the record.
  std::unique_ptr<TBitmap32> bitmap = DecodeDib(rec.Sub(rec.U32(48), rec.U32(52)), rec.Sub(rec.U32(56), rec.U32(60)));
  if (!bitmap) return;
  // The outline collected so far lies below the bitmap.
  Flush(false);
  auto item = MakeRef<TmfpImage>();
  item->SetBitmap(std::move(bitmap));
  item->SrcRect = {rec.I32(32), rec.I32(36), rec.I32(40), rec.I32(44)};
  item->DstRect = {rec.I32(24), rec.I32(28), rec.I32(72), rec.I32(76)};
  if (state_.ClipPath) item->SetClipPath(std::make_unique<TVectorPath>(*state_.ClipPath));
  item->Matrix = state_.Matrix;
  logo_->Add(std::move(item));
}

}  // namespace zn
