#pragma once
// TSimpleShapeData: the state of a simple-shape object: its parametric
// shape (box, arrow, circle, spiral or star, named by the type ID of the
// shape's parameter block), its fill and line style, the generic flags and
// text-wrap settings, and the user-given name. It is what the object stores
// as its state stream, what a preview copies and what undo records change.
// There is no size block: the placement belongs to the shape's parameters.
//
// Stored form (little-endian): int32 18 and "<TSimpleShapeData>", int32 the
// shape's type ID, the shape's block, the fill style (13 slots), generic (5)
// and name (n) blocks each with its 12-byte header, then int32 19 and
// "</TSimpleShapeData>". The reader compares neither tag and leaves the
// closing one unread; the generic hide mask is not stored.
#include <cstdint>
#include <memory>

#include "document/parametric/geo_shape.h"
#include "document/parametric/object_param_blocks.h"
#include "drawing/shapes/state_data.h"
#include "foundation/data/param_changes.h"
#include "geometry/fill/fill_style.h"

namespace zn {

class TData;
class TDataList;

// Stored sizes of the fixed parts of the state stream.
inline constexpr int64_t kSimpleShapeBeginTagSize = 4 + 18;
inline constexpr int64_t kSimpleShapeKindSize = 4;
inline constexpr int64_t kSimpleShapeFillBlockSize = 12 + 13 * 4;
inline constexpr int64_t kSimpleShapeGenericBlockSize = 12 + 5 * 4;
inline constexpr int64_t kSimpleShapeEndTagSize = 4 + 19;
static_assert(kSimpleShapeBeginTagSize == 22 && kSimpleShapeFillBlockSize == 64 &&
              kSimpleShapeGenericBlockSize == 32 && kSimpleShapeEndTagSize == 23);

// What a change of the state touches (GetChangeKinds bits).
enum : int32_t { kShapeChangeDrawing = 1, kShapeChangeGeometry = 2, kShapeChangePosition = 4 };

class TSimpleShapeData final : public TznStateData {
 public:
  // A default box, the fill style's defaults, shown, no name.
  TSimpleShapeData();

  // True only when the whole state up to the name was read; the state is
  // left as it was otherwise (an unknown shape kind, a block of another type
  // or a stream cut short). The shape's geometry is built on success.
  bool LoadFromStream(TDataStream& stream) override;
  void SaveToStream(TDataStream& stream) const override { SaveCounted(stream); }
  // The bytes written; 0 when a write fell short (the end tag then missing).
  int64_t SaveCounted(TDataStream& stream) const;

  // A new state with a new shape of this shape's class equal to it, the fill
  // style's values, change mask and shared cached curves, the generic values,
  // mask and hide mask, and the name.
  TRef<TSimpleShapeData> Clone() const;
  // Target becomes a clone of this state with every change mask clear.
  void CopyTo(TRef<TSimpleShapeData>& target) const;
  void ClearChangeMasks();
  // The changes from Committed (old) to this state, in the order fill
  // style, shape, generic, name; null when no block differs.
  std::unique_ptr<TParamListChanges> CreateChanges(const TSimpleShapeData& committed) const;
  // kShapeChange... bits of what the present change masks touch.
  int32_t GetChangeKinds() const;
  // Each change goes to the block of its type ID (the shape rebuilds its
  // geometry); nothing for null.
  void ApplyChanges(const TParamListChanges* changes, bool redo);

  // Shape, fill style, generic, name properties in this order.
  void PublishProps(TDataList& list, bool onlyExisting) const;
  // The item for ID of any block PublishProps publishes; null for others.
  std::unique_ptr<TData> GetPropData(int32_t id) const;
  // The first of shape, fill style, generic, name that takes the item; a
  // shape that takes it rebuilds its geometry.
  bool ApplyProp(const TData& data);
  bool HandlesProp(int32_t id) const;

  TGeoShape& GetShape() const { return *Shape; }
  // Replaces the shape (null keeps the present one); its geometry is built.
  void SetShape(TRef<TGeoShape> shape);
  // Replaces the fill style (null keeps the present one).
  void SetFillStyle(std::unique_ptr<TFillStyle> style);
  int32_t GetFillRef() const { return FillStyle->GetFillRef(); }
  void SetFillRef(int32_t ref) { FillStyle->SetParam(kFillRefSlot, ref); }
  bool IsShown() const { return Generic.GetBool(kGenericShown); }
  bool IsLocked() const { return Generic.GetBool(kGenericLocked); }

  std::unique_ptr<TFillStyle> FillStyle;
  TGeoParamGeneric Generic;
  TGenericStringData Name;

 protected:
  ~TSimpleShapeData() override = default;

 private:
  // Never null.
  TRef<TGeoShape> Shape;
};

}  // namespace zn
