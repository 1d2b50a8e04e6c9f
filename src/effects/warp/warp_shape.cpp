/*
 * Carries what the warp kinds share: source and result curves, placement, handles and overlays. A
 * document point goes through SrcJtm into the warp box, through the kind's MapWith, and through
 * the block's frame back into the document. The result is built on demand: Invalidate drops it and
 * Update makes a new one, with resultLock_ guarding both source and result. Drawing code takes the
 * parameter block as an argument, so the same methods show the current block or one being dragged.
 */
#include "effects/warp/warp_shape.h"

#include <charconv>

#include "drawing/overlay/layer_object.h"
#include "foundation/data/param_changes.h"
#include "foundation/text/work_space.h"
#include "geometry/curve/geo_stamp.h"
#include "geometry/matrix_obj.h"

namespace zn {
namespace {

// Warped curves are refitted within half a frame-space unit.
constexpr float kWarpTolerance = 0.5f;
// Points per side of the envelope outline.
constexpr int32_t kEnvelopeSteps = 40;
// Handles are picked within this many screen pixels.
constexpr float kPickPixels = 8;
constexpr int32_t kNodeEditMode = 3;
// The overlays reach this far beyond what they draw.
constexpr int32_t kOverlayMargin = 8;
// The pen the overlay starts with: not-xor, dotted, the outline blue.
constexpr TColor32 kOverlayPenColor = 0xFF4080FF;

TAffineMatrix FrameOf(const TGeoParamObj& block) {
  TAffineMatrix frame;
  // The cast is unchecked, so the block has to be a warp block.
  static_cast<const TWarpParamObj&>(block).GetFrame(frame);
  return frame;
}

}  // namespace

// ---- Source and result ---------------------------------------------------------

void TWarpShape::SetSource(TRef<TCompoundGeo> geo) {
  std::lock_guard lock(resultLock_);
  // Setting the same source again keeps SrcJtm. A new one gets a matrix that fits its bounds to
  // the warp box, and no source leaves the default matrix.
  if (geo == source_) return;
  source_ = std::move(geo);
  SrcJtm = TAffineMatrix{};
  if (source_) AffineRectToRect(source_->GetBounds(), {0, 0, kWarpBoxSize, kWarpBoxSize}, SrcJtm);
}

void TWarpShape::SetResult(TRef<TCompoundGeo> geo) {
  std::lock_guard lock(resultLock_);
  result_ = std::move(geo);
}

TRef<TCompoundGeo> TWarpShape::GetSource() const {
  std::lock_guard lock(resultLock_);
  return source_;
}

TRef<TCompoundGeo> TWarpShape::GetResult() const {
  std::lock_guard lock(resultLock_);
  return result_;
}

bool TWarpShape::HasResult() const { return GetResult() != nullptr; }

TRef<TCompoundGeo> TWarpShape::BuildWarped() const {
  const TRef<TCompoundGeo> source = GetSource();
  // Builds afresh without storing anything; Update is what fills result_.
  return source ? WarpCurves(*source) : nullptr;
}

TRef<TCompoundGeo> TWarpShape::WarpCurves(const TCompoundGeo& source) const {
  auto result = TCompoundGeo::Create();
  const TAffineMatrix frame = GetObjectMatrix();
  const TPointMapFunc map = TPointMapFunc::Bind<&TWarpShape::MapPointOut>(this);
  for (int32_t i = 0; i < source.GetCount(); ++i) {
    const TGeoCurve* curve = source.GetCurve(i);
    TGeoCurvePtr copy = curve->MakeMappedCopy(AffineToIMatrix(curve->GetMatrix()).get(), kWarpTolerance, map);
    if (!copy) continue;  // a curve that cannot be mapped is left out
    // The frame is set as the copy's matrix and not worked into its points, so placement stays
    // apart from the warped outline.
    copy->SetMatrix(frame);
    result->Add(std::move(copy));
  }
  return result;
}

void TWarpShape::Update() {
  std::lock_guard lock(resultLock_);
  // A result that exists counts as current, so a change of parameters or frame has to be followed
  // by Invalidate before Update has any effect.
  if (result_ || !source_) return;
  // Built under the lock so that no painter sees half a result.
  result_ = WarpCurves(*source_);
  Stamp = NewGeoStamp();
}

void TWarpShape::Invalidate() { SetResult(nullptr); }

// ---- Mapping -------------------------------------------------------------------

TPoint2D TWarpShape::MapPointWith(const TPoint2D& p, bool useDrag) const {
  // The dragged block is used only if the caller asks for it, a drag is under way and the kind
  // previews drags; otherwise the current block counts.
  return MapWith(useDrag && EditParams && PreviewsDrag() ? *EditParams : Block(), p);
}

TPoint2D TWarpShape::MapDocPoint(const TPoint2D& p) const {
  return AffineTransformPt(GetObjectMatrix(), MapPoint(AffineTransformPt(SrcJtm, p)));
}

// The path of MapDocPoint with the warp itself left out.
TAffineMatrix TWarpShape::GetTransform() const { return AffineConcat(SrcJtm, GetObjectMatrix()); }

TRect2D TWarpShape::GetResultBounds(const IMatrix* m) const {
  const TRef<TCompoundGeo> result = GetResult();
  if (!result) return kEmptyCurveBounds;
  return m ? result->GetTransformedBounds(IMatrixToAffine(*m)) : result->GetBounds();
}

// ---- Set-up and changes --------------------------------------------------------

void TWarpShape::SetBounds(const TRect2D& r) {
  SourceBounds = r;
  // An empty or inverted rectangle is recorded but not fitted, since it would give the frame a
  // zero or mirrored scale.
  if (r.Right > r.Left && r.Bottom > r.Top) FitTo(r);
}

void TWarpShape::FitFrame(TWarpParamObj& block, const TRect2D& from, const TRect2D& to) {
  TAffineMatrix m;
  // Fitting a box 200 wide to a rectangle 100 wide gives a scale of 0.5.
  AffineRectToRect(from, to, m);
  block.SetFrame(m);
}

void TWarpShape::Transform(const IMatrix& m, bool /*plain*/) {
  auto& block = static_cast<TWarpParamObj&>(Block());
  TAffineMatrix frame;
  block.GetFrame(frame);
  // Only the placement changes; the warp's own values stay. The result carries the old frame as
  // its curves' matrix, so it has to go.
  block.SetFrame(AffineConcat(frame, IMatrixToAffine(m)));
  Invalidate();
}

void TWarpShape::AssignWarp(const TWarpShape& src) {
  // The parameters are cloned, so editing the copy leaves the original alone, while source and
  // result are shared by reference.
  if (const TGeoParamObj* p = src.GetParams()) SetParams(p->CloneBlock());
  SetSource(src.GetSource());
  SetResult(src.GetResult());
  // Has to follow SetSource, which works out SrcJtm anew for a different source.
  SrcJtm = src.SrcJtm;
  SourceBounds = src.SourceBounds;
  Stamp = src.Stamp;
}

TRef<TWarpShape> TWarpShape::CloneWarp() const {
  TRef<TGeoShape> shape = CreateOfClass();
  auto* warp = dynamic_cast<TWarpShape*>(shape.get());
  if (!warp) return nullptr;
  warp->AssignWarp(*this);
  return TRef<TWarpShape>(warp);
}

void TWarpShape::ApplyParamChanges(const TParamChanges* changes, bool redo) {
  if (!changes || !GetParams()) return;
  GetParams()->ApplyChanges(changes, redo);
  FreeGeometry();
  // Without this, Update would find the old result and return at once.
  Invalidate();
  Update();
}

// ---- Handles -------------------------------------------------------------------

int32_t TWarpShape::FindHandle(const TPoint2D& p, int32_t modeID, float scale) const {
  if (modeID != kNodeEditMode) return -1;
  const std::vector<int32_t> order = HitOrder();
  // Squared distances save the root: at scale 2 the reach is 16 and the limit 256.
  float limit = (kPickPixels * scale) * (kPickPixels * scale);
  int32_t found = -1;
  THandleInfo info;
  for (int32_t index : order) {
    if (!HandleAt(index, info)) continue;
    const float d = PtDistSqr(p, info.Point);
    // The limit shrinks with each hit, so the nearest handle wins, and on a tie the one earlier in
    // HitOrder.
    if (d < limit) {
      limit = d;
      found = index;
    }
  }
  return found;
}

TGeoCurvePtr TWarpShape::MakeCurveFrom(const TGeoParamObj& block) const {
  TGeoCurvePtr curve = TGeoCurve::Create();
  curve->BeginUpdate(0.0001f);
  const TPoint2D corners[] = {{0, 0}, {kWarpBoxSize, 0}, {kWarpBoxSize, kWarpBoxSize}, {0, kWarpBoxSize}};
  for (int32_t side = 0; side < 4; ++side) {
    const TPoint2D a = corners[side], b = corners[(side + 1) % 4];
    // Each side leaves out its end corner, which the next side adds as its start. This gives 4 *
    // 40 = 160 points with no corner doubled.
    for (int32_t i = 0; i < kEnvelopeSteps; ++i) {
      const float t = static_cast<float>(i) / kEnvelopeSteps;
      curve->AddPoint(MapWith(block, {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t}));
    }
  }
  curve->EndContour(true);
  curve->EndUpdate();
  // The frame comes from the block passed in, which during a drag may differ from the current one.
  curve->SetMatrix(FrameOf(block));
  return curve;
}

// ---- Overlays ------------------------------------------------------------------

void TWarpShape::GetOverlayLayer(int32_t kind, const TEditLayerCallback& callback, const IMatrix& view) {
  if (kind != kNodeEditMode) return;
  Update();
  auto layer = std::make_unique<TVectorLayer>(kShapeFeedbackLayer, kLayerInBase);
  TCanvasEx& canvas = layer->BeginPaintEx({});
  canvas.SetPenMode(pmNotXor, true, kOverlayPenColor);
  TWarpOverlayPen pen(canvas, view, GetObjectMatrix());
  // No handle has index -1, so none is drawn as active.
  DrawOverlay(pen, Block(), -1);
  const TRect drawn = canvas.DrawnArea();
  layer->EndPaintEx();
  // The pen adds only the centre of a marker to the drawn area. The margin of 8 makes room for its
  // arms, up to 7 for an active node cross.
  layer->Bounds = {drawn.Left - kOverlayMargin, drawn.Top - kOverlayMargin, drawn.Right + kOverlayMargin,
                   drawn.Bottom + kOverlayMargin};
  callback(kShapeFeedbackLayer, std::move(layer));
}

void TWarpShape::DrawDragExtras(TCanvasEx& canvas, const IMatrix& view, const TGeoParamObj& block, int32_t handle,
                                const TWorkSpace& /*units*/) const {
  TWarpOverlayPen pen(canvas, view, FrameOf(block));
  DrawOverlay(pen, block, handle);
}

void TWarpShape::DrawHandles(uint8_t kind, TCanvasEx& canvas, const IMatrix& view) const {
  if (kind != 1 && kind != 2) return;
  const TAffineMatrix frame = GetObjectMatrix();
  // The marker sits at the frame's origin, where the block's point (0, 0) lands.
  const TPoint at = view.TransformPtRounded({frame.DX, frame.DY});
  canvas.SetPenMode(pmNot, false, clBlue);
  canvas.DrawSquare(at.X, at.Y, -2);
  canvas.IncludeRect({at.X - kOverlayMargin, at.Y - kOverlayMargin, at.X + kOverlayMargin, at.Y + kOverlayMargin});
}

void TWarpShape::DrawPreviewGrid(TWarpOverlayPen& pen, const TGeoParamObj& block) const {
  pen.SetLinePen(true, kWarpGridLine);
  const auto map = [&](const TPoint2D& p) { return MapWith(block, p); };
  // Six lines each way, 40 apart. Each is drawn in 20 steps because the warp may bend it.
  for (int32_t i = 0; i <= 5; ++i) pen.MappedLine(map, {0, 40.0f * i}, {kWarpBoxSize, 40.0f * i}, 20);
  for (int32_t i = 0; i <= 5; ++i) pen.MappedLine(map, {40.0f * i, 0}, {40.0f * i, kWarpBoxSize}, 20);
}

void TWarpShape::DrawStraightGrid(TWarpOverlayPen& pen, const TGeoParamObj& block) const {
  for (int32_t i = 0; i <= 10; ++i) {
    // Of the eleven lines each way only the outer two are dotted and in the active colour. Just
    // the ends are mapped, so this grid suits warps that keep lines straight.
    const bool border = i == 0 || i == 10;
    pen.SetLinePen(border, border ? kWarpActiveLine : kWarpInactiveLine);
    const float at = 20.0f * i;
    pen.Line(MapWith(block, {0, at}), MapWith(block, {kWarpBoxSize, at}));
    pen.Line(MapWith(block, {at, 0}), MapWith(block, {at, kWarpBoxSize}));
  }
}

void TWarpShape::DrawNodes(TWarpOverlayPen& pen, const TGeoParamObj& block, int32_t active,
                           std::initializer_list<int32_t> indices) const {
  THandleInfo info;
  for (int32_t index : indices) {
    // Indices the kind has no handle for are skipped, so the list may name more than exist.
    if (!GetLocalHandle(index, block, info)) continue;
    if (info.Mark == THandleMark::Cross)
      pen.NodeCross(info.Point, index == active);
    else
      pen.Square(info.Point, index == active);
  }
}

std::string TWarpShape::NodeHint(int32_t index, const TWorkSpace& units) const {
  THandleInfo info;
  // During a drag the hint follows the dragged block, without asking PreviewsDrag as MapPointWith
  // does.
  if (!GetHandleInfo(index, EditParams ? *EditParams : Block(), info)) return {};
  return "Node " + std::to_string(index) + " | " + WarpPointText(units, info.Point) + "  ";
}

std::string WarpNumberText(float value) {
  char text[32];
  // Writes the shortest text that reads back as the same float, whatever the locale: 0.1f gives
  // 0.1. Such a text fits well within 32 characters, so the error code is not needed.
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return {text, end};
}

std::string WarpPointText(const TWorkSpace& units, const TPoint2D& p) { return units.FormatPoint(p.X, p.Y, 0); }

std::string WarpAngleText(const TWorkSpace& units, float angle) { return units.FormatAngle(0, angle); }

TPoint2D TWarpShape::PointerInFrame(const TMouseData& mouse) const {
  // Takes the pointer from the document back into frame space, where the block's points are
  // stored.
  return AffineUntransformPt(GetObjectMatrix(), {mouse.X, mouse.Y});
}

}  // namespace zn
