#pragma once
// Repeating the selection: a row of copies (step and repeat), a grid of
// copies (tile), copies turned around a centre (circle array), and the
// "Duplicate Selected" dialog that chooses one of them. Copies are appended
// to the active page in one link-change step; each copy gets fresh link
// numbers. Only selected objects that report bounds are copied.
#include <cstdint>
#include <optional>
#include <string>

#include "app/placement/placement_scene.h"
#include "foundation/undo/undo_record.h"

namespace zn {

// CountY <= 0: CountX copies at (c + 1) * (StepX, StepY), c = 0 .. CountX - 1.
// CountY > 0: a CountX x CountY grid at (c * StepX, r * StepY) whose first
// cell is the selection itself (CountX * CountY - 1 copies). Null without
// a page, without objects with valid bounds, or for CountX <= 0.
TRef<TZnUndo> StepAndRepeat(const TPlacementScene& scene, int32_t countX, int32_t countY,
                            const std::string& caption, float stepX, float stepY);
// Count - 1 rings of copies turned by k * 360 / Count degrees about the
// point Radius below the bottom centre of the selection. Null unless
// Radius >= 1, Count > 1 and there are a page and objects with valid bounds.
TRef<TZnUndo> CircleArray(const TPlacementScene& scene, int32_t count, const std::string& caption, float radius);

// ---- The duplicate dialog ------------------------------------------------------

enum : int32_t { kDuplicateNothing = 0, kDuplicateStepRepeat = 4, kDuplicateTile = 5, kDuplicateCircle = 6 };

// What the dialog is prepared with.
struct TDuplicateRequest {
  bool Metric = true;  // the work-space unit is metric
  int32_t StartKind = kDuplicateStepRepeat;
  int32_t SelectedCount = 0;
  TPoint2D PageSize;
  // The selection's size: the steps start at it, the radius at half the width.
  float Width = 0;
  float Height = 0;
};

// What it answers with on OK. The steps already include the dialog's extra
// gap; millimetres.
struct TDuplicateResult {
  int32_t Kind = kDuplicateNothing;
  float StepX = 0;
  float StepY = 0;
  float Radius = 0;
  int32_t CountX = 0;  // the quantity of a circle array
  int32_t CountY = 0;
};

// The modal form (kept between uses by whoever installs it).
class IDuplicateDialog {
 public:
  virtual ~IDuplicateDialog() = default;
  // Nothing when cancelled.
  virtual std::optional<TDuplicateResult> Execute(const TDuplicateRequest& request) = 0;
};

// Unit types 0, 1, 2, 7 and 8 are metric (millimetres to metres and the two
// pixel units).
bool IsMetricUnitType(uint8_t unitType);

// The step of a dialog answer: step and repeat "Step and Repeate", tile
// "Tile / Duplicate", circle array "Circle Array"; null for another kind.
TRef<TZnUndo> DuplicateStep(const TPlacementScene& scene, const TDuplicateResult& result);
// Shows Dialog (after the main form's fly-outs are closed) for a selection
// with valid bounds and returns the step of its answer; null without a
// dialog, without such a selection, or when cancelled.
TRef<TZnUndo> RunDuplicateDialog(const TPlacementScene& scene, IDuplicateDialog* dialog, int32_t startKind,
                                 bool metric);

}  // namespace zn
