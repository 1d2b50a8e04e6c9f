#include "text/font_preview_cache.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/temp_folder.h"

namespace zn {
namespace {

std::string Header(uint32_t magic, int32_t bits, int32_t width, int32_t height) {
  std::string bytes(kPreviewFileHeaderSize, '\0');
  const int32_t size = width * height * 4;
  std::memcpy(bytes.data(), &magic, 4);
  std::memcpy(bytes.data() + 4, &bits, 4);
  std::memcpy(bytes.data() + 8, &width, 4);
  std::memcpy(bytes.data() + 12, &height, 4);
  std::memcpy(bytes.data() + 16, &size, 4);
  return bytes;
}

TEST(FontPreviewCache, FileNamesUseTheSanitisedFaceName) {
  EXPECT_EQ(PreviewFileName("Rock & Roll", "/cache"), "/cache/Rock #26 Roll.FntPrv");
  EXPECT_EQ(GridFileName("Rock & Roll", "/cache/"), "/cache/Rock #26 Roll.FntGrd");
}

TEST(FontPreviewCache, BitmapsRoundTripWithTheirPixelsInOrder) {
  test::TTempFolder folder;
  TBitmap32 bitmap(3, 2);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 3; ++x) bitmap.SetPixel(x, y, 0x80000000u | uint32_t(y * 3 + x));
  const std::string file = folder / "a.FntPrv";
  ASSERT_TRUE(SaveBitmap32File(bitmap, file));
  const std::string bytes = test::ReadTextFile(file);
  ASSERT_EQ(bytes.size(), size_t(kPreviewFileHeaderSize + 24));
  EXPECT_EQ(bytes.substr(0, kPreviewFileHeaderSize), Header(kPreviewFileMagic, 32, 3, 2));
  // Pixel (1, 0) as blue, green, red, alpha bytes.
  EXPECT_EQ(bytes.substr(kPreviewFileHeaderSize + 4, 4), std::string("\x01\x00\x00\x80", 4));
  const auto loaded = LoadBitmap32File(file);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Width(), 3);
  EXPECT_TRUE(std::equal(loaded->Bits(), loaded->Bits() + 6, bitmap.Bits()));
  EXPECT_FALSE(SaveBitmap32File(TBitmap32(), folder / "empty.FntPrv"));
  EXPECT_FALSE(SaveBitmap32File(bitmap, folder / "no/such/folder/a.FntPrv"));
}

TEST(FontPreviewCache, InvalidFilesCountAsMissing) {
  const std::string pixels(4 * 4, '\xFF');
  const struct {
    const char* What;
    std::string Bytes;
  } cases[] = {
      {"wrong magic", Header(0x12345679, 32, 2, 2) + pixels},
      {"8-bit file", Header(kPreviewFileMagic, 8, 2, 2) + pixels},
      {"no pixels", Header(kPreviewFileMagic, 32, 0, 0)},
      {"negative width", Header(kPreviewFileMagic, 32, -2, -2) + pixels},
      {"over ten million pixels", Header(kPreviewFileMagic, 32, 5000, 2001) + pixels},
      {"short pixel data", Header(kPreviewFileMagic, 32, 2, 2) + pixels.substr(1)},
      {"short header", Header(kPreviewFileMagic, 32, 2, 2).substr(0, 19)},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadBitmap32File(c.Bytes), nullptr) << c.What;
  EXPECT_NE(ReadBitmap32File(Header(kPreviewFileMagic, 32, 2, 2) + pixels), nullptr);
  EXPECT_EQ(LoadBitmap32File("/no/such/file.FntPrv"), nullptr);
}

}  // namespace
}  // namespace zn
