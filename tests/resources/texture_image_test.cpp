/*
 * Takes textures from a bitmap in memory to a file or stream block and back. Saving encodes a
 * thumbnail, a preview for big images and the full image, and notes the place, size and encoding
 * of each in a header. Loading from a file reads that header first and fetches images on request,
 * while loading from a stream brings the full image along at once. Noise bitmaps serve where
 * pixels are compared, solid ones where dimensions or a single colour matter. Two helpers turn a
 * texture into raw bytes and back so that single header fields can be damaged in between.
 */
#include "resources/texture/texture_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "foundation/stream/data_stream.h"
#include "platform/jpeg_codec.h"
#include "resources/texture/texture_codec.h"
#include "resources/texture/texture_resample.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

using test::TTempFolder;

std::unique_ptr<TBitmap32> Solid(int32_t w, int32_t h, TColor32 color) {
  auto bitmap = std::make_unique<TBitmap32>(w, h);
  bitmap->Clear(color);
  return bitmap;
}

std::unique_ptr<TBitmap32> Noise(int32_t w, int32_t h, uint32_t seed, bool grey) {
  // The generator gives the same numbers for the same seed on every platform, so a failure can be
  // repeated.
  std::mt19937 rng(seed);
  auto bitmap = std::make_unique<TBitmap32>(w, h);
  for (int32_t i = 0; i < w * h; ++i) {
    const uint32_t v = rng();
    // Multiplying by 0x010101 copies one byte into all three colours, so 0x5A becomes 0x5A5A5A,
    // with alpha 255 added. Without grey the alpha is random too, which makes such a bitmap
    // translucent.
    bitmap->Bits()[i] = grey ? 0xFF000000 | (v & 0xFF) * 0x010101u : v;
  }
  return bitmap;
}

TRef<TFileTexture32> Texture(std::unique_ptr<TBitmap32> bitmap, int32_t id = 7) {
  TFileResHeader header;
  InitFileResHeader(id, kTextureResKind, header);
  // The kind is read in a statement of its own, before the bitmap is moved into the texture and
  // the pointer becomes empty.
  const uint8_t kind = GetBitmapPixelKind(*bitmap);
  return TFileTexture32::CreateFromBitmap(std::move(bitmap), header, kind);
}

// Takes a copy of the pixels, which the tests need because the bitmap itself is handed over to the
// texture.
std::vector<TColor32> PixelsOf(const TBitmap32& b) { return {b.Bits(), b.Bits() + size_t(b.Width()) * b.Height()}; }

TEST(TextureImage, PixelKindOfBitmaps) {
  struct TCase {
    TColor32 a, b;
    uint8_t kind;
  };
  // One pixel with an alpha between 0 and 255 makes the whole bitmap translucent, whatever its
  // colours. Failing that, one pixel with unequal channels makes it colour.
  const TCase cases[] = {
      {0xFF808080, 0x00404040, kPixelKindGrey},    // alpha 0 and 255 are not translucent
      {0xFF808080, 0xFF408040, kPixelKindColor},   // red differs from green
      {0xFF808080, 0xFF808081, kPixelKindColor},   // blue differs from green
      {0x80808080, 0xFF808080, kPixelKindTranslucent},
      {0x80FF0000, 0xFF808080, kPixelKindTranslucent},
  };
  for (const TCase& c : cases) {
    TBitmap32 bitmap(2, 1);
    bitmap.SetPixel(0, 0, c.a);
    bitmap.SetPixel(1, 0, c.b);
    EXPECT_EQ(GetBitmapPixelKind(bitmap), c.kind) << std::hex << c.a << " " << c.b;
  }
}

