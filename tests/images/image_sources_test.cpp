// Pictures from the loader's other sources: device-independent bitmaps and
// other clipboard formats, CMYK and L*a*b* TIFF files, scanners, byte maps;
// files measured before they are read; a stored picture whose header lies;
// one picture decoded by several threads at once.
#include <gtest/gtest.h>
#include <tiffio.h>

#include <QBuffer>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "images/image_loader.h"
#include "platform/scanner/sane_scanner.h"
#include "support/sane_test_backend.h"
#include "support/temp_folder.h"

namespace zn {
namespace {

// Builds pictures in memory or in a temporary folder, hands them to the static functions of
// TRawImageLoader, and compares format, single pixels, mask and error text with what went in.
// Bitmaps are laid out byte by byte with this little-endian writer, which needs four bytes present
// at the offset, while Qt and libtiff encode the other kinds. Some bitmaps are then cut or
// overwritten, and the loader must refuse them. The stored-header and thread tests use
// TRawImageData directly: its size follows the decoded picture, and callers on several threads
// share one image.
void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// A DIB of W x H with BitCount bits, a table of TableCount entries and rows
// (bottom-up unless TopDown) filled by Row(y, bytes) in picture order.
std::vector<uint8_t> MakeDib(int32_t w, int32_t h, uint16_t bitCount, const std::vector<uint32_t>& table,
                             bool topDown, const std::function<void(int32_t, uint8_t*)>& row, uint32_t compression = 0) {
  // Rows are padded to whole 32-bit words: 9 pixels of 1 bit take 4 bytes, and 5 pixels of 8 bits
  // take 8.
  const size_t stride = (size_t(w) * bitCount + 31) / 32 * 4;
  // With compression 3 the three channel masks sit between the 40-byte header and the colour
  // table, so everything after them moves by 12 bytes.
  const size_t masks = compression == 3 ? 12 : 0;
  std::vector<uint8_t> b(40 + masks + table.size() * 4 + stride * size_t(h), 0);
  PutU32(b, 0, 40);
  PutU32(b, 4, uint32_t(w));
  // A negative height is how a bitmap says that its first stored row is the top one.
  PutU32(b, 8, uint32_t(topDown ? -h : h));
  b[12] = 1;
  b[14] = uint8_t(bitCount);
  PutU32(b, 16, compression);
  PutU32(b, 32, uint32_t(table.size()));
  if (compression == 3) {
    PutU32(b, 40, 0x00FF0000);
    PutU32(b, 44, 0x0000FF00);
    PutU32(b, 48, 0x000000FF);
  }
  for (size_t i = 0; i < table.size(); ++i) PutU32(b, 40 + masks + 4 * i, table[i]);
  const size_t bits = 40 + masks + table.size() * 4;
  // Row gets picture rows from the top down, whatever the storage order. Bottom-up with h = 2,
  // picture row 0 lands in stored row 1.
  for (int32_t y = 0; y < h; ++y) row(y, &b[bits + stride * size_t(topDown ? y : h - 1 - y)]);
  return b;
}

TEST(ImageSources, DeviceIndependentBitmapsKeepTheirDepth) {
  // Sets just the first byte of the top row. The bottom row stays zero, so a picture read upside
  // down fails both pixel checks.
  const auto first = [](uint8_t value) { return [value](int32_t y, uint8_t* r) { r[0] = uint8_t(y == 0 ? value : 0); }; };
  struct TCase {
    const char* What;
    std::vector<uint8_t> Dib;
    uint8_t Format;
    uint32_t Pixel00;  // raw value of the top-left pixel
  };
  // The leftmost pixel sits in the highest bits of a byte: 0x80 gives 1 at 1 bit, and 0x70 gives 7
  // at 4 bits. Colour bytes are stored blue, green, red, so 1, 2, 3 reads as 0x030201. The 32-bit
  // case keeps its fourth byte, 0x80, as the top byte.
  const TCase cases[] = {
      {"1 bit", MakeDib(9, 2, 1, {0xFF000000, 0xFFFFFFFF}, false, first(0x80)), 0, 1},
      {"4 bit", MakeDib(3, 2, 4, std::vector<uint32_t>(16, 0x00102030), false, first(0x70)), 1, 7},
      {"8 bit", MakeDib(5, 2, 8, std::vector<uint32_t>(256, 0), false, first(200)), 2, 200},
      {"8 bit top-down", MakeDib(5, 2, 8, std::vector<uint32_t>(256, 0), true, first(201)), 2, 201},
      {"24 bit", MakeDib(4, 2, 24, {}, false, [](int32_t y, uint8_t* r) { if (y == 0) r[0] = 1, r[1] = 2, r[2] = 3; }),
       4, 0xFF030201},
      {"32 bit fields", MakeDib(2, 2, 32, {}, false, [](int32_t y, uint8_t* r) { if (y == 0) r[0] = 1, r[1] = 2, r[2] = 3, r[3] = 0x80; }, 3), 6,
       0x80030201},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    const TRef<TNativeImageData> image = TRawImageLoader::FromDIB(c.Dib);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Format, c.Format);
    EXPECT_EQ(image->GetPixel(0, 0), c.Pixel00);
    // A 24-bit pixel has no alpha byte and reads as opaque, so its zero row gives 0xFF000000 where
    // the other formats give plain 0.
    EXPECT_EQ(image->GetPixel(0, 1), c.Format == 4 ? 0xFF000000u : 0u) << "the other row";
  }
  // A 1-bit table keeps its colours for format 0, which shows entry 0 for a
  // set bit; a 4-bit table's fourth bytes become alpha.
  EXPECT_EQ(TRawImageLoader::PaletteFromDIB(cases[0].Dib), (std::vector<TColor32>{0xFFFFFFFF, 0xFF000000}));
  EXPECT_EQ(TRawImageLoader::PaletteFromDIB(cases[1].Dib).front(), 0x00102030u);
  // 24-bit pixels hold their colours themselves, and this bitmap carries no table.
  EXPECT_TRUE(TRawImageLoader::PaletteFromDIB(cases[4].Dib).empty());
}

TEST(ImageSources, DamagedBitmapsAreRefused) {
  const auto blank = [](int32_t, uint8_t*) {};
  std::vector<uint8_t> cut = MakeDib(8, 8, 24, {}, false, blank);
  // One byte short: the rows take 8 x 24 = 192 bytes after the 40-byte header, and 231 of the 232
  // bytes remain.
  cut.resize(cut.size() - 1);
  std::vector<uint8_t> rle = MakeDib(8, 8, 8, std::vector<uint32_t>(256, 0), false, blank, 1);
  std::vector<uint8_t> deep = MakeDib(8, 8, 16, {}, false, blank);
  std::vector<uint8_t> huge = MakeDib(1, 1, 24, {}, false, blank);
  // The header now claims 70000 pixels, or 210000 bytes a row, while the data still holds a single
  // row of 4 bytes.
  PutU32(huge, 4, 70000);
  std::vector<uint8_t> oddMasks = MakeDib(2, 2, 32, {}, false, blank, 3);
  // Moves the first mask onto the lowest byte, where the third already is. Masks other than the
  // usual ones must be refused, not read with wrong channels.
  PutU32(oddMasks, 40, 0x000000FF);
  // The last entry is 30 bytes of value 40, fewer than the 40 bytes of the header itself.
  for (const auto& [what, dib] : {std::pair{"short", cut}, {"compressed", rle}, {"16 bit", deep}, {"huge", huge},
                                  {"other masks", oddMasks}, {"header only", std::vector<uint8_t>(30, 40)}})
    EXPECT_FALSE(TRawImageLoader::FromDIB(dib)) << what;
}

// Encodes a picture in memory with the Qt writer named by the format. A failed save is reported as
// a test failure, but the function still returns whatever was written.
std::vector<uint8_t> Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  EXPECT_TRUE(image.save(&buffer, format));
  return {bytes.begin(), bytes.end()};
}

