#pragma once
// The selection and tags of the cut job's curves as the cut file manager
// edits them. Every curve of the job carries its colour index in Color, its
// group id in Tag (curves of one id move, select and nest together) and flag
// bits in Tag2: selected, weed element (weed box, speed box or split edge
// line) and align mark.
#include <cstdint>
#include <vector>

#include "geometry/curve/geo_curve.h"

namespace zn {

class TCompoundGeo;
class TCutGroupViewer;

inline constexpr int32_t kCurveSelectedBit = 1;
inline constexpr int32_t kCurveWeedBit = 2;
inline constexpr int32_t kCurveAlignBit = 4;
// Tag2 values the arrange commands give new curves.
inline constexpr int32_t kTagCombined = 1;       // combined curve, selected
inline constexpr int32_t kTagWeedLine = 2;       // weed line or edge line
inline constexpr int32_t kTagWeedBox = 3;        // weed or speed box, selected
inline constexpr int32_t kTagAlignMark = 4;      // align mark
inline constexpr int32_t kTagAlignSelected = 5;  // align mark, selected

// The job geometry of the viewer's manager, or null.
TCompoundGeo* JobGeometry(const TCutGroupViewer& viewer);
// The largest group id of the job; -1 when it has no curves.
int32_t MaxGroupID(const TCompoundGeo* geo);

inline bool IsCurveSelected(const TGeoCurve& curve) { return (curve.Tag2 & kCurveSelectedBit) != 0; }
void SetCurveSelected(TGeoCurve& curve, bool selected);
// A colour index of -1 stands for every colour.
bool CurveHasColor(const TGeoCurve& curve, int32_t colorIndex);

// The selected curves of the viewer's current colour, in job order.
std::vector<TGeoCurve*> SelectedCurves(const TCutGroupViewer& viewer);
// Every curve of the current colour.
std::vector<TGeoCurve*> ColorCurves(const TCutGroupViewer& viewer);
void DeselectAll(const TCutGroupViewer& viewer);
// Selects the curves of the current colour (and only those).
void SelectCurrentColor(const TCutGroupViewer& viewer);
// Selects Curve and every curve of its group; with Only the rest is
// deselected first.
void SelectCurveGroup(const TCutGroupViewer& viewer, const TGeoCurve& curve, bool only);

// Union of the world bounds of Curves; kEmptyCutBounds for none.
TRect2D CurvesBounds(const std::vector<TGeoCurve*>& curves);
// Union of the bounds of every selected curve of the job (any colour), in
// page-job space: the selection rectangle of arrange mode.
TRect2D JobSelectionBounds(const TCutGroupViewer& viewer);

// A rectangle flat in one direction gets a thickness of 0.5 there; flat in
// both, or inverted, it is no box.
bool IsValidBox(TRect2D& r);

}  // namespace zn
