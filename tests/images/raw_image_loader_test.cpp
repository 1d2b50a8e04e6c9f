// Raw image data streams and the image loader: file bytes kept or not,
// formats of the decoded pictures, masks, and damaged or oversized input.
#include <gtest/gtest.h>
#include <tiffio.h>

#include <QBuffer>
#include <QImage>
#include <cstdio>
#include <filesystem>

#include "images/image_loader.h"

namespace zn {
namespace {

// Encodes small pictures with Qt, loads them through TRawImageLoader and follows them through
// TRawImageData::WriteToStream and ReadFromStream. A loaded picture is kept either as native rows
// or as its original file bytes, and the first two tests cover one form each; file bytes read back
// have no decoded image until NeedImage is called. The remaining tests check which native format
// and mask a file leads to, and that damaged streams give null while damaged files give an error
// text and no image.
std::vector<uint8_t> RawEncoded(const QImage& image, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format, quality));
  return {bytes.begin(), bytes.end()};
}

// A Width x Height picture of two colours in vertical halves.
QImage Halves(int width, int height, QImage::Format format, QRgb left, QRgb right) {
  // With an odd width the right half is one pixel wider, since width / 2 rounds down.
  QImage image(width, height, format);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, x < width / 2 ? left : right);
  return image;
}

std::vector<uint8_t> Written(TRawImageData& raw) {
  TMemoryStream stream;
  EXPECT_TRUE(raw.WriteToStream(stream));
  return stream.Bytes();
}

// Gives null when the stream is refused, which the damaged-header test relies on.
TRef<TRawImageData> Read(const std::vector<uint8_t>& bytes) {
  TMemoryStream stream;
  stream.Write(bytes.data(), static_cast<int64_t>(bytes.size()));
  stream.SetPosition(0);
  return TRawImageData::ReadFromStream(stream);
}

TEST(RawImageData, NativeKindRoundTripsWithItsLength) {
  TLoadedImage loaded;
  ASSERT_TRUE(TRawImageLoader::LoadFromBytes(
      RawEncoded(Halves(6, 3, QImage::Format_RGB32, qRgb(255, 0, 0), qRgb(0, 0, 255)), "PNG"), "sign.png", loaded));
  TRawImageData& raw = *loaded.Image;
  // The loader keeps the file bytes only when they are worth it. Here the decoded rows are small,
  // so the PNG is dropped.
  EXPECT_FALSE(raw.HasSource()) << "two flat colours pack small";
  const std::vector<uint8_t> bytes = Written(raw);
  // Saving the image alone gives the expected length: DataLength counts the native stream without
  // the raw header in front of it.
  TMemoryStream native;
  ASSERT_TRUE(raw.GetImage()->SaveToStream(native));
  EXPECT_EQ(raw.GetDataLength(), native.GetSize());
  EXPECT_EQ(bytes.size(), size_t(kRawImageHeaderSize) + size_t(native.GetSize()));
  const TRef<TRawImageData> back = Read(bytes);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Header, raw.Header);
  EXPECT_EQ(back->GetKind(), kRawKindNative);
  EXPECT_EQ(back->GetSourceName(), "sign.png");
  // Checks one pixel from each half, the opaque red at the left and the blue at the right.
  EXPECT_EQ(back->GetImage()->GetPixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(back->GetImage()->GetPixel(5, 2), 0xFF0000FFu);
}

TEST(RawImageData, FileBytesWinAndDecodeWhenNeeded) {
  // A photograph-like picture: its decoded rows outgrow the JPEG file.
  QImage photo(64, 64, QImage::Format_RGB32);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) photo.setPixel(x, y, qRgb((x * 37 + y * 11) & 255, (x * y) & 255, (x ^ y) * 4 & 255));
  TLoadedImage loaded;
  // At quality 60 the JPEG is smaller than the rows it decodes to, so its bytes are kept.
  ASSERT_TRUE(TRawImageLoader::LoadFromBytes(RawEncoded(photo, "JPEG", 60), "", loaded));
  ASSERT_TRUE(loaded.Image->HasSource());
  // JPEG changes colours, so the pixel to compare with comes from the first decoding and not from
  // the photo.
  const uint32_t pixel = loaded.Image->GetImage()->GetPixel(10, 10);
  const TRef<TRawImageData> back = Read(Written(*loaded.Image));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetKind(), kRawKindSource);
  // Reading the stream does not decode. The image is null until NeedImage makes it from the file
  // bytes.
  EXPECT_EQ(back->GetImage(), nullptr);
  ASSERT_TRUE(back->NeedImage());
  EXPECT_EQ(back->GetImage()->GetPixel(10, 10), pixel);
  EXPECT_EQ(back->GetWidth(), 64);
}