TEST(ImageSources, ClipboardPicturesKeepTransparencyExceptBitmaps) {
  QImage picture(6, 4, QImage::Format_ARGB32);
  picture.fill(qRgba(10, 20, 30, 255));
  // One transparent pixel among 24 is enough to need a mask.
  picture.setPixel(0, 0, qRgba(0, 0, 0, 0));
  TLoadedImage png;
  ASSERT_TRUE(TRawImageLoader::LoadFromClipboard("image/png", Encoded(picture, "PNG"), png));
  EXPECT_TRUE(png.Mask) << "a PNG copied with transparency keeps it";
  EXPECT_EQ(png.Image->GetSourceName(), "");
  TLoadedImage bmp;
  // The alpha channel is dropped before encoding, so the BMP holds plain 24-bit colour and there
  // is nothing to build a mask from.
  ASSERT_TRUE(TRawImageLoader::LoadFromClipboard("image/bmp", Encoded(picture.convertToFormat(QImage::Format_RGB888),
                                                                      "BMP"), bmp));
  EXPECT_EQ(bmp.Image->GetWidth(), 6);
  EXPECT_EQ(bmp.Image->GetFormat(), kImageRGB24);
  EXPECT_FALSE(bmp.Mask);
  // The fill colour 10, 20, 30 is 0A, 14, 1E in hexadecimal, with the top byte set to opaque.
  EXPECT_EQ(bmp.Image->GetImage()->GetPixel(1, 1), 0xFF0A141Eu);
  TLoadedImage junk;
  EXPECT_FALSE(TRawImageLoader::LoadFromClipboard("image/bmp", {'B', 'M', 1, 2}, junk));
  EXPECT_FALSE(junk.Error.empty());
}

