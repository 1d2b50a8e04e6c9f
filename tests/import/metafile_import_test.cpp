// Windows metafiles translated for the decoder, the metafile loader, and
// the metafile filter placing what it read.
#include <gtest/gtest.h>

#include <array>

#include "fake_import_host.h"
#include "import/emf/emf_loader.h"
#include "import/emf/wmf_translator.h"
#include "import/filters/generic_clip_filter.h"
#include "import/filters/standard_filters.h"
#include "import/model/mfp_converter.h"
#include "import_test_util.h"
#include "metafile_test_util.h"
#include "support/temp_folder.h"

namespace zn::test {
namespace {

// A Windows metafile of Records (each: function, then parameter words),
// with the placeable header of Box (left, top, right, bottom) at Inch units
// per inch when Inch is not 0.
std::vector<uint8_t> MakeWmf(const std::vector<std::vector<int32_t>>& records, std::array<int16_t, 4> box = {},
                             uint16_t inch = 0) {
  std::vector<uint8_t> out;
  // Words are written low byte first. Only the low 16 bits are kept, so -30 goes out as 0xFFE2.
  auto word = [&](int32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  if (inch != 0) {
    PutU32(out, kPlaceableWmfKey);
    word(0);
    for (int16_t v : box) word(v);
    word(inch);
    PutU32(out, 0);
    word(0);  // checksum, not checked
  }
  // The words are type 1, a header of 9 words, version 0x300, file size, object count, largest
  // record and a last unused word. Both sizes stay 0, so these tests also rely on the translator
  // not needing them.
  for (int32_t v : {1, 9, 0x300, 0, 0, 4, 0, 0, 0}) word(v);  // header: 4 objects
  for (const auto& r : records) {
    // A record's size counts 16-bit words and includes the two words of the size itself; the
    // function code is already the first entry of r. Selecting an object is 2 + 2 = 4 words.
    PutU32(out, static_cast<uint32_t>(2 + r.size()));
    for (int32_t v : r) word(v);
  }
  // The closing record: three words long, function 0.
  PutU32(out, 3);
  word(0);
  return out;
}

TRef<TmfpLogo> DecodeWmf(const std::vector<uint8_t>& wmf) {
  // The decoder gets the translated bytes only if there are some; a refused file comes back as
  // null, which callers must check first.
  const auto emf = TranslateWmf(TEmfBytes(wmf.data(), wmf.size()));
  return emf ? DecodeEmf(*emf) : nullptr;
}

// The rectangle, ellipse and window records store their parameters last argument first, so y comes
// before x and bottom before left. The polyline record keeps the natural order: a count, then x
// and y of each point.
constexpr int32_t kCreatePen = 0x02FA, kCreateBrush = 0x02FC, kSelect = 0x012D, kDelete = 0x01F0,
                  kRectangle = 0x041B, kEllipse = 0x0418, kPolyline = 0x0325, kSetWindowExt = 0x020C,
                  kCreateFont = 0x02FB;

TEST(WmfTranslatorTest, PlaceableFilesMapTheirBoxOntoMillimetres) {
  // Colours take two words, low word first, with red in the lowest byte: 0xFF, 0 is red and 0,
  // 0xFF is blue. Objects are selected by slot, the pen being 0 and the brush 1.
  const auto logo = DecodeWmf(MakeWmf({{kCreatePen, 0, 10, 0, 0xFF, 0},         // red, 10 units wide
                                       {kSelect, 0},
                                       {kCreateBrush, 0, 0, 0xFF, 0},           // blue
                                       {kSelect, 1},
                                       {kRectangle, 400, 600, 100, 200},        // bottom, right, top, left
                                       {kEllipse, 500, 1000, 0, 0}},
                                      {0, 0, 1000, 500}, 1000));
  ASSERT_TRUE(logo);
  // At 1000 units per inch one unit is 0.0254 mm, so the box of 1000 by 500 units becomes 25.4 by
  // 12.7 mm.
  EXPECT_NEAR(logo->Bounds.Right, 25.4f, 1e-4);
  EXPECT_NEAR(logo->Bounds.Bottom, 12.7f, 1e-4);
  ASSERT_EQ(logo->GetCount(), 2);
  const TmfpGeoPath& rect = PathItem(*logo, 0);
  // The item's matrix applies first and the logo's second; together they take path points to
  // millimetres.
  const TAffineMatrix m = AffineConcat(rect.Matrix, logo->Matrix);
  // The third end point lies opposite the starting corner, at (600, 400) in file units.
  const TPoint2D corner = AffineTransformPt(m, PathEnds(*rect.GetPath())[2]);
  EXPECT_NEAR(corner.X, 600 * 0.0254f, 1e-4);
  EXPECT_NEAR(corner.Y, 400 * 0.0254f, 1e-4);
  EXPECT_EQ(rect.PenColor, MfpRgb(255, 0, 0));
  EXPECT_EQ(rect.FillColor, MfpRgb(0, 0, 255));
  EXPECT_NEAR(rect.PenWidth, 0.254f, 1e-5);
  // The path itself still holds file units. Scaling happens in the matrices, so the ellipse's
  // right edge reads 1000 here.
  EXPECT_EQ(PathItem(*logo, 1).GetPath()->GetPathBounds().Right, 1000);
}

TEST(WmfTranslatorTest, PensWithCapAndJoinBitsStillOutline) {
  // Style 0x1200: solid, flat end caps, mitred joins, as current writers set it.
  const auto logo = DecodeWmf(MakeWmf({{kCreatePen, 0x1200, 20, 0, 0x00FF, 0x0000},  // red, 20 units wide
                                       {kSelect, 0},
                                       {kPolyline, 3, 100, 100, 900, 100, 900, 400}},
                                      {0, 0, 1000, 500}, 1000));
  ASSERT_TRUE(logo);
  ASSERT_EQ(logo->GetCount(), 1);
  const TmfpGeoPath& line = PathItem(*logo, 0);
  // The style must come out as plain solid, without the cap and join bits that were stored with
  // it.
  EXPECT_EQ(line.PenStyle, kMfpPenSolid);
  EXPECT_EQ(line.PenColor, MfpRgb(255, 0, 0));
  EXPECT_NEAR(line.PenWidth, 20 * 0.0254f, 1e-5);
  const TAffineMatrix m = AffineConcat(line.Matrix, logo->Matrix);
  const TRect2D box = line.GetPath()->GetPathBounds();
  EXPECT_NEAR(AffineTransformPt(m, {box.Left, box.Top}).X, 100 * 0.0254f, 1e-4);
  EXPECT_NEAR(AffineTransformPt(m, {box.Right, box.Bottom}).Y, 400 * 0.0254f, 1e-4);
}

TEST(WmfTranslatorTest, WindowScalesIntoTheFrameAndObjectsReuseFreedSlots) {
  // A new object takes the lowest free slot. Deleting the font frees slot 0 for the blue pen while
  // red stays in slot 1, so a blue line proves that the freed slot was used again.
  const auto logo = DecodeWmf(MakeWmf({{0x020B, 0, 0},                     // window origin
                                       {kSetWindowExt, 100, 200},           // y, x
                                       {kCreateFont},                       // slot 0, draws nothing
                                       {kCreatePen, 0, 0, 0, 0xFF, 0},      // slot 1: red
                                       {kDelete, 0},
                                       {kCreatePen, 0, 0, 0, 0, 0xFF},      // slot 0 again: blue
                                       {kSelect, 0},
                                       {kPolyline, 2, 0, 0, 200, 100}}));
  ASSERT_TRUE(logo);
  ASSERT_EQ(logo->GetCount(), 1);
  EXPECT_EQ(PathItem(*logo, 0).PenColor, MfpRgb(0, 0, 255));
  // Without a placeable header the first window is the frame, at 96 units an inch.
  EXPECT_NEAR(logo->Bounds.Right, 200 * 25.4f / 96, 1e-3);
  // 100 units / 96 * 25.4 is about 26.46 mm.
  EXPECT_NEAR(logo->Bounds.Bottom, 100 * 25.4f / 96, 1e-3);
}

TEST(WmfTranslatorTest, TextRunsKeepTheirFontAndCharacters) {
  // A 16-bit logical font: height, width, escapement, orientation, weight;
  // italic and underline, strike-out and charset, ...; face "Arial" in bytes.
  std::vector<int32_t> font = {kCreateFont, -30, 0, 0, 0, 400, 0x0001, 0, 0, 0};
  // Two characters share a word, the first in the low byte: "Ar" becomes 0x7241. The last pair
  // carries the zero that ends the name.
  for (const char* pair : {"Ar", "ia", "l\0"}) font.push_back(uint8_t(pair[0]) | uint8_t(pair[1]) << 8);
  const auto logo = DecodeWmf(MakeWmf({
      {kSetWindowExt, 1000, 1000},
      font,
      {kSelect, 0},
      {0x0521, 3, 'H' | 'i' << 8, 0xE9, 40, 20},               // TEXTOUT "Hi\xE9" at (20, 40)
      {0x0A32, 60, 10, 2, 4, 0, 0, 100, 100, 'O' | 'K' << 8},  // EXTTEXTOUT, clipped: box first
      {0x0A32, 60, 10, 50, 0, 'x'},                            // the string runs past the record
  }));
  ASSERT_TRUE(logo);
  // The third text record claims 50 characters but holds one word of text, so it is dropped and
  // two items remain.
  ASSERT_EQ(logo->GetCount(), 2);
  const auto& first = dynamic_cast<const TmfpTextChunk&>(*logo->GetItem(0));
  // The file stores single bytes; 0xE9 must arrive as the UTF-16 character U+00E9.
  EXPECT_EQ(first.Text, u"Hi\u00E9");
  EXPECT_EQ(first.Origin, (TPoint2D{20, 40}));
  EXPECT_EQ(first.Font.FaceNameUtf8(), "Arial");
  // The height is a signed word, so 0xFFE2 has to be widened with its sign to give -30.
  EXPECT_EQ(first.Font.Height, -30);
  EXPECT_EQ(first.Font.Italic, 1);
  const auto& second = dynamic_cast<const TmfpTextChunk&>(*logo->GetItem(1));
  EXPECT_EQ(second.Text, u"OK");
  EXPECT_EQ(second.Origin, (TPoint2D{10, 60}));
}

TEST(WmfTranslatorTest, DamagedFilesTranslateWhatFits) {
  EXPECT_FALSE(TranslateWmf(TEmfBytes()));
  const std::vector<uint8_t> notWmf(40, 7);
  EXPECT_FALSE(TranslateWmf(TEmfBytes(notWmf.data(), notWmf.size())));
  // A polyline whose count claims more points than its record holds draws
  // nothing; a record longer than the file ends it.
  std::vector<uint8_t> wmf = MakeWmf({{kRectangle, 10, 10, 0, 0}, {kPolyline, 100, 0, 0}, {kRectangle, 20, 20, 0, 0}});
  auto logo = DecodeWmf(wmf);
  ASSERT_TRUE(logo);
  // Both rectangles survive: the faulty polyline is skipped by its record size and reading goes on
  // behind it.
  EXPECT_EQ(logo->GetCount(), 2);
  // Counted from the end: 6 bytes of closing record, then 14 bytes of rectangle, which is two size
  // words, the function and four coordinates.
  const size_t lastRect = wmf.size() - 6 - 14;
  // This is the third byte of the little-endian size, so the record now claims 0x7F0007 words, far
  // past the end of the file.
  wmf[lastRect + 2] = 0x7F;
  logo = DecodeWmf(wmf);
  ASSERT_TRUE(logo);
  EXPECT_EQ(logo->GetCount(), 1);
}

class MetafileLoaderTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = folder / name;
    // The string is built from the byte range, so zero bytes inside the metafile are written too.
    WriteTextFile(path, std::string(bytes.begin(), bytes.end()));
    return path;
  }
  TTempFolder folder;
};

TEST_F(MetafileLoaderTest, LoadsBothKindsAndRefusesOthers) {
  auto loader = MakeRef<TEMFLoader>();
  EXPECT_FALSE(loader->LoadFromFile(folder / "missing.emf"));
  // Decoding with nothing loaded answers false, so a failed load needs no special care before this
  // call.
  EXPECT_FALSE(loader->Decode());
  EXPECT_FALSE(loader->LoadFromFile(Write("text.emf", {'h', 'e', 'l', 'l', 'o'})));
  // Only records that draw nothing: loaded, but nothing decoded.
  EXPECT_TRUE(loader->LoadFromFile(Write("empty.emf", MakeEmf([](TEmfWriter& w) { w.Record(EMR_SETBKMODE, {1}); }))));
  EXPECT_FALSE(loader->Decode());
  EXPECT_FALSE(loader->Logo());
  // The same loader is used again after an empty result; a new load starts over, this time with
  // the other format.
  EXPECT_TRUE(loader->LoadFromFile(Write("a.wmf", MakeWmf({{kRectangle, 10, 10, 0, 0}}))));
  EXPECT_TRUE(loader->Decode());
  EXPECT_EQ(loader->Logo()->GetCount(), 1);
}

TEST_F(MetafileLoaderTest, TheFilterPlacesCurvesAndImagesOrWarns) {
  TFakeImportHost host;
  TImportFilterReg registry(&host, {});
  RegisterStandardFilters(registry, &host);
  TImportFilter* filter = registry.FindFilterByFile("DRAWING.WMF");
  ASSERT_TRUE(filter);
  EXPECT_EQ(filter->GetID(), kMetafileFilterID);
  EXPECT_EQ(registry.FindFilterByFile("x.emf"), filter);

  std::vector<uint8_t> dib;
  // A 40-byte bitmap header: its size, 4 by 4 pixels, one plane with 32 bits per pixel packed into
  // a single value, and the remaining fields 0. The pixels follow as 4 * 4 * 4 = 64 bytes.
  for (uint32_t v : {40u, 4u, 4u, 1u | 32u << 16, 0u, 0u, 0u, 0u, 0u, 0u}) PutU32(dib, v);
  dib.resize(dib.size() + 64, 0x80);
  // Offsets in the bitmap record count from its start: 8 bytes of type and size plus 18 parameters
  // of 4 bytes put the bitmap header at 80, and its 40 bytes put the pixels at 120.
  const std::string file = Write("drawing.emf", MakeEmf([&](TEmfWriter& w) {
    w.Record(EMR_RECTANGLE, {0, 0, 100, 50});
    // 4 x 4 pixels stretched onto 40 x 80 device pixels (4 x 8 mm) at (100, 200).
    w.Record(EMR_STRETCHDIBITS, {0, 0, 0, 0, 100, 200, 0, 0, 4, 4, 80, 40, 120, 64, 0, 0xCC0020, 40, 80},
             TEmfBytes(dib.data(), dib.size()));
  }));
  filter->ImportFile(file);
  ASSERT_EQ(host.Placed.size(), 1u);
  const TClipboardObject& bundle = *host.Placed[0];
  EXPECT_EQ(bundle.Caption, "drawing.emf");
  ASSERT_EQ(bundle.GetObjectCount(), 2);
  // Objects keep the order of the records, with the rectangle below the image.
  EXPECT_TRUE(dynamic_cast<TznCurveObj*>(bundle.GetObject(0)));
  auto* image = dynamic_cast<TznImageShape*>(bundle.GetObject(1));
  ASSERT_TRUE(image);
  const TAffineMatrix placement = image->GetPicData().GetPlacement();
  EXPECT_NEAR(placement.M11, 1.0f, 1e-5);  // 4 pixels onto 4 mm
  EXPECT_NEAR(placement.M22, 2.0f, 1e-5);
  EXPECT_NEAR(placement.DX, 10.0f, 1e-4);
  EXPECT_NEAR(placement.DY, 20.0f, 1e-4);

  filter->ImportFile(Write("broken.wmf", {1, 2, 3}));
  ASSERT_EQ(host.Warnings.size(), 1u);
  EXPECT_EQ(host.Warnings[0].rfind(kFileNotRecognized, 0), 0u);
  // The count is still 1 from the first file; the broken one added a warning and no bundle.
  EXPECT_EQ(host.Placed.size(), 1u);
}

TEST(MetafileConverterTest, AClipPathCutsTheImageWhereItLiesOnThePage) {
  std::vector<uint8_t> dib;
  for (uint32_t v : {40u, 4u, 4u, 1u | 24u << 16, 0u, 0u, 0u, 0u, 0u, 0u}) PutU32(dib, v);
  // A row of four 24-bit pixels takes 12 bytes, already a multiple of four, so no padding is
  // needed and the pixels take 48 bytes.
  dib.resize(dib.size() + 48, 0x40);
  const auto logo = DecodeEmf(MakeEmf([&](TEmfWriter& w) {
    // Between begin and end the rectangle only builds the path and is not drawn, which is why a
    // single item is expected below. Mode 5 makes the path the new clip, replacing the previous
    // one.
    w.Record(EMR_BEGINPATH, {});
    w.Record(EMR_RECTANGLE, {100, 200, 120, 240});
    w.Record(EMR_ENDPATH, {});
    w.Record(EMR_SELECTCLIPPATH, {5});
    w.Record(EMR_STRETCHDIBITS, {0, 0, 0, 0, 100, 200, 0, 0, 4, 4, 80, 40, 120, 48, 0, 0xCC0020, 40, 80},
             TEmfBytes(dib.data(), dib.size()));
  }));
  ASSERT_EQ(logo->GetCount(), 1);
  const auto bundle = MakeRef<TmfpLogoConverter>()->Convert(logo.get());
  ASSERT_TRUE(bundle);
  auto* image = dynamic_cast<TznImageShape*>(bundle->GetObject(0));
  ASSERT_TRUE(image && image->GetClipCurve());
  // The clip rectangle, 0.1 mm a device pixel: (10, 20)-(12, 24) on the page.
  const TRect2D clip = image->GetClipCurve()->GetBounds();
  // The image covers (10, 20)-(14, 28) on the page, so the clip leaves its upper left quarter.
  EXPECT_NEAR(clip.Left, 10, 1e-3);
  EXPECT_NEAR(clip.Top, 20, 1e-3);
  EXPECT_NEAR(clip.Right, 12, 1e-3);
  EXPECT_NEAR(clip.Bottom, 24, 1e-3);
}

}  // namespace
}  // namespace zn::test
