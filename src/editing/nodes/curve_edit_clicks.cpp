// TCurveEditState: the node operations of double and right clicks.
#include <string>

#include "editing/nodes/curve_edit_state.h"
#include "foundation/undo/debug_log.h"

namespace zn {
// Reports kCurveUpChangeWaits only when a change was stored in PendingChange; each early return
// leaves the flags at 0. No chain exists while the hot node is selected, so the click then does
// nothing.
void TCurveEditState::EndDoubleClick() {
  resultFlags_ = 0;
  if (!ShiftHeld(downData_, ssLeft) || !curve_ || !chainHot_) return;
  const bool shift = ShiftHeld(downData_, ssShift);
  const THitPair spot = hotSpot_;
  // A code is 8 * node + part, so 42 means part 2 of node 5. Without a code the node comes from
  // the position.
  const int32_t n = spot.Code >= 0 ? spot.Code / 8 : DecodeCurvePosition(spot.Position).Node;
  const TBaseContour* contour = curve_->GetContour(curve_->FindContourOfNode(n));
  if (!contour) return;
  std::unique_ptr<TControlPtChange> change;
  int32_t after = -1;
  // A new node at a position: a sharp node there, or with Shift two arcs
  // meeting at a joint.
  auto insertAt = [&](float pos) {
    // Note the negated flag: here a plain click makes the sharp node, while EndRightClick passes
    // shift unchanged. For n = 3 the plain case makes code 32 hot, which is node 4.
    change = contour->InsertNodeChange(!shift, pos);
    after = shift ? 8 * n + kHandleSharedEnd : 8 * n + 8;
  };
  if (spot.Code < 0) {
    if (spot.Position < 0) return;
    insertAt(spot.Position);
  } else {
    switch (spot.Code & 7) {
      case kHandleNode:
        // The spot afterwards stays at -1 because node n is gone.
        change = contour->DeleteNodeChange(n);
        break;
      case kHandleArcStart:
        change = contour->SplitSliderChange(n, 1);
        after = 8 * n;
        break;
      case kHandleArcEnd:
      case kHandleSharedEnd:
        change = contour->SplitSliderChange(n, 2);
        after = 8 * n + 8;
        break;
      case kHandleArcMiddle:
        insertAt(2.0f * n + 0.5f);
        break;
      default:
        return;
    }
  }
  if (TakeChange(std::move(change), {after, -1.0f})) resultFlags_ = kCurveUpChangeWaits;
}

void TCurveEditState::EndRightClick() {
  resultFlags_ = 0;
  // Unlike the double click, no button test is needed, since MouseDown enters ndsRight only for a
  // right press.
  if (!curve_ || !chainHot_ || (hotSpot_.Code < 0 && hotSpot_.Position < 0)) return;
  const bool shift = ShiftHeld(downData_, ssShift), ctrl = ShiftHeld(downData_, ssCtrl);
  // The converted spot chooses the operation, while hotSpot_ stays as it was and is reused below
  // as the spot after the change.
  const THitPair spot = curve_->PositionToHitCode(hotSpot_);
  const int32_t n = spot.Code >= 0 ? spot.Code / 8 : DecodeCurvePosition(spot.Position).Node;
  const TBaseContour* contour = curve_->GetContour(curve_->FindContourOfNode(n));
  if (!contour) return;
  std::unique_ptr<TControlPtChange> change;
  THitPair after;
  if (spot.Code < 0) {
    // Ctrl breaks the contour there; otherwise a node goes in.
    if (ctrl) {
      change = contour->CutAt(spot.Position);
    } else {
      change = contour->InsertNodeChange(shift, spot.Position);
      // Stays just below 2n + 1, so for n = 3 the spot 6.999 still belongs to the first half of
      // node 3.
      after = {-1, 2.0f * n + 0.999f};
    }
  } else {
    const int32_t part = spot.Code & 7;
    switch (part) {
      case kHandleNode:
        change = contour->RoundNodeChange(n);
        after = hotSpot_;
        break;
      case kHandleArcStart:
      case kHandleArcEnd:
      case kHandleArcMiddle: {
        change = contour->InsertNodeChange(shift, 2.0f * n + 0.5f);
        static constexpr int32_t kAfterShift[] = {0, 0, 8, 0, 8};
        static constexpr int32_t kAfterPlain[] = {0, 1, 10, 0, 3};
        // Both tables are indexed by part and hold offsets from 8n. With n = 3 an entry of 10
        // gives 34, which is part 2 of node 4.
        after = {8 * n + (shift ? kAfterShift[part] : kAfterPlain[part]), -1.0f};
        break;
      }
      case kHandleSharedEnd:
        if (ctrl) {
          change = contour->CutAt(2.0f * n + 1);
        } else {
          change = contour->MergeWithNextChange(n);
          after = hotSpot_;
        }
        break;
      default:
        return;
    }
  }
  static constexpr const char* kLogTexts[] = {"", "Slider 1-> Corner: ", "Slider 2-> Corner: ", "Join MidSlider: "};
  // The bounds keep the index inside kLogTexts; entry 0 only fills the place of the node part.
  if (spot.Code >= 0 && (spot.Code & 7) >= 1 && (spot.Code & 7) <= 3)
    DebugLog("VisGeo", kLogTexts[spot.Code & 7] + std::to_string(n) + "/" + std::to_string(spot.Code & 7));
  if (TakeChange(std::move(change), after)) resultFlags_ = kCurveUpChangeWaits;
}

}  // namespace zn
