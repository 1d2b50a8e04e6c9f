#pragma once
// The state of a dimension or guide: the fill style (published, not drawn),
// the size and placement, the dimension parameters, the generic object
// parameters and the label text. Previews copy it, undo records carry the
// difference of two states, and the document file stores it as a tagged
// block.
//
// Stored form (little-endian): "<TDimData>" (int32 length, then the bytes),
// the fill, size, dimension and generic blocks and the text block, each with
// its 12-byte header (marker 10, type ID, slot count), then "</TDimData>".
// Neither tag's text is compared when reading.
#include <cstdint>
#include <memory>
#include <string>

#include "document/parametric/object_param_blocks.h"
#include "foundation/data/data.h"
#include "drawing/shapes/state_data.h"
#include "foundation/data/param_changes.h"
#include "geometry/fill/group_fill_style.h"

namespace zn {

class TDataList;

// The kinds of dimension object.
enum TDimKind : int32_t {
  dkFree = 0,        // a dimension line placed by its own placement
  dkHorizontal = 1,  // measures along x against a reference rectangle
  dkVertical = 2,    // measures along y
  dkXGuide = 3,      // a vertical guide line at an x position
  dkYGuide = 4,      // a horizontal guide line at a y position
};

// Slots of the dimension parameters.
enum : int32_t {
  kDimFirstX = 0,
  kDimFirstY = 1,
  kDimFirstAbsolute = 2,
  kDimSecondX = 3,
  kDimSecondY = 4,
  kDimSecondRelative = 5,
  kDimLinePos = 6,
  kDimLineOffset = 7,
  kDimLineAbsolute = 8,
  kDimShownValue = 9,
  kDimKindSlot = 10,
  kDimFollowObject = 11,
  kDimShowLabel = 12,
};

// The type ID of the text block (also the label's property ID).
inline constexpr int32_t kDimTextID = 10017;

class TDimParamObj final : public TGeoParamBlock<TDimParamObj, TGeoParamObj, 100, 13> {
 public:
  // First point (0, 1), second (1, 1), line offset -30, label shown, a free
  // dimension.
  static TParamStream Defaults();

  int32_t Kind() const { return GetInt(kDimKindSlot); }
  bool IsGuide() const { return Kind() == dkXGuide || Kind() == dkYGuide; }
  // The horizontal and vertical dimensions: they measure against their
  // reference rectangle.
  bool IsMeasuring() const { return Kind() == dkHorizontal || Kind() == dkVertical; }
  // Kinds that measure along x (horizontal dimension, x guide) or y.
  bool IsXKind() const { return Kind() == dkHorizontal || Kind() == dkXGuide; }
  bool IsYKind() const { return Kind() == dkVertical || Kind() == dkYGuide; }
};

class TDimData final : public TznStateData {
 public:
  // The five blocks with their defaults (a free dimension of length 1 at
  // the origin); the generic block hides its wrap entries.
  TDimData();

  // True only when the whole block was read; the state is left as it was
  // otherwise (a damaged block, a short stream).
  bool LoadFromStream(TDataStream& stream) override;
  void SaveToStream(TDataStream& stream) const override;
  // The bytes written; 0 when a write fell short.
  int64_t SaveCounted(TDataStream& stream) const;

  TRef<TDimData> Clone() const;
  // Target becomes a clone of this state with clear change masks.
  void CommitTo(TRef<TDimData>& target) const;
  // The changes from Older to this state, block by block in the order size,
  // fill, dimension, generic, text; null when no block differs.
  std::unique_ptr<TParamListChanges> CreateChanges(const TDimData& older) const;
  // Applies each change to the blocks of its type ID; nothing for null.
  void ApplyChanges(const TParamListChanges* changes, bool redo);
  void ClearChangeMasks();
  // Whether the size or the dimension parameters changed since the masks
  // were cleared.
  bool GeometryChanged() const { return Size.ChangeMask != 0 || Params.ChangeMask != 0; }

  TAffineMatrix GetPlacement() const;
  void SetFrame(const TAffineMatrix& m) { Size.SetPlacement(m); }
  std::string GetText() const;
  void SetText(const std::string& text);

  // Fill, generic and text properties, and the size block's placement for a
  // free dimension, the only kind it places (the dimension parameters are
  // published by the object).
  void PublishProps(TDataList& list, bool onlyExisting) const;
  std::unique_ptr<TData> GetPropData(int32_t id) const { return FillStyle.GetDataItem(id); }
  bool ApplyProp(const TData& data);
  bool HandlesProp(int32_t id) const;

  TGroupFillStyle FillStyle;
  TGeoParamSize Size;
  TDimParamObj Params;
  TGenericStringData Text{kDimTextID, kDimTextID};
  TGeoParamGeneric Generic;

 protected:
  ~TDimData() override = default;
};

}  // namespace zn
