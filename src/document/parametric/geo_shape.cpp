/*
 * Implements what parametric shapes share: copying, comparing and changing their parameter blocks,
 * caching the outline built from them, and drawing outlines and handle marks. The block is reached
 * through the virtual GetParams, so the operations here also cope with a shape that has none. The
 * bounds and centre queries read only the cached geometry, so EnsureGeometry has to run first for
 * them to give real values. Whoever changes a block must free the cache, or the old outline stays.
 */
#include "document/parametric/geo_shape.h"

#include <cmath>
#include <numbers>

#include "drawing/overlay/canvas_ex.h"
#include "foundation/data/param_changes.h"
#include "geometry/curve/path_sink.h"

namespace zn {

TAffineMatrix ViewAffine(const IMatrix& m) {
  TMatrixElements e;
  m.GetElements(e);
  return ElementsToAffine(e);
}

TGeoShape::~TGeoShape() = default;

void TGeoShape::SetParams(std::unique_ptr<TGeoParamObj> /*p*/) {}

TRef<TGeoShape> TGeoShape::CreateOfClass() const { return TRef<TGeoShape>::Adopt(new TGeoShape()); }

void TGeoShape::SetGeometry(std::unique_ptr<TSharedGeo> g) {
  // Handed the object it already holds, the shape lets go of the second owner; otherwise G's
  // destructor would free the geometry still cached.
  if (g.get() == Geometry.get()) {
    g.release();
    return;
  }
  Geometry = std::move(g);
}

// A source without a block leaves this shape's block alone, whereas a source without geometry
// clears the cached one.
void TGeoShape::Assign(const TGeoShape& src) {
  if (const TGeoParamObj* p = src.GetParams()) SetParams(p->CloneBlock());
  SetGeometry(src.Geometry ? src.Geometry->Clone() : nullptr);
}

void TGeoShape::AssignClean(const TGeoShape* src) {
  if (src) Assign(*src);
  SetChangeMask(0);
}

void TGeoShape::SetChangeMask(uint32_t mask) {
  if (TGeoParamObj* p = GetParams()) p->ChangeMask = mask;
}

uint32_t TGeoShape::GetChangeMask() const {
  const TGeoParamObj* p = GetParams();
  return p ? p->ChangeMask : 0;
}

int32_t TGeoShape::CompareParams(const TGeoShape* other) const {
  const TGeoParamObj* mine = GetParams();
  const TGeoParamObj* theirs = other ? other->GetParams() : nullptr;
  if (!mine || !theirs) return 0;
  uint32_t oldMask = 0, newMask = 0;
  if (!theirs->CompareValues(mine->Slots, oldMask, newMask)) return 0;
  return oldMask == newMask ? static_cast<int32_t>(oldMask) : -1;
}

std::unique_ptr<TParamChanges> TGeoShape::CreateChanges(const TGeoShape* other) const {
  const TGeoParamObj* mine = GetParams();
  const TGeoParamObj* theirs = other ? other->GetParams() : nullptr;
  if (!mine || !theirs) return nullptr;
  // The call goes to the other block with this shape's slots as argument, which makes these the
  // old values; swapping the two would reverse undo and redo.
  return theirs->CreateChanges(mine->Slots);
}

void TGeoShape::ApplyChanges(const TParamChanges* changes, bool redo) {
  TGeoParamObj* p = GetParams();
  if (!changes || !p) return;
  p->ApplyChanges(changes, redo);
  // EnsureGeometry builds only when nothing is cached, so the free must come first.
  FreeGeometry();
  EnsureGeometry();
}

void TGeoShape::EnsureGeometry() {
  if (!Geometry) BuildGeometry();
}

void TGeoShape::FreeGeometry() { Geometry.reset(); }

TRect2D TGeoShape::GetCurveBounds() const {
  const TGeoCurve* c = Geometry ? Geometry->GetCurve() : nullptr;
  return c ? c->GetLocalBounds() : kEmptyCurveBounds;
}

TPoint2D TGeoShape::GetCenter() const {
  const TGeoCurve* c = Geometry ? Geometry->GetCurve() : nullptr;
  return c ? AffineTransformPt(c->GetMatrix(), {0, 0}) : TPoint2D{0, 0};
}

TRect2D TGeoShape::GetBounds(const IMatrix* m) const {
  const TGeoCurve* c = Geometry ? Geometry->GetCurve() : nullptr;
  if (!c) return kEmptyCurveBounds;
  if (!m) return c->GetBounds();
  return c->GetTransformedBounds(ViewAffine(*m));
}

void TGeoShape::SetHandlePen(TCanvasEx& canvas) { canvas.SetPenMode(pmNotXor, false, 0xFF0064FF); }

std::unique_ptr<TVectorLayer> TGeoShape::CreateRepoLayer(const TWorkSpace& units) const {
  if (!EditState) return nullptr;
  const TRect2D r = GetEditBounds();
  if (!RectIsValid(r)) return nullptr;
  return EditState->CreateRepoLayer(r, kShapeRepoLayer, units);
}

// Takes and returns radians. The window is 11.25 degrees to each side of a multiple of 45: 50
// degrees gives exactly 45, 53 gives about 49, and 57 comes back unchanged. A negative angle that
// snaps returns a turn higher, so -44 degrees becomes 315.
float TGeoShape::SnapAngle(float a) {
  constexpr double kTurn = 2 * std::numbers::pi;
  constexpr double kWindow = 1.0 / 32;
  double t = a / kTurn;
  if (t < 0) t += 1;
  const double e = std::nearbyint(t * 8) / 8;  // halves to even
  if (std::fabs(e - t) >= kWindow) return a;
  double f = (e - t) / kWindow;
  // Squaring drops the sign and makes F the weight of the original angle: 0 at the eighth turn,
  // near 1 at the window's edge.
  f *= f;
  if (f < 0.2) f = 0;
  return static_cast<float>((t * f + e * (1 - f)) * kTurn);
}

TRef<TGeoShape> CloneShape(const TGeoShape& src) {
  // CreateOfClass is virtual, so the copy has Src's own class and can keep the cloned block.
  TRef<TGeoShape> shape = src.CreateOfClass();
  shape->Assign(src);
  return shape;
}

void DrawHandleMark(TCanvasEx& canvas, const IMatrix& view, const TPoint2D& p, THandleMark mark, bool highlighted) {
  // Only the point goes through the view; the mark sizes are constants that do not depend on it.
  const TPoint2D at = view.TransformPt(p);
  canvas.SetPenMode(pmNot, false, clBlue);
  switch (mark) {
    case THandleMark::Cross:
      canvas.DrawCrossF(at, highlighted ? 8 : 6);
      break;
    case THandleMark::Square:
      canvas.DrawSquareF(at, highlighted ? -3 : -2);
      break;
    case THandleMark::Circle:
      canvas.DrawCircleF(at, highlighted ? -3 : -2);
      break;
  }
  canvas.IncludePointF(at);
}

namespace {

// Plays a curve's figures onto a canvas as lines in device pixels; cubics
// are cut into short chords.
class TCanvasOutlineSink final : public IPathSink {
 public:
  // Holds the canvas by reference, so the canvas must outlive the sink.
  explicit TCanvasOutlineSink(TCanvasEx& canvas) : canvas_(canvas) {}
  void SetFillMode(TPathFillMode) override {}
  void MoveTo(const TPoint2D& p) override {
    start_ = last_ = p;
    canvas_.DrawToF(p, true);
  }
  void LineTo(const TPoint2D& p) override {
    last_ = p;
    canvas_.DrawToF(p, false);
  }
  void CubicTo(const TPoint2D& c1, const TPoint2D& c2, const TPoint2D& p) override {
    constexpr int kChords = 16;
    // LineTo overwrites last_ with every chord, so the curve's start must be copied before the
    // loop.
    const TPoint2D p0 = last_;
    for (int i = 1; i <= kChords; ++i) {
      const float t = static_cast<float>(i) / kChords, s = 1 - t;
      // Bernstein weights of the four points, summing to 1: halfway they are 1/8, 3/8, 3/8, 1/8.
      // At the last step T is exactly 1, so the chords end on P itself.
      const float a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, d = t * t * t;
      LineTo({a * p0.X + b * c1.X + c * c2.X + d * p.X, a * p0.Y + b * c1.Y + c * c2.Y + d * p.Y});
    }
  }
  void CloseFigure() override { LineTo(start_); }

 private:
  TCanvasEx& canvas_;
  TPoint2D start_{}, last_{};
};

}  // namespace

void DrawShapeOutline(TCanvasEx& canvas, const TGeoCurve& curve, const IMatrix& view) {
  TCanvasOutlineSink sink(canvas);
  curve.MakePath(sink, &view, 0.25f);
  const TRect2D hull = curve.GetTransformedBounds(ViewAffine(view));
  if (RectIsValid(hull)) {
    // Two opposite corners are enough to extend the drawn area over the whole hull.
    canvas.IncludePointXY(hull.Left, hull.Top);
    canvas.IncludePointXY(hull.Right, hull.Bottom);
  }
}

}  // namespace zn