TEST(TextureImage, BoxResampleAveragesWithTheWhiteSeed) {
  TBitmap32 chequer(2, 2);
  chequer.SetPixel(0, 0, 0xFF000000);
  chequer.SetPixel(1, 0, 0xFFFFFFFF);
  chequer.SetPixel(0, 1, 0xFFFFFFFF);
  chequer.SetPixel(1, 1, 0xFF000000);
  // Each pixel weighs 128 x 128; (2 x 16384 x 255 + 255) div 65537 = 127.
  const auto one = BoxResample32(&chequer, 1, 1);
  // The four weights add up to 65536 and the white seed counts as one more, hence the divisor. The
  // sum is 8356095, about 127.5 times 65537, and the fraction is cut off.
  ASSERT_TRUE(one);
  EXPECT_EQ(one->Pixel(0, 0), Color32(127, 127, 127));
  EXPECT_EQ(BoxResample32(nullptr, 1, 1), nullptr);
  EXPECT_EQ(BoxResample32(&chequer, 0, 1), nullptr);
  // Enlarging: target cells no source edge falls into keep the white seed.
  const auto big = BoxResample32(Solid(1, 1, 0xFF000000).get(), 4, 4);
  EXPECT_EQ(big->Pixel(0, 0), Color32(0, 0, 0));
  EXPECT_EQ(big->Pixel(3, 3), 0xFFFFFFFF);
}

TEST(TextureImage, PreviewOnlyBeyond2048Pixels) {
  struct TCase {
    int32_t w, h;
    bool preview;
    int32_t pw, ph;
  };
  // Going one pixel over the limit on one side is enough. The preview then has a quarter of each
  // side, rounded down: 2049 / 4 gives 512 and 100 / 4 gives 25.
  for (const TCase c : {TCase{2048, 2048, false, 0, 0}, TCase{2049, 100, true, 512, 25}}) {
    TRef<TFileTexture32> texture = Texture(Solid(c.w, c.h, 0xFF336699));
    TMemoryStream stream;
    // Writing is what creates the preview, so it has to happen before HasPreview is asked.
    ASSERT_TRUE(texture->WriteBody(stream));
    EXPECT_EQ(texture->HasPreview(), c.preview);
    // The body starts with the header, so its stored bytes are simply the first ones in the
    // stream.
    const auto header = TTextureFileHeader::FromBytes([&] {
      TTextureFileHeader::TStoredBytes b;
      std::copy_n(stream.Bytes().begin(), b.size(), b.begin());
      return b;
    }());
    EXPECT_EQ(header.PreviewRec.IsUsable(), c.preview);
    EXPECT_EQ(header.PreviewRec.Width, c.pw);
    EXPECT_EQ(header.PreviewRec.Height, c.ph);
    EXPECT_EQ(header.ThumbRec.Width, 96);
  }
}

TEST(TextureImage, FilesOfEveryEncodingRoundTrip) {
  TTempFolder folder;
  struct TCase {
    const char* name;
    std::unique_ptr<TBitmap32> bitmap;
    TTextureCompression thumb, full;
    bool exact;
  };
  // Thumbnails use tcFP even for a grey texture; only its full image changes to the encoding with
  // one byte per pixel. Both encodings lose nothing, so pixels can be compared exactly.
  TCase cases[] = {
      {"colour", Noise(37, 23, 1, false), TTextureCompression::tcFP, TTextureCompression::tcFP, true},
      {"grey", Noise(40, 9, 2, true), TTextureCompression::tcFP, TTextureCompression::tcFP8, true},
  };
  for (TCase& c : cases) {
    // Copied before the next line moves the bitmap away.
    const std::vector<TColor32> pixels = PixelsOf(*c.bitmap);
    TRef<TFileTexture32> texture = Texture(std::move(c.bitmap));
    const std::string file = folder / (std::string(c.name) + ".texture");
    ASSERT_TRUE(texture->SaveToFile(file)) << c.name;
    TRef<TFileTexture32> loaded = TFileTexture32::LoadHeaderFromFile(file);
    ASSERT_TRUE(loaded) << c.name;
    EXPECT_EQ(loaded->GetID(), 7);
    EXPECT_EQ(loaded->ThumbRec.Encoding, c.thumb) << c.name;
    EXPECT_EQ(loaded->ImageRec.Encoding, c.full) << c.name;
    // Only the header has been read so far; the pixels stay in the file until LoadImage is called.
    EXPECT_FALSE(loaded->HasImage());
    ASSERT_TRUE(loaded->LoadImage()) << c.name;
    EXPECT_EQ(PixelsOf(*loaded->Image()), pixels) << c.name;
    ASSERT_TRUE(loaded->EnsureThumbnail());
    EXPECT_EQ(loaded->Thumbnail()->Width(), 96);
    // The argument true keeps the thumbnail while the full image is released.
    loaded->FreeImages(true);
    EXPECT_FALSE(loaded->HasImage());
    EXPECT_TRUE(loaded->HasThumbnail());
  }
}

