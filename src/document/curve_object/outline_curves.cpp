/*
 * Converts outline paths one at a time: each usable path is recorded into a fresh curve between
 * BeginUpdate and EndUpdate, and the list receives a reduced copy of it carrying the common
 * matrix.
 */
#include "document/curve_object/outline_curves.h"

namespace zn {
namespace {

constexpr float kOutlineTolerance = 0.0001f;

}  // namespace

TGeoCurveList OutlinesToCurves(std::span<const TOutlinePathItem> paths, const TAffineMatrix& m) {
  TGeoCurveList curves;
  for (const TOutlinePathItem& item : paths) {
    if (item.Skip || !item.Path) continue;
    TGeoCurvePtr curve = TGeoCurve::Create();
    curve->BeginUpdate(kOutlineTolerance);
    curve->AddGPPath(item.Path);
    curve->EndContour(false);
    curve->EndUpdate();
    TGeoCurvePtr reduced = curve->MakeReducedCopy(kOutlineTolerance);
    // Set on the reduced copy, as the recorded curve is discarded at the end of the pass.
    reduced->SetMatrix(m);
    curves.push_back(std::move(reduced));
  }
  return curves;
}

}  // namespace zn
