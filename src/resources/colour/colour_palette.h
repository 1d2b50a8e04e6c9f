#pragma once
// TUniColorPalette: a named list of colour items under a vendor, the record
// of which colour library files are made. Its stored form is a 116-byte
// header (the 48-byte resource file header, the palette's group and user
// flag, the colour count), the palette name and the vendor as wide strings,
// then the colour items.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/ref_obj_list.h"
#include "foundation/release_obj.h"
#include "resources/colour/colour_item.h"

namespace zn {

class TDataStream;

// Resource kind of colour palettes.
inline constexpr uint32_t kColorPaletteKind = 0x71E2E189;

// Values of the palette's Group: the colour library shows them under
// "Default Colors", "Vinyl Colors", "Ink Colors" and, for every other value,
// "Custom Palettes" (palettes the user makes get kGroupCustom).
inline constexpr int32_t kGroupDefault = 0;
inline constexpr int32_t kGroupVinyl = 1;
inline constexpr int32_t kGroupInk = 2;
inline constexpr int32_t kGroupCustom = 3;

struct TUniColorPaletteHeader {
  uint32_t Magic1 = 0;
  uint32_t Magic2 = 0;
  int32_t Version = 0;
  int32_t ID = 0;
  uint32_t Kind = 0;
  int32_t Group = 0;
  std::array<uint8_t, 12> Reserved1{};
  // 1 for a palette the user made in the colour library dialog.
  int32_t UserFlag = 0;
  std::array<uint8_t, 8> Reserved2{};
  int32_t ColorCount = 0;
  std::array<uint8_t, 64> Reserved3{};

  // The first 48 bytes are the resource file header; they travel together
  // when a palette is made from another's header.
  static constexpr size_t kResHeaderSize = 48;
  static constexpr size_t kStoredSize = 116;
  using TStoredBytes = std::array<uint8_t, kStoredSize>;
  TStoredBytes ToBytes() const;
  static TUniColorPaletteHeader FromBytes(const TStoredBytes& bytes);
};
static_assert(TUniColorPaletteHeader::kStoredSize == 6 * 4 + 12 + 4 + 8 + 4 + 64);

class TUniColorPalette : public TRefObj {
 public:
  // An empty palette with a fresh header (both magic numbers, version 1,
  // ID 0, the palette kind), whose first 48 bytes are then taken from
  // Header when one is given. The colour count starts at 0.
  explicit TUniColorPalette(const TUniColorPaletteHeader* header = nullptr);

  // The palette's number lives in its header.
  int32_t GetID() const override { return Header.ID; }
  void SetID(int32_t value) override { Header.ID = value; }

  int32_t GetCount() const { return Colors.Count(); }
  // Null when out of range.
  TuniColorObj* GetColor(int32_t index) const;
  const TUniColorPaletteHeader& GetHeader() const { return Header; }
  // Appends Item; the palette takes a reference of its own.
  void AddColor(TuniColorObj* item);

  // Null when fewer than 116 bytes come or the magic numbers or the kind do
  // not match (the version is not looked at). Otherwise the palette with the
  // colour items that could be read: reading stops at an item whose colour
  // bytes come short, and the colour count is set to the items held. A
  // stream that ends inside a name or an item's integers fails the stream's
  // assertion (EAssertionFailed).
  static TRef<TUniColorPalette> LoadFromStream(TDataStream& stream);
  // Sets the colour count to GetCount, then writes header, names and items.
  void SaveToStream(TDataStream& stream);

  TReleaseList<TuniColorObj> Colors;
  TUniColorPaletteHeader Header;
  std::u16string Vendor;
  std::u16string PaletteName;
};

}  // namespace zn
