#pragma once
// An editable curve drawn with the pen of an overlay canvas, in device
// pixels: straight pieces as lines between rounded points, conic pieces as
// Beziers of rounded points flattened to a quarter pixel, and conic pieces
// outside the visible box skipped.
#include "curves/base_curve.h"
#include "drawing/overlay/canvas.h"
#include "drawing/overlay/canvas_ex.h"
#include "drawing/shapes/editing_interfaces.h"

namespace zn {

// Asked before the curve, every contour and every node; True stops the
// drawing.
using TDrawAbortFunc = bool (*)(void* userData);

// Squared deviation of the drawn cubics from their conics, in pixels.
inline constexpr float kCanvasFlatness = 0.25f;

// The conic (P0, control P1, P2, weight W) as Beziers within Flatness, each
// drawn from its four rounded points.
void DrawConicOnCanvas(TCanvas& canvas, const TPoint2D& p0, float flatness, float weight, const TPoint2D& p1,
                       const TPoint2D& p2);

// The curve through Matrix (after its own with UseCurveMatrix), conic
// pieces clipped to the canvas's clip rectangle; False when Abort stopped it.
bool Draw(const TBaseCurve& curve, TCanvasEx& canvas, const IMatrix* matrix, TDrawAbortFunc abort, void* userData,
          bool useCurveMatrix);
// The same on a plain canvas, with R (mapped through Matrix when given) as
// the clip box; no abort.
void DrawToCanvas(const TBaseCurve& curve, TCanvas& canvas, const TRect2D& r, const IMatrix* matrix,
                  bool useCurveMatrix);
// One stage of an edited object's curve overlay (the curve under its own
// matrix): Check is asked before the stage and again before every contour and
// node; False when it stopped the drawing.
bool DrawEditOverlay(const TBaseCurve& curve, int32_t stage, TCanvasEx& canvas, const IMatrix* matrix,
                     const TEditPaintCheck& check);

}  // namespace zn
