#pragma once
// TuniColorObj: a named colour as the colour server's catalogue, a document's
// colour list and a colour palette hold it. Two items hold the same colour
// when their colours are of the same kind and lie within 0.000001 of each
// other (squared channel distance).
#include <cstdint>
#include <string>

#include "foundation/resources/storage_item.h"
#include "resources/colour/colour_types.h"

namespace zn {

class TDataStream;

// The distance below which two colours count as the same (the Single $358637BD).
inline constexpr float kSameColorTolerance = 0.000001f;

class TuniColorObj : public TStorageItem {
 public:
  // ID 0, usage count 0.
  TuniColorObj(const TUniColorRec& color, std::u16string name);

  // Another colour item whose colour Matches within kSameColorTolerance.
  bool Equals(const TStorageItem& other) const override;
  // A new item with the same colour, name and Reserved, and the usage count,
  // list index and ID copied.
  TRef<TStorageItem> MakeCopy() const override;
  // The name as UTF-8 (empty when unnamed).
  std::string GetName() const override;

  // True when Color lies no further than Tolerance from this colour; the
  // distance then becomes the new Tolerance, so the same variable passed to
  // every candidate finds the nearest.
  bool Matches(const TUniColorRec& color, float& tolerance) const;

  // Reads ID, usage count, save generation, the 28 colour bytes and the
  // name. Null when the colour bytes come short. A stream that ends inside
  // one of the integers or the name fails the stream's assertion
  // (EAssertionFailed); a name whose bytes are not well-formed is read as
  // empty.
  static TRef<TuniColorObj> LoadFromStream(TDataStream& stream);
  void SaveToStream(TDataStream& stream) const;

  // Kept for the colour's owner; copied, never stored.
  int32_t Reserved = 0;
  TUniColorRec Color;
  std::u16string Name;
};

}  // namespace zn