// A 2 x 1 TIFF of 8-bit samples in the given photometric model.
std::vector<uint8_t> TiffBytes(const test::TTempFolder& folder, uint16_t photometric, uint16_t samples,
                               const std::vector<uint8_t>& row) {
  // Each call with the same folder overwrites this file, so the bytes are returned and not the
  // path.
  const std::string path = folder / "picture.tif";
  TIFF* tif = TIFFOpen(path.c_str(), "w");
  EXPECT_NE(tif, nullptr);
  TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 2);
  TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 1);
  TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
  TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, photometric);
  TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  if (photometric == PHOTOMETRIC_SEPARATED) TIFFSetField(tif, TIFFTAG_INKSET, INKSET_CMYK);
  // libtiff takes a pointer to writable memory, so the constant row is copied first.
  std::vector<uint8_t> line = row;
  EXPECT_EQ(TIFFWriteScanline(tif, line.data(), 0, 0), 1);
  // Closing writes out the TIFF directory, so the file can be read back only after this.
  TIFFClose(tif);
  const std::string text = test::ReadTextFile(path);
  return {text.begin(), text.end()};
}

TEST(ImageSources, CmykAndLabTiffKeepTheirColourModel) {
  test::TTempFolder folder;
  TLoadedImage cmyk;
  ASSERT_TRUE(TRawImageLoader::LoadFromBytes(
      TiffBytes(folder, PHOTOMETRIC_SEPARATED, 4, {255, 0, 0, 0, 0, 0, 0, 255}), "", cmyk));
  EXPECT_EQ(cmyk.Image->GetFormat(), kImageCmykInverted);
  // Stored as 255 minus each ink: full cyan, then full black.
  EXPECT_EQ(cmyk.Image->GetImage()->GetPixel(0, 0), 0xFFFFFF00u);
  // The top byte holds black: full black is stored as 255 - 255 = 0, and the three unused inks as
  // 255.
  EXPECT_EQ(cmyk.Image->GetImage()->GetPixel(1, 0), 0x00FFFFFFu);
  TLoadedImage lab;
  ASSERT_TRUE(TRawImageLoader::LoadFromBytes(
      TiffBytes(folder, PHOTOMETRIC_CIELAB, 3, {200, 10, uint8_t(-20), 50, 0, 0}), "", lab));
  // The a and b samples are signed bytes, so -20 is stored as 0xEC. The first pixel, L 200, a 10,
  // b -20, therefore reads as 0xFF0AECC8.
  EXPECT_EQ(lab.Image->GetFormat(), kImageLab24);
  // L, then b before a.
  EXPECT_EQ(lab.Image->GetImage()->GetPixel(0, 0), 0xFF000000u | 10u << 16 | uint32_t(uint8_t(-20)) << 8 | 200u);
}

TEST(ImageSources, FilesAreMeasuredBeforeTheyAreRead) {
  test::TTempFolder folder;
  test::WriteTextFile(folder / "empty.png", "");
  // Sparse: larger than any picture within the limits can need.
  const std::string big = folder / "big.png";
  // The file has to exist before resize_file can stretch it. The new length is one byte over the
  // limit and no data is written for it.
  std::ofstream(big).close();
  std::filesystem::resize_file(big, std::uintmax_t(kMaxImageFileBytes) + 1);
  for (const auto& [name, error] : {std::pair{"empty.png", "The image file is empty"}, {"big.png", "The image is too large"}}) {
    TLoadedImage loaded;
    EXPECT_FALSE(TRawImageLoader::LoadFromFile(folder / name, loaded)) << name;
    EXPECT_EQ(loaded.Error, error) << name;
  }
}

