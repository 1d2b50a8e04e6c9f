#pragma once
// TGroupData: the state of a group: the group fill that its children may
// inherit (its fill flags also hold the clip mode), the group's placement,
// the generic object parameters and the name. It is what the group stores,
// what previews copy and what undo records change.
//
// Stored form (little-endian): int32 12 and "<TGroupData>", the 24 bytes of
// the matrix (dx, dy, m11, m12, m21, m22 as singles), the fill, generic and
// name blocks each with its 12-byte header, then int32 13 and
// "</TGroupData>". Neither tag's text is compared when reading.
#include <cstdint>
#include <memory>

#include "document/parametric/object_param_blocks.h"
#include "drawing/shapes/state_data.h"
#include "foundation/data/param_changes.h"
#include "geometry/affine_matrix.h"
#include "geometry/fill/group_fill_style.h"

namespace zn {

// Clip modes of a group: its mask children clip nothing (0), the others are
// drawn only inside the masks (1), only outside them (2), or the masks are
// only gathered (3).
enum : int32_t { kClipNone = 0, kClipInside = 1, kClipOutside = 2, kClipGathered = 3 };

class TGroupData final : public TznStateData {
 public:
  // A clear fill, the identity placement, default generic flags, no name.
  TGroupData();

  // True only when the whole state was read; the state is left as it was
  // otherwise.
  bool LoadFromStream(TDataStream& stream) override;
  void SaveToStream(TDataStream& stream) const override;
  // The bytes written; 0 when a write fell short.
  int64_t SaveCounted(TDataStream& stream) const;

  // A new state with copies of the blocks (hide mask included) and matrix.
  TRef<TGroupData> Clone() const;
  // The changes from Other (old) to this state, block by block (fill,
  // generic, name); null when no block differs.
  std::unique_ptr<TParamListChanges> MakeChanges(const TGroupData& other) const;
  // Applies each change to the block of its type ID; nothing for null.
  void ApplyChanges(const TParamListChanges* changes, bool redo);
  // Target becomes a clone of this state with clear change masks.
  void CommitInto(TRef<TGroupData>& target) const;
  void ClearChangeMasks();

  int32_t GetClipMode() const { return Fill.GetGroupMode(); }
  void SetClipMode(int32_t mode) { Fill.SetGroupMode(mode); }

  TGroupFillStyle Fill;
  TAffineMatrix Matrix;
  TGeoParamGeneric Generic;
  TGenericStringData Name;

 protected:
  ~TGroupData() override = default;
};

}  // namespace zn
