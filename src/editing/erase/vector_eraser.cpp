/*
 * Turns a mouse drag into the area that a square or round brush sweeps over the document.
 * BeginStroke, MouseMove and EndStroke must come in that order: moves gather kept points, and a
 * sharp turn or the release flushes them as a smoothed run into splines_, from which outline_ is
 * rebuilt. EndStroke makes eraseArea_ from outline_ and tells through its status whether there is
 * one. A press with Shift resizes the brush instead, and a press without a drag swaps its shape.
 * Points and areas are in document units but Radius is in screen pixels, so DocRadius stands
 * between them.
 */
#include "editing/erase/vector_eraser.h"

#include <algorithm>
#include <cmath>

#include "app/api/edit_ids.h"
#include "curves/weld/geo_welder.h"
#include "editing/erase/block_eraser.h"
#include "editing/erase/eraser_drawing.h"
#include "foundation/assertion.h"
#include "geometry/conic/qr_reducer.h"
#include "geometry/outline/geo_pen_maker.h"
#include "geometry/outline/seg_list.h"
#include "geometry/spline/curve_smoother.h"

namespace zn {
namespace {

// A point is kept once it lies this part of the brush radius from the
// last kept one.
constexpr float kKeepStep = 0.333f;
// Pending points farther than this (pixels) from the chord replace the
// newest point as the one kept.
constexpr float kBulgePixels = 0.5f;
// A turn sharper than this between kept points ends a run (3/8 pi).
constexpr float kSharpTurn = 1.1780972f;
// The dead zone of a press, in pixels.
constexpr float kDeadZonePixels = 2;
// The brush never shrinks below this many document units.
constexpr float kMinRadiusUnits = 2;
// Smoothing tolerance: this part of the radius, in pixels.
constexpr float kSmoothDivisor = 6;
// Conversion and merging of the fitted cubics.
constexpr float kConicTol = 0.000001f;
constexpr float kConicFitTol = 0.01f;
constexpr float kMergeTol = 1.08f;
// Building the areas.
constexpr float kStrokeMergeTol = 0.01f;
constexpr float kAreaMergeTol = 0.0001f;
constexpr float kOutlineTol = 0.000001f;
constexpr float kBlockBendLimit = 0.0872665f;
constexpr float kQuadraticTol = 0.25f;
// Drawing.
constexpr TColor32 kEraseColour = 0xFFC8DCF0;
constexpr TColor32 kPaintColour = 0xFFF0DCC8;
constexpr TColor32 kBrushColour = 0xFF0000FF;
constexpr TColor32 kCrossColour = 0xFFC0C0C0;
constexpr int32_t kCrossSize = 5;
constexpr int32_t kBrushLayerGrow = 8;
constexpr int32_t kFlushedLayerGrow = 20;
constexpr int32_t kPendingLayerShrink = 2;
// The program's node cursor, shown while erasing.
constexpr int16_t kNodeCursor = 320;
constexpr uint8_t kFocusKindCursor = 4;

float DistSqr(const TEraserPt& a, const TEraserPt& b) {
  const float dx = a.X - b.X, dy = a.Y - b.Y;
  return dx * dx + dy * dy;
}

TPoint2D Pt(const TEraserPt& p) { return {p.X, p.Y}; }

// Squared distance of P from the straight line through A and B (from A
// when they coincide).
float LineDistSqr(const TEraserPt& p, const TEraserPt& a, const TEraserPt& b) {
  // The cross product is the length of A-B times the distance, so its square over len2 is the
  // squared distance. For P (3, 4), A (0, 0) and B (10, 0) that is 40 squared over 100, or 16.
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double len2 = dx * dx + dy * dy;
  if (len2 == 0) return DistSqr(p, a);
  const double cross = (p.X - a.X) * dy - (p.Y - a.Y) * dx;
  return static_cast<float>(cross * cross / len2);
}

// Distance of P from the segment A-B.
float DistToSegment(const TPoint2D& p, const TPoint2D& a, const TPoint2D& b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 == 0 ? 0 : ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / len2;
  // Clamping holds the foot on the segment, so a point beyond an end is measured from that end; a
  // segment of no length has t = 0 and measures from A.
  t = std::clamp(t, 0.0, 1.0);
  return static_cast<float>(std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy)));
}

TRect Grow(TRect r, int32_t by) { return {r.Left - by, r.Top - by, r.Right + by, r.Bottom + by}; }

}  // namespace