TEST(ImageSources, AStoredHeaderThatDisagreesWithThePictureIsRewritten) {
  auto raw = MakeRef<TRawImageData>();
  TBitmap32 bitmap(4, 3);
  raw->SetImage(TRawImageLoader::FromBitmap32RGB(bitmap));
  TMemoryStream stream;
  ASSERT_TRUE(raw->WriteToStream(stream));
  std::vector<uint8_t> bytes = stream.Bytes();
  PutU32(bytes, 12, 200);  // the header claims 200 x 100
  PutU32(bytes, 16, 100);
  TMemoryStream lying;
  lying.Write(bytes.data(), int64_t(bytes.size()));
  // The reader starts at the current position, so the stream is rewound after writing.
  lying.SetPosition(0);
  const TRef<TRawImageData> read = TRawImageData::ReadFromStream(lying);
  ASSERT_TRUE(read);
  // The size comes from the 4 x 3 picture that follows the header, not from the false 200 x 100.
  EXPECT_EQ(read->GetWidth(), 4);
  EXPECT_EQ(read->GetHeight(), 3);
  EXPECT_EQ(read->GetDataLength(), bytes.size() - 800);
}

TEST(ImageSources, OnePictureIsDecodedOnceWhateverThreadAsksFirst) {
  QImage picture(64, 64, QImage::Format_RGB32);
  picture.fill(qRgb(1, 2, 3));
  TLoadedImage loaded;
  ASSERT_TRUE(TRawImageLoader::LoadFromBytes(Encoded(picture, "PNG"), "", loaded));
  auto raw = MakeRef<TRawImageData>();
  // Only the header is taken over. The new object gets file bytes but no decoded picture, so the
  // threads below have to start the decoding.
  raw->Header = loaded.Image->Header;
  raw->SetSourceBytes(Encoded(picture, "PNG"));
  std::vector<std::thread> painters;
  std::vector<TNativeImageData*> seen(8, nullptr);
  // Each thread writes its own slot, so the results need no lock. The index is captured by value
  // because the loop goes on changing it.
  for (size_t i = 0; i < seen.size(); ++i)
    painters.emplace_back([&, i] {
      if (raw->NeedImage()) seen[i] = raw->GetImage();
    });
  // The slots may be read only once every thread has ended.
  for (std::thread& t : painters) t.join();
  for (TNativeImageData* image : seen) EXPECT_EQ(image, seen.front());
  // If every decode failed, all slots would be null and still equal, so the pointer itself is
  // checked too.
  ASSERT_TRUE(seen.front());
  EXPECT_EQ(seen.front()->GetPixel(5, 5), 0xFF010203u);
}

TEST(ImageSources, ByteMapsAndScannedPagesBecomeNativeRows) {
  TByteMap map(3, 2);
  // The last pixel of the last row shows whether both the row order and the row padding are right.
  map.SetValue(2, 1, 77);
  const TRef<TNativeImageData> grey = TRawImageLoader::FromByteMap(map);
  ASSERT_TRUE(grey);
  EXPECT_EQ(grey->Format, kImageGrey8);
  EXPECT_EQ(grey->GetPixel(2, 1), 77u);
  EXPECT_FALSE(TRawImageLoader::FromByteMap(TByteMap()));

  TScannedPage page;
  page.Width = 2;
  page.Height = 1;
  page.Kind = TScannedPage::RGB24;
  // Scanned bytes come as red, green, blue: the second pixel 40, 50, 60 must read as 0xFF28323C.
  page.Pixels = {10, 20, 30, 40, 50, 60};
  const TRef<TNativeImageData> colour = TRawImageLoader::FromScannedPage(page);
  ASSERT_TRUE(colour);
  EXPECT_EQ(colour->GetPixel(1, 0), 0xFF28323Cu);
  // Leaves 5 of the 2 x 1 x 3 = 6 bytes the page needs.
  page.Pixels.pop_back();
  EXPECT_FALSE(TRawImageLoader::FromScannedPage(page)) << "a page short of pixels";
}

TEST(ImageSources, AScannerPageBecomesAPicture) {
  test::TSaneTestBackend backend({"mode Color", "test-picture \"Color pattern\""});
  // Without a scanner to list, the test is skipped and not failed.
  if (TRawImageLoader::ListScanners().empty()) GTEST_SKIP() << test::TSaneTestBackend::kUnavailable;
  TLoadedImage loaded;
  ASSERT_TRUE(TRawImageLoader::AcquireFromScanner(0, loaded)) << loaded.Error;
  EXPECT_EQ(loaded.Image->GetFormat(), kImageRGB24);
  EXPECT_NEAR(loaded.Image->GetWidth(), 236, 2);
  EXPECT_FALSE(loaded.Mask);
  EXPECT_EQ(loaded.Image->GetSourceName(), "");
  TLoadedImage none;
  // A scanner index past the list must fail with a message.
  EXPECT_FALSE(TRawImageLoader::AcquireFromScanner(5, none));
  EXPECT_FALSE(none.Error.empty());
}

}  // namespace
}  // namespace zn
