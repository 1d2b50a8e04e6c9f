#pragma once
// TCloneData: the state of a clone: its fill style, its size block (the two
// base sizes the matrix and circle layouts read, then the placement) and
// the generic object switches. Everything else of a clone comes from its
// source. Previews copy it; undo records carry the difference of two.
//
// Base sizes by kind: matrix W and H (the rectangle to fill with copies),
// circle R and G (radius, gap angle in radians), others 1 and 1.
//
// Stored form (little-endian): "<TCloneData>" (length-prefixed), the fill,
// size and generic blocks with their 12-byte headers, "</TCloneData>".
// Neither tag's text is compared when reading.
#include <cstdint>
#include <memory>

#include "document/parametric/object_param_blocks.h"
#include "foundation/data/data.h"
#include "drawing/shapes/state_data.h"
#include "foundation/data/param_changes.h"
#include "geometry/fill/group_fill_style.h"

namespace zn {

class TDataList;

class TCloneData final : public TznStateData {
 public:
  TCloneData() = default;

  // True only when the whole block was read; the state is left as it was
  // otherwise.
  bool LoadFromStream(TDataStream& stream) override;
  void SaveToStream(TDataStream& stream) const override;
  // The bytes written; 0 when a write fell short.
  int64_t SaveCounted(TDataStream& stream) const;

  // Copies of the three blocks and of the generic hide mask.
  TRef<TCloneData> Clone() const;
  // Target becomes a clone of this state with clear change masks.
  void CommitInto(TRef<TCloneData>& target) const;
  // The changes from Old to this state in the order size, fill, generic;
  // null when nothing differs.
  std::unique_ptr<TParamListChanges> MakeChanges(const TCloneData& old) const;
  // Each change to the block of its type ID; nothing for null.
  void ApplyChanges(const TParamListChanges* changes, bool redo);
  void ClearChangeMasks();

  TAffineMatrix GetPlacement() const;
  void SetPlacement(const TAffineMatrix& m) { Size.SetPlacement(m); }
  float Base(int32_t slot) const { return Size.GetFloat(slot); }
  void SetBase(int32_t slot, float value) { Size.SetFloat(slot, value); }

  void PublishProps(TDataList& list, bool onlyExisting) const;
  std::unique_ptr<TData> GetFillDataItem(int32_t id) const { return Style.GetDataItem(id); }
  bool ApplyProp(const TData& data);
  bool HandlesProp(int32_t id) const;

  TGroupFillStyle Style;
  TGeoParamSize Size;
  TGeoParamGeneric Generic;

 protected:
  ~TCloneData() override = default;
};

}  // namespace zn
