// Moving, resizing, scaling, rotating and fitting the selection: each one
// builds a map from three reference corners and applies it to the selected
// curves' matrices.
#include <cmath>

#include "foundation/general_utils.h"
#include "geometry/curve/compound_geo.h"
#include "output/cut_dialog/cut_arranger.h"
#include "output/cut_dialog/cut_dialog_model.h"
#include "output/cutting/cut_group_viewer.h"

namespace zn {

namespace {

// Limits for a typed scale factor; a value outside them is ignored, not clamped.
constexpr float kMinScale = 0.001f;
constexpr float kMaxScale = 1000;

// Top left, top right, bottom left: three corners are enough to fix an affine map. Source and
// target triples must list them in this same order.
TTriPoints Corners(const TRect2D& r) { return {{r.Left, r.Top}, {r.Right, r.Top}, {r.Left, r.Bottom}}; }

// Works in double and narrows only the result. A quarter turn about the origin takes (10, 0) to
// (0, 10).
TPoint2D RotateAbout(TPoint2D p, TPoint2D centre, float angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  const double dx = p.X - centre.X, dy = p.Y - centre.Y;
  return {static_cast<float>(centre.X + dx * c - dy * s), static_cast<float>(centre.Y + dx * s + dy * c)};
}

}  // namespace

TRect2D CurvesBounds(const std::vector<TGeoCurve*>& curves) {
  TRect2D r = kEmptyCutBounds;
  for (const TGeoCurve* curve : curves) r = CutBoundsUnion(r, curve->GetBounds());
  return r;
}

// Without job geometry the list stays empty and the result is kEmptyCutBounds.
TRect2D TCutArranger::SelectionRect() const {
  std::vector<TGeoCurve*> selected;
  if (const TCompoundGeo* geo = Model.JobGeometry())
    for (int32_t i = 0; i < geo->GetCount(); ++i)
      if (TCutDialogModel::IsCurveSelected(geo->GetCurve(i))) selected.push_back(geo->GetCurve(i));
  return CurvesBounds(selected);
}

// Judged by the selection's rectangle, not by counting curves, and so covers selected curves of
// any colour.
bool TCutArranger::HasSelection() const {
  TRect2D r = SelectionRect();
  return IsValidCutBox(r);
}

// Clears the old selection first so that curves of other colours drop out, and refreshes the
// model's bounds only once the new bits are set.
void TCutArranger::SelectCurrentColor() {
  Model.DeselectAll();
  if (TCompoundGeo* geo = Model.JobGeometry())
    for (int32_t i = 0; i < geo->GetCount(); ++i)
      if (Model.HasCurrentColor(*geo->GetCurve(i))) TCutDialogModel::SetCurveSelected(geo->GetCurve(i), true);
  Model.UpdateSelectionBounds();
}

TAffineMatrix TCutArranger::JobMatrix() const {
  const TGeoCutGroup* group = Model.CurrentGroup();
  return group != nullptr ? group->GetJobMatrix() : TAffineMatrix{};
}

// Maps two opposite corners and keeps their order. JobRectMap takes them back the same way, so
// this rectangle returns to SelectionRect there.
TRect2D TCutArranger::SelectionInJob() const {
  const TRect2D r = SelectionRect();
  const TAffineMatrix m = JobMatrix();
  const TPoint2D a = AffineTransformPt(m, {r.Left, r.Top});
  const TPoint2D b = AffineTransformPt(m, {r.Right, r.Bottom});
  return {a.X, a.Y, b.X, b.Y};
}

// The rectangles are in job space but the map is applied after the curves' matrices, in page-job
// space. Both are therefore taken back through the inverse job matrix before the corners are
// matched.
TAffineMatrix TCutArranger::JobRectMap(const TRect2D& from, const TRect2D& to) const {
  const TAffineMatrix inverse = AffineInvert(JobMatrix());
  auto back = [&](const TRect2D& r) {
    const TPoint2D a = AffineTransformPt(inverse, {r.Left, r.Top});
    const TPoint2D b = AffineTransformPt(inverse, {r.Right, r.Bottom});
    return TRect2D{a.X, a.Y, b.X, b.Y};
  };
  TAffineMatrix map;
  AffineMapTriPoints(Corners(back(from)), Corners(back(to)), map);
  return map;
}

bool TCutArranger::TransformSelection(const TAffineMatrix& map) {
  if (!HasSelection()) return false;
  Model.TransformSelection(map);
  return true;
}

bool TCutArranger::SetSelectionRect(const TRect2D& to) {
  return TransformSelection(JobRectMap(SelectionInJob(), to));
}

std::optional<float> TCutArranger::GetSelectionValue(int32_t property) const {
  if (!HasSelection()) return std::nullopt;
  const TRect2D r = SelectionInJob();
  switch (property) {
    case kCutPropSelWidth: return RectWidth(r);
    case kCutPropSelHeight: return RectHeight(r);
    case kCutPropSelLeft: return r.Left;
    case kCutPropSelTop: return r.Top;
    // The scale is a factor on the present size, so it reads as 1 whatever was typed before.
    case kCutPropSelScale: return 1.0f;
    default: return std::nullopt;
  }
}

// The result says whether the property is known, not whether anything moved: no selection, a
// non-finite number or a scale out of range still give true.
bool TCutArranger::SetSelectionValue(int32_t property, float v) {
  if (property != kCutPropSelWidth && property != kCutPropSelHeight && property != kCutPropSelLeft &&
      property != kCutPropSelTop && property != kCutPropSelScale)
    return false;
  if (!HasSelection() || !std::isfinite(v)) return true;
  const TRect2D r = SelectionInJob();
  const float w = RectWidth(r), h = RectHeight(r), l = r.Left, t = r.Top;
  switch (property) {
    case kCutPropSelWidth:
      // The top left corner stays and the height follows in proportion: 100 by 50 with a new width
      // of 200 becomes 200 by 100. The test keeps a selection without width from dividing by zero.
      if (!AlmostZero(w)) SetSelectionRect({l, t, l + v, t + v * h / w});
      break;
    case kCutPropSelHeight:
      if (!AlmostZero(h)) SetSelectionRect({l, t, l + v * w / h, t + v});
      break;
    case kCutPropSelLeft: SetSelectionRect({v, t, v + w, t + h}); break;
    case kCutPropSelTop: SetSelectionRect({l, v, l + w, v + h}); break;
    default:
      // Only the scale property gets here, as unknown ones returned at the top. A factor of 2
      // turns 30 by 20 into 60 by 40 from the same top left corner.
      if (v >= kMinScale && v <= kMaxScale) SetSelectionRect({l, t, l + v * w, t + v * h});
      break;
  }
  return true;
}

// Turns about the centre of the upright bounds, measured afresh on each call, so the centre can
// shift between successive turns.
bool TCutArranger::RotateSelection(float angle) {
  if (!HasSelection()) return false;
  const TRect2D r = SelectionRect();
  const TPoint2D centre{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  const TTriPoints from = Corners(r);
  const TTriPoints to{RotateAbout(from.P0, centre, angle), RotateAbout(from.P1, centre, angle),
                      RotateAbout(from.P2, centre, angle)};
  TAffineMatrix map;
  AffineMapTriPoints(from, to, map);
  return TransformSelection(map);
}

// The selection changes first and stays changed even when the colour has no curves and the result
// is false.
bool TCutArranger::RotateAll() {
  SelectCurrentColor();
  if (!HasSelection()) return false;
  const TRect2D r = SelectionRect();
  const float w = RectWidth(r), h = RectHeight(r);
  TAffineMatrix map;
  // The targets combine the turn with a shift that keeps the bounds' top left corner. For 100 by
  // 40 at the origin, top left goes to (0, 100), top right to (0, 0) and bottom left to (40, 100),
  // filling 40 by 100.
  AffineMapTriPoints(Corners(r), {{r.Left, r.Top + w}, {r.Left, r.Top}, {r.Left + h, r.Top + w}}, map);
  return TransformSelection(map);
}

// Places the selection at the job origin and scales it, up or down, to the usable width; the
// height only follows. A tile of 610 with a bleed of 10 leaves 600, so 300 by 200 becomes 600 by
// 400.
bool TCutArranger::FitSelectionToMedia() {
  if (!HasSelection()) return false;
  const TRect2D r = SelectionInJob();
  const float w = RectWidth(r), h = RectHeight(r);
  if (AlmostZero(w)) return false;
  const TGeoCutGroup* group = Model.CurrentGroup();
  const float e = (group != nullptr ? group->TileWidth : Model.CutMaker()->MediaWidth()) - Model.Manager()->Bleed.X;
  if (!(e > 0)) return false;  // a bleed as wide as the media leaves no room
  return SetSelectionRect({0, 0, e, e * h / w});
}

}  // namespace zn
