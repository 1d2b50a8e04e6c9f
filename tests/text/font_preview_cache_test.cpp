/*
 * Checks the file format of cached font previews by comparing saved bytes with headers built by
 * hand and by feeding damaged bytes to the readers. Strips exist in two depths, 32-bit pixels and
 * 8-bit grey maps, which share one header layout but have separate save and load functions. Damage
 * is reported as a null result, so a caller can treat a bad file like a missing one.
 */
#include "text/font_preview_cache.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/temp_folder.h"

namespace zn {
namespace {

// Five 4-byte fields at offsets 0, 4, 8, 12 and 16, in the byte order of the host. The size field
// assumes four bytes a pixel, so an 8-bit header needs it corrected.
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
  // The ampersand turns into # and its hex code 26. The folder may come with or without a trailing
  // slash.
  EXPECT_EQ(PreviewFileName("Rock & Roll", "/cache"), "/cache/Rock #26 Roll.FntPrv");
  EXPECT_EQ(GridFileName("Rock & Roll", "/cache/"), "/cache/Rock #26 Roll.FntGrd");
}

TEST(FontPreviewCache, BitmapsRoundTripWithTheirPixelsInOrder) {
  test::TTempFolder folder;
  // Each pixel gets its own value, so swapped rows or columns would show. Pixel (1, 0) is
  // 0x80000001.
  TBitmap32 bitmap(3, 2);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 3; ++x) bitmap.SetPixel(x, y, 0x80000000u | uint32_t(y * 3 + x));
  const std::string file = folder / "a.FntPrv";
  ASSERT_TRUE(SaveBitmap32File(bitmap, file));
  const std::string bytes = test::ReadTextFile(file);
  // Six pixels of four bytes make the 24.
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
  // Exactly the 16 bytes that a 2 by 2 bitmap needs. The negative case also multiplies to four
  // pixels, so a test of the product alone would let it pass; 5000 by 2001 is 10,005,000 pixels.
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
  // The same header and pixels, undamaged, are accepted, so the refusals above come from the
  // altered part.
  EXPECT_NE(ReadBitmap32File(Header(kPreviewFileMagic, 32, 2, 2) + pixels), nullptr);
  EXPECT_EQ(LoadBitmap32File("/no/such/file.FntPrv"), nullptr);
}

TEST(FontPreviewCache, GreyMapsKeepTheRedChannelAndRefuseDamage) {
  test::TTempFolder folder;
  TBitmap32 bitmap(2, 2);
  bitmap.Clear(Color32(10, 20, 30));
  bitmap.SetPixel(1, 1, Color32(200, 0, 0));
  const std::string file = folder / "a.FntPrv";
  ASSERT_TRUE(SaveByteMapFile(bitmap, file));
  const std::string bytes = test::ReadTextFile(file);
  std::string header = Header(kPreviewFileMagic, 8, 2, 2);
  // Lowest byte of the size field: the helper wrote 16 for 2 by 2 pixels, while a grey map holds 4
  // bytes.
  header[16] = 4;  // one byte a pixel
  EXPECT_EQ(bytes, header + std::string("\x0A\x0A\x0A\xC8", 4));
  const auto map = LoadByteMapFile(file);
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->Value(0, 0), 10);
  EXPECT_EQ(map->Value(1, 1), 200);

  const struct {
    const char* What;
    std::string Bytes;
  } damaged[] = {
      {"32-bit file", Header(kPreviewFileMagic, 32, 2, 2) + std::string(16, 'x')},
      {"no pixels", Header(kPreviewFileMagic, 8, 0, 0)},
      {"over ten million pixels", Header(kPreviewFileMagic, 8, 10001, 1000) + std::string(64, 'x')},
      {"truncated pixels", bytes.substr(0, bytes.size() - 1)},
  };
  for (const auto& c : damaged) EXPECT_EQ(ReadByteMapFile(c.Bytes), nullptr) << c.What;
  // A sound grey map is still refused by the 32-bit reader, because the depth must match the
  // reader.
  EXPECT_EQ(ReadBitmap32File(bytes), nullptr);
  EXPECT_FALSE(SaveByteMapFile(TBitmap32(), folder / "empty.FntPrv"));
}

}  // namespace
}  // namespace zn
