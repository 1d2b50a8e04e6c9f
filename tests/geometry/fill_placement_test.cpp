/*
 * Checks that a fill keeps its place on the page when it moves between objects, and how texture
 * scale, texture angle and system output colours are worked out. Placements are compared as three
 * points: the fill matrix gives them relative to a rectangle, the rectangle makes them absolute
 * and the object matrix puts them on the page. Gradients use an object's bounds as that rectangle,
 * textures a square derived from the bounds.
 */
#include "geometry/fill/fill_placement.h"

#include <gtest/gtest.h>

#include <cstring>

#include "geometry/curve_test_helpers.h"
#include "geometry/fill/fill_data_ids.h"
#include "geometry/fill/fill_style.h"
#include "geometry/fill/output_options.h"
#include "geometry/fill_test_support.h"
#include "geometry/transformed_bounds.h"

namespace zn {
namespace {

using test::ExpectPointNear;

void ExpectTriPointsNear(const TTriPoints& a, const TTriPoints& b, float tol) {
  ExpectPointNear(a.P0, b.P0, tol, "P0");
  ExpectPointNear(a.P1, b.P1, tol, "P1");
  ExpectPointNear(a.P2, b.P2, tol, "P2");
}

// The page points of a fill relative to R of an object placed by M.
TTriPoints PagePoints(const TAffineMatrix& fill, const TRect2D& r, const TAffineMatrix& m) {
  // Works from the inside out: fill matrix to relative points, to points in R, to page points. Two
  // fills on different objects lie in the same place when these agree, even though their matrices
  // differ.
  return AffineTransformTriPoints(m, MapPointsToRect(r, FillMatrixToTriPoints(fill)));
}

TAffineMatrix Placement(float scale, float dx, float dy, float angle) {
  TAffineMatrix m;
  AffineBuild(m, scale, scale, dx, dy, angle, 0);
  return m;
}

// The square keeps the first corner and takes the shorter side: 20 by 10 at (5, 6) becomes (5, 6,
// 15, 16). A strip of 100 by 2 gets a side of 5 instead of 2 and so reaches beyond the strip, and
// an empty rectangle stays empty.
TEST(FillPlacement, SquareRectKeepsTexturesSquareButNotTiny) {
  const struct {
    TRect2D r, square;
  } cases[] = {
      {{0, 0, 100, 2}, {0, 0, 5, 5}},
      {{0, 0, 10, 40}, {0, 0, 10, 10}},
      {{5, 6, 25, 16}, {5, 6, 15, 16}},
      {{1, 1, 1, 1}, {1, 1, 1, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(SquareRect(c.r), c.square) << c.r.Right << "," << c.r.Bottom;
}

TEST(FillPlacement, PointsMoveBetweenRectangleAndAbsoluteCoordinates) {
  const TRect2D r{10, 20, 30, 60};
  const TTriPoints relative{{0, 0.5f}, {1, 0.5f}, {0.25f, 1}};
  // Relative points count in widths and heights from the corner: (0.25, 1) gives 10 + 0.25 * 20 =
  // 15 and 20 + 1 * 40 = 60. These fractions are exact in binary, so the results can be compared
  // without a tolerance.
  const TTriPoints absolute = MapPointsToRect(r, relative);
  EXPECT_EQ(absolute, (TTriPoints{{10, 40}, {30, 40}, {15, 60}}));
  EXPECT_EQ(MapPointsFromRect(r, absolute), relative);
  // A side of zero length divides by 1, never by 0.
  EXPECT_EQ(MapPointsFromRect({10, 20, 10, 20}, absolute), (TTriPoints{{0, 20}, {20, 20}, {5, 40}}));
}

TEST(FillPlacement, TheMatrixHashIsFnv1aOverTheMatrixBytes) {
  const TAffineMatrix m{1.5f, -2, 0.5f, 0, 0, 3};
  // Six floats of four bytes. The loop below repeats the hash independently, with the xor before
  // the multiplication, which is what sets FNV-1a apart from FNV-1.
  unsigned char bytes[24];
  std::memcpy(bytes, &m, sizeof bytes);
  uint32_t expected = 0x811C9DC5;
  for (unsigned char b : bytes) expected = (expected ^ b) * 16777619u;
  EXPECT_EQ(CalcMatrixHash(m), expected);
  EXPECT_NE(CalcMatrixHash(m), CalcMatrixHash({1.5f, -2, 0.5f, 0, 0, 3.0001f}));
}

TEST(FillPlacement, AMappedFillStaysWhereItIsOnThePage) {
  const TAffineMatrix fill{0.1f, 0.5f, 0.9f, 0.4f, 0.2f, 1};
  const TRect2D fromRect{0, 0, 40, 20};
  const TRect2D toRect{-5, -5, 15, 35};
  const TAffineMatrix fromMatrix = Placement(2, 100, 50, 0.3f);
  const TAffineMatrix toMatrix = Placement(0.5f, -20, 10, -1.1f);
  const TAffineMatrix mapped = MapFillMatrix(fromRect, toRect, fill, fromMatrix, toMatrix, 0);
  ExpectTriPointsNear(PagePoints(mapped, toRect, toMatrix), PagePoints(fill, fromRect, fromMatrix), 1e-3f);
  // Turning on the way there and back again returns the fill.
  const TAffineMatrix there = MapFillMatrix(fromRect, toRect, fill, fromMatrix, toMatrix, 0.7f);
  // The way back swaps the rectangles and matrices but passes the same 0.7, not its negative.
  const TAffineMatrix back = MapFillMatrix(toRect, fromRect, there, toMatrix, fromMatrix, 0.7f);
  ExpectTriPointsNear(FillMatrixToTriPoints(back), FillMatrixToTriPoints(fill), 1e-4f);
}

// An object with a fill and a placement, as the document's objects are.
class TTestFilled final : public TInterfacedObj, public IFilledObj {
 public:
  TTestFilled(int32_t ref, const TRect2D& bounds, const TAffineMatrix& placement) {
    info_.FillRef = ref;
    info_.FillMatrix = {0, 0.5f, 1, 0.5f, 0, 1};
    info_.Bounds = bounds;
    info_.TextureBounds = SquareRect(bounds);
    info_.ObjectMatrix = placement;
  }
  int32_t GetFillRef(bool) override { return info_.FillRef; }
  TRef<ISharedObj> GetSharedStyle(bool) override { return nullptr; }
  void GetFillPosInfo(bool, TFillPosInfo& info) override { info = info_; }
  bool SetFillMatrix(const TAffineMatrix& m, bool alt) override {
    info_.FillMatrix = m;
    altUsed_ = alt;
    return true;
  }
  bool SetFillRef(int32_t ref, bool) override {
    info_.FillRef = ref;
    return true;
  }

  TFillPosInfo info_;
  // Starts true so that finding it false proves two things: SetFillMatrix was called, and with Alt
  // false.
  bool altUsed_ = true;
};

// The source's fill ref decides what happens. The target starts as a gradient in all three cases,
// yet a texture source makes both sides measure in TextureBounds, and a source that is neither
// kind leaves the target's matrix alone.
TEST(FillPlacement, MatchingPlacementMovesGradientsAndTexturesOnly) {
  const struct {
    int32_t ref;
    bool moved;
    bool texture;
  } cases[] = {{0x40000001, true, false}, {0x60000001, true, true}, {0x10FF0000, false, false}};
  for (const auto& c : cases) {
    const TRef<TTestFilled> source = MakeRef<TTestFilled>(c.ref, TRect2D{0, 0, 40, 10}, Placement(2, 10, 10, 0.5f));
    source->info_.FillMatrix = {0.1f, 0.2f, 0.8f, 0.3f, 0.2f, 0.9f};
    const TRef<TTestFilled> target = MakeRef<TTestFilled>(0x40000002, TRect2D{0, 0, 30, 30}, Placement(1, -5, 0, 0));
    const TAffineMatrix before = target->info_.FillMatrix;
    MatchFillPlacement(source.get(), target.get());
    if (!c.moved) {
      EXPECT_EQ(target->info_.FillMatrix, before);
      continue;
    }
    EXPECT_FALSE(target->altUsed_);
    const TFillPosInfo& from = source->info_;
    const TFillPosInfo& to = target->info_;
    ExpectTriPointsNear(PagePoints(to.FillMatrix, c.texture ? to.TextureBounds : to.Bounds, to.ObjectMatrix),
                        PagePoints(from.FillMatrix, c.texture ? from.TextureBounds : from.Bounds, from.ObjectMatrix),
                        1e-3f);
  }
  const TRef<TTestFilled> lone = MakeRef<TTestFilled>(0x40000001, TRect2D{0, 0, 1, 1}, TAffineMatrix{});
  MatchFillPlacement(lone.get(), nullptr);
  MatchFillPlacement(nullptr, lone.get());
}

TEST(FillPlacement, MappedStyleCopiesCarryTheirFillToTheOtherObject) {
  const TAffineMatrix fill{0, 0.5f, 1, 0.5f, 0, 1};
  // For the gradient x shrinks by 10 / 20 and y grows by 40 / 20, so a y of 0.5 becomes 1 and an x
  // of 1 becomes 0.5. Between the texture squares both factors are 10 / 20. The last ref is
  // neither kind, so its copy keeps the identity and the fill passed in is not used.
  const struct {
    int32_t ref;
    TAffineMatrix expected;
  } cases[] = {
      // Gradients map between the rectangles (0, 0, 10, 40) and (0, 0, 20, 20),
      {0x40000001, {0, 1, 0.5f, 1, 0, 2}},
      // textures between their squares (0, 0, 10, 10) and (0, 0, 20, 20).
      {0x60000001, {0, 0.25f, 0.5f, 0.25f, 0, 0.5f}},
      {0x10FF0000, {0, 0, 1, 0, 0, 1}},
  };
  for (const auto& c : cases) {
    TFillStyle style;
    style.SetInt(kFillRefSlot, c.ref);
    style.SetInt(kTransparencySlot, 40);
    const TRef<ISharedObj> shared =
        style.MakeMappedCopy({0, 0, 10, 40}, {0, 0, 20, 20}, fill, TAffineMatrix{}, TAffineMatrix{}, 0);
    const auto* copy = dynamic_cast<TFillStyle*>(shared->GetParam());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetTransparency(), 40);
    const TAffineMatrix m = copy->GetFillMatrix();
    ExpectTriPointsNear(FillMatrixToTriPoints(m), FillMatrixToTriPoints(c.expected), 1e-6f);
    EXPECT_EQ(style.GetFillMatrix(), TAffineMatrix{});
  }
}

// The square of the 10 by 20 bounds is 10 by 10; half of each side is 5, and the placement's scale
// of 2 makes that 10 on the page. Hence the published scales of 10 and 10 and the angle of 0.5.
TFillPosInfo TextureInfo() {
  TFillPosInfo info;
  info.FillRef = 0x60000004;
  info.FillMatrix = {0, 0, 0.5f, 0, 0, 0.5f};  // a quarter of the square
  info.Bounds = {0, 0, 10, 20};
  info.TextureBounds = SquareRect(info.Bounds);
  info.ObjectMatrix = Placement(2, 100, 50, 0.5f);
  return info;
}

TEST(FillPlacement, TexturePlacementIsPublishedAsScaleAndAngle) {
  TDataList list;
  TFillStyle::PublishTextureData(TextureInfo(), list, false);
  float scaleX = 0, scaleY = 0, angle = 0;
  ASSERT_TRUE(list.Find(kTextureScaleXDataID)->GetFloat(scaleX));
  ASSERT_TRUE(list.Find(kTextureScaleYDataID)->GetFloat(scaleY));
  ASSERT_TRUE(list.Find(kTextureAngleDataID)->GetFloat(angle));
  EXPECT_NEAR(scaleX, 10, 1e-4f);
  EXPECT_NEAR(scaleY, 10, 1e-4f);
  EXPECT_NEAR(angle, 0.5f, 1e-6f);

  TFillPosInfo gradient = TextureInfo();
  gradient.FillRef = 0x40000004;
  TDataList none;
  TFillStyle::PublishTextureData(gradient, none, false);
  EXPECT_EQ(none.GetCount(), 0);
}

TEST(FillPlacement, ApplyingTextureScaleOrAngleKeepsTheRestAndTheOrigin) {
  const struct {
    int32_t id;
    float value, scaleX, scaleY, angle;
  } cases[] = {
      {kTextureScaleXDataID, 20, 20, 10, 0.5f},
      {kTextureScaleYDataID, 4, 10, 4, 0.5f},
      {kTextureAngleDataID, -1, 10, 10, -1},
  };
  const TFillPosInfo info = TextureInfo();
  // Taken before the loop because it has to hold through each change: scaling and turning happen
  // about P0 on the page.
  const TPoint2D origin = PagePoints(info.FillMatrix, info.TextureBounds, info.ObjectMatrix).P0;
  for (const auto& c : cases) {
    TAffineMatrix m;
    ASSERT_TRUE(TFillStyle::ApplyTextureData(info, test::FloatItem(c.id, c.value).get(), m)) << c.id;
    // The result is published again to read it back: after setting the x scale to 20, the y scale
    // must still be 10 and the angle 0.5.
    TFillPosInfo applied = info;
    applied.FillMatrix = m;
    ExpectPointNear(PagePoints(m, info.TextureBounds, info.ObjectMatrix).P0, origin, 1e-3f);
    TDataList list;
    TFillStyle::PublishTextureData(applied, list, false);
    float value = 0;
    ASSERT_TRUE(list.Find(kTextureScaleXDataID)->GetFloat(value));
    EXPECT_NEAR(value, c.scaleX, 1e-3f) << c.id;
    ASSERT_TRUE(list.Find(kTextureScaleYDataID)->GetFloat(value));
    EXPECT_NEAR(value, c.scaleY, 1e-3f) << c.id;
    ASSERT_TRUE(list.Find(kTextureAngleDataID)->GetFloat(value));
    EXPECT_NEAR(value, c.angle, 1e-5f) << c.id;
  }
  // Other fills, other IDs and other value types leave the fill matrix.
  TFillPosInfo gradient = info;
  gradient.FillRef = 0x40000004;
  TAffineMatrix m;
  EXPECT_FALSE(TFillStyle::ApplyTextureData(gradient, test::FloatItem(kTextureScaleXDataID, 3).get(), m));
  // M began as the identity, so this shows that the fill matrix is written to it even when the
  // item is refused.
  EXPECT_EQ(m, info.FillMatrix);
  EXPECT_FALSE(TFillStyle::ApplyTextureData(info, test::FloatItem(kOpacityDataID, 3).get(), m));
  EXPECT_FALSE(TFillStyle::ApplyTextureData(info, test::IntItem(kTextureScaleXDataID, 3).get(), m));
  EXPECT_FALSE(TFillStyle::ApplyTextureData(info, nullptr, m));
  EXPECT_EQ(m, info.FillMatrix);
}

TEST(OutputOptions, SystemColoursPrintOnlyWhenShownAndInTheirColours) {
  TOutputColorOptions options;
  options.Mode = 3;
  options.ShowRegistration = 1;
  options.RegistrationColor = 0xFF112233;
  options.ContourCutColor = 0xFF445566;
  ResetOutputOptions(options);
  EXPECT_EQ(options.Mode, 0);
  EXPECT_EQ(options.Option1 + options.Option2 + options.Option3, 3);
  EXPECT_EQ(options.ShowRegistration + options.ShowContourCut + options.ShowUnderBase, 0);
  EXPECT_EQ(options.RegistrationColor, 0xFF000000u);
  EXPECT_EQ(options.ContourCutColor, 0xFF000000u);
  EXPECT_EQ(options.UnderBaseColor, 0xFF000000u);

  options.ShowContourCut = 1;
  options.ContourCutColor = 0xFFFF0000;
  options.UnderBaseColor = 0xFF00FF00;
  const struct {
    int32_t ref;
    bool shown, system;
    uint32_t color;
  } cases[] = {
      {0x20000001, true, true, 0xFFFF0000},  {0x20000002, false, true, 0xFF000000},
      {0x20000003, false, true, 0xFF00FF00}, {0x20000009, true, false, 0},
      {0x10FF0000, true, false, 0},          {1, true, false, 0},
  };
  // Being shown and having a system colour are separate answers: 0x20000003 is hidden but still
  // yields its colour. Refs that are no system colour, 0x20000009 among them, are shown and leave
  // the colour argument untouched at 0.
  for (const auto& c : cases) {
    EXPECT_EQ(ShowsFill(options, c.ref), c.shown) << c.ref;
    uint32_t color = 0;
    EXPECT_EQ(GetSystemColorOutput(options, c.ref, color), c.system) << c.ref;
    EXPECT_EQ(color, c.color) << c.ref;
  }

  EXPECT_EQ(GlobalOutputOptions(), nullptr);
  // The setter hands back the previous pointer. The last call has to put null back, as options is
  // a local and the global would otherwise outlive it.
  EXPECT_EQ(SetGlobalOutputOptions(&options), nullptr);
  EXPECT_EQ(GlobalOutputOptions(), &options);
  EXPECT_EQ(SetGlobalOutputOptions(nullptr), &options);
}

}  // namespace
}  // namespace zn
