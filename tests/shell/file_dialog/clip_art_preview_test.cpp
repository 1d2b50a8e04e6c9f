/*
 * Checks the clip-art reader and the preview renderer on files assembled in memory by
 * ClipFileBytes. CountPaths turns a read into a number, so a table of sound and damaged records
 * can be compared case by case, with kSquare as the shape that cases copy before spoiling one
 * field. A second test looks at the drawing operations of one path, and the last goes from bytes
 * to rendered pixels.
 */
#include "shell/file_dialog/clip_art_preview.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "clip_art_bytes.h"
#include "import/clipart/clip_art_file.h"

namespace zn {
namespace {

using test::ClipFileBytes;
using test::TClipPathSpec;

// A refused file and a file read with no paths both come out as 0, so the cases expecting 0 do not
// tell the two apart.
size_t CountPaths(const std::string& bytes) {
  const auto paths = ReadClipArt(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  return paths ? paths->size() : 0;
}

// The points span the full 16-bit range on both axes, so the shape reaches each side of the
// drawing area.
const TClipPathSpec kSquare{0x10FF0000, 0x10000000, {{0, 0, 0}, {1, 65535, 0}, {1, 65535, 65535}, {0x81, 0, 65535}}};

TEST(ClipArtPreview, ReadsPathsUntilTheFirstBadRecord) {
  TClipPathSpec badTag = kSquare;
  badTag.Tag = 0x12345678;
  TClipPathSpec badEnd = kSquare;
  badEnd.EndMark = 1;
  TClipPathSpec noPoints = kSquare;
  noPoints.Points.clear();
  struct Case {
    const char* Name;
    std::vector<TClipPathSpec> Paths;
    int32_t Count;  // the header's path count
    size_t Expected;
  } cases[] = {
      {"two good", {kSquare, kSquare}, 2, 2},
      {"header asks for fewer", {kSquare, kSquare}, 1, 1},
      {"header asks for more", {kSquare}, 5, 1},
      {"second tag wrong", {kSquare, badTag, kSquare}, 3, 1},
      {"end mark not 0", {badEnd, kSquare}, 2, 0},
      {"no points", {noPoints}, 1, 0},
      {"negative count", {kSquare}, -1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CountPaths(ClipFileBytes(c.Paths, c.Count)), c.Expected) << c.Name;

  std::string bytes = ClipFileBytes({kSquare}, 1);
  bytes[0] ^= 1;
  EXPECT_EQ(CountPaths(bytes), 0u) << "wrong magic";
  // 40 bytes keep the 32-byte header and only 8 bytes of the compressed body.
  EXPECT_EQ(CountPaths(ClipFileBytes({kSquare}, 1).substr(0, 40)), 0u) << "body cut short";
}

TEST(ClipArtPreview, UnpacksDeltasWithWrapAroundAndScalesOnto200) {
  // Stored deltas: the second x is 65535 + 2, which wraps to 1.
  const std::string bytes = ClipFileBytes({{0x10000000, 0x80000000, {{0, 65535, 0}, {0x81, 2, 65535}}}}, 1, false);
  const auto paths = ReadClipArt(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  ASSERT_TRUE(paths);
  ASSERT_EQ(paths->size(), 1u);
  const std::vector<TVectorPath::TOp>& ops = (*paths)[0]->Path->Ops();
  // Two points make three operations, because the 0x81 point gives its own operation and then a
  // Close.
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[2].Kind, TVectorPath::TOpKind::Close);
  EXPECT_FLOAT_EQ(ops[0].P[0].X, 200.0f);
  EXPECT_FLOAT_EQ(ops[1].P[0].X, float(200.0 / 65535.0));
  EXPECT_FLOAT_EQ(ops[1].P[0].Y, 200.0f);
  EXPECT_EQ((*paths)[0]->FillColor, 0x10000000u);
}

TEST(ClipArtPreview, FilledSquareFillsTheCentreAndLeavesTheMarginWhite) {
  for (bool supersample : {false, true}) {
    std::unique_ptr<TBitmap32> bitmap = RenderClipBytes(ClipFileBytes({kSquare}, 1), 64, supersample);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->Width(), 64);
    EXPECT_EQ(bitmap->Pixel(32, 32), 0xFFFF0000u) << supersample;
    // The 2-pixel margin is drawn at the supersampled size.
    EXPECT_EQ(bitmap->Pixel(0, 0) == 0xFFFFFFFFu, !supersample);
  }
  EXPECT_EQ(RenderClipBytes("not a clip", 64, true), nullptr);
  // One pixel over the size limit is refused even though the bytes themselves are good.
  EXPECT_EQ(RenderClipBytes(ClipFileBytes({kSquare}, 1), kMaxClipPreviewSize + 1, false), nullptr);
}

}  // namespace
}  // namespace zn
