#pragma once
// Edits of the one selected curve object's curve (or image object's clip
// curve): each builds the new curve and returns the step that replaces the
// old nodes by the new ones when executed, or null (changing nothing) for a
// null document, a selection of other than one object, or an object that is
// neither a curve nor an image with a clip curve.
#include <cstdint>
#include <string>

#include "document/undo/preview_undo.h"
#include "geometry/curve/geo_curve.h"

namespace zn {

class TZnDocument;

inline constexpr char kCurveAltWeldCaption[] = "Curve AltWeld";
inline constexpr char kReduceNodesCaption[] = "Reduce Nodes";
inline constexpr char kPunchOutCurveCaption[] = "Punch Out";
// The least tolerance node reduction works with.
inline constexpr float kMinReduceTolerance = 1e-5f;

// "Curve AltWeld": the curve with its own overlaps and crossings resolved;
// null when that leaves no area.
TRef<TznUndo_PreviewChanges> CurveAltWeld(const TZnDocument* doc);
// "Reduce Nodes": the curve refitted with fewer nodes within Tolerance
// (relative to each contour's size; at least kMinReduceTolerance); a curve
// that cannot be reduced stays as it is.
TRef<TznUndo_PreviewChanges> ReduceNodes(const TZnDocument* doc, uint8_t mode, float tolerance);
// Caption ("Punch Out" when empty): Curve cut out of the outline, or with
// Add united with it. Null also for a null Curve.
TRef<TznUndo_PreviewChanges> PunchOutCurve(const TZnDocument* doc, const TGeoCurve* curve, const std::string& caption,
                                           bool add);
// Caption: Curve's contours (placed by its matrix) added to the object's
// curve, which becomes open. Null also for a null Curve.
TRef<TznUndo_PreviewChanges> AppendCurveToObject(const TZnDocument* doc, const TGeoCurve* curve,
                                                 const std::string& caption);

}  // namespace zn
