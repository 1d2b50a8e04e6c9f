// PDF colours and image XObjects: the colour conversions, sample layouts
// chosen by byte count, compressed images and soft masks.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "images/native_image_data.h"
#include "import/pdf/pdf_colors.h"
#include "import/pdf/pdf_image.h"
#include "pdf_fixture.h"

namespace zn::test {
namespace {

// Checks the conversion of PDF colour values to packed 0xAARRGGBB numbers, then the reading of
// image XObjects. The image tests go through Extract, which writes a tiny PDF around a dictionary
// and its data and returns what the extractor makes of object 2. A null result means that the
// image was refused. A soft mask travels as object 3 and comes back as a second image beside the
// first.
TEST(PdfColors, GrayRgbAndCmyk) {
  // 0.5 * 255 = 127.5 rounds up to 128, or 0x80.
  EXPECT_EQ(GrayToColor(0.5), 0xFF808080u);
  EXPECT_EQ(RGBToColor(1, 0, 0.5), 0xFFFF0080u);
  EXPECT_EQ(RGBToColor(2, -1, 0), 0xFFFF0000u);  // clamped
  EXPECT_EQ(CMYKToColor(0, 0, 0, 0), 0xFFFFFFFFu);
  // Full black ink is the dark grey (35, 31, 32), not zero; the half-way checks below average
  // those values with white's 255.
  EXPECT_EQ(CMYKToColor(0, 0, 0, 1), 0xFF231F20u);
  EXPECT_EQ(CMYKToColor(1, 0, 0, 0), 0xFF00ADEFu);
  const uint32_t half = CMYKToColor(0, 0, 0, 0.5);
  EXPECT_EQ(half >> 16 & 0xFF, static_cast<uint32_t>(std::lround((255 + 35) / 2.0)));
  EXPECT_EQ(half & 0xFF, static_cast<uint32_t>(std::lround((255 + 32) / 2.0)));
}

// A file whose object 2 is an image stream with Dict and Data.
std::unique_ptr<TPDFImageRaw> Extract(const std::string& dict, const std::string& data,
                                      const std::string& maskObject = "") {
  TPdfFixture pdf;
  pdf.Add(1, "<< /Type /Catalog >>");
  pdf.AddStream(2, "/Type /XObject /Subtype /Image " + dict, data);
  // The mask is a whole object body, stream included, and dictionaries must refer to it as "3 0
  // R".
  if (!maskObject.empty()) pdf.Add(3, maskObject);
  TPDF_File file(pdf.Build());
  // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns a
  // value.
  EXPECT_TRUE(file.Open());
  return TPDFImageExtractor::ExtractImage(file, 2);
}

// Needs a non-null image, so callers assert on the result first.
uint8_t FormatOf(const TPDFImageRaw& raw) { return raw.Image->GetImage()->Format; }

TEST(PdfImages, SampleLayoutsFollowTheByteCount) {
  const struct {
    int bytes;
    uint8_t format;
  } cases[] = {{300, kImageRGB24}, {100, kImagePalette8}, {20, kImageMono}, {400, kImageRGBA32}};
  // For 10 x 10 pixels, 300, 100 and 400 bytes are 3, 1 and 4 per pixel; 20 bytes are one-bit rows
  // padded to 2 bytes. The colour space stays DeviceRGB throughout, so the byte count alone
  // decides the format.
  for (const auto& c : cases) {
    const auto raw = Extract("/Width 10 /Height 10 /ColorSpace /DeviceRGB /Filter /FlateDecode",
                             Deflate(std::string(static_cast<size_t>(c.bytes), '\x40')));
    ASSERT_NE(raw, nullptr) << c.bytes;
    EXPECT_EQ(FormatOf(*raw), c.format) << c.bytes;
    EXPECT_EQ(raw->ColorSpace, kPdfCsDeviceRGB);
  }
  // One byte short of RGB and equal to no other layout, so there is no image.
  EXPECT_EQ(Extract("/Width 10 /Height 10", std::string(299, 'a')), nullptr);
  EXPECT_EQ(Extract("/Width 10", std::string(300, 'a')), nullptr);
  // The pixel count, 10^10, does not fit in 32 bits.
  EXPECT_EQ(Extract("/Width 100000 /Height 100000", std::string(300, 'a')), nullptr);
  // One pixel wide: 8-bit grey wins over 1 bit per pixel.
  const auto narrow = Extract("/Width 1 /Height 5", std::string(5, 'a'));
  ASSERT_NE(narrow, nullptr);
  EXPECT_EQ(FormatOf(*narrow), kImagePalette8);
  // Four bytes per pixel gave RGBA above; here the colour space turns them into CMYK.
  const auto cmyk = Extract("/Width 1 /Height 1 /ColorSpace /DeviceCMYK", std::string(4, 'a'));
  ASSERT_NE(cmyk, nullptr);
  EXPECT_EQ(FormatOf(*cmyk), kImageCmyk);
  EXPECT_EQ(cmyk->ColorSpace, kPdfCsDeviceCMYK);
  // Object 5 is not in the file, yet the array still counts as DeviceRGB.
  EXPECT_EQ(Extract("/Width 1 /Height 1 /ColorSpace [/ICCBased 5 0 R]", "abc")->ColorSpace, kPdfCsDeviceRGB);
  EXPECT_EQ(Extract("/Width 1 /Height 1 /ColorSpace /Funny", "abc")->ColorSpace, kPdfCsOther);
}

TEST(PdfImages, RgbSamplesKeepTheirColours) {
  // The explicit length keeps the zero bytes, at the first of which the string would otherwise
  // end.
  const auto raw = Extract("/Width 2 /Height 1", std::string("\xFF\x00\x00\x00\x00\xFF", 6));
  ASSERT_NE(raw, nullptr);
  TNativeImageData& image = *raw->Image->GetImage();
  const uint8_t* row = image.GetUnpackedRow(0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row[2], 0xFF);  // B, G, R: red first pixel
  EXPECT_EQ(row[3], 0xFF);  // blue second pixel
}

TEST(PdfImages, CompressedImagesGoToTheImageLoader) {
  QImage picture(4, 3, QImage::Format_RGB32);
  picture.fill(Qt::green);
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(picture.save(&buffer, "JPEG"));
  const std::string bytes(jpeg.constData(), static_cast<size_t>(jpeg.size()));
  const auto direct = Extract("/Width 4 /Height 3 /Filter /DCTDecode", bytes);
  ASSERT_NE(direct, nullptr);
  EXPECT_EQ(direct->Image->GetWidth(), 4);
  // Filters are undone in array order: inflating gives back the JPEG bytes, which then go to the
  // image loader.
  const auto inflated = Extract("/Width 4 /Height 3 /Filter [/FlateDecode /DCTDecode]", Deflate(bytes));
  ASSERT_NE(inflated, nullptr);
  EXPECT_EQ(inflated->Image->GetHeight(), 3);
  EXPECT_EQ(Extract("/Filter /DCTDecode", "not a jpeg"), nullptr);
}

TEST(PdfImages, SoftMasksOfGreySamples) {
  // The mask holds 3 bytes although 2 x 2 grey samples take 4, and a mask is still expected.
  const std::string mask = "<< /Type /XObject /Subtype /Image /ColorSpace /DeviceGray /BitsPerComponent 8 "
                           "/Width 2 /Height 2 /Length 3 >>\nstream\nabc\nendstream";
  const auto masked = Extract("/Width 2 /Height 2 /SMask 3 0 R", std::string(12, 'a'), mask);
  ASSERT_NE(masked, nullptr);
  ASSERT_NE(masked->Mask, nullptr);
  EXPECT_EQ(masked->Mask->GetImage()->Format, kImageGrey8);
  // "Type" is optional (Ghostscript leaves it out); a wrong one is not.
  std::string untyped = mask;
  // 15 is the length of "/Type /XObject " with its trailing space; the Subtype entry stays.
  untyped.erase(untyped.find("/Type /XObject "), 15);
  EXPECT_NE(Extract("/Width 2 /Height 2 /SMask 3 0 R", std::string(12, 'a'), untyped)->Mask, nullptr);
  std::string mistyped = mask;
  mistyped.replace(mistyped.find("/XObject"), 8, "/Font");
  // Only the mask is dropped; the image itself is still returned.
  EXPECT_EQ(Extract("/Width 2 /Height 2 /SMask 3 0 R", std::string(12, 'a'), mistyped)->Mask, nullptr);
}

}  // namespace
}  // namespace zn::test
