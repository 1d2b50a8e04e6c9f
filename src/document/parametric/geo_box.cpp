/*
 * Builds the box outline, with an optional inner contour that leaves a band, and maps its handles
 * to the border and radius parameters. The corner style picks between rounded corners and the
 * concave or chamfered ones, and both ways get the band width from the same function. Points are
 * worked out in local space from (0, 0) to (w, h) and the placement matrix is set on the finished
 * curve. Drags read the stored size and write the edit block, inverting the handle positions.
 */
#include "document/parametric/geo_box.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "document/parametric/shape_drags.h"
#include "document/parametric/shape_hints.h"
#include "document/parametric/shape_icons.h"
#include "document/parametric/shape_maker.h"
#include "drawing/overlay/canvas_ex.h"
#include "foundation/data/data_values.h"
#include "foundation/general_utils.h"
#include "foundation/text/work_space.h"

namespace zn {
namespace {

using BoxParams = TGeoParamBox;
constexpr float kBoxHandlePixels = 8;
// In this mode FindHandle also offers the centre handle.
constexpr int32_t kModeNodeEdit = 3;

// The band width of the inner border: none (-1) from a border of 1 on, and
// none when it would fill half the box's width (Half is the half size the
// border is a fraction of).
float BandWidth(const BoxParams& p, float half, float halfWidth) {
  // With a border of 0.25 and a half size of 50 the band is 12.5 wide; if half the width is only
  // 10, the result is -1.
  float e = p.GetFloat(BoxParams::kInnerBorder);
  if (e < 0) e = 0;
  if (e >= 1) e = -1;
  // The -1 for no band is scaled too, so it may come back as another negative number. Callers must
  // test for a value above zero, not for -1.
  e *= half;
  return halfWidth <= e ? -1 : e;
}

TGeoCurvePtr MakeRoundCurve(const BoxParams& p, const TAffineMatrix& m) {
  const float w = p.GetFloat(0), h = p.GetFloat(1), r = p.GetFloat(BoxParams::kCornerRadius);
  const float e = BandWidth(p, h / 2, w / 2);
  TCornerRounder outer;
  outer.FixedCut = true;
  // The order of these corners sets the direction of the outer contour. The inner list below has
  // to run the opposite way, so change both together.
  for (const TPoint2D& c : {TPoint2D{0, 0}, TPoint2D{w, 0}, TPoint2D{w, h}, TPoint2D{0, h}}) outer.AddPoint(c, r);
  outer.Close();
  outer.Calculate();
  TGeoCurvePtr curve = TGeoCurve::Create();
  curve->BeginUpdate(0.0001f);
  TGeoShapeMaker::AddRoundedCorners(*curve, outer);
  curve->EndContour(true);
  if (e > 0) {
    // The inner contour runs the other way round, so the band stays empty.
    TCornerRounder inner;
    inner.FixedCut = true;
    // Taking the band off the radius keeps both arcs on one centre: a radius of 20 with a band of
    // 5 gives 15. A radius smaller than the band gives sharp inner corners.
    const float ri = std::max(r - e, 0.0f);
    for (const TPoint2D& c : {TPoint2D{e, h - e}, TPoint2D{w - e, h - e}, TPoint2D{w - e, e}, TPoint2D{e, e}})
      inner.AddPoint(c, ri);
    inner.Close();
    inner.Calculate();
    TGeoShapeMaker::AddRoundedCorners(*curve, inner);
    curve->EndContour(true);
  }
  curve->EndUpdate();
  curve->SetMatrix(m);
  return curve;
}

// The point Pixels beyond Through on the screen line from From through it.
TPoint2D Beyond(const TPoint2D& from, const TPoint2D& through, float pixels) {
  const TPoint2D d = VecFromTo(from, through);
  const float len = VecLength(d);
  // Two points that coincide give no direction, and going on would divide by zero.
  if (len <= 0) return through;
  // From (0, 0) through (3, 4) with 10 pixels the result is (9, 12).
  return {through.X + d.X / len * pixels, through.Y + d.Y / len * pixels};
}

constexpr float kTextPixels = 24;
constexpr TColor32 kTextColor = 0xFF008000;
constexpr TColor32 kMarkerColor = 0xFFC0C0C0;
constexpr TColor32 kFocusMarkerColor = 0xFF808080;

// The corner radius shown at the corner (W, 0): the lines from the edge
// point S to the arc centre Q to the side point T, their outer ends Reach
// pixels longer, a cross at Q and the radius beyond S, written in Units.
void DrawCornerMarker(TCanvasEx& canvas, const IMatrix& view, const BoxParams& p, float reach, TColor32 color,
                      const TWorkSpace& units) {
  const float w = p.GetFloat(0), r = p.GetFloat(BoxParams::kCornerRadius);
  // Written as a negated test so that a radius that is not a number also ends here.
  if (!(r > 0)) return;
  TAffineMatrix m;
  p.GetPlacement(m);
  // Goes through the placement and then the view, so the lengths added afterwards are screen
  // pixels and do not grow with the zoom.
  const auto screen = [&](float x, float y) { return view.TransformPt(AffineTransformPt(m, {x, y})); };
  const TPoint2D s = screen(w - r, 0), q = screen(w - r, r), t = screen(w, r);
  canvas.SetPenMode(pmNotXor, true, color);
  canvas.LineF(Beyond(q, s, reach), q);
  canvas.LineF(q, Beyond(q, t, reach));
  canvas.DrawCrossF(q, 5);
  for (const TPoint2D& pt : {s, q, t}) canvas.IncludePointF(pt);
  canvas.XorTextOutF(Beyond(q, s, kTextPixels), units.FormatLength(kFormatAddSuffix, r), kTextColor);
}

}  // namespace

int32_t TGeoBox::GetIconIndex() const { return ShapeIcons().Box; }

std::unique_ptr<TData> TGeoBox::GetPropData(int32_t id) const {
  if (id == kPropRadius) return std::make_unique<TDataFloat>(kPropRadius, Params->GetFloat(BoxParams::kCornerRadius));
  return TGeoShape::GetPropData(id);
}

void TGeoBox::Transform(const IMatrix& m, bool plain) {
  TransformBaseSized(*Params, ViewAffine(m), plain, BoxParams::kCornerRadius, BoxParams::kScaleCorners);
  FreeGeometry();
}

TGeoCurvePtr TGeoBox::MakeCurve(const BoxParams& p) {
  TAffineMatrix m;
  p.GetPlacement(m);
  // A radius of zero makes the styles alike, so it takes the round path, which then yields sharp
  // corners. That path also serves when the styled curve comes back null.
  if (p.GetInt(BoxParams::kCornerStyle) > 0 && p.GetFloat(BoxParams::kCornerRadius) != 0)
    if (TGeoCurvePtr styled = MakeStyledCornerCurve(p)) return styled;
  return MakeRoundCurve(p, m);
}

TGeoCurvePtr TGeoBox::MakeStyledCornerCurve(const BoxParams& p) {
  // Style 2 cuts the corners straight; the other styles above zero give concave arcs.
  const bool chamfer = p.GetInt(BoxParams::kCornerStyle) == 2;
  TAffineMatrix m;
  p.GetPlacement(m);
  const float hw = p.GetFloat(0) / 2, hh = p.GetFloat(1) / 2, r = p.GetFloat(BoxParams::kCornerRadius);
  const float e = BandWidth(p, hh, hw);
  const TGeoCurvePtr outer = TGeoShapeMaker::MakeCornerBox(chamfer, false, hw, hh, 0, r);
  if (!outer) return nullptr;
  TGeoCurvePtr inner;
  if (e > 0) {
    // The inner corners follow the outer ones at the band's width: concave
    // arcs share their centres, chamfers move in parallel.
    const float innerRadius =
        chamfer ? 0.8f * std::sqrt(2 * std::pow(r / std::numbers::sqrt2_v<float> + std::fabs(e), 2.0f)) : e + r;
    // For concave corners the radius grows by the band: 10 with a band of 5 gives 15, the reverse
    // of the rounded box, where it shrinks.
    inner = TGeoShapeMaker::MakeCornerBox(chamfer, true, hw, hh, e, innerRadius);
  }
  // The corner boxes are laid out around their centre, so they are moved by half the size to fit
  // the local space that starts at (0, 0). The matrix only shifts and does not scale.
  TAffineMatrix toCentre;
  AffineSet(toCentre, hw, hh, 1, 0, 0, 1);
  TGeoCurvePtr curve = TGeoCurve::Create();
  curve->BeginUpdate(0.0001f);
  curve->AppendPoints(*outer, &toCentre);
  if (inner) curve->AppendPoints(*inner, &toCentre);
  curve->EndUpdate();
  curve->SetMatrix(m);
  return curve;
}

bool TGeoBox::GetLocalHandle(int32_t index, const TGeoParamObj& block, THandleInfo& info) const {
  const BoxParams& p = static_cast<const BoxParams&>(block);
  const float w = p.GetFloat(0), h = p.GetFloat(1);
  switch (index) {
    case 0:
      info = {{w / 2, 0}, THandleMark::Square, 0, ""};
      break;
    case 1:
      info = {{w / 2, h / 2}, THandleMark::Cross, 3, "Center "};
      break;
    case 2:
      // The handle lies at the inner edge of the band: with h = 80 and a border of 0.25 it is 10
      // below the first edge. Borders outside 0 to 1 are clamped, so the handle stays between that
      // edge and the centre.
      info = {{w / 2, h / 2 * std::clamp(p.GetFloat(BoxParams::kInnerBorder), 0.0f, 1.0f)}, THandleMark::Square, 2,
              "Inner Border "};
      break;
    case 3:
      // The handle slides down the side x = w by the radius, at most half the shorter side: in a
      // 100 x 40 box a radius of 30 shows at 20. The inner max keeps the upper limit from going
      // below zero, for which std::clamp is undefined.
      info = {{w, std::clamp(p.GetFloat(BoxParams::kCornerRadius), 0.0f, std::max(std::min(w / 2, h / 2), 0.0f))},
              THandleMark::Square, 4, "Corner Radius "};
      break;
    default:
      return false;
  }
  return true;
}

int32_t TGeoBox::FindHandle(const TPoint2D& p, int32_t modeID, float scale) const {
  // Handle 0 is in neither list, so this search does not return it.
  if (modeID == kModeNodeEdit) return NearestHandle(p, modeID, scale, kBoxHandlePixels, {3, 2, 1});
  return NearestHandle(p, modeID, scale, kBoxHandlePixels, {3, 2});
}

std::string TGeoBox::GetHandleHint(int32_t index, const TWorkSpace& units) const {
  THandleInfo info;
  switch (index) {
    case 1:
      HandleAt(1, info);
      return CentreHint(info.Point, units);
    case 2:
      return PercentHint("Inner Border", Params->GetFloat(BoxParams::kInnerBorder));
    case 3:
      return "Corner Radius | " + units.FormatLength(kFormatAddSuffix, Params->GetFloat(BoxParams::kCornerRadius)) +
             "  ";
    default:
      return {};
  }
}

void TGeoBox::DrawDragExtras(TCanvasEx& canvas, const IMatrix& view, const TGeoParamObj& block, int32_t handle,
                             const TWorkSpace& units) const {
  const BoxParams& p = static_cast<const BoxParams&>(block);
  if (handle == 3) {
    DrawCornerMarker(canvas, view, p, 4, kMarkerColor, units);
  } else if (handle == 2) {
    // The band's width, outside the first edge.
    const float w = p.GetFloat(0), h = p.GetFloat(1);
    TAffineMatrix m;
    p.GetPlacement(m);
    const TPoint2D edge = view.TransformPt(AffineTransformPt(m, {w / 2, 0}));
    // Only the direction from here to the edge matters. The extra unit keeps the two points apart
    // in a box of zero height, where the text would otherwise lose its offset.
    const TPoint2D from = view.TransformPt(AffineTransformPt(m, {w / 2, h + 1}));
    canvas.XorTextOutF(Beyond(from, edge, kTextPixels),
                       units.FormatLength(kFormatAddSuffix, h * p.GetFloat(BoxParams::kInnerBorder)), kTextColor);
  }
}

void TGeoBox::DrawFocusExtras(TCanvasEx& canvas, const IMatrix& view, int32_t handle, const TWorkSpace& units) const {
  // Draws from the stored parameters, with longer lines and a darker grey than during a drag.
  if (handle == 3) DrawCornerMarker(canvas, view, *Params, 8, kFocusMarkerColor, units);
}

void TGeoBox::DragLocal(int32_t index, const TPoint2D& local, const TMouseData& /*mouse*/) {
  BoxParams& edit = *EditBlock();
  const float w = Params->GetFloat(0), h = Params->GetFloat(1);
  if (index == 2) {
    // The inverse of the handle position: with h = 80, a mouse at y = 10 gives 0.25. A box without
    // height gets no border instead of a division by zero.
    const float b = AlmostZero(h / 2) ? 0 : local.Y / (h / 2);
    edit.SetFloat(BoxParams::kInnerBorder, std::clamp(b, 0.0f, 1.0f));
  } else if (index == 3) {
    // The radius is the mouse's distance below the corner, held to half of each side: in a 100 x
    // 40 box y = 30 gives 20. The max comes last, so a mouse above the corner, or a negative size,
    // gives 0.
    edit.SetFloat(BoxParams::kCornerRadius, std::max(std::min({local.Y, h / 2, w / 2}), 0.0f));
  }
}

void TGeoBox::DragCreate(const TMouseData& /*mouse*/) {
  // Works on the edit block and hands the state of Shift on to the shared rectangle drag.
  DragCreateBaseRect(*EditBlock(), *EditState, DragHolds(*EditState, ssShift));
}

}  // namespace zn