TVectorEraser::~TVectorEraser() = default;

void TVectorEraser::Attach(IViewLayer* view, IMouseEditWindow* mouseWindow) {
  view_ = TRef<IViewLayer>(view);
  mouseWindow_ = TRef<IMouseEditWindow>(mouseWindow);
}

void TVectorEraser::Detach() {
  view_ = nullptr;
  mouseWindow_ = nullptr;
  eraseArea_.reset();
}

// Pixels over the view's scale: a Radius of 10 at scale 2 covers 5 document units. Without a view,
// a matrix or a positive scale, the mouse's own units per pixel serve instead.
float TVectorEraser::DocRadius(const TMouseData& mouse) const {
  const TRef<IMatrix> matrix = view_ ? view_->GetMatrix() : nullptr;
  const float scale = matrix ? matrix->GetScale() : 0;
  return scale > 0 ? Radius / scale : Radius * mouse.Scale;
}

// ---- Stroke ----

bool TVectorEraser::BeginStroke(const TMouseData& mouse) {
  mode_ = emIdle;
  downMouse_ = curMouse_ = mouse;
  dragStarted_ = false;
  status_ = kEraserPressed;
  if (view_) view_->SetLayer(kLayerFocusHighlight, nullptr);
  // The old stroke must be gone before AddStrokePoint runs below, since an empty points_ is what
  // makes it start a new run.
  points_.clear();
  pending_.clear();
  outline_.reset();
  splines_.clear();
  eraseArea_.reset();
  paintMode_ = (mouse.Shift & ShiftBit(ssRight)) != 0;
  if (mouseWindow_) mouseWindow_->SetAutoScroll(1);
  if (mouse.Shift & ShiftBit(ssShift)) {
    mode_ = emResize;
    RemoveStrokeLayers();
  } else {
    mode_ = emStroke;
    AddStrokePoint();
    ShowStrokeLayers(true);
  }
  return true;
}

bool TVectorEraser::MouseMove(const TMouseData& mouse) {
  curMouse_ = mouse;
  const float dx = mouse.X - downMouse_.X, dy = mouse.Y - downMouse_.Y;
  const float dead = kDeadZonePixels * mouse.Scale;
  if (!dragStarted_) {
    // Nothing happens until the pointer leaves the dead zone; after that dragStarted_ stays set
    // even if it comes back, and EndStroke uses it to tell a drag from a click.
    if (dx * dx + dy * dy < dead * dead) return false;
    dragStarted_ = true;
  }
  if (mode_ == emResize) {
    // The distance from the press is in document units, held to the minimum there and then turned
    // into pixels: a move of (3, 4) at 0.5 units per pixel gives 5 / 0.5 = 10.
    if (mouse.Scale > 0) Radius = std::max(std::hypot(dx, dy), kMinRadiusUnits) / mouse.Scale;
    if (view_) view_->SetLayer(kLayerBrushOutline, BrushLayer(kLayerBrushOutline, downMouse_));
  } else if (mode_ == emStroke) {
    AddStrokePoint();
    ShowStrokeLayers(false);
  }
  return false;
}

void TVectorEraser::AddStrokePoint() {
  const TEraserPt c{curMouse_.X, curMouse_.Y, static_cast<int32_t>(curMouse_.Time), 0};
  if (points_.empty()) {
    TEraserPt first = c;
    first.Flag = 1;
    points_ = {first};
    pending_ = {first};
    return;
  }
  ZN_ASSERT(!pending_.empty());
  const TEraserPt& last = points_.back();
  // With Radius 12 and 0.5 units per pixel the step is about 2 units. Nearer points wait in
  // pending_, which starts at the last kept point, to be judged when a far one comes.
  const float t = curMouse_.Scale * Radius * kKeepStep;
  if (DistSqr(last, c) < t * t) {
    const TEraserPt& tail = pending_.back();
    if (tail.X != c.X || tail.Y != c.Y) pending_.push_back(c);
    return;
  }
  pending_.push_back(c);
  // The pending point that bulges most from the chord is kept in place of
  // the newest one, so a quick curve between two kept points is not cut.
  TEraserPt d = c;
  const float bulge = kBulgePixels * curMouse_.Scale;
  float best = bulge * bulge;
  for (size_t i = 1; i + 1 < pending_.size(); ++i) {
    const float dist = LineDistSqr(pending_[i], pending_.front(), pending_.back());
    if (dist > best) {
      best = dist;
      d = pending_[i];
    }
  }
  // Neither way out leaves pending_ empty, which the assertion above depends on: the flush seeds
  // it with the last kept point, the normal path with d.
  pending_.clear();
  if (points_.size() >= 2) {
    const TEraserPt& p = points_[points_.size() - 2];
    const TEraserPt& q = points_.back();
    const float ax = q.X - p.X, ay = q.Y - p.Y, bx = d.X - q.X, by = d.Y - q.Y;
    // Signed angle between the last kept leg and the new one. From (0, 0) through (10, 0) to (10,
    // 10) it is atan2(100, 0), about 1.57, which is over the limit and ends the run at (10, 0), so
    // smoothing cannot round that corner.
    const float turn = std::atan2(ax * by - ay * bx, ax * bx + ay * by);
    if (std::fabs(turn) > kSharpTurn) {
      FlushStroke();
      return;
    }
  }
  d.Flag = 0;
  points_.push_back(d);
  pending_ = {d};
}