TEST(TextureImage, GreyTexturesStorePreviewAndImageAsOneBytePerPixel) {
  // The width of 2100 is above 2048, so a preview is written whose encoding can be checked.
  TRef<TFileTexture32> texture = Texture(Solid(2100, 8, 0xFF404040));
  ASSERT_EQ(texture->PixelKind, kPixelKindGrey);
  TTempFolder folder;
  ASSERT_TRUE(texture->SaveToFile(folder / "grey.texture"));
  EXPECT_EQ(texture->ThumbRec.Encoding, TTextureCompression::tcFP);
  EXPECT_EQ(texture->PreviewRec.Encoding, TTextureCompression::tcFP8);
  EXPECT_EQ(texture->ImageRec.Encoding, TTextureCompression::tcFP8);
}

TEST(TextureImage, JpegSourcesWriteTheirImageAtQuality80) {
  TRef<TFileTexture32> texture = Texture(Noise(16, 16, 3, false));
  texture->Flags |= kTextureFlagJpegSource;
  // Saving replaces this value with 80, so the quality a source came with does not carry over.
  texture->JpegQuality = 35;
  TTempFolder folder;
  const std::string file = folder / "j.texture";
  ASSERT_TRUE(texture->SaveToFile(file));
  EXPECT_EQ(texture->JpegQuality, 80);
  ASSERT_EQ(texture->ImageRec.Encoding, TTextureCompression::tcJpg);
  std::string expected;
  // Encoding the same pixels separately gives the bytes to expect at the place the header records,
  // which checks offset, size and quality together.
  ASSERT_TRUE(EncodeJpeg(texture->Image()->Bits(), 16, 16, 80, expected));
  const std::string bytes = test::ReadTextFile(file);
  EXPECT_EQ(bytes.substr(size_t(texture->ImageRec.Offset), size_t(texture->ImageRec.Size)), expected);

  TRef<TFileTexture32> loaded = TFileTexture32::LoadHeaderFromFile(file);
  // With the flags wiped, the JPEG flag can only come back from loading the image.
  loaded->Flags = 0;
  ASSERT_TRUE(loaded->LoadImage());
  EXPECT_EQ(loaded->Flags & kTextureFlagJpegSource, kTextureFlagJpegSource);
  // JPEG stores no alpha, so the random alpha of the noise is gone and the image is opaque.
  EXPECT_EQ(AlphaComponent(loaded->Image()->Pixel(3, 3)), 255);
}

