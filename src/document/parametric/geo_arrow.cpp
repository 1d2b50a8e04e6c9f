/*
 * Builds the arrow's outline from its parameter block and turns handle drags back into parameters.
 * Outline and handles take their positions from the same node calculation, so a handle sits on the
 * unrounded corner it edits. Points are worked out in local space and the placement matrix is set
 * on the finished curve. A drag reads the stored parameters and writes the edit block.
 */
#include "document/parametric/geo_arrow.h"

#include <algorithm>
#include <cmath>

#include "document/parametric/shape_drags.h"
#include "document/parametric/shape_icons.h"
#include "document/parametric/shape_maker.h"
#include "drawing/overlay/canvas_ex.h"
#include "foundation/general_utils.h"
#include "foundation/text/work_space.h"

namespace zn {
namespace {

using ArrowParams = TGeoParamArrow;
constexpr float kArrowHandlePixels = 12;
constexpr TColor32 kDragColor = 0xFF0064FF;
constexpr const char* kNodeNames[] = {"A", "B", "C", "D"};

// Node N (0 to 3 for A to D) in local space, or its mirror image.
TPoint2D NodePoint(const ArrowParams& p, int32_t n, bool mirrored = false) {
  const float w = p.GetFloat(0), h = p.GetFloat(1);
  // Each node fills two slots in a row, x then y, so node C (n = 2) is read from kNodeA + 4 and
  // kNodeA + 5.
  const float x = p.GetFloat(ArrowParams::kNodeA + 2 * n), y = p.GetFloat(ArrowParams::kNodeA + 2 * n + 1);
  // The y fraction counts from the centre line: with h = 40 and y = 0.25 the node lies at 30 and
  // its mirror image at 10.
  return {w * x, h / 2 + (mirrored ? -h * y : h * y)};
}

}  // namespace

int32_t TGeoArrow::GetIconIndex() const { return ShapeIcons().Arrow; }

void TGeoArrow::Transform(const IMatrix& m, bool plain) {
  TransformBaseSized(*Params, ViewAffine(m), plain, ArrowParams::kCornerRadius, ArrowParams::kScaleCorners);
  // Geometry built from the old parameters must go once they have changed.
  FreeGeometry();
}

TGeoCurvePtr TGeoArrow::MakeCurve(const ArrowParams& p) {
  TAffineMatrix m;
  p.GetPlacement(m);
  const float r = p.GetFloat(ArrowParams::kCornerRadius), tip = p.GetFloat(ArrowParams::kTipRadius);
  // The outline with each corner's radius: the tail middle stays sharp.
  const struct {
    TPoint2D Pt;
    float Radius;
  } corners[] = {
      {{0, p.GetFloat(1) / 2}, 0}, {NodePoint(p, 0), r},       {NodePoint(p, 1), r},
      {NodePoint(p, 2), r},        {NodePoint(p, 3), tip},     {NodePoint(p, 2, true), r},
      {NodePoint(p, 1, true), r},  {NodePoint(p, 0, true), r},
  };
  TGeoCurvePtr curve = TGeoCurve::Create();
  curve->BeginUpdate(0.0001f);
  // One radius above zero is enough to send all eight corners through the rounder, the sharp ones
  // with radius 0. Plain points are added only when both radii are zero.
  if (r > 0 || tip > 0) {
    TCornerRounder rounder;
    rounder.FixedCut = true;
    for (const auto& c : corners) rounder.AddPoint(c.Pt, c.Radius);
    rounder.Close();
    rounder.Calculate();
    TGeoShapeMaker::AddRoundedCorners(*curve, rounder);
  } else {
    for (const auto& c : corners) curve->AddPoint(c.Pt);
  }
  curve->EndContour(true);
  curve->EndUpdate();
  // The points stay in local space; the placement is set on the curve as a whole.
  curve->SetMatrix(m);
  return curve;
}

bool TGeoArrow::GetLocalHandle(int32_t index, const TGeoParamObj& block, THandleInfo& info) const {
  // The cast is unchecked, so callers must pass an arrow block.
  const ArrowParams& p = static_cast<const ArrowParams&>(block);
  if (index == 0) {
    info = {{0, p.GetFloat(1) / 2}, THandleMark::Square, 1, "", false};
  } else if (index >= 1 && index <= 4) {
    // Handle numbers are one above node numbers, as 0 is the tail middle: handle 4 is node 3, the
    // tip D.
    info = {NodePoint(p, index - 1), THandleMark::Square, 3, std::string("Node ") + kNodeNames[index - 1] + " "};
  } else {
    return false;
  }
  return true;
}

int32_t TGeoArrow::FindHandle(const TPoint2D& p, int32_t modeID, float scale) const {
  return NearestHandle(p, modeID, scale, kArrowHandlePixels, {0, 1, 2, 3, 4});
}

std::string TGeoArrow::GetHandleHint(int32_t index, const TWorkSpace& units) const {
  THandleInfo info;
  // Handle 0 has no hint, and leaving here also keeps the name index below from going negative.
  if (index < 1 || !HandleAt(index, info)) return {};
  return std::string("Node ") + kNodeNames[index - 1] + " | " +
         units.FormatPoint(info.Point.X, info.Point.Y, kFormatAddSuffix) + "  ";
}

void TGeoArrow::SetFeedbackPen(TCanvasEx& canvas, bool create, bool /*centre*/) const {
  if (create)
    SetHandlePen(canvas);
  else
    canvas.SetPenMode(pmNotXor, true, kDragColor);
}

bool TGeoArrow::HandleMovesShape(int32_t index) const { return index == 0; }

void TGeoArrow::DragLocal(int32_t index, const TPoint2D& local, const TMouseData& /*mouse*/) {
  ArrowParams& edit = *EditBlock();
  // Offsets are taken from the stored block, not from the one being edited, so repeated calls
  // during one drag do not add up.
  const ArrowParams& p = *Params;
  const float w = p.GetFloat(0), h = p.GetFloat(1);
  if (AlmostZero(w) || AlmostZero(h)) return;  // no fractions of nothing
  // The inverse of NodePoint: with w = 100 and h = 40, the point (70, 10) gives u = 0.7 and v =
  // -0.5.
  const float u = local.X / w, v = (local.Y - h / 2) / h;
  const auto get = [&](int32_t slot) { return p.GetFloat(slot); };
  switch (index) {
    case 1: {  // the shaft's thickness; the barbs keep their depth
      // The sign is dropped, so dragging across the centre line mirrors the node instead of
      // turning the outline inside out.
      const float y = std::fabs(v);
      edit.SetFloat(ArrowParams::kNodeA + 1, y);
      edit.SetFloat(ArrowParams::kNodeB + 1, y);
      // With A at 0.2 and C at 0.5, a drag to 0.3 puts C at 0.6, so the barb still stands out by
      // 0.3.
      edit.SetFloat(ArrowParams::kNodeC + 1, y + get(ArrowParams::kNodeC + 1) - get(ArrowParams::kNodeA + 1));
      break;
    }
    case 2: {  // the shaft's length; the head keeps its length
      // The shift is taken after the limit at the tail, so C and D move just as far as B does.
      // With B at 0.6 and D at 1, a drag to 0.7 moves D to 1.1; fractions above 1 are allowed.
      const float x = std::max(u, 0.0f), d = x - get(ArrowParams::kNodeB);
      edit.SetFloat(ArrowParams::kNodeB, x);
      edit.SetFloat(ArrowParams::kNodeC, get(ArrowParams::kNodeC) + d);
      edit.SetFloat(ArrowParams::kNodeD, get(ArrowParams::kNodeD) + d);
      break;
    }
    case 3:  // the barb never lies beyond the shaft's end
      edit.SetFloat(ArrowParams::kNodeC, std::min(u, get(ArrowParams::kNodeB)));
      edit.SetFloat(ArrowParams::kNodeC + 1, std::fabs(v));
      break;
    case 4:  // the tip never lies behind the barb
      // Only x follows the mouse; the tip's y fraction is left alone.
      edit.SetFloat(ArrowParams::kNodeD, std::max(u, get(ArrowParams::kNodeC)));
      break;
    default:
      break;
  }
}

void TGeoArrow::DragCreate(const TMouseData& /*mouse*/) {
  DragCreateBaseRect(*EditBlock(), *EditState, DragHolds(*EditState, ssShift));
}

}  // namespace zn
