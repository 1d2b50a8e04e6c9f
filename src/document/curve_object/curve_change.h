#pragma once
// TCurveChange: one change of a curve's nodes as the editors hand it over:
// a light TControlPtChange (nodes replaced, inserted, deleted in place) or a
// structural TCurveUndo, or nothing. It owns the record and applies or
// reverts it on a curve; the tool id and the two focus handles (before and
// after the change) are those of the record.
#include <cstdint>
#include <memory>
#include <variant>

#include "curves/control_pt_change.h"
#include "curves/curve_position.h"
#include "curves/curve_undo.h"

namespace zn {

class TBaseCurve;

class TCurveChange {
 public:
  TCurveChange() = default;
  explicit TCurveChange(std::unique_ptr<TControlPtChange> change);
  explicit TCurveChange(std::unique_ptr<TCurveUndo> undo);

  bool Empty() const;
  explicit operator bool() const { return !Empty(); }
  // Null unless the change is of that kind.
  TControlPtChange *NodeChange() const;
  TCurveUndo *StructuralChange() const;

  // The curve tool that made the change; 0 when empty.
  int32_t GetToolId() const;
  void SetToolId(int32_t id);
  // The handle focused before (Redo false) or after (Redo true) the change.
  THitPair GetFocus(bool redo) const;

  // Redo applies the change to Curve, undo reverts it; nothing when empty.
  void Run(TBaseCurve &curve, bool redo) const;

 private:
  std::variant<std::monostate, std::unique_ptr<TControlPtChange>, std::unique_ptr<TCurveUndo>> record_;
};

}  // namespace zn