TEST(TextureImage, BlocksRoundTripWhereverTheyLieInTheStream) {
  TRef<TFileTexture32> texture = Texture(Noise(11, 5, 4, false));
  texture->FileName = "C:\\Textures\\Brick.texture";
  const std::vector<TColor32> pixels = PixelsOf(*texture->Image());
  // With 13 bytes in front, the block no longer starts at position 0. Offsets must therefore count
  // from the start of the block and not of the stream.
  for (const int64_t lead : {0, 13}) {
    TDataStream stream(std::make_unique<TMemoryStream>());
    for (int64_t i = 0; i < lead; ++i) stream.WriteByte(0xAA);
    ASSERT_TRUE(texture->SaveToStream(stream));
    // A known number right behind the block shows whether the reader consumes too much or too
    // little.
    stream.WriteInteger(424242);
    stream.SetPosition(lead);
    std::string error;
    TRef<TFileTexture32> loaded = TFileTexture32::LoadFromStream(stream, &error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_TRUE(loaded->MemoryOnly);
    // The texture was saved with ID 7, but one read from a stream starts with no ID and is not
    // tied to a file. Its file name is kept as plain text, backslashes included.
    EXPECT_EQ(loaded->GetID(), 0);
    EXPECT_EQ(loaded->Header.ResID, 0);
    EXPECT_EQ(loaded->FileName, texture->FileName);
    EXPECT_EQ(PixelsOf(*loaded->Image()), pixels);
    EXPECT_TRUE(loaded->HasThumbnail());
    int32_t after = 0;
    ASSERT_TRUE(stream.ReadInteger(after));
    EXPECT_EQ(after, 424242) << "the reader stops after the closing tag";
  }
}

TEST(TextureImage, NothingToWriteWritesNothing) {
  TRef<TFileTexture32> empty = MakeRef<TFileTexture32>();
  TDataStream stream(std::make_unique<TMemoryStream>());
  // The check for an image comes before the first byte is written, so a refused save leaves the
  // caller's stream as it was.
  EXPECT_FALSE(empty->SaveToStream(stream));
  EXPECT_EQ(stream.GetSize(), 0);
  TMemoryStream raw;
  EXPECT_FALSE(empty->WriteBody(raw));
  EXPECT_EQ(raw.GetSize(), 0);
  TTempFolder folder;
  empty->FileName = "old";
  EXPECT_FALSE(empty->SaveToFile(folder / "none.texture"));
  // A failed save also clears the old file name and leaves no empty file behind.
  EXPECT_TRUE(empty->FileName.empty());
  EXPECT_FALSE(std::filesystem::exists(folder / "none.texture"));
}

// The bytes of a texture block, with a hook to damage its header.
std::string BlockBytes(TFileTexture32& texture, const std::function<void(TTextureFileHeader&)>& damage = nullptr) {
  // The stream is known to be a memory stream because it is made here, which is what the cast
  // below relies on.
  TDataStream stream(std::make_unique<TMemoryStream>());
  EXPECT_TRUE(texture.SaveToStream(stream));
  const auto& bytes = static_cast<TMemoryStream*>(stream.Stream())->Bytes();
  std::string block(bytes.begin(), bytes.end());
  if (damage) {
    // The header follows 21 fixed bytes and the file name, so with the name "n" it starts at byte
    // 22. A change to the block's layout has to be repeated in this sum.
    const size_t at = 4 + 13 + 4 + texture.FileName.size();
    TTextureFileHeader::TStoredBytes raw;
    std::copy_n(block.begin() + at, raw.size(), raw.begin());
    TTextureFileHeader header = TTextureFileHeader::FromBytes(raw);
    damage(header);
    // The header is written back at the same length, so nothing behind it moves and only the
    // damaged field differs from a sound block.
    raw = header.ToBytes();
    std::copy(raw.begin(), raw.end(), block.begin() + at);
  }
  return block;
}

TRef<TFileTexture32> LoadBlock(const std::string& block, std::string& error) {
  auto memory = std::make_unique<TMemoryStream>();
  memory->WriteBuffer(block.data(), int64_t(block.size()));
  // Writing leaves the position at the end, so it is set back before reading.
  memory->SetPosition(0);
  TDataStream stream(std::move(memory));
  // The stream is destroyed on return, so the texture must have read all it needs by then.
  return TFileTexture32::LoadFromStream(stream, &error);
}

TEST(TextureImage, DamagedBlocksFailWithAClearError) {
  TRef<TFileTexture32> texture = Texture(Noise(20, 20, 5, false));
  texture->FileName = "n";
  struct TCase {
    const char* name;
    std::function<void(TTextureFileHeader&)> damage;
    const char* error;
  };
  // A record is checked in stages, and each stage has its own message. A height of 4000 is far
  // more than the stored bytes can hold. A height of 21 asks for one row beyond the 20 that were
  // packed, so it is found out only when the data runs dry while unpacking.
  const TCase cases[] = {
      {"empty full-image record", [](TTextureFileHeader& h) { h.ImageRec = {}; }, "No texture image recorded"},
      {"wrong magic", [](TTextureFileHeader& h) { h.Magic = 1; }, "Not a texture block"},
      {"size past the end", [](TTextureFileHeader& h) { h.ImageRec.Size += 100000; }, "outside"},
      {"negative offset", [](TTextureFileHeader& h) { h.ImageRec.Offset = -8; }, "outside"},
      {"too many pixels", [](TTextureFileHeader& h) { h.ImageRec.Width = h.ImageRec.Height = 6001; }, "too large"},
      {"more pixels than the bytes hold", [](TTextureFileHeader& h) { h.ImageRec.Height = 4000; }, "too short"},
      {"packed data ends early", [](TTextureFileHeader& h) { h.ImageRec.Height = 21; }, "damaged or too short"},
      {"unknown encoding", [](TTextureFileHeader& h) { h.ImageRec.Encoding = TTextureCompression(9); }, "encoding"},
      {"damaged jpeg", [](TTextureFileHeader& h) { h.ImageRec.Encoding = TTextureCompression::tcJpg; }, "JPEG"},
  };
  for (const TCase& c : cases) {
    std::string error;
    EXPECT_FALSE(LoadBlock(BlockBytes(*texture, c.damage), error)) << c.name;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
  }
  // Every cut of a sound block fails cleanly or, past the full image,
  // still loads.
  const std::string block = BlockBytes(*texture);
  // A step of 7 bytes reaches into all parts of the block without trying every length.
  for (size_t cut = 0; cut < block.size(); cut += 7) {
    // A fresh string for each cut, so a message from an earlier failure cannot pass for a new one.
    std::string error;
    TRef<TFileTexture32> loaded = LoadBlock(block.substr(0, cut), error);
    EXPECT_TRUE(loaded || !error.empty()) << cut;
  }
}

TEST(TextureImage, OnlyAllClearImagesAreMadeOpaque) {
  // A translucent texture whose top-left area is clear keeps its alpha.
  auto bitmap = Noise(8, 8, 6, false);
  // Only row 1 loses its alpha. The other rows keep theirs, so the image as a whole is not clear
  // and must come back unchanged.
  for (int32_t x = 0; x < 8; ++x) bitmap->SetPixel(x, 1, bitmap->Pixel(x, 1) & 0x00FFFFFF);
  const std::vector<TColor32> pixels = PixelsOf(*bitmap);
  std::string error;
  TRef<TFileTexture32> loaded = LoadBlock(BlockBytes(*Texture(std::move(bitmap))), error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(PixelsOf(*loaded->Image()), pixels);
  // Colour data stored with alpha 0 everywhere becomes opaque.
  loaded = LoadBlock(BlockBytes(*Texture(Solid(3, 1, 0x00123456))), error);
  ASSERT_TRUE(loaded) << error;
  // Alpha goes from 0 to 255 and the colour 0x123456 stays as it was.
  EXPECT_EQ(loaded->Image()->Pixel(2, 0), 0xFF123456);
}

TEST(TextureImage, TinyTexturesGetFullThumbnails) {
  TRef<TFileTexture32> texture = Texture(Solid(1, 1, 0xFF00FF00));
  ASSERT_TRUE(texture->EnsureThumbnail());
  // A single pixel is enlarged to the full 96 x 96, so a thumbnail is not limited to the size of
  // its source.
  EXPECT_EQ(texture->Thumbnail()->Width(), 96);
  EXPECT_EQ(texture->Thumbnail()->Height(), 96);
  texture = Texture(Solid(300, 30, 0xFF00FF00));
  const auto thumb = texture->GetThumbnail(96);
  EXPECT_EQ(thumb->Width(), 96);
  // The shape is kept: 96 / 300 is 0.32, and 30 x 0.32 = 9.6 is rounded to 10, not cut to 9.
  EXPECT_EQ(thumb->Height(), 10);
}

TEST(TextureImage, ImagesOfFileTexturesLoadAndDropIndependently) {
  TTempFolder folder;
  const std::string file = folder / "big.texture";
  // The width is above 2048, so the file holds a preview of 2052 / 4 = 513 pixels across.
  ASSERT_TRUE(Texture(Noise(2052, 4, 8, false))->SaveToFile(file));
  TRef<TFileTexture32> texture = TFileTexture32::LoadHeaderFromFile(file);
  ASSERT_TRUE(texture->LoadPreview());
  EXPECT_EQ(texture->Preview()->Width(), 513);
  EXPECT_FALSE(texture->HasImage());
  // The thumbnail of a big texture comes from its preview, which stays.
  EXPECT_TRUE(texture->GetThumbnail(50));
  // Making the thumbnail did not pull in the full image, which for a big texture would be the
  // costly part.
  EXPECT_FALSE(texture->HasImage());
  ASSERT_TRUE(texture->LoadImage());
  EXPECT_FALSE(texture->HasPreview()) << "loading the full image drops the preview";
  texture->SetImageLoaded(false);
  EXPECT_FALSE(texture->HasImage());
  // A texture marked as memory only does not go back to its file, even though the file is still
  // there.
  texture->MemoryOnly = true;
  EXPECT_FALSE(texture->LoadImage());

  std::string error;
  EXPECT_FALSE(TFileTexture32::LoadHeaderFromFile(folder / "missing.texture", &error));
  EXPECT_NE(error.find("Cannot open"), std::string::npos);
  // Three bytes cannot hold a header. The error string still has the earlier message in it, so
  // finding the new text shows that it was replaced.
  test::WriteTextFile(folder / "short.texture", "abc");
  EXPECT_FALSE(TFileTexture32::LoadHeaderFromFile(folder / "short.texture", &error));
  EXPECT_NE(error.find("too short"), std::string::npos);
  // A texture file cut inside its full image keeps its header but loads no
  // image.
  const std::string bytes = test::ReadTextFile(file);
  test::WriteTextFile(folder / "cut.texture", bytes.substr(0, bytes.size() - 10));
  TRef<TFileTexture32> cut = TFileTexture32::LoadHeaderFromFile(folder / "cut.texture");
  ASSERT_TRUE(cut);
  EXPECT_FALSE(cut->LoadImage());
  // The thumbnail does not need the full image, so a file with a damaged end can still be shown in
  // a list.
  EXPECT_TRUE(cut->EnsureThumbnail());
}

TEST(TextureImage, PreviewImageAndCaption) {
  TRef<TFileTexture32> texture = Texture(Solid(40, 20, 0xFF0000FF));
  texture->FileName = "/x/Blue Tiles.texture";
  const auto preview = texture->BuildPreviewImage();
  // The picture is a square of 300 with 32 more rows below it for the caption.
  ASSERT_EQ(preview->Width(), 300);
  ASSERT_EQ(preview->Height(), 332);
  EXPECT_EQ(preview->Pixel(150, 150), 0xFF0000FF);
  // The texture is twice as wide as high, so it cannot fill the square: the middle shows its blue
  // and the corner stays white.
  EXPECT_EQ(preview->Pixel(0, 0), 0xFFFFFFFF);
  // Row 300 is the first one below the square, and it is grey.
  EXPECT_EQ(preview->Pixel(299, 300), 0xFF7F7F7F);
  // The caption uses the file name without folder and extension. The encoding reads tcNone because
  // this texture has not been saved.
  EXPECT_EQ(texture->PreviewCaption(), "\"Blue Tiles\"   40 x 20 tcNone");
  texture->FileName.clear();
  // Without a name the quotes go too, but the three spaces stay.
  EXPECT_EQ(texture->PreviewCaption(), "   40 x 20 tcNone");
}

}  // namespace
}  // namespace zn