void TVectorEraser::FlushStroke() {
  // A single point makes no run and stays in place; SmoothStroke also relies on having at least
  // two.
  if (points_.size() < 2) return;
  const TQRSplineList run = SmoothStroke(points_, Radius / kSmoothDivisor);
  splines_.insert(splines_.end(), run.begin(), run.end());
  TEraserPt last = points_.back();
  last.Time = 0;
  last.Flag = 1;
  points_ = {last};
  pending_ = {last};
  // Rebuilt from every run so far, not just the new one, so the radius at the current scale
  // applies to the whole stroke.
  outline_ = BuildArea(splines_, DocRadius(curMouse_));
}

TQRSplineList TVectorEraser::SmoothStroke(const std::vector<TEraserPt>& points, float tolPixels) const {
  const TRef<IMatrix> matrix = view_ ? view_->GetMatrix() : nullptr;
  std::vector<TPoint2D> screen;
  screen.reserve(points.size());
  // Fitting is done in screen space because the tolerance is in pixels; the result is mapped back
  // at the end.
  for (const TEraserPt& p : points) screen.push_back(matrix ? matrix->TransformPt(Pt(p)) : Pt(p));
  const TPoint2D& first = screen.front();
  const TPoint2D& last = screen.back();
  // Only inner points are tested, so two points count as straight. With Radius 12 the tolerance is
  // 2 pixels, and one inner point 2 or more pixels off the chord calls for the full fit.
  const bool straight = std::none_of(screen.begin() + 1, screen.end() - 1, [&](const TPoint2D& p) {
    return DistToSegment(p, first, last) >= tolPixels;
  });
  TQRSplineList result;
  if (straight) {
    result.emplace_back(first, VecLerp(first, last, 0.5f), last, 1.0f);
  } else {
    TBzrArray pieces;
    TDataSmoother::SmoothFit(screen, 2, tolPixels, pieces);
    TQRReducer reducer;
    TQRSplineList conics;
    for (const TCubicBezier& b : pieces) reducer.AddCubicBezier(b, conics, kConicTol, kConicFitTol);
    result = reducer.Reduce(conics, kMergeTol);
  }
  if (matrix)
    if (const TRef<IMatrix> back = matrix->Inverse())
      for (TQRSpline& s : result) s.Transform(*back);
  return result;
}

// ---- Areas ----

TGeoCurvePtr TVectorEraser::BuildArea(const TQRSplineList& splines, float radius) const {
  if (splines.empty()) return nullptr;
  return RoundBrush ? BuildRoundArea(splines, radius) : BuildBlockArea(splines, radius);
}