TEST(RawImageData, DamagedHeadersAreRefused) {
  auto raw = TRawImageLoader::FromNativeImage([] {
    auto image = MakeRef<TNativeImageData>();
    image->SetSize(3, 2, kImageGrey8);
    // Four bytes of value 9: three pixels and one byte of padding.
    const TImageRow row(4, 9);
    image->SetRow(row.data(), 0, true);
    image->SetRow(row.data(), 1, true);
    image->Packed = true;
    return image;
  }());
  const std::vector<uint8_t> good = Written(*raw);
  // The untouched stream must be readable, or the refusals below would prove nothing.
  ASSERT_NE(Read(good), nullptr);
  std::vector<uint8_t> longer = good;
  longer[8] = static_cast<uint8_t>(longer[8] + 1);  // DataLength one byte past the end
  std::vector<uint8_t> magic = good;
  magic[0] ^= 1;
  std::vector<uint8_t> none = good;
  // Byte 4 is the kind. Neither kRawKindNone nor the value 3 may be accepted in a stream.
  none[4] = kRawKindNone;
  std::vector<uint8_t> kind3 = good;
  kind3[4] = 3;
  // The last stream lost its final byte, so its data is shorter than DataLength says, much like
  // the raised length in the first.
  for (const auto& bytes : {longer, magic, none, kind3, std::vector<uint8_t>(good.begin(), good.end() - 1)})
    EXPECT_EQ(Read(bytes), nullptr);
}

TEST(ImageLoader, FormatsOfDecodedPictures) {
  // In a 1-bit picture setPixel takes an index into the colour table, so both halves start as
  // entry 0.
  QImage mono = Halves(10, 2, QImage::Format_Mono, 0, 0);
  mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  // The first five pixels of the top row become entry 1, white, and all others stay black.
  for (int x = 0; x < 10; ++x) mono.setPixel(x, 0, x < 5 ? 1 : 0);
  QImage indexed(4, 1, QImage::Format_Indexed8);
  indexed.setColorTable({qRgb(10, 20, 30), qRgb(40, 50, 60)});
  // Every pixel holds index 1, and the loaded picture must give back that index, not the colour.
  indexed.fill(1);
  QImage grey(3, 3, QImage::Format_Grayscale8);
  // For 8-bit pictures fill takes the low byte of the value, which is 77.
  grey.fill(qRgb(77, 77, 77));
  const struct {
    const char* What;
    std::vector<uint8_t> Bytes;
    uint8_t Format;
    uint32_t Pixel00;
  } cases[] = {
      {"1-bit BMP", RawEncoded(mono, "BMP"), kImageMono, 0},  // checked by colour below
      {"palette PNG", RawEncoded(indexed, "PNG"), kImagePalette8, 1},
      {"grey PNG", RawEncoded(grey, "PNG"), kImageGrey8, 77},
      {"RGB BMP", RawEncoded(Halves(4, 4, QImage::Format_RGB32, qRgb(1, 2, 3), 0), "BMP"), kImageRGB24, 0xFF010203},
  };
  for (const auto& c : cases) {
    TLoadedImage loaded;
    ASSERT_TRUE(TRawImageLoader::LoadFromBytes(c.Bytes, "", loaded)) << c.What << ": " << loaded.Error;
    TNativeImageData& image = *loaded.Image->GetImage();
    EXPECT_EQ(image.Format, c.Format) << c.What;
    // The raw bit depends on the order of the palette, so the 1-bit picture is left to the colour
    // check below.
    if (c.Format != kImageMono) {
      EXPECT_EQ(image.GetPixel(0, 0), c.Pixel00) << c.What;
    }
    EXPECT_EQ(loaded.Mask, nullptr) << c.What;
    if (c.Format == kImageMono) {
      // A set bit shows palette entry 0, a clear one entry 1: the pixels
      // keep the colours of the file whatever its table's order.
      ASSERT_EQ(image.Palette.size(), 2u);
      // The alpha byte is forced to 0xFF so that only the colours are compared.
      auto shown = [&](int32_t x) { return image.Palette[image.GetPixel(x, 0) ? 0 : 1] | 0xFF000000; };
      EXPECT_EQ(shown(0), 0xFFFFFFFFu);
      EXPECT_EQ(shown(9), 0xFF000000u);
    }
  }
}

