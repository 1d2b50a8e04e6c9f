// How a clone draws, hits, lists and flattens its copies: each copy asks the
// source through the copy's transform (frame, layout, placement).
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "document/pages/page_obj.h"
#include "drawing/draw_surface.h"
#include "drawing/overlay/canvas_ex.h"
#include "effects/clone/clone_obj.h"
#include "geometry/matrix_obj.h"

namespace zn {
namespace {

constexpr uint32_t kPreviewFrameColor = 0xFF7F7F7F;
constexpr uint32_t kInvalidPageFill = 0x80C0C0C0;

// Whether the generic switches let the clone be hit and edited: not locked
// (property 1252), shown (10018).
bool Editable(const TCloneData& state) { return !state.Generic.GetBool(2) && state.Generic.GetBool(0); }

// The objects a copy shows: the source, or every object of a source page.
std::vector<TZnLink*> ShownObjects(TZnLink* source) {
  // A null source gives an empty list. The pointers are borrowed, so a list is good only while the
  // source's tree stays as it is; callers build it once per call and reuse it for every copy.
  std::vector<TZnLink*> shown;
  if (auto* page = dynamic_cast<TznPageObj*>(source)) {
    for (int32_t i = 0; i < page->GetChildCount(); ++i)
      if (TZnLink* child = page->GetChildObj(i)) shown.push_back(child);
  } else if (source) {
    shown.push_back(source);
  }
  return shown;
}

// Replaces the surface's matrices by Copy followed by them and its painted
// area in document units by the device area taken back through the new
// matrix (the device clip stays); puts them back when it goes, also when
// the source fails.
class TCopyMatrixScope {
 public:
  TCopyMatrixScope(TDrawSurface& surface, const TAffineMatrix& copy)
      : surface_(surface),
        matrix_(surface.Matrix),
        matrix2_(surface.Matrix2),
        docRect_(surface.DocRectF) {
    // The copy is the left factor, so a point goes through the copy first and through the
    // surface's old matrix after it. The scope of the copy before has already put that matrix
    // back, so transforms do not pile up.
    const TRef<IMatrix> m = AffineToIMatrix(copy);
    surface.Matrix = TMatrixObj::CreateProduct(m.get(), matrix_.get());
    if (matrix2_) surface.Matrix2 = TMatrixObj::CreateProduct(m.get(), matrix2_.get());
    // Needs the product set just above. With a copy that doubles the size on an otherwise unscaled
    // surface, a device area 100 wide becomes a document area 50 wide, the part the source has to
    // paint in its own units.
    surface.DocRectF = surface.Matrix->UntransformRect(surface.DeviceRectF);
  }
  ~TCopyMatrixScope() {
    surface_.Matrix = matrix_;
    surface_.Matrix2 = matrix2_;
    surface_.DocRectF = docRect_;
  }

