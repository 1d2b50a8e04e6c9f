#pragma once
// TWarpGroupData: the state of a warp group: its warp (null until a
// concrete warp is set), the group fill its children may inherit and the
// generic object parameters. It is what the warp group stores, what
// previews copy and what undo records change.
//
// Stored form (little-endian): "<TWarpGroupData>" (length-prefixed), the
// fill and generic blocks with their 12-byte headers, int32 warp kind (the
// type ID of the warp's block, 40 to 46), the warp's block with header,
// "<BB>", the source's bounds, the frame rectangle (16 bytes each), the box
// matrix (24 bytes), "</BB>" and "</TWarpGroupData>". A state without the
// "<BB>" part has the frame (0, 0, 200, 200) and the identity box matrix.
#include <cstdint>
#include <memory>

#include "document/parametric/object_param_blocks.h"
#include "drawing/shapes/state_data.h"
#include "effects/warp/warp_shape.h"
#include "foundation/data/param_changes.h"
#include "geometry/fill/group_fill_style.h"

namespace zn {

class TWarpGroupData final : public TznStateData {
 public:
  TWarpGroupData();

  // True only when the whole state was read; the state is left as it was
  // otherwise (a damaged block, an unknown warp kind, a short stream).
  bool LoadFromStream(TDataStream& stream) override;
  void SaveToStream(TDataStream& stream) const override;
  // The bytes written; 0 when a write fell short or there is no warp.
  int64_t SaveCounted(TDataStream& stream) const;

  TWarpShape* GetWarpShape() const { return Warp.get(); }
  void SetWarpShape(TRef<TWarpShape> warp);

  // A new state with a copy of the warp and of the blocks.
  TRef<TWarpGroupData> Clone() const;
  // The changes from Other (old) to this state: fill, warp, generic; null
  // when nothing differs.
  std::unique_ptr<TParamListChanges> MakeChanges(const TWarpGroupData& other) const;
  // Applies each change to the block of its type ID; the warp rebuilds.
  void ApplyChanges(const TParamListChanges* changes, bool redo);
  // Target becomes a clone of this state with clear change masks.
  void CommitInto(TRef<TWarpGroupData>& target) const;
  void ClearChangeMasks();
  // Bit 0 redraw, bit 1 geometry, bit 2 position changed since the masks
  // were cleared.
  uint8_t GetUpdateFlags() const;

  TRef<TWarpShape> Warp;
  TGroupFillStyle Fill;
  TGeoParamGeneric Generic;

 protected:
  ~TWarpGroupData() override = default;
};

// The placeholder source a stored warp is rebuilt with: one curve of two
// closed rectangles, Frame and Frame shrunk by 1, under Matrix.
TRef<TCompoundGeo> MakeWarpFrameSource(const TRect2D& frame, const TAffineMatrix& matrix);
// Sets a new warp up for the rectangle R (document units): its source is R
// as one closed curve carried onto the box, its box matrix maps R onto the
// box, and its frame is fitted to R.
void SetUpWarpForRect(TWarpShape& warp, const TRect2D& r);

}  // namespace zn