TEST(ImageLoader, TransparencyBecomesTheMask) {
  QImage image = Halves(4, 2, QImage::Format_ARGB32, qRgba(255, 0, 0, 255), qRgba(0, 255, 0, 255));
  TLoadedImage opaque;
  // The file can carry alpha, but every pixel is 255. Only alpha below 255 leads to a mask.
  ASSERT_TRUE(TRawImageLoader::LoadFromBytes(RawEncoded(image, "PNG"), "", opaque));
  EXPECT_EQ(opaque.Mask, nullptr);
  // One pixel at 254, a single step below opaque, must be enough to create the mask.
  image.setPixel(3, 1, qRgba(0, 255, 0, 254));
  TLoadedImage masked;
  ASSERT_TRUE(TRawImageLoader::LoadFromBytes(RawEncoded(image, "PNG"), "", masked));
  ASSERT_NE(masked.Mask, nullptr);
  EXPECT_EQ(masked.Mask->GetFormat(), kImageGrey8);
  // The mask holds the alpha values as they are: 254 at the changed pixel and 255 elsewhere.
  EXPECT_EQ(masked.Mask->GetImage()->GetPixel(3, 1), 254u);
  EXPECT_EQ(masked.Mask->GetImage()->GetPixel(0, 0), 255u);
  // The colours stay in a format without alpha, since the mask now carries it.
  EXPECT_EQ(masked.Image->GetImage()->Format, kImageRGB24);
}

TEST(ImageLoader, TiffPicturesAreRead) {
  const std::string path = (std::filesystem::temp_directory_path() / "zn_loader_test.tif").string();
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  ASSERT_NE(tif, nullptr);
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 3);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 2);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  // Red, green and blue pixels at strength 250. The last one reads as 0xFF0000FA, so swapped
  // channels would show.
  uint8_t row[9] = {250, 0, 0, 0, 250, 0, 0, 0, 250};
  for (uint32_t y = 0; y < 2; ++y) ASSERT_EQ(TIFFWriteScanline(tif, row, y, 0), 1);
  // The file is complete only after closing, so this has to come before loading.
  TIFFClose(tif);
  std::string error;
  TLoadedImage loaded;
  ASSERT_TRUE(TRawImageLoader::LoadFromFile(path, loaded)) << loaded.Error;
  // The file can go at once, as the checks below use only what was loaded.
  std::remove(path.c_str());
  EXPECT_EQ(loaded.Image->GetWidth(), 3);
  EXPECT_EQ(loaded.Image->GetImage()->GetPixel(2, 1), 0xFF0000FAu);
  // The source name is the full path, not just the file name.
  EXPECT_EQ(loaded.Image->GetSourceName(), path);
}