namespace {

// The pen outline (half width Radius, round joins) of Splines as one open
// contour, with circles at both ends. OffsetMode is the pen maker's offset
// for sketched input.
TGeoCurvePtr RoundStrokeArea(const TQRSplineList& splines, float radius, bool offsetMode) {
  TGeoCurve stroke;
  stroke.BeginUpdate(kStrokeMergeTol);
  stroke.AddSplineList(splines, true, false);
  stroke.EndUpdate();
  TGeoCurvePtr area;
  if (stroke.GetContourCount() > 0) {
    TPenParams pen;
    pen.HalfWidth = radius;
    pen.Join = kJoinRound;
    TGeoPenMaker maker;
    maker.OffsetMode = offsetMode;
    area = maker.MakeOutline(*stroke.GetContour(0), pen, kOutlineTol);
  }
  // With no outline the circles still go into an empty curve, so the ends of the stroke are
  // covered. Where they overlap the outline, MakeEraseArea resolves that later.
  if (!area) area = TGeoCurve::Create();
  area->BeginUpdate(kAreaMergeTol);
  area->AddCircle(splines.front().StartPt, radius);
  area->AddCircle(splines.back().EndPt, radius);
  area->EndUpdate();
  return area;
}

// The swept square along Points as one ring; null for fewer than two.
TGeoCurvePtr BlockStrokeArea(const std::vector<TPoint2D>& points, float radius) {
  const std::vector<TPoint2D> ring = TBlockEraser(radius).BuildOutline(points);
  if (ring.empty()) return nullptr;
  auto area = TGeoCurve::Create();
  area->BeginUpdate(kAreaMergeTol);
  for (const TPoint2D& p : ring) area->AddPoint(p);
  area->EndContour(false);
  area->EndUpdate();
  return area;
}

}  // namespace

TGeoCurvePtr TVectorEraser::BuildRoundArea(const TQRSplineList& splines, float radius) const {
  return RoundStrokeArea(splines, radius, true);
}

TGeoCurvePtr TVectorEraser::BuildBlockArea(const TQRSplineList& splines, float radius) const {
  TGeoCurve stroke;
  stroke.BeginUpdate(kStrokeMergeTol);
  stroke.AddSplineList(splines, true, false);
  stroke.EndUpdate();
  // The block eraser takes only points, so the curves are flattened first; curves that flatten to
  // nothing give no area.
  const TGeoCurvePtr polyline = stroke.MakePolylineCopy(nullptr, kBlockBendLimit);
  if (!polyline || polyline->GetContourCount() == 0) return nullptr;
  std::vector<TPoint2D> points;
  for (int32_t i = 0; i < polyline->GetPointCount(); ++i) points.push_back(polyline->GetWorldPoint(i));
  return BlockStrokeArea(points, radius);
}

// Covers the points kept since the last flush, joined by raw chords without smoothing, and is
// built anew at each stroke move.
TGeoCurvePtr TVectorEraser::PendingArea(float radius) const {
  if (points_.empty()) return nullptr;
  std::vector<TPoint2D> pts;
  for (const TEraserPt& p : points_) pts.push_back(Pt(p));
  if (pts.size() == 1) pts.push_back(pts.front());
  if (!RoundBrush) return BlockStrokeArea(pts, radius);
  if (pts.size() == 2 && pts[0] == pts[1]) {
    auto dot = TGeoCurve::Create();
    dot->BeginUpdate(kAreaMergeTol);
    dot->AddCircle(pts[0], radius);
    dot->EndUpdate();
    return dot;
  }
  TQRSplineList lines;
  for (size_t i = 1; i < pts.size(); ++i) lines.emplace_back(pts[i - 1], VecLerp(pts[i - 1], pts[i], 0.5f), pts[i], 1.0f);
  return RoundStrokeArea(lines, radius, false);
}

TGeoCurvePtr TVectorEraser::MakeEraseArea() const {
  if (!outline_) return nullptr;
  // Order matters: the conics become quadratics, then crossings are untangled, and only a result
  // of several loops goes on to be welded. An empty result becomes null, so EndStroke reports no
  // area.
  const TGeoCurvePtr plain = outline_->MakeQuadraticCopy(nullptr, kQuadraticTol);
  weld::TGeoWelder welder;
  TGeoCurvePtr loops = welder.UntangleCurve(plain.get());
  if (loops && loops->GetContourCount() > 1) loops = welder.WeldCurve(loops.get());
  if (!loops || loops->GetContourCount() == 0) return nullptr;
  return loops;
}