 private:
  TDrawSurface& surface_;
  TRef<IMatrix> matrix_;
  TRef<IMatrix> matrix2_;
  TRect2D docRect_;
};

// The clones being drawn on this thread: a page clone whose page shows
// (through other clones) the clone itself stops there. Per thread, since
// the bands of a view paint on several threads at once.
thread_local std::vector<const TZnCloneObj*> tDrawing;

void DrawBoxOutline(QPainter& p, const IMatrix& m, const TRect2D& r, bool diagonals) {
  const QPointF a(m.TransformXY(r.Left, r.Top).X, m.TransformXY(r.Left, r.Top).Y);
  const QPointF b(m.TransformXY(r.Right, r.Top).X, m.TransformXY(r.Right, r.Top).Y);
  const QPointF c(m.TransformXY(r.Right, r.Bottom).X, m.TransformXY(r.Right, r.Bottom).Y);
  const QPointF d(m.TransformXY(r.Left, r.Bottom).X, m.TransformXY(r.Left, r.Bottom).Y);
  p.drawPolygon(QPolygonF({a, b, c, d}));
  if (diagonals) {
    p.drawLine(a, c);
    p.drawLine(b, d);
  }
}

}  // namespace

// A preview with a painter shows outlines only; a normal draw, or a preview without a painter,
// asks the source objects to draw themselves. Finding this clone in tDrawing ends a cycle of
// clones.
void TZnCloneObj::Draw(TDrawSurface& surface) {
  if (surface.Quality < dqDraft || surface.IsAborted()) return;
  if (std::find(tDrawing.begin(), tDrawing.end(), this) != tDrawing.end()) return;
  const bool preview = (surface.DrawFlags & kDrawFlagPreview) != 0;
  tDrawing.push_back(this);
  try {
    if (preview && surface.Graphics)
      DrawPreviewFrames(surface);
    else
      DrawCopies(surface, preview);
  } catch (...) {
    // A failing source draws nothing of this clone; the rest of the page
    // still draws.
  }
  // Reached after success and failure alike, since the handler above swallows the exception.
  // Leaving this clone in the list would keep it from drawing again on this thread.
  tDrawing.pop_back();
}

void TZnCloneObj::DrawCopies(TDrawSurface& surface, bool preview) {
  // UsableSource only checks the present binding; unlike ResolveSource it does not change Source
  // while a view is drawing. Without a usable source not even the grey box of an invalid page
  // clone appears.
  TZnLink* source = UsableSource();
  if (!source) return;
  if (CloneKind == kClonePage && !PageCloneValid()) {
    if (!surface.Graphics) return;
    QPainter& p = *surface.Graphics;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(kInvalidPageFill));
    const TRef<IMatrix> m = TMatrixObj::CreateProduct(AffineToIMatrix(GetState(preview).GetPlacement()).get(),
                                                      surface.Matrix.get());
    DrawBoxOutline(p, *m, SourceBox, false);
    p.restore();
    return;
  }
  const std::vector<TZnLink*> shown = ShownObjects(source);
  for (const TAffineMatrix& copy : CopyTransforms(preview)) {
    TCopyMatrixScope scope(surface, copy);
    for (TZnLink* obj : shown) {
      // Leaving in the middle of the copies still restores the surface, because the scope object
      // is destroyed on the way out.
      if (surface.IsAborted()) return;
      if (auto* drawable = dynamic_cast<IDrawable*>(obj)) drawable->Draw(surface);
    }
  }
}

// The layout matrices apply to the frame box, which starts at 0, 0 and already has the scaled
// size, so the frame matrix that brings the source's bounds there is left out.
void TZnCloneObj::DrawPreviewFrames(TDrawSurface& surface) {
  TCloneFrame frame;
  TCloneLayout layout;
  if (!ComputeLayout(true, frame, layout)) return;
  QPainter& p = *surface.Graphics;
  p.save();
  p.setPen(QPen(QColor::fromRgba(kPreviewFrameColor), 1));
  p.setBrush(Qt::NoBrush);
  const TAffineMatrix placement = GetState(true).GetPlacement();
  const TRef<IMatrix> placed = TMatrixObj::CreateProduct(AffineToIMatrix(placement).get(), surface.Matrix.get());
  const TRect2D box{0, 0, frame.Width, frame.Height};
  if (CloneKind == kCloneMatrix) {
    const TCloneData& state = GetState(true);
    DrawBoxOutline(p, *placed, {0, 0, state.Base(0), state.Base(1)}, false);
  }
  for (const TAffineMatrix& m : layout.Copies) {
    const TRef<IMatrix> copy = TMatrixObj::CreateProduct(AffineToIMatrix(m).get(), placed.get());
    DrawBoxOutline(p, *copy, box, CloneKind == kCloneSingle || CloneKind == kClonePage);
  }
  p.restore();
}

// The second value is the first plus 4096, given when the clone is locked, hidden or has no
// source. ResolveSource may rebind the source here, and is skipped when the switches already say
// no.
uint16_t TZnCloneObj::GetEditFlags() { return Editable(*CloneData) && ResolveSource() ? 66 : 4162; }

bool TZnCloneObj::SupportsEditMode(int32_t mode) { return mode == 1 || mode == 4 || mode == 5 || mode == 41; }