TEST(ImageLoader, EmptyDamagedAndOversizedInputGiveAnError) {
  // A BMP header announcing 70000 x 70000 pixels and holding none.
  std::vector<uint8_t> huge(54, 0);
  // Sets the signature, a file size and a row offset of 54, and an information header of 40 bytes.
  huge[0] = 'B', huge[1] = 'M', huge[2] = 54, huge[10] = 54, huge[14] = 40;
  // Offsets 18 and 22 are width and height. The bytes 70 11 01 are little-endian for 0x11170 =
  // 70000.
  for (int at : {18, 22}) huge[size_t(at)] = 0x70, huge[size_t(at) + 1] = 0x11, huge[size_t(at) + 2] = 0x01;
  huge[26] = 1, huge[28] = 24;
  // Within the limits, 4000 x 4000 pixels, but its rows are missing: no
  // picture is allocated for the 54 bytes.
  std::vector<uint8_t> rowless = huge;
  // The bytes A0 0F make 0x0FA0 = 4000, so the rows would need 4000 x 12000 = 48 million bytes.
  for (int at : {18, 22}) rowless[size_t(at)] = 0xA0, rowless[size_t(at) + 1] = 0x0F, rowless[size_t(at) + 2] = 0;
  // Old-style bitmaps (12-byte header) with a damaged row offset and no
  // rows, for which Qt decodes blank rows: one within the pixels a byte of
  // other formats can code, one top-down (a negative height).
  auto rowlessCoreBitmap = [](int16_t width, int16_t height) {
    std::vector<uint8_t> bmp(46, 0);
    // Byte 13 is the highest byte of the row offset, so 0xC9 there points far past the 46 bytes of
    // the file.
    bmp[0] = 'B', bmp[1] = 'M', bmp[2] = 46, bmp[13] = 0xC9, bmp[14] = 12;
    // Sizes are 16 bits in this header. A height of -4000 is 0xF060 and is stored as 60 F0.
    bmp[18] = uint8_t(width), bmp[19] = uint8_t(width >> 8);
    bmp[20] = uint8_t(height), bmp[21] = uint8_t(height >> 8);
    bmp[22] = 1, bmp[24] = 24;
    return bmp;
  };
  // A 141-byte TIFF declaring 2051 x 21252 pixels in one strip of 18 bytes:
  // libtiff decodes it, and four pictures of 43 million pixels were made.
  const QByteArray tiff = QByteArray::fromBase64(
      "SUkqABoAAAD/AAAA/QAAAP8JCQnIZDL///8JAAABAwABAAAAAwgAAAEBAwABAAAABFMAAAIBAwABAAAACAAAAAMBAwABAAAAAQAAAAYB"
      "AAADAQIAAAAAABEBBAABAAAACAAAABUBAwABAAAAAYAAABYBAwABAAAAAgAAABcBBAABAAAAEgAAADoAAAAA");
  const std::vector<uint8_t> tiffRowless(tiff.begin(), tiff.end());
  std::vector<uint8_t> truncated = RawEncoded(Halves(8, 8, QImage::Format_RGB32, 0, qRgb(9, 9, 9)), "PNG");
  // Half of the file still begins with the PNG signature, so it is recognised as a PNG but its end
  // is gone.
  truncated.resize(truncated.size() / 2);
  const struct {
    const char* What;
    std::vector<uint8_t> Bytes;
  } cases[] = {{"empty", {}}, {"garbage", {1, 2, 3, 4, 5, 6, 7, 8}}, {"huge", huge}, {"rows missing", rowless},
               {"old bitmap rows missing", rowlessCoreBitmap(600, 600)},
               {"old top-down bitmap rows missing", rowlessCoreBitmap(4000, -4000)},
               {"truncated", truncated},
               {"tiff header only", {'I', 'I', 42, 0, 8, 0, 0, 0}}, {"tiff rows missing", tiffRowless}};
  // A failure has to show in three ways: a false result, an error text and no image left behind.
  for (const auto& c : cases) {
    TLoadedImage loaded;
    EXPECT_FALSE(TRawImageLoader::LoadFromBytes(c.Bytes, "", loaded)) << c.What;
    EXPECT_FALSE(loaded.Error.empty()) << c.What;
    EXPECT_EQ(loaded.Image, nullptr) << c.What;
  }
  // A path that cannot be opened must report its error in the same way as bad bytes.
  TLoadedImage missing;
  EXPECT_FALSE(TRawImageLoader::LoadFromFile("/nonexistent/zn.png", missing));
  EXPECT_FALSE(missing.Error.empty());
}

}  // namespace
}  // namespace zn
