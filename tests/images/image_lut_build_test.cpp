// Lookup tables built from a colour function or a whole-table function and
// applied to bitmaps; CMYK pictures shown with inks of the caller's choice.
#include <gtest/gtest.h>

#include "images/bitmap_composer.h"
#include "images/image_lut.h"

namespace zn {
namespace {

TEST(ImageLut, BuiltFromAColourFunctionMapsThroughIt) {
  TImageLut33 lut;
  // Swap red and blue.
  lut.BuildFromColorFunc([](TColor32 c) {
    // The mask keeps alpha and green in place while the lowest byte and the third one trade
    // positions.
    return (c & 0xFF00FF00u) | ((c & 0xFF) << 16) | ((c >> 16) & 0xFF);
  });
  // All three channels are multiples of 8 and lie on grid points, so the swap is exact.
  EXPECT_EQ(lut.MapColor(Color32(16, 8, 240)), Color32(240, 8, 16));
  EXPECT_EQ(lut.MapColor(0xFFFFFFFF), 0xFFFFFFFFu) << "the white entry too";
  lut.BuildFromColorFunc({});
  EXPECT_EQ(lut.MapColor(Color32(16, 8, 240)), Color32(16, 8, 240)) << "no function: the identity";
}

TEST(ImageLut, BuiltFromATableFunctionSeesEveryEntryOnce) {
  TImageLut33 lut;
  size_t seen = 0;
  lut.BuildFromTableFunc([&](std::span<TColor32> table) {
    seen = table.size();
    // Inverts the three colour channels and keeps every entry opaque, so black maps to white.
    for (TColor32& c : table) c = 0xFF000000 | (~c & 0xFFFFFF);
  });
  // The one entry beyond the grid is the separate white entry, which a table function has to fill
  // as well.
  EXPECT_EQ(seen, size_t(kLut33Entries + 1));
  EXPECT_EQ(lut.MapColor(Color32(0, 0, 0)), Color32(255, 255, 255));
}

TEST(ImageLut, BitmapsAreMappedInPlaceOrIntoAnother) {
  TImageLut33 lut;
  // Every entry gets blue 255, so blue 0 maps to 255, while red 8 and green 16 sit on grid points
  // and stay.
  lut.BuildFromColorFunc([](TColor32 c) { return c | 0x000000FF; });  // full blue
  TBitmap32 source(3, 2);
  source.Clear(Color32(8, 16, 0, 128));
  TBitmap32 dest(3, 2);
  lut.ApplyBitmapTo(source, &dest);
  EXPECT_EQ(dest.Pixel(2, 1), Color32(8, 16, 255, 128)) << "the pixel's alpha is kept";
  EXPECT_EQ(source.Pixel(2, 1), Color32(8, 16, 0, 128));
  lut.ApplyToBitmap(source);
  EXPECT_EQ(source.Pixel(0, 0), Color32(8, 16, 255, 128));
  TBitmap32 small(1, 1);
  // A target of another size is refused with an exception rather than filled in part.
  EXPECT_THROW(lut.ApplyBitmapTo(source, &small), std::exception);
}

TEST(ImageLut, CmykPicturesUseTheGivenInks) {
  auto cyanOnly = MakeRef<TNativeImageData>();
  cyanOnly->SetSize(1, 1, kImageCmyk);
  // One pixel of four bytes, cyan first, then magenta, yellow and black.
  const uint8_t row[4] = {255, 0, 0, 0};
  cyanOnly->SetRow(row, 0, false);
  const auto composed = [&](const TComposeSettings& settings) {
    auto data = MakeRef<TBitmapComposeData>();
    data->Settings = settings;
    data->SetImage(cyanOnly);
    data->Compose();
    // The alpha is forced to opaque so that the comparison concerns the colour alone.
    return data->Result->Pixel(0, 0) | 0xFF000000u;
  };
  TComposeSettings standard;
  standard.StraightAlpha = true;
  EXPECT_EQ(composed(standard), Color32(2, 176, 242));
  TComposeSettings custom = standard;
  // The inks are listed in the same order as the bytes of a pixel, each as 0xAARRGGBB, so
  // replacing the first one turns full cyan red.
  custom.Inks = std::array<TColor32, 4>{0xFFFF0000, 0xFFEC008C, 0xFFFFF200, 0xFF231F20};  // a red "cyan"
  EXPECT_EQ(composed(custom), Color32(255, 2, 2));
}

}  // namespace
}  // namespace zn