// Answers 0 for a miss and otherwise the highest result of the shown objects over all copies,
// capped at 3. A page clone is also hit by its own box: 3 along the edge, 1 inside where no object
// is hit or the page may not be shown.
uint8_t TZnCloneObj::HitTest(uint8_t flags, const TPoint2D& p, float tolerance) {
  if (!ResolveSource() || !Editable(*CloneData)) return 0;
  if (CloneKind == kClonePage) {
    const TPoint2D local = AffineUntransformPt(GetPlacement(), p);
    // The edge band reaches this far to both sides of the box, in the clone's own units. With a
    // tolerance of 2 and a box from 0 to 100, an X of -5 misses, 3 is edge and 50 goes on to the
    // objects.
    const float grow = 2 * tolerance;
    const TRect2D& r = SourceBox;
    if (local.X < r.Left - grow || local.X > r.Right + grow || local.Y < r.Top - grow || local.Y > r.Bottom + grow)
      return 0;
    if (local.X < r.Left + grow || local.X > r.Right - grow || local.Y < r.Top + grow || local.Y > r.Bottom - grow)
      return 3;
    if (!PageCloneValid()) return 1;
  }
  uint8_t best = 0;
  const std::vector<TZnLink*> shown = ShownObjects(Source.get());
  for (const TAffineMatrix& copy : CopyTransforms(false)) {
    const TPoint2D local = AffineUntransformPt(copy, p);
    const TPoint2D o = AffineTransformPt(copy, {0, 0});
    const TPoint2D d = AffineTransformPt(copy, {std::numbers::sqrt2_v<float>, std::numbers::sqrt2_v<float>});
    // The distance between the images of two fixed points tells how much the copy enlarges; the
    // tolerance is divided by it because the objects are asked in their own units. The points lie
    // 2 apart, so an unscaled copy turns 6 into 3 and a doubled one into 1.5.
    const double scale = std::hypot(double(d.X) - o.X, double(d.Y) - o.Y);
    const float t = scale > 0 ? static_cast<float>(tolerance / scale) : tolerance;
    for (TZnLink* obj : shown)
      if (auto* editable = dynamic_cast<IEditable*>(obj)) best = std::max(best, editable->HitTest(flags, local, t));
  }
  if (CloneKind == kClonePage && best == 0) return 1;
  return std::min<uint8_t>(best, 3);
}

void TZnCloneObj::DrawEditDecoration(uint8_t kind, TCanvasEx& canvas, const IMatrix* matrix) {
  if (kind != 2 || !matrix || (CloneKind != kCloneMatrix && CloneKind != kCloneCircle)) return;
  TCloneFrame frame;
  TCloneLayout layout;
  if (!ComputeLayout(true, frame, layout)) return;
  const TCloneData& state = GetState(true);
  const TRef<IMatrix> placed = TMatrixObj::CreateProduct(AffineToIMatrix(state.GetPlacement()).get(), matrix);
  auto at = [&](float x, float y) { return placed->TransformXY(x, y); };
  canvas.SaveStyle();
  if (CloneKind == kCloneMatrix) {
    const float w = state.Base(0), h = state.Base(1);
    canvas.SetPenMode(pmNot, true, 0xFF0000FF);
    const TPoint2D corners[] = {at(0, 0), at(w, 0), at(w, h), at(0, h), at(0, 0)};
    for (int i = 0; i < 5; ++i) canvas.DrawToF(corners[i], i == 0);
    const TRect2D bounds = placed->TransformLTRB(0, 0, w, h);
    const std::string label = std::to_string(layout.Columns * layout.Rows) + " Tiles. (" +
                              std::to_string(layout.Columns) + " x " + std::to_string(layout.Rows) + ") ";
    canvas.XorTextOutXY(bounds.Left, bounds.Bottom + 20, label, 0xFF008000);
    canvas.SetPenMode(pmNotXor, true, 0xFFC0C0C0);
    for (int32_t i = 1; i < layout.Columns; ++i) {
      // x1 is the right edge of the column before and x2 the left edge of column i: width 10 and
      // gap 2 give 10 and 12 for column 1. Without a gap both would coincide, and a second line in
      // this inverting mode would wipe out the first.
      const float x1 = i * (frame.Width + layout.GapX) - layout.GapX;
      const float x2 = x1 + layout.GapX;
      canvas.LineF(at(x1, 0), at(x1, h));
      if (layout.GapX > 0) canvas.LineF(at(x2, 0), at(x2, h));
    }
    for (int32_t j = 1; j < layout.Rows; ++j) {
      const float y1 = j * (frame.Height + layout.GapY) - layout.GapY;
      const float y2 = y1 + layout.GapY;
      canvas.LineF(at(0, y1), at(w, y1));
      if (layout.GapY > 0) canvas.LineF(at(0, y2), at(w, y2));
    }
  } else {
    const float r = state.Base(0);
    canvas.SetPenMode(pmNot, true, 0xFF0000FF);
    constexpr int kSteps = 72;
    // Each step is 5 degrees; running to 72 inclusive returns to the start and closes the circle.
    for (int i = 0; i <= kSteps; ++i) {
      const double a = i * 2 * std::numbers::pi / kSteps;
      canvas.DrawToF(at(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a))), i == 0);
    }
    canvas.DrawCrossF(at(0, 0), 6);
    const TRect2D bounds = placed->TransformLTRB(layout.Local.Left, layout.Local.Top, layout.Local.Right,
                                                 layout.Local.Bottom);
    canvas.XorTextOutXY(bounds.Left, bounds.Bottom + 20, std::to_string(layout.Copies.size()) + " Tiles.",
                        0xFF008000);
    if (layout.Copies.size() > 1) {
      canvas.SetPenMode(pmNotXor, true, 0xFFC0C0C0);
      for (const TAffineMatrix& m : layout.Copies) {
        const TRef<IMatrix> copy = TMatrixObj::CreateProduct(AffineToIMatrix(m).get(), placed.get());
        const TPoint2D box[] = {copy->TransformXY(0, 0), copy->TransformXY(frame.Width, 0),
                                copy->TransformXY(frame.Width, frame.Height), copy->TransformXY(0, frame.Height),
                                copy->TransformXY(0, 0)};
        for (int i = 0; i < 5; ++i) canvas.DrawToF(box[i], i == 0);
      }
    }
  }
  canvas.RestoreStyle();
}

