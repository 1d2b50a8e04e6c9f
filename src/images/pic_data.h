#pragma once
// TPicData: the state of an image object: its image data parameters
// (colour adjustments, key colour, opacity, mask switches), its size block
// (the picture's size and the placement that maps picture pixels onto the
// page), a fill style that carries the clip outline through warps, and the
// generic flags. It is what the object stores as its state stream, what a
// preview copies and what undo records change.
//
// Stored form: "<TPicData>" as a counted string, the four blocks each with
// its 12-byte header (types 1376 with 12 slots, 9 with 8, 10208 with 13,
// 10016 with 5), then "</TPicData>". Neither tag's text is compared when
// reading; a block of another type or a stream cut short fails the whole
// read and leaves the state as it was.
#include <cstdint>
#include <memory>

#include "document/parametric/object_param_blocks.h"
#include "drawing/shapes/state_data.h"
#include "foundation/data/param_changes.h"
#include "geometry/affine_matrix.h"
#include "geometry/fill/fill_style.h"
#include "images/image_data_param.h"

namespace zn {

class TData;
class TDataList;

// What a change of the state touches (GetChangeFlags bits).
enum : int32_t { kPicChangeDrawing = 1, kPicChangeGeometry = 2, kPicChangePosition = 4 };

class TPicData final : public TznStateData {
 public:
  // Default parameters, the identity placement, no fill, shown.
  TPicData();

  bool LoadFromStream(TDataStream& stream) override;
  void SaveToStream(TDataStream& stream) const override { SaveCounted(stream); }
  // The bytes written; 0 when a write fell short.
  int64_t SaveCounted(TDataStream& stream) const;

  TRef<TPicData> Clone() const;
  // Target becomes a clone with every change mask clear.
  void CopyTo(TRef<TPicData>& target) const;
  void ClearChangeMasks();
  // The changes from Committed (old) to this state; null when none differ.
  std::unique_ptr<TParamListChanges> MakeChanges(const TPicData& committed) const;
  void ApplyParamChanges(const TParamListChanges* changes, bool redo);
  // 7 when the size block changed, 1 for any other block, else 0.
  int32_t GetChangeFlags() const;

  // Size, image parameters (the mask items only with MaskItems; the duotone
  // colours only while duotone is on) and generic properties.
  void PublishProps(TDataList& list, bool maskItems, bool onlyExisting) const;
  // The first of size, image parameters and generic that takes the item.
  bool ApplyProp(const TData& data);
  bool HandlesProp(int32_t id) const;

  TAffineMatrix GetPlacement() const;
  void SetPlacement(const TAffineMatrix& m) { Size.SetPlacement(m); }
  bool IsShown() const { return Generic.GetBool(kGenericShown); }
  bool IsLocked() const { return Generic.GetBool(kGenericLocked); }

  TImageDataParam ImageParams;
  TGeoParamSize Size;
  std::unique_ptr<TFillStyle> FillStyle;
  TGeoParamGeneric Generic;

 protected:
  ~TPicData() override = default;
};

}  // namespace zn
