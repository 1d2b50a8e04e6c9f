// The mask editor's tools and mask commands on small pictures.
#include <gtest/gtest.h>

#include "geometry/matrix_obj.h"
#include "images/edit/mask_edit_session.h"
#include "support/image_pictures.h"

namespace zn {
namespace {

// Drives the mask editing session through its tools and commands on an 8 x 8 picture, reading back
// single mask values, where 1 is shown and 0 is hidden. A tool computes its result over the mask
// as it stood before the tool, so repeated presses replace each other, while commands change the
// mask at once and can be swapped back. Building the result finally puts the mask on a clone and
// leaves the source object alone.
constexpr int32_t kSide = 8;

// Red left half, blue right half; one green pixel at (1, 1) when Speck.
TRef<TznImageShape> Picture(bool speck = false) {
  TBitmap32 bitmap = PaintedBitmap(kSide, kSide, [](int32_t x, int32_t) { return RedBlueHalves(x, kSide); });
  if (speck) bitmap.SetPixel(1, 1, Color32(0, 255, 0));
  return PictureObject(bitmap, {5, 5});
}

// Each test gets a new session with the plain picture loaded and nothing hidden. The assertion in
// SetUp keeps a test body from running on a failed load.
struct MaskEdit : ::testing::Test {
  void SetUp() override { ASSERT_TRUE(session.Load(Picture())); }
  float At(int32_t x, int32_t y) { return session.Mask().GetAlpha(x, y); }
  TMaskEditSession session;
};

TEST_F(MaskEdit, LoadsTheMaskAndRefusesAnEmptyObject) {
  EXPECT_EQ(session.SizeText(), "Image Size: 8 x 8 pixels.");
  EXPECT_EQ(At(3, 3), 1);
  TMaskEditSession empty;
  EXPECT_FALSE(empty.Load(MakeRef<TznImageShape>()));
  empty.InvertMask();  // nothing to do, nothing breaks
  EXPECT_EQ(empty.BuildResult(), nullptr);
}

TEST(MaskShapes, GradientMethodsCombineWithTheValueBefore) {
  const struct {
    TGradientMethod Method;
    float Expected;
  } cases[] = {
      {TGradientMethod::Replace, 0.8f},  {TGradientMethod::Min, 0.5f},      {TGradientMethod::Multiply, 0.4f},
      {TGradientMethod::Subtract, 0.3f}, {TGradientMethod::Blend, 0.45f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(CombineGradient(c.Method, 0.5f, 0.8f), c.Expected) << int(c.Method);
}

TEST_F(MaskEdit, GradientRampsFromStartToEndOverTheBase) {
  session.SelectTool(TMaskTool::LinearGradient);
  session.Settings.GradientMethod = TGradientMethod::Replace;
  session.GradientPress({0, 0}, 1);
  // Snapping pulls the end from (7, 3) to (7, 0), so the ramp depends on x alone and row 5 reads
  // the same x / 7 as any other row.
  session.GradientMove({7, 3}, true);  // snapped level with the start
  EXPECT_EQ(session.Gradient().End.Y, 0);
  for (int32_t x = 0; x < kSide; ++x) EXPECT_NEAR(At(x, 5), float(x) / 7, 0.01f) << x;

  // Grabbing the start handle and dropping it on the end restores the base.
  session.GradientPress({0.5f, 0}, 1);
  // Start and end now coincide, leaving no direction to ramp along. The mask must return to the
  // base values instead of dividing by a zero length.
  session.GradientMove({7, 0}, false);
  EXPECT_EQ(At(0, 0), 1);
  EXPECT_EQ(At(7, 7), 1);
}

TEST_F(MaskEdit, VignetteShapes) {
  session.SelectTool(TMaskTool::Vignette);
  session.Settings.VignetteShape = TVignetteShape::Square;
  session.ApplyVignette();
  for (float a : session.Mask().Alpha) ASSERT_EQ(a, 0) << "square with feather 0 hides everything";

  // The square has just hidden everything, yet the oval shows its centre again, so each call must
  // start from the base and not from the previous vignette.
  session.Settings.VignetteShape = TVignetteShape::Oval;
  session.ApplyVignette();
  // A hard disc of radius 3 about (4, 4).
  const struct {
    // The cases sit close to the rim: (6, 6) is 2.83 from the centre and (4, 1) exactly 3, both
    // inside, while (4, 0) is 4 away and outside.
    int32_t X, Y;
    float Value;
  } cases[] = {{4, 4, 1}, {4, 1, 1}, {1, 4, 1}, {4, 0, 0}, {0, 0, 0}, {7, 7, 0}, {6, 6, 1}};
  for (const auto& c : cases) EXPECT_EQ(At(c.X, c.Y), c.Value) << c.X << "," << c.Y;

  session.Settings.VignetteFeather = 1;
  session.ApplyVignette();
  EXPECT_EQ(At(4, 4), 1);
  EXPECT_GT(At(4, 2), 0);
  EXPECT_LT(At(4, 2), 1) << "soft towards the rim";
}

TEST_F(MaskEdit, ColourRangeAndFloodFillRemoveByColour) {
  session.SelectTool(TMaskTool::ColorRange);
  session.Settings.Feather = 0;
  // The press samples the reference colour from the picture pixel under it, here one in the red
  // half.
  session.ColorRangeAt({1, 6});
  EXPECT_EQ(session.ReferenceColor(), Color32(255, 0, 0));
  EXPECT_EQ(At(0, 0), 0) << "every red pixel, connected or not";
  EXPECT_EQ(At(7, 7), 1);
  session.ColorRangeAt({6, 6});
  EXPECT_EQ(At(0, 0), 1) << "each press recomputes over the values before the tool";
  EXPECT_EQ(At(7, 7), 0);

  session.Settings.ToggleDown = true;  // the colour tools now add
  // Changing the tool makes the current mask the new base. That is why the blue half hidden by the
  // colour range stays hidden when the fill adds only to the red area.
  session.SelectTool(TMaskTool::FloodFill);
  session.FloodFillAt({0, 0});
  EXPECT_EQ(At(7, 7), 0) << "flood fill adding keeps the blue half hidden";

  // Loading again starts from a fully shown mask and brings in the green speck, whose neighbours
  // are all red, so the fill has to stop after one pixel.
  ASSERT_TRUE(session.Load(Picture(true)));
  session.Settings.ToggleDown = false;
  session.FloodFillAt({1, 1});
  EXPECT_EQ(At(1, 1), 0) << "the lone green pixel";
  EXPECT_EQ(At(0, 1), 1);
  EXPECT_EQ(At(2, 1), 1);
}

TEST_F(MaskEdit, EraserActsOnEveryColourAndBrushesKeepTheirSlots) {
  session.SelectTool(TMaskTool::Eraser);
  EXPECT_EQ(session.Settings.Brush.Size, kEraserSlot.Size);
  // The dab straddles the colour border between columns 3 and 4, which shows that the eraser takes
  // no notice of picture colours.
  session.BrushDab({4, 4}, false, false, 1);
  EXPECT_LT(At(3, 4), 0.05f) << "red";
  EXPECT_LT(At(4, 4), 0.05f) << "blue";
  session.BrushDab({4, 4}, true, false, 1);
  EXPECT_GT(At(4, 4), 0.95f) << "the right button adds";

  // Brush settings belong to the tool: leaving the eraser stores the size 20 in its slot, and
  // coming back restores it instead of the default.
  session.Settings.Brush.Size = 20;
  session.SelectTool(TMaskTool::MagicBrush);
  EXPECT_EQ(session.Settings.Brush.Size, kMagicBrushSlot.Size);
  session.SelectTool(TMaskTool::Eraser);
  EXPECT_EQ(session.Settings.Brush.Size, 20);
}

TEST_F(MaskEdit, MagicBrushSparesFarColours) {
  session.SelectTool(TMaskTool::MagicBrush);
  session.Settings.Brush.Hardness = 1;
  for (int32_t i = 0; i < 4; ++i) session.BrushDab({1, 4}, false, false, 1);
  EXPECT_LT(At(1, 4), 0.1f) << "red under the brush";
  EXPECT_GT(At(6, 4), 0.9f) << "blue is far from the reference";
}

TEST_F(MaskEdit, CommandsAndTheUndoSwap) {
  session.InvertMask();
  EXPECT_EQ(At(2, 2), 0);
  session.UndoSwap();
  EXPECT_EQ(At(2, 2), 1);
  session.UndoSwap();
  EXPECT_EQ(At(2, 2), 0) << "undo twice redoes";

  session.Mask().SetAlpha(0, 0, 0.25f);
  session.SharpenMask();
  // Sharpening maps a to 3a² - 2a³, which pushes values away from 0.5 and keeps 0 and 1 fixed.
  // Here 0.25 becomes 0.1875 - 0.03125 = 0.15625.
  EXPECT_FLOAT_EQ(At(0, 0), 3 * 0.0625f - 2 * 0.015625f);
  // The radius arrives as text and must be a positive number with nothing after it, so "2x" is
  // refused and not read as 2.
  for (const char* bad : {"", "abc", "0", "-1", "2x", "nan"}) EXPECT_FALSE(session.BlurMask(bad)) << bad;
  EXPECT_TRUE(session.BlurMask("2"));

  session.ClearMask();
  EXPECT_EQ(At(0, 0), 1);
  EXPECT_EQ(session.CopyMask()->Pixel(0, 0), 0xFFFFFFFFu);
}

TEST_F(MaskEdit, FlattenClipPathHidesWhatLiesOutsideTheOutline) {
  // The clip outline narrowed to the left half of the picture.
  TznImageShape* source = session.Source();
  // Scales x by one half and keeps y, so the appended copy of the outline covers columns 0 to 3
  // only.
  const TRef<TMatrixObj> half = TMatrixObj::CreateScaleOffset(0.5f, 1, 0, 0);
  auto clip = std::make_unique<TBaseCurve>();
  clip->BeginUpdate(1e-6f);
  clip->AppendCurve(*source->GetClipCurve(), half.get());
  clip->EndUpdate();
  clip->Closed = true;
  // The new curve needs the source's placement to line up with the picture, and it must be set
  // before the move below hands the curve over and leaves clip null.
  clip->SetMatrix(source->GetPlacement());
  source->SetClipCurve(std::move(clip));
  session.FlattenClipPath();
  EXPECT_EQ(At(0, 0), 1);
  EXPECT_EQ(At(3, 7), 1);
  EXPECT_EQ(At(4, 0), 0);
  EXPECT_EQ(At(7, 7), 0);
  session.UndoSwap();
  EXPECT_EQ(At(7, 7), 1);
}

TEST_F(MaskEdit, PasteStretchesAndTakesTheLuminance) {
  // Two pixels spread over 8 x 8. The opposite corners read below show that the single row is
  // stretched downwards as well as sideways.
  TBitmap32 small(2, 1);
  small.SetPixel(0, 0, Color32(255, 255, 255));
  small.SetPixel(1, 0, Color32(0, 0, 0));
  EXPECT_FALSE(session.PasteMask(TBitmap32()));
  ASSERT_TRUE(session.PasteMask(small));
  EXPECT_NEAR(At(0, 7), 1, 0.05f) << "white: (61 + 174 + 21) x 255 / 256";
  EXPECT_NEAR(At(7, 0), 0, 0.05f);
  session.UndoSwap();
  EXPECT_EQ(At(7, 0), 1);
}

TEST_F(MaskEdit, AcceptanceBuildsAMaskedCloneOnlyWhenSomethingIsHidden) {
  EXPECT_EQ(session.BuildResult(), nullptr) << "nothing hidden";
  session.SelectTool(TMaskTool::ColorRange);
  session.Settings.Feather = 0;
  session.ColorRangeAt({6, 6});  // the preview itself is part of the mask
  const TRef<TznImageShape> result = session.BuildResult();
  ASSERT_TRUE(result);
  EXPECT_NE(result.get(), session.Source());
  ASSERT_TRUE(result->GetMaskData());
  EXPECT_TRUE(result->GetPicData().ImageParams.GetBool(kImgUseMask));
  // The clone keeps the position the picture was created at, so accepting a mask does not move the
  // object.
  EXPECT_EQ(result->GetPlacement().DX, 5);
  EXPECT_EQ(session.Source()->GetMaskData(), nullptr) << "the source keeps its mask";
}

}  // namespace
}  // namespace zn
