/*
 * Builds the spiral band from a parameter block and turns handle drags into changes of that block.
 * MakeCurve works in unit circle coordinates and leaves position, turn and size to the placement
 * matrix. The drag methods read the starting values from Params and write to the block EditBlock
 * gives, so a mouse move is worked out from the start of the drag and not added to the move before
 * it.
 */
#include "document/parametric/geo_spiral.h"

#include <algorithm>
#include <cmath>

#include "document/parametric/shape_drags.h"
#include "document/parametric/shape_hints.h"
#include "document/parametric/shape_icons.h"
#include "document/parametric/shape_maker.h"

namespace zn {
namespace {

using SpiralParams = TGeoParamSpiral;
constexpr float kSpiralHandlePixels = 12;
constexpr float kOutlinePickPixels = 5;
constexpr int32_t kSpiralModeNodeEdit = 3;
// The smallest inner radius, and where an overdragged inner radius or band
// width goes back to.
constexpr float kSmallestFraction = 0.001f;
constexpr float kMinBandWidth = 0.01f;
// Turns a stored block may ask for: one to 999.
constexpr int32_t kMaxTurns = 999;
// An inner radius dragged this far out, or a band dragged this wide, is
// taken back to the smallest.
constexpr float kMaxDraggedInner = 0.95f;
constexpr float kMaxDraggedBand = 0.5f;

// A stored 0 or negative count builds one turn, and 5000 builds 999, while the block keeps its
// value.
int32_t StoredTurns(const SpiralParams& p) { return std::clamp(p.GetInt(SpiralParams::kTurns), 1, kMaxTurns); }

}  // namespace

int32_t TGeoSpiral::GetIconIndex() const { return ShapeIcons().Spiral; }

// Only the placement slots change; inner radius and band width are shares of the radius and scale
// along. The built curve carries the old placement as its matrix, so it has to be dropped.
void TGeoSpiral::Transform(const IMatrix& m, bool /*plain*/) {
  TransformPlacement(*Params, ViewAffine(m));
  FreeGeometry();
}

TGeoCurvePtr TGeoSpiral::MakeCurve(const SpiralParams& p) {
  // Values below the floors are raised for building only: a stored inner radius of 0 is built as
  // 0.001, and the block is not written.
  const float c = std::max(p.GetFloat(SpiralParams::kInnerRadius), kSmallestFraction);
  const float d = std::max(p.GetFloat(SpiralParams::kBandWidth), kMinBandWidth);
  const int32_t n = StoredTurns(p);
  const auto make = p.GetBool(SpiralParams::kLogarithmic) ? &TGeoShapeMaker::MakeLogSpiral : &TGeoShapeMaker::MakeSpiral;
  // Both edges get the same turns and inner radius and differ in the last argument alone, 0
  // against the band width, so they run side by side.
  const TGeoCurvePtr inner = make(n, c, 1, 0), outer = make(n, c, 1, d);
  if (!inner || !outer) return nullptr;
  TGeoCurvePtr curve = TGeoCurve::Create();
  curve->BeginUpdate(0.0001f);
  // Control points must keep their weight, or the copied edges would lose their curved shape.
  const auto add = [&](const TCurvePt& pt) {
    if (pt.GetWeightCode() != 0)
      curve->AddControlPoint(pt.Pt(), pt.GetWeight());
    else
      curve->AddPoint(pt.Pt());
  };
  for (const TCurvePt& pt : inner->GetPoints()) add(pt);
  // The outer edge is added backwards, so the contour runs along one edge and returns along the
  // other. In forward order the joining line would cut across the whole spiral.
  const TCurvePtArray& back = outer->GetPoints();
  for (auto it = back.rbegin(); it != back.rend(); ++it) add(*it);
  curve->EndContour(true);
  curve->EndUpdate();
  TAffineMatrix m;
  p.GetPlacement(m);
  curve->SetMatrix(m);
  return curve;
}

// Points are given in unit circle coordinates; GetHandleInfo maps them through the placement.
bool TGeoSpiral::GetLocalHandle(int32_t index, const TGeoParamObj& block, THandleInfo& info) const {
  const SpiralParams& p = static_cast<const SpiralParams&>(block);
  switch (index) {
    case 0:
      info = {{1, 0}, THandleMark::Square, 0, ""};
      break;
    case 3:
      info = {{std::max(p.GetFloat(SpiralParams::kInnerRadius), kSmallestFraction), 0}, THandleMark::Square, 2, "Inner Border "};
      break;
    case 4:  // unmarked: the band is dragged by its outline
      // The point lies on the negative X axis, at -0.9 for a band width of 0.1. The final false
      // keeps GetFocusInfo from making a highlight layer.
      info = {{p.GetFloat(SpiralParams::kBandWidth) - 1, 0}, THandleMark::Square, 2, "Border ", false};
      break;
    default:
      return UnitCircleHandle(index, info);
  }
  return true;
}

bool TGeoSpiral::DrawsHandleMark(int32_t index, const TGeoParamObj& /*block*/) const {
  return index == 2 || index == 3;
}

// The point handles are tried first and win over the outline, which counts only in node editing.
int32_t TGeoSpiral::FindHandle(const TPoint2D& p, int32_t modeID, float scale) const {
  const int32_t found = NearestHandle(p, modeID, scale, kSpiralHandlePixels, {4, 3, 2, 1});
  if (found >= 0 || modeID != kSpiralModeNodeEdit) return found;
  TGeoCurvePtr built;
  const TGeoCurve* curve = Geometry ? Geometry->GetCurve() : nullptr;
  // Geometry may not be built yet and this method is const, so a temporary curve stands in; built
  // keeps it alive until the hit test is done.
  if (!curve) {
    built = MakeCurve(*Params);
    curve = built.get();
  }
  return curve && curve->HitTest(p, scale, kOutlinePickPixels) == 3 ? 4 : -1;
}

std::string TGeoSpiral::GetHandleHint(int32_t index, const TWorkSpace& units) const {
  if (index == 3) return PercentHint("Inner Border", Params->GetFloat(SpiralParams::kInnerRadius));
  if (index == 4) return PercentHint("Border", Params->GetFloat(SpiralParams::kBandWidth));
  return PlacedHandleHint(index, *Params, units);
}

void TGeoSpiral::DrawDragExtras(TCanvasEx& canvas, const IMatrix& view, const TGeoParamObj& block, int32_t handle,
                                const TWorkSpace& /*units*/) const {
  // The band width shows where the inner radius sits.
  const int32_t marked = handle == 4 ? 3 : handle;
  THandleInfo info;
  if (GetHandleInfo(marked, block, info)) DrawHandleMark(canvas, view, info.Point, info.Mark, false);
}

// Handle 1 does not arrive here: its cross mark makes DragHandle move the origin instead.
void TGeoSpiral::DragLocal(int32_t index, const TPoint2D& local, const TMouseData& /*mouse*/) {
  SpiralParams& edit = *EditBlock();
  if (index == 2) {
    DragRadius(local);
  } else if (index == 3) {
    const float v = std::max(VecLength(local), kSmallestFraction);
    // A drag to 0.4 stores 0.4, but one to 0.97 passes the limit and stores 0.001.
    edit.SetFloat(SpiralParams::kInnerRadius, v < kMaxDraggedInner ? v : kSmallestFraction);
  } else if (index == 4) {
    DragBandWidth();
  }
}

void TGeoSpiral::DragRadius(const TPoint2D& local) {
  SpiralParams& edit = *EditBlock();
  // The factor k divides the stored share: with k = 2 and an inner radius of 0.4, Shift stores
  // 0.2.
  const float k = DragRadii(edit, *Params, local);
  // Shift keeps the inner end's size on the page.
  if (DragHolds(*EditState, ssShift)) edit.SetFloat(SpiralParams::kInnerRadius, Params->GetFloat(SpiralParams::kInnerRadius) / k);
  const TPoint2D to = DraggedFromOrigin(*Params, GetHandlePoint(2), *EditState);
  edit.SetFloat(0, SnapAngle(std::atan2(to.Y, to.X)));
}

void TGeoSpiral::DragBandWidth() {
  TAffineMatrix m;
  Params->GetPlacement(m);
  const TPoint2D start{EditState->StartMouse.X, EditState->StartMouse.Y};
  const float b = VecLength(AffineUntransformPt(m, start));
  const float e = VecLength(AffineUntransformPt(m, EditState->OffsetPoint(start)));
  const float v = std::max(Params->GetFloat(SpiralParams::kBandWidth) + e - b, kSmallestFraction);
  EditBlock()->SetFloat(SpiralParams::kBandWidth, v < kMaxDraggedBand ? v : kSmallestFraction);
}

void TGeoSpiral::DragCreate(const TMouseData& /*mouse*/) { DragCreateRadial(*EditBlock(), *EditState); }

}  // namespace zn