// Each copy gets its own clone of every shown object, moved by the copy's transform. An object
// that cannot be cloned or is not sizeable is passed over, so the result may be shorter than
// copies times objects.
std::vector<TRef<TZnLink>> TZnCloneObj::Flatten() {
  std::vector<TRef<TZnLink>> result;
  if (!ResolveSource() || (CloneKind == kClonePage && !PageCloneValid())) return result;
  const std::vector<TZnLink*> shown = ShownObjects(Source.get());
  for (const TAffineMatrix& copy : CopyTransforms(false)) {
    const TRef<IMatrix> m = AffineToIMatrix(copy);
    for (TZnLink* obj : shown) {
      TRef<TZnLink> flat = obj->Clone();
      auto* sizeable = dynamic_cast<ISizeable*>(flat.get());
      if (!flat || !sizeable) continue;
      if (auto* preview = dynamic_cast<IPreviewState*>(flat.get())) {
        preview->BeginPreview();
        sizeable->ApplyTransform(m.get(), 0);
        preview->CommitPreview();
        preview->EndPreview();
      } else {
        sizeable->ApplyTransform(m.get(), 0);
      }
      result.push_back(std::move(flat));
    }
  }
  return result;
}

TGeoCurveList TZnCloneObj::GetCurves() {
  TGeoCurveList curves;
  if (!ResolveSource() || (CloneKind == kClonePage && !PageCloneValid())) return curves;
  const std::vector<TZnLink*> shown = ShownObjects(Source.get());
  for (const TAffineMatrix& copy : CopyTransforms(false))
    for (TZnLink* obj : shown)
      if (auto* geo = dynamic_cast<IGeoSource*>(obj))
        for (TGeoCurvePtr& curve : geo->GetCurves()) {
          if (!curve) continue;
          // The curve's own matrix comes first and the copy second, the same order as in drawing.
          curve->SetMatrix(AffineConcat(curve->GetMatrix(), copy));
          curves.push_back(std::move(curve));
        }
  return curves;
}

TGeoCurveList TZnCloneObj::GetCurvesIf(uint32_t mask) {
  // Every bit of the mask has to be among the caps: one missing bit gives an empty list, and a
  // mask of 0 gives the curves.
  return (GetCurveCaps() & mask) == mask ? GetCurves() : TGeoCurveList{};
}

}  // namespace zn