uint8_t TVectorEraser::EndStroke() {
  const TMode was = mode_;
  mode_ = emIdle;
  if (mouseWindow_) mouseWindow_->SetAutoScroll(0);
  if (view_) view_->SetStatusText({}, 1);
  if (was == emResize) {
    RemoveStrokeLayers();
    points_.clear();
    pending_.clear();
    status_ = 0;
  } else if (was == emStroke) {
    status_ = 0;
    if (dragStarted_) {
      // Uses the last position seen, as the release brings none of its own. This call may keep a
      // bulging point instead or flush at a sharp turn; the check below then adds the end to the
      // open run.
      AddStrokePoint();
      // The stroke reaches the release point even when it lies closer to
      // the last kept point than the keeping step.
      const TEraserPt end{curMouse_.X, curMouse_.Y, static_cast<int32_t>(curMouse_.Time), 0};
      if (!points_.empty() && DistSqr(points_.back(), end) > 0) points_.push_back(end);
      FlushStroke();
    }
    RemoveStrokeLayers();
    // Must run before outline_ is reset below. A press that never became a drag makes no area,
    // leaves the status at 0 and toggles the brush shape.
    eraseArea_ = dragStarted_ ? MakeEraseArea() : nullptr;
    if (eraseArea_) status_ = kEraserAreaReady;
    if (!dragStarted_) RoundBrush = !RoundBrush;
    points_.clear();
    pending_.clear();
    outline_.reset();
    splines_.clear();
  }
  return status_;
}

// ---- Layers ----

void TVectorEraser::RemoveStrokeLayers() {
  if (!view_) return;
  for (int32_t id : {kLayerCurveDragPreview, kLayerCurveMarkers, kLayerBrushOutline}) view_->SetLayer(id, nullptr);
}

void TVectorEraser::ShowStrokeLayers(bool flushed) {
  if (!view_) return;
  if (flushed) ShowAreaLayer(kLayerCurveDragPreview, outline_.get(), kFlushedLayerGrow);
  const TGeoCurvePtr pending = PendingArea(DocRadius(curMouse_));
  ShowAreaLayer(kLayerCurveMarkers, pending.get(), -kPendingLayerShrink);
  view_->SetLayer(kLayerBrushOutline, BrushLayer(kLayerBrushOutline, curMouse_));
}

void TVectorEraser::ShowAreaLayer(int32_t id, const TGeoCurve* area, int32_t grow) {
  const TRef<IMatrix> matrix = view_->GetMatrix();
  if (!area || !matrix || area->GetContourCount() == 0) {
    view_->SetLayer(id, nullptr);
    return;
  }
  // A negative grow shrinks the painted rectangle: 10 to 30 with -2 becomes 12 to 28, and an area
  // 4 pixels wide or less is left with nothing and loses its layer.
  TRect bounds = Grow(matrix->TransformRectRounded(area->GetBounds()), grow);
  if (grow > 0) {
    ++bounds.Right;
    ++bounds.Bottom;
  }
  if (IsIntRectEmpty(bounds)) {
    view_->SetLayer(id, nullptr);
    return;
  }
  auto layer = std::make_unique<TVectorLayer>(id, kLayerComposed);
  TCanvas& canvas = layer->BeginPaint(bounds);
  FillCurve(canvas, *area, *matrix, paintMode_ ? kPaintColour : kEraseColour);
  layer->EndPaint();
  view_->SetLayer(id, std::move(layer));
}

std::unique_ptr<TVectorLayer> TVectorEraser::BrushLayer(int32_t id, const TMouseData& mouse) const {
  const TRef<IMatrix> matrix = view_ ? view_->GetMatrix() : nullptr;
  if (!matrix) return nullptr;
  const float r = DocRadius(mouse);
  const TRect square = matrix->TransformRectRounded({mouse.X - r, mouse.Y - r, mouse.X + r, mouse.Y + r});
  const TPoint centre = matrix->TransformXYRounded(mouse.X, mouse.Y);
  auto layer = std::make_unique<TVectorLayer>(id, kLayerOnScreen);
  // The cross reaches up to 6 pixels from the centre, past the edge of a small brush, and the
  // margin of 8 keeps it within the painted rectangle.
  TCanvas& canvas = layer->BeginPaint(Grow(square, kBrushLayerGrow));
  DrawBrush(canvas, square, centre, RoundBrush, kBrushColour, kCrossColour, kCrossSize);
  layer->EndPaint();
  return layer;
}

std::unique_ptr<TFocusInfo> TVectorEraser::GetFocusInfo(const TMouseData& mouse) {
  if (!IsAttached()) return nullptr;
  auto info = std::make_unique<TFocusInfo>();
  // Hovering draws the outline on a layer of its own, which BeginStroke removes at the press.
  info->Layer = BrushLayer(kLayerFocusHighlight, mouse);
  info->Cursor = kNodeCursor;
  info->Hint = "Erase";
  info->Kind = kFocusKindCursor;
  return info;
}

}  // namespace zn
