#pragma once
// TCurveFillData: the state of a curve object: its fill and line style, its
// placement (the size block), the generic flags and text-wrap settings, and
// the user-given name. It is what the object stores as its state stream,
// what a preview copies and what undo records change.
//
// Stored form (little-endian): int32 16 and "<TCurveFillData>", then the
// fill style (13 slots), size (8), generic (5) and name (n) blocks each
// with its 12-byte header, then int32 17 and "</TCurveFillData>". Neither
// tag's text is compared when reading; the generic hide mask is not stored.
#include <cstdint>
#include <memory>

#include "document/parametric/object_param_blocks.h"
#include "foundation/data/data.h"
#include "drawing/shapes/state_data.h"
#include "foundation/data/param_changes.h"
#include "geometry/affine_matrix.h"
#include "geometry/fill/fill_style.h"

namespace zn {

class TDataList;

// Stored sizes of the parts of the state stream.
inline constexpr int64_t kCurveStateBeginTagSize = 20;
inline constexpr int64_t kCurveStateFillBlockSize = 12 + 13 * 4;
inline constexpr int64_t kCurveStateSizeBlockSize = 12 + 8 * 4;
inline constexpr int64_t kCurveStateGenericBlockSize = 12 + 5 * 4;
inline constexpr int64_t kCurveStateEndTagSize = 21;
static_assert(kCurveStateFillBlockSize == 64 && kCurveStateSizeBlockSize == 44 && kCurveStateGenericBlockSize == 32);

// What a change of the state touches (GetChangeKinds): 7 the geometry and
// placement, 1 only the drawing.
inline constexpr int32_t kCurveChangeGeometry = 7;
inline constexpr int32_t kCurveChangeDrawing = 1;

class TCurveFillData final : public TznStateData {
 public:
  // The fill style's defaults, the identity placement, shown, no name.
  TCurveFillData();

  // True only when the whole state was read; the state is left as it was
  // otherwise (a block header of another type reads as a failure too).
  bool LoadFromStream(TDataStream &stream) override;
  void SaveToStream(TDataStream &stream) const override { SaveCounted(stream); }
  // The bytes written; 0 when a write fell short (the end tag then missing).
  int64_t SaveCounted(TDataStream &stream) const;

  // A new state with this one's values and change masks, shared copies of
  // the fill style's cached curves and the hide mask.
  TRef<TCurveFillData> Clone() const;
  // Target becomes a clone of this state with clear change masks.
  void CopyTo(TRef<TCurveFillData> &target) const;
  void ClearChangeMasks();
  // The changes from Committed (old) to this state, in the order size, fill
  // style, generic, name; null when no block differs.
  std::unique_ptr<TParamListChanges> CreateChanges(const TCurveFillData &committed) const;
  // kCurveChangeGeometry when the size changed, else kCurveChangeDrawing
  // when the fill style or the generic flags changed, else 0.
  int32_t GetChangeKinds() const;
  // Each change goes to the block of its type ID; nothing for null.
  void ApplyChanges(const TParamListChanges *changes, bool redo);

  // Size, fill style, generic, name properties in this order.
  void PublishProps(TDataList &list, bool onlyExisting) const;
  // The item for ID of any block PublishProps publishes; null for others.
  std::unique_ptr<TData> GetPropData(int32_t id) const;
  // The first of size, fill style, generic, name that takes the item.
  bool ApplyProp(const TData &data);
  bool HandlesProp(int32_t id) const;

  TAffineMatrix GetPlacement() const;
  void SetPlacement(const TAffineMatrix &m) { Size.SetPlacement(m); }
  int32_t GetFillRef() const { return FillStyle->GetFillRef(); }
  void SetFillRef(int32_t ref) { FillStyle->SetParam(kFillRefSlot, ref); }
  // Replaces the fill style (Style null keeps the present one).
  void SetFillStyle(std::unique_ptr<TFillStyle> style);
  // Not a bare line.
  bool IsFilled() const { return !FillStyle->GetLineMode(); }
  bool IsShown() const { return Generic.GetBool(kGenericShown); }
  bool IsLocked() const { return Generic.GetBool(kGenericLocked); }

  std::unique_ptr<TFillStyle> FillStyle;
  TGeoParamSize Size;
  TGeoParamGeneric Generic;
  TGenericStringData Name;

 protected:
  ~TCurveFillData() override = default;
};

}  // namespace zn
