// Clip-art files: packing of coordinates, round trips of whole files,
// damaged files and records, the import model and the thumbnail.
#include <gtest/gtest.h>

#include <bit>

#include "foundation/stream/zlib_codec.h"
#include "import/clipart/clip_art_file.h"
#include "import/clipart/clip_art_loader.h"
#include "support/temp_folder.h"

namespace zn::test {
namespace {

// A closed 20 by 20 square with its top at 10 and its bottom at 30; only left varies, so squares
// can be placed side by side. The coordinates stay well inside the 0 to 200 range that packing can
// hold.
TRef<TGDIPathStream> Square(float left, uint32_t fill, uint32_t pen, float width) {
  auto path = MakeRef<TGDIPathStream>();
  path->Path = std::make_unique<TVectorPath>();
  path->Path->AddPolyline({{left, 10}, {left + 20, 10}, {left + 20, 30}, {left, 30}}, true);
  path->FillColor = fill;
  path->PenColor = pen;
  path->PenWidth = width;
  return path;
}

// A file of Body (path records) announcing Count paths.
std::vector<uint8_t> FileOf(const std::string& body, uint32_t count) {
  std::string file;
  // The header is eight 32-bit words written low byte first, 32 bytes in all, with the path count
  // as the fourth. The count is passed in separately from the body so that a test can announce a
  // wrong one.
  for (uint32_t v : {kClipArtMagic, 0u, 0u, count, 0u, 0u, 0u, 0u})
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<char>(v >> (8 * i)));
  file += *Deflate(body, 6);
  return {file.begin(), file.end()};
}

TEST(ClipArtFile, CoordinatesPackIntoWordsAndDeltas) {
  TPackedPathData data;
  data.Points = {{10.0f, -1.0f}, {10.5f, 250.0f}, {9.0f, std::nanf("")}};
  data.Types = {kPathPointStart, kPathPointLine, kPathPointLine | kPathPointCloseFlag};
  data.Pack();
  // The range 0 to 200 is spread over 0 to 65535, or 327.675 steps per unit. So 10 becomes 3277,
  // 10.5 is 3441 and stored as the difference 164, and 9 is 2949, whose difference of -492 wraps
  // to 65044.
  EXPECT_EQ(data.PackedX, (std::vector<uint16_t>{3277, 164, 65044}));
  // The third word is a difference too: from 65535 down to 0 is -65535, which wraps to 1.
  EXPECT_EQ(data.PackedY, (std::vector<uint16_t>{0, 65535, 1})) << "negative and too large clamp, not-a-number is 0";
  // A line point that closes its figure packs to 0x80 alone, without the line value; unpacking has
  // to put the line type back.
  EXPECT_EQ(data.PackedTypes, (std::vector<uint8_t>{0, 1, 0x80}));
  data.Unpack();
  // The result is the nearest step, not the input: 3277 / 327.675 is 10.000763. Differences are
  // taken between rounded words, so the error does not grow along the path.
  EXPECT_FLOAT_EQ(data.Points[0].X, 10.000763f);
  EXPECT_FLOAT_EQ(data.Points[1].X, 10.501259f);
  EXPECT_FLOAT_EQ(data.Points[2].X, 8.999771f);
  EXPECT_NEAR(data.Points[1].Y, 200.0f, 1e-3);
  EXPECT_EQ(data.Types[2], kPathPointLine | kPathPointCloseFlag);
}

TEST(ClipArtFile, PathsRoundTripThroughAFile) {
  TClipArtPaths paths = {Square(0, 0x10FF8000, kClipArtNoColor, 0), Square(50, kClipArtNoColor, 0x100000FF, 0.5f)};
  auto curve = MakeRef<TGDIPathStream>();
  curve->Path = std::make_unique<TVectorPath>();
  curve->Path->MoveTo({1, 1});
  curve->Path->CubicTo({2, 5}, {6, 5}, {7, 1});
  curve->FillMode = 1;
  paths.push_back(curve);
  auto single = MakeRef<TGDIPathStream>();
  single->Path = std::make_unique<TVectorPath>();
  single->Path->MoveTo({1, 1});
  paths.push_back(single);  // one point: not written

  const std::optional<std::string> file = WriteClipArt(paths);
  ASSERT_TRUE(file);
  const std::optional<TClipArtPaths> read =
      ReadClipArt(std::span(reinterpret_cast<const uint8_t*>(file->data()), file->size()));
  ASSERT_TRUE(read);
  // Four paths went in; the one with a single point is left out without making the write fail.
  ASSERT_EQ(read->size(), 3u);
  EXPECT_EQ((*read)[0]->FillColor, 0x10FF8000u);
  EXPECT_TRUE((*read)[0]->Fills());
  EXPECT_FALSE((*read)[0]->Strokes());
  EXPECT_EQ((*read)[1]->PenWidth, 0.5f);
  EXPECT_EQ((*read)[0]->Path->FigureCount(), 1);
  // The close flag of the last point comes back as an operation of its own after the lines.
  EXPECT_EQ((*read)[0]->Path->Ops().back().Kind, TVectorPath::TOpKind::Close);
  const TRect2D r = (*read)[1]->GetBounds();
  // One step is about 0.003, so rounding can move a coordinate by about 0.0015; the tolerance lies
  // just above that.
  EXPECT_NEAR(r.Left, 50, 2e-3);
  EXPECT_NEAR(r.Bottom, 30, 2e-3);
  // Operation 0 is the move to the start, and P[2] is the end point of the cubic after its two
  // control points.
  const TVectorPath::TOp& cubic = (*read)[2]->Path->Ops()[1];
  EXPECT_EQ(cubic.Kind, TVectorPath::TOpKind::Cubic);
  EXPECT_NEAR(cubic.P[2].X, 7, 2e-3);
  EXPECT_EQ((*read)[2]->Path->FillMode(), TPathFillMode::Alternate);
  EXPECT_EQ((*read)[0]->Path->FillMode(), TPathFillMode::Winding);
}

TEST(ClipArtFile, DamagedFilesGiveWhatReadsCleanly) {
  std::string three;
  // The three squares differ only in position, so their records have equal length; the offsets
  // below depend on that.
  for (float left : {0.f, 30.f, 60.f}) ASSERT_TRUE(WritePathRecord(*Square(left, 0x10000000, 0, 0), three));
  EXPECT_EQ(ReadClipArt(FileOf(three, 5))->size(), 3u) << "fewer records than announced";
  EXPECT_EQ(ReadClipArt(FileOf(three, 2))->size(), 2u) << "more records than announced";

  // The second record's terminator is 1: it and all after it are dropped.
  const size_t recordSize = three.size() / 3;
  std::string badTerminator = three;
  // The terminator is the last four bytes of a record, so this is the first byte of the second
  // one's.
  badTerminator[2 * recordSize - 4] = 1;
  EXPECT_EQ(ReadClipArt(FileOf(badTerminator, 3))->size(), 1u);

  std::string badTag = three;
  // Damage in the very first record leaves no path at all, and then the result is empty rather
  // than a list of length zero.
  badTag[0] = 0;
  EXPECT_FALSE(ReadClipArt(FileOf(badTag, 3)));
  EXPECT_FALSE(ReadClipArt(FileOf(three.substr(0, recordSize - 2), 1))) << "a record cut short";

  std::vector<uint8_t> file = FileOf(three, 3);
  std::vector<uint8_t> wrongMagic = file;
  wrongMagic[0] ^= 1;
  EXPECT_FALSE(ReadClipArt(wrongMagic));
  EXPECT_FALSE(ReadClipArt(std::span(file.data(), 20))) << "a cut header";
  std::vector<uint8_t> corrupt = file;
  // The loss falls in the compressed data, so the body cannot be unpacked and no record is
  // reached, not even the first.
  corrupt.resize(file.size() - 6);
  EXPECT_FALSE(ReadClipArt(corrupt)) << "a body cut short";
  EXPECT_FALSE(ReadClipArt({}));
}

TEST(ClipArtLoader, PathsBecomeItemsWithTheirFillAndOutline) {
  TTempFolder folder;
  const std::string name = folder / "art.zclip";
  const std::optional<std::string> file =
      WriteClipArt({Square(0, 0x10123456, kClipArtNoColor, 3), Square(40, kClipArtNoColor, 0x10FF0000, 0.7f)});
  WriteTextFile(name, *file);

  auto loader = MakeRef<TZClipLoader>();
  // Building needs a loaded file. A failed load does not spoil the loader, as the same object then
  // loads the real one.
  EXPECT_FALSE(loader->BuildLogo());
  EXPECT_FALSE(loader->LoadFromFile(folder / "missing.zclip"));
  ASSERT_TRUE(loader->LoadFromFile(name));
  ASSERT_TRUE(loader->BuildLogo());
  const TmfpLogo& logo = *loader->Logo();
  ASSERT_EQ(logo.GetCount(), 2);
  const auto& filled = dynamic_cast<const TmfpGeoPath&>(*logo.GetItem(0));
  EXPECT_EQ(filled.FillColor, 0x10123456);
  // The square was given a width of 3, so it is the missing colour and not the width that turns
  // the outline off.
  EXPECT_EQ(filled.PenStyle, kMfpPenNone) << "no outline colour, no outline";
  const auto& outlined = dynamic_cast<const TmfpGeoPath&>(*logo.GetItem(1));
  EXPECT_EQ(outlined.PenStyle, kMfpPenSolid);
  EXPECT_EQ(outlined.PenColor, 0x10FF0000);
  EXPECT_FLOAT_EQ(outlined.PenWidth, 0.7f);
  EXPECT_NEAR(logo.Bounds.Left, 0, 2e-3);
  EXPECT_NEAR(logo.Bounds.Right, 60, 2e-3);

  const std::unique_ptr<TBitmap32> thumbnail = ClipArtFileThumbnail(name, 64);
  ASSERT_TRUE(thumbnail);
  EXPECT_EQ(thumbnail->Width(), 64);
  // The art is 60 wide, so in 64 pixels column 10 falls in the first square (0 to 20) and column
  // 32 near 30, in the gap from 20 to 40. The low three bytes of the fill are the colour; its top
  // byte 0x10 does not show.
  EXPECT_EQ(thumbnail->Pixel(10, 32), Color32(0x12, 0x34, 0x56)) << "inside the filled square";
  EXPECT_EQ(thumbnail->Pixel(32, 32), Color32(255, 255, 255)) << "between the squares";
  EXPECT_FALSE(ClipArtFileThumbnail(folder / "missing.zclip", 64));
}

}  // namespace
}  // namespace zn::test
