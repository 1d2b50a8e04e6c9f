// Native image rows: sizes, the row coders through pack and unpack, the
// stream in both row forms, and damaged streams refused without change.
#include "images/native_image_data.h"

#include <gtest/gtest.h>

#include <random>

#include "resources/bit_plane_pack.h"

namespace zn {
namespace {

// A Width x Height image of Format filled with seeded bytes, packed.
TRef<TNativeImageData> RandomImage(uint8_t format, int32_t width, int32_t height, uint32_t seed) {
  auto image = MakeRef<TNativeImageData>();
  // The size comes first because RowBytes, used for the buffer below, follows from it.
  image->SetSize(width, height, format);
  // A fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(seed);
  TImageRow row(static_cast<size_t>(image->RowBytes));
  for (int32_t y = 0; y < height; ++y) {
    // About one byte in seven is random and the rest equal 40 + y. Equal bytes within a row make
    // runs to pack, and the y term makes rows differ, so mixed-up rows are noticed.
    for (uint8_t& b : row) b = static_cast<uint8_t>(random() % 7 == 0 ? random() : 40 + y);  // runs and noise
    image->SetRow(row.data(), y, true);
  }
  // The flag covers the image as a whole, so it is set once every row is in.
  image->Packed = true;
  return image;
}

std::vector<uint8_t> Saved(TNativeImageData& image) {
  TMemoryStream stream;
  EXPECT_TRUE(image.SaveToStream(stream));
  return stream.Bytes();
}

TMemoryStream StreamOf(const std::vector<uint8_t>& bytes) {
  TMemoryStream stream;
  stream.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
  // Loading starts at the current position, so the stream is handed over rewound.
  stream.SetPosition(0);
  return stream;
}

// Every pixel of A equals B's.
void ExpectSamePixels(TNativeImageData& a, TNativeImageData& b, const char* what) {
  // Sizes are compared first because GetPixel gives 0 outside the picture. A failed assertion
  // leaves only this helper, and the calling test goes on.
  ASSERT_EQ(a.Width, b.Width) << what;
  ASSERT_EQ(a.Height, b.Height) << what;
  for (int32_t y = 0; y < a.Height; ++y)
    for (int32_t x = 0; x < a.Width; ++x) ASSERT_EQ(a.GetPixel(x, y), b.GetPixel(x, y)) << what << " " << x << "," << y;
}

// Rows are padded to whole 4-byte words: 33 pixels of 1 bit need 5 bytes and take 8, and 9 pixels
// of 4 bits also need 5 and take 8. In kImageRGB24 the padding is never zero, so 4 pixels take 16
// bytes and not 12.
TEST(NativeImageData, RowSizesFollowTheFormat) {
  const struct {
    uint8_t Format;
    int32_t Width, RowBytes;
  } cases[] = {
      {kImageMono, 1, 4},      {kImageMono, 33, 8},      {kImageNibble, 8, 4},   {kImageNibble, 9, 8},
      {kImageGrey8, 5, 8},     {kImageRGB24, 3, 12},     {kImageRGB24, 4, 16},  // 3W a multiple of 4: a spare word
      {kImageRGB24, 5, 16},    {kImageRGBA32, 5, 20},    {kImageCmyk, 2, 8},     {0x89, 3, 12},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TNativeImageData::GetRowBytes(c.Format, c.Width), c.RowBytes) << int(c.Format) << " x " << c.Width;
}

TEST(NativeImageData, EveryFormatRoundTripsThroughTheStream) {
  for (uint8_t format = kImageMono; format <= kImageCmyk; ++format) {
    // The widths fall on, below and between multiples of 8 and 16, so rows are tried with whole
    // groups only, with leftover pixels only, and with both.
    for (int32_t width : {1, 5, 8, 13, 16, 17, 40}) {
      TRef<TNativeImageData> image = RandomImage(format, width, 3, 7u * format + width);
      // Only the formats up to kImagePalette8 get a palette here. The second entry has alpha 0x80,
      // so a lost fourth byte would show.
      if (format <= kImagePalette8) image->Palette = {0xFF102030, 0x80FFFFFF};
      TMemoryStream stream = StreamOf(Saved(*image));
      const TRef<TNativeImageData> backRef = MakeRef<TNativeImageData>();
  TNativeImageData& back = *backRef;
      ASSERT_TRUE(back.LoadFromStream(stream)) << int(format) << " x " << width;
      // The reader must stop exactly at the end of its own data, since an image can be followed by
      // other data in a stream.
      EXPECT_EQ(stream.Remaining(), 0);
      EXPECT_EQ(back.Format, format);
      EXPECT_EQ(back.Palette, image->Palette);
      EXPECT_TRUE(back.Packed);
      ExpectSamePixels(*image, back, "reloaded");
      // Decoding every row in place gives the same pixels too.
      ASSERT_TRUE(back.Unpack());
      ExpectSamePixels(*image, back, "unpacked");
    }
  }
}

// The packed size of a 32-bit row of Width pixels of Bytes.
size_t Packed32(int32_t width, const std::vector<uint8_t>& bytes) {
  const TRef<TNativeImageData> imageRef = MakeRef<TNativeImageData>();
  TNativeImageData& image = *imageRef;
  // PackRow takes width and format from the image and the pixels from the caller, who must supply
  // 4 bytes for each pixel.
  image.SetSize(width, 1, kImageRGBA32);
  return image.PackRow(bytes.data()).size();
}

TEST(NativeImageData, PackedRowSizesOfThirtyTwoBitRows) {
  std::vector<uint8_t> row(52);
  // Multiplying by the odd number 37 makes all 52 bytes different, so the rows hold no runs.
  for (size_t i = 0; i < row.size(); ++i) row[i] = static_cast<uint8_t>(i * 37);
  // Groups are 8 pixels long, and leftover pixels are stored as they are: 5 x 4 = 20 bytes.
  EXPECT_EQ(Packed32(5, row), 20u) << "no whole group: five pixels raw";
  EXPECT_EQ(Packed32(13, row), Packed32(8, row) + 20) << "one group, then five pixels raw";
  // One opaque colour: every group after the first is a bare header.
  std::vector<uint8_t> flat(128);
  for (size_t i = 0; i < flat.size(); i += 4) flat[i] = 9, flat[i + 1] = 8, flat[i + 2] = 7, flat[i + 3] = 255;
  // 32 pixels make four groups. The three after the first add 2 bytes each, 6 in all.
  EXPECT_EQ(Packed32(32, flat), Packed32(8, flat) + 3 * 2);
}

TEST(NativeImageData, EqualBytesPackToBareHeadersAfterTheFirstGroup) {
  const TRef<TNativeImageData> imageRef = MakeRef<TNativeImageData>();
  TNativeImageData& image = *imageRef;
  image.SetSize(64, 1, kImageGrey8);
  const std::vector<uint8_t> row(64, 77);
  // 16 bytes are one whole group in this format, which gives the cost of the first group alone.
  image.SetSize(16, 1, kImageGrey8);
  const size_t first = image.PackRow(row.data()).size();
  image.SetSize(64, 1, kImageGrey8);
  // 64 bytes are four groups, and each of the three that repeat the first costs a single header
  // byte.
  EXPECT_EQ(image.PackRow(row.data()).size(), first + 3);
}

TEST(NativeImageData, UnpackedStreamsAndEmptyImagesAreRead) {
  // Flag bit 0 clear: Height rows of RowBytes bytes.
  std::vector<uint8_t> bytes = {0xD2, 0x04, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, kImageGrey8, 0, 0, 0, 0, 0, 0, 0, 0};
  // Two rows of 3 pixels, each padded with a zero to the 4 bytes that RowBytes gives for this
  // width.
  for (uint8_t b : {1, 2, 3, 0, 4, 5, 6, 0}) bytes.push_back(b);
  TMemoryStream stream = StreamOf(bytes);
  const TRef<TNativeImageData> imageRef = MakeRef<TNativeImageData>();
  TNativeImageData& image = *imageRef;
  ASSERT_TRUE(image.LoadFromStream(stream));
  EXPECT_FALSE(image.Packed);
  EXPECT_EQ(image.GetPixel(2, 1), 6u);
  // Column 3 is the padding byte. It lies inside the stored row but outside the width.
  EXPECT_EQ(image.GetPixel(3, 0), 0u) << "outside";
  EXPECT_EQ(image.GetPixel(0, -1), 0u);

  const TRef<TNativeImageData> emptyRef = MakeRef<TNativeImageData>();
  TNativeImageData& empty = *emptyRef;
  empty.SetSize(7, 0, kImagePalette8);
  empty.Palette = {0xFF000000, 0xFFFFFFFF};
  // With a height of 0 there are no rows, and the two palette entries take 4 bytes each.
  EXPECT_EQ(Saved(empty).size(), size_t(kNativeImageHeaderSize) + 8) << "header and palette only";
}

TEST(NativeImageData, RowsTooLongForTheirLengthAreStoredUnpacked) {
  // Noise packs to more than 65535 bytes a row at this width.
  TRef<TNativeImageData> image = MakeRef<TNativeImageData>();
  // A row is 64000 bytes raw. Its 2000 groups add about 2 header bytes each, so noise packs to
  // roughly 68000, too much for a 16-bit row length.
  image->SetSize(16000, 2, kImageRGBA32);
  std::mt19937 random(5);
  TImageRow row(static_cast<size_t>(image->RowBytes));
  for (int32_t y = 0; y < 2; ++y) {
    for (uint8_t& b : row) b = static_cast<uint8_t>(random());
    image->SetRow(row.data(), y, true);
  }
  image->Packed = true;
  // Makes sure the noise really does pack too long, without which the rest would test the ordinary
  // form.
  ASSERT_TRUE(image->HasPackedRowTooLong());
  TMemoryStream stream = StreamOf(Saved(*image));
  const TRef<TNativeImageData> backRef = MakeRef<TNativeImageData>();
  TNativeImageData& back = *backRef;
  ASSERT_TRUE(back.LoadFromStream(stream));
  // Saving chose the unpacked form by itself, though the source image was marked as packed.
  EXPECT_FALSE(back.Packed);
  ExpectSamePixels(*image, back, "unpacked form");
}

TEST(NativeImageData, DamagedStreamsAreRefusedAndChangeNothing) {
  TRef<TNativeImageData> source = RandomImage(kImageRGB24, 21, 4, 3);
  const std::vector<uint8_t> good = Saved(*source);
  // Overwrites bytes in a copy of the good stream and keeps its length, so each case differs from
  // a readable stream in one place only.
  auto patched = [&](size_t at, std::vector<uint8_t> bytes) {
    std::vector<uint8_t> copy = good;
    std::copy(bytes.begin(), bytes.end(), copy.begin() + static_cast<std::ptrdiff_t>(at));
    return copy;
  };
  // Numbers are little-endian: the wide case claims 0x20000 = 131072 pixels, and the pixel count
  // case 65536 x 4096 = 268435456. The palette case writes 0x0101 = 257, one more than an 8-bit
  // index can reach.
  const struct {
    const char* What;
    std::vector<uint8_t> Bytes;
  } cases[] = {
      {"wrong magic", patched(0, {0xD3})},
      {"width too large", patched(4, {0, 0, 2, 0})},
      {"negative height", patched(8, {0xFF, 0xFF, 0xFF, 0xFF})},
      {"pixel count too large", patched(4, {0, 0, 1, 0, 0, 0x10, 0, 0})},
      {"unknown format", patched(12, {9})},
      {"palette of 257", patched(17, {1, 1, 0, 0})},
      {"row length past the end", patched(21, {0xFF, 0xFF})},
      {"damaged row", patched(21 + 8, {0xFF, 0xFF, 0xFF})},
  };
  for (const auto& c : cases) {
    const TRef<TNativeImageData> imageRef = MakeRef<TNativeImageData>();
  TNativeImageData& image = *imageRef;
    // The target starts as a 2 x 2 grey image, unlike the 21 x 4 colour source, so fields changed
    // before the refusal would show.
    image.SetSize(2, 2, kImageGrey8);
    TMemoryStream stream = StreamOf(c.Bytes);
    EXPECT_FALSE(image.LoadFromStream(stream)) << c.What;
    EXPECT_EQ(image.Width, 2) << c.What << ": unchanged";
    EXPECT_EQ(image.Format, kImageGrey8) << c.What;
  }
  // Cut short anywhere.
  for (size_t length = 0; length < good.size(); ++length) {
    const TRef<TNativeImageData> imageRef = MakeRef<TNativeImageData>();
  TNativeImageData& image = *imageRef;
    TMemoryStream stream = StreamOf({good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)});
    EXPECT_FALSE(image.LoadFromStream(stream)) << length;
  }
}

TEST(NativeImageData, RowCacheDecodesOnceAndFollowsTheRow) {
  TRef<TNativeImageData> image = RandomImage(kImageGrey8, 9, 3, 11);
  const uint8_t* first = image->GetUnpackedRow(1);
  ASSERT_NE(first, nullptr);
  // The same pointer means the row was not decoded into a new place.
  EXPECT_EQ(image->GetUnpackedRow(1), first) << "cached";
  TImageRow scratch;
  // The row is read through the returned pointer, and the scratch buffer has to live as long as
  // that is used.
  const uint8_t* other = image->DecodeRow(2, scratch);
  // Compares the 9 pixel bytes and leaves out the padding of the 12-byte row.
  EXPECT_EQ(std::vector<uint8_t>(other, other + 9),
            std::vector<uint8_t>(image->GetUnpackedRow(2), image->GetUnpackedRow(2) + 9));
  // The height is 3, so row 3 is the first one outside and gives null.
  EXPECT_EQ(image->GetUnpackedRow(3), nullptr);
}

}  // namespace
}  // namespace zn
