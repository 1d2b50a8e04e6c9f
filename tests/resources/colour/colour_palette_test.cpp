/*
 * Tests how a palette is stored and loaded by building small palettes in memory, saving them to
 * bytes and then reading, patching or cutting those bytes. A stored palette is a 116-byte header,
 * the palette name, the vendor and then the colours. Failure takes three forms that callers must
 * tell apart: a bad or short header gives null, a cut inside a colour's value keeps the colours
 * before it, and a cut inside a name or an item's integers throws.
 */
#include "resources/colour/colour_palette.h"

#include <gtest/gtest.h>

#include "foundation/assertion.h"
#include "foundation/stream/byte_order.h"
#include "resources/colour/colour_test_support.h"

namespace zn {
namespace {

using test::MakePalette;
using test::PaletteBytes;
using test::ReaderOf;

uint32_t At(const std::string& bytes, size_t offset) { return LoadLE32(reinterpret_cast<const uint8_t*>(&bytes[offset])); }
void Put(std::string& bytes, size_t offset, uint32_t value) { StoreLE32(reinterpret_cast<uint8_t*>(&bytes[offset]), value); }

TEST(ColourPalette, HeaderLayout) {
  auto palette = MakePalette(1, u"Vendor", u"Name", 3);
  palette->SetID(12);
  palette->Header.UserFlag = 1;
  const std::string bytes = PaletteBytes(*palette);
  EXPECT_EQ(At(bytes, 0), 0xE89FB852u);
  EXPECT_EQ(At(bytes, 4), 0x02D3A7ECu);
  EXPECT_EQ(At(bytes, 8), 1u);
  EXPECT_EQ(At(bytes, 12), 12u);
  EXPECT_EQ(At(bytes, 16), 0x71E2E189u);
  EXPECT_EQ(At(bytes, 20), 1u);
  EXPECT_EQ(At(bytes, 36), 1u);
  EXPECT_EQ(At(bytes, 48), 3u);
  // Palette name first, then vendor.
  EXPECT_EQ(At(bytes, 116), 4u);
  // A string is a 32-bit length followed by its bytes, so the name's text starts at 120, the
  // vendor's length is at 124 and its text at 128.
  EXPECT_EQ(bytes.substr(120, 4), "Name");
  EXPECT_EQ(bytes.substr(128, 6), "Vendor");
}

TEST(ColourPalette, RoundTrips) {
  auto palette = MakePalette(2, u"Ink \u00c4", u"Process", 4);
  palette->SetID(3);
  auto back = TUniColorPalette::LoadFromStream(*ReaderOf(PaletteBytes(*palette)));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetID(), 3);
  EXPECT_EQ(back->Header.Group, 2);
  EXPECT_EQ(back->Vendor, palette->Vendor);
  EXPECT_EQ(back->PaletteName, palette->PaletteName);
  ASSERT_EQ(back->GetCount(), 4);
  EXPECT_EQ(back->Header.ColorCount, 4);
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(back->GetColor(i)->Color, palette->GetColor(i)->Color);
    EXPECT_EQ(back->GetColor(i)->Name, palette->GetColor(i)->Name);
  }
  EXPECT_EQ(back->GetColor(4), nullptr);
  EXPECT_EQ(back->GetColor(-1), nullptr);
}

TEST(ColourPalette, HeadersThatDoNotMatchGiveNothing) {
  const std::string good = PaletteBytes(*MakePalette(0, u"", u"P"));
  struct TCase {
    size_t offset;
    uint32_t value;
    bool loads;
  };
  // The values at 0, 4 and 16 must match exactly, while the one at 8 may differ and the palette
  // still loads.
  const TCase cases[] = {{0, 0xE89FB853, false}, {4, 0, false}, {16, 0x71E2E188, false}, {8, 7, true}};
  for (const TCase& c : cases) {
    std::string bytes = good;
    Put(bytes, c.offset, c.value);
    EXPECT_EQ(bool(TUniColorPalette::LoadFromStream(*ReaderOf(bytes))), c.loads) << c.offset;
  }
  // One byte short of the 116-byte header gives null instead of an assertion.
  EXPECT_FALSE(TUniColorPalette::LoadFromStream(*ReaderOf(good.substr(0, 115))));
  EXPECT_FALSE(TUniColorPalette::LoadFromStream(*ReaderOf("")));
}

TEST(ColourPalette, StreamEndingInsideAColourKeepsTheColoursBefore) {
  const std::string bytes = PaletteBytes(*MakePalette(1, u"V", u"P", 5));
  // The fifth colour's colour bytes are cut: four colours, count 4.
  const size_t fifthColour = bytes.size() - (12 + 28 + 6);
  auto palette = TUniColorPalette::LoadFromStream(*ReaderOf(bytes.substr(0, fifthColour + 12 + 20)));
  ASSERT_TRUE(palette);
  EXPECT_EQ(palette->GetCount(), 4);
  EXPECT_EQ(palette->Header.ColorCount, 4);
  // A header promising more colours than follow keeps those that do.
  std::string promising = bytes;
  // Offset 48 holds the colour count. It now claims nine, but the stream ends one byte before the
  // fifth colour's value is complete.
  Put(promising, 48, 9);
  palette = TUniColorPalette::LoadFromStream(*ReaderOf(promising.substr(0, fifthColour + 12 + 27)));
  ASSERT_TRUE(palette);
  EXPECT_EQ(palette->GetCount(), 4);
  // Cut inside a name or an item's integers: the stream's assertion.
  EXPECT_THROW(TUniColorPalette::LoadFromStream(*ReaderOf(bytes.substr(0, 118))), EAssertionFailed);
  // Six bytes into the item is the middle of its second integer.
  EXPECT_THROW(TUniColorPalette::LoadFromStream(*ReaderOf(bytes.substr(0, fifthColour + 6))), EAssertionFailed);
}

TEST(ColourPalette, NewPaletteTakesTheResourceHeaderOfAnother) {
  TUniColorPaletteHeader given;
  given.Magic1 = 1;
  given.Version = 4;
  given.ID = 8;
  given.Group = 2;
  given.UserFlag = 1;
  given.ColorCount = 50;
  given.Reserved3[0] = 9;
  // The new palette takes over the identifying fields as they are, even a Magic1 of 1. The colour
  // count starts at 0 because no colours come along with the header, and the reserved bytes are
  // cleared.
  auto made = MakeRef<TUniColorPalette>(&given);
  const TUniColorPalette& palette = *made;
  EXPECT_EQ(palette.Header.Magic1, 1u);
  EXPECT_EQ(palette.Header.Version, 4);
  EXPECT_EQ(palette.GetID(), 8);
  EXPECT_EQ(palette.Header.Group, 2);
  EXPECT_EQ(palette.Header.UserFlag, 1);
  EXPECT_EQ(palette.Header.ColorCount, 0);
  EXPECT_EQ(palette.Header.Reserved3[0], 0);
  auto fresh = MakeRef<TUniColorPalette>();
  EXPECT_EQ(fresh->Header.Magic2, 0x02D3A7ECu);
  EXPECT_EQ(fresh->Header.Kind, kColorPaletteKind);
  EXPECT_EQ(fresh->Header.Version, 1);
}

}  // namespace
}  // namespace zn
