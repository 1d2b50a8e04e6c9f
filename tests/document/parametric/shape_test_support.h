#pragma once
// Small probes of shape outlines and a one-move drag for the tests of the
// parametric shapes.
#include <cmath>
#include <memory>
#include <vector>

#include "document/edit/edit_fakes.h"
#include "document/parametric/geo_shape.h"
#include "foundation/text/work_space.h"
#include "geometry/curve/geo_curve.h"

namespace zn {

struct TOutlineProbe {
  int32_t Contours = 0;
  int32_t Controls = 0;
  std::vector<float> Weights;
  std::vector<TPoint2D> OnCurve;  // local on-curve points in order
  float Area = 0;                 // |world area|
};

inline TOutlineProbe Probe(const TGeoCurve& c) {
  TOutlineProbe p;
  p.Contours = c.GetContourCount();
  for (const TCurvePt& pt : c.GetPoints()) {
    if (pt.IsControl()) {
      ++p.Controls;
      p.Weights.push_back(pt.GetWeight());
    } else {
      p.OnCurve.push_back(pt.Pt());
    }
  }
  p.Area = std::fabs(c.GetArea());
  return p;
}

// The local area of one contour, signed by its direction.
inline float ContourArea(const TGeoCurve& c, int32_t index) { return c.GetContour(index)->GetLocalArea(); }

// The units the shapes' texts are written in.
inline const TWorkSpace kShapeTestUnits;

struct TDragOutcome {
  bool Began = false;
  uint8_t Result = 0;
  std::unique_ptr<TGeoParamObj> Params;
};

// Press at From, one move to To and release there (scale 1, keys Shift
// held throughout).
inline TDragOutcome DragOnce(TGeoShape& shape, IEditMode* mode, TPoint2D from, TPoint2D to, uint8_t flags = 0,
                             TShiftState shift = 0) {
  TDragOutcome out;
  TMouseData down = Mouse(from.X, from.Y, 0, 1);
  down.Shift = shift;
  out.Began = shape.BeginEdit(mode, flags, down, kShapeTestUnits);
  if (!out.Began) return out;
  TMouseData move = Mouse(to.X, to.Y, 10, 1);
  move.Event = meMouseMove;
  move.Shift = shift;
  shape.TrackEdit(move);
  out.Result = shape.EndEdit(move, out.Params);
  return out;
}

}  // namespace zn
