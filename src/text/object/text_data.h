#pragma once
// TTextData: the committed state of a text object as three parameter blocks:
// the text parameters, the generic object parameters and the name. It is
// what the object stores as its state block, what previews copy and what
// undo records change.
//
// Stored form (all integers little-endian): int32 13 and "<TTextData_1>",
// the three blocks each with its 12-byte header (text parameters, generic,
// name), then int32 14 and "</TTextData_1>". The older form "<TTextData>"
// holds only the text parameters; any other opening tag is read as the
// current form, and the closing tag's text is not compared.
#include <cstdint>

#include "drawing/shapes/state_data.h"
#include "foundation/data/param_changes.h"
#include "text/object/text_param.h"
#include "document/parametric/object_param_blocks.h"

namespace zn {

// The generic slots a text object does not publish: 3 and 4 (text wrap).
inline constexpr uint32_t kTextGenericHideMask = 24;

class TTextData final : public TznStateData {
 public:
  // The three blocks with their defaults; generic hide mask 24.
  TTextData();

  // True only when the whole block was read; the three blocks are left as
  // they were otherwise.
  bool LoadFromStream(TDataStream& stream) override;
  void SaveToStream(TDataStream& stream) const override;
  // The bytes written; 0 when a write failed.
  int64_t SaveCounted(TDataStream& stream) const;

  // A new state whose blocks are assigned from this one's, hide mask copied.
  TRef<TTextData> Clone() const;
  // The changes from Older to this state, block by block (text parameters,
  // generic, name); null when no block differs.
  std::unique_ptr<TParamListChanges> CreateChanges(const TTextData& older) const;
  // Applies every change to the block of its type ID; nothing for null.
  void ApplyChanges(const TParamListChanges* changes, bool redo);

  void ClearChangeMasks();

  TTextParam Params;
  TGeoParamGeneric Generic;
  TGenericStringData Name;

 protected:
  ~TTextData() override = default;
};

}  // namespace zn
