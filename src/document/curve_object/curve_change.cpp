/*
 * Wraps either kind of curve change in one variant, whose monostate alternative stands for no
 * change. The two typed getters probe the variant, and the tool id, focus and run methods go
 * through them, so an empty change falls through their branches to a neutral result.
 */
#include "document/curve_object/curve_change.h"

#include "curves/base_curve.h"

namespace zn {

TCurveChange::TCurveChange(std::unique_ptr<TControlPtChange> change) {
  // A null pointer leaves the monostate in place, so that Empty() holds instead of the variant
  // carrying a null record.
  if (change) record_ = std::move(change);
}

TCurveChange::TCurveChange(std::unique_ptr<TCurveUndo> undo) {
  if (undo) record_ = std::move(undo);
}

bool TCurveChange::Empty() const { return std::holds_alternative<std::monostate>(record_); }

TControlPtChange *TCurveChange::NodeChange() const {
  const auto *p = std::get_if<std::unique_ptr<TControlPtChange>>(&record_);
  return p ? p->get() : nullptr;
}

TCurveUndo *TCurveChange::StructuralChange() const {
  const auto *p = std::get_if<std::unique_ptr<TCurveUndo>>(&record_);
  return p ? p->get() : nullptr;
}

int32_t TCurveChange::GetToolId() const {
  if (const TControlPtChange *c = NodeChange()) return c->ToolId;
  if (const TCurveUndo *u = StructuralChange()) return u->ToolId;
  return 0;
}

void TCurveChange::SetToolId(int32_t id) {
  if (TControlPtChange *c = NodeChange()) c->ToolId = id;
  if (TCurveUndo *u = StructuralChange()) u->ToolId = id;
}

THitPair TCurveChange::GetFocus(bool redo) const {
  if (const TControlPtChange *c = NodeChange()) return redo ? c->HitAfter : c->HitBefore;
  if (const TCurveUndo *u = StructuralChange()) return redo ? u->HitAfter : u->HitBefore;
  return {};
}

// The record is only lent to the curve as a const pointer and stays owned here, ready for the next
// undo or redo.
void TCurveChange::Run(TBaseCurve &curve, bool redo) const {
  if (const TControlPtChange *c = NodeChange()) {
    if (redo)
      curve.ApplyControlPtChange(c);
    else
      curve.RevertControlPtChange(c);
  } else if (const TCurveUndo *u = StructuralChange()) {
    if (redo)
      curve.ApplyCurveUndo(u);
    else
      curve.RevertCurveUndo(u);
  }
}

}  // namespace zn
