// The image editor's session: its operations on small pictures and the
// objects it builds on acceptance.
#include <gtest/gtest.h>

#include "images/edit/image_edit_session.h"
#include "images/filters/image_effects.h"
#include "support/image_pictures.h"

namespace zn {
namespace {

// An 8 x 4 picture of red left and blue right halves, placed at (10, 20)
// with 2 mm pixels.
TRef<TznImageShape> HalvesPicture() {
  return PictureObject(PaintedBitmap(8, 4, [](int32_t x, int32_t) { return RedBlueHalves(x, 8); }), {10, 20}, 2);
}

// Runs an edit job on the spot: the job computes an outcome and the session takes it over as its
// result. A failed assertion leaves only this helper, not the calling test.
void RunJob(TImageEditSession& session, const TEditJob& job) {
  ASSERT_TRUE(job);
  session.TakeOutcome(job());
}

TEST(ImageEditSession, SetupReadsThePictureAndItsPhysicalSize) {
  TImageEditSession session;
  EXPECT_FALSE(session.Setup(TImageEditMode::Adjust, MakeRef<TznImageShape>())) << "no picture";
  ASSERT_TRUE(session.Setup(TImageEditMode::ReduceColors, HalvesPicture()));
  // Colour reduction has no page of its own. It opens the Adjust page with its operation already
  // selected.
  EXPECT_EQ(session.PageMode(), TImageEditMode::Adjust);
  EXPECT_EQ(session.Operation, kEditOpReduceColors);
  EXPECT_EQ(session.Source()->Width(), 8);
  // The physical size is pixels times pixel size: 8 x 2 = 16 mm wide and 4 x 2 = 8 mm high.
  EXPECT_FLOAT_EQ(session.Sizes.PhysWidth, 16);
  EXPECT_FLOAT_EQ(session.Sizes.PhysHeight, 8);
  EXPECT_EQ(session.Crop.Width, 8);
  EXPECT_EQ(session.Result(), nullptr);
  // Until a job has delivered a result, the after picture is the source itself.
  EXPECT_EQ(session.AfterPicture(), session.Source());
}

TEST(ImageEditSession, OperationsStartFromTheSourceEachTime) {
  TImageEditSession session;
  ASSERT_TRUE(session.Setup(TImageEditMode::Adjust, HalvesPicture()));
  // Effects are numbered from kEditOpFirstEffect upwards in enum order, and EffectJob picks the
  // effect by this number.
  session.Operation = kEditOpFirstEffect + int32_t(TImageEffect::Invert);
  RunJob(session, session.EffectJob());
  EXPECT_EQ(session.Result()->Pixel(0, 0), Color32(0, 255, 255));
  RunJob(session, session.EffectJob());
  EXPECT_EQ(session.Result()->Pixel(0, 0), Color32(0, 255, 255)) << "inverting twice does not undo it";

  session.Adjust.SetGrayscale();
  RunJob(session, session.AdjustJob());
  const TColor32 grey = session.Result()->Pixel(0, 0);
  EXPECT_EQ(RedComponent(grey), GreenComponent(grey));
  EXPECT_EQ(GreenComponent(grey), BlueComponent(grey));

  session.BlurRadius = 2;
  // Only green and blue are blurred. The inverted and grey results above play no part, because the
  // job reads the source: pixel (7, 0) still has red 0 from the original blue half.
  session.Channels = {.Red = false, .Green = true, .Blue = true};
  RunJob(session, session.BlurJob());
  EXPECT_EQ(RedComponent(session.Result()->Pixel(7, 0)), 0) << "red left alone";
  EXPECT_GT(BlueComponent(session.Result()->Pixel(0, 0)), 0) << "blue spread into the red half";

  // Resetting makes the result equal to the source again, so it can still be read and is not null.
  session.ResetResult();
  EXPECT_EQ(session.Result()->Pixel(0, 0), Color32(255, 0, 0));
}

TEST(ImageEditSession, ColourReductionKeepsItsPaletteForOptimising) {
  TImageEditSession session;
  ASSERT_TRUE(session.Setup(TImageEditMode::Adjust, HalvesPicture()));
  // The job exists even without a palette, as RunJob demands one, but running it leaves the result
  // empty.
  RunJob(session, session.OptimizeJob(4));
  EXPECT_EQ(session.Result(), nullptr) << "nothing to optimise before a reduction";
  // Values are brought into 2 to 999. NaN has to be caught as well, since it would pass through
  // plain comparisons, and it ends up as 2.
  session.ColorCount = ClampColorCount(1.2f);
  EXPECT_EQ(session.ColorCount, 2);
  // Two colours are just enough for a red and blue picture, so both the reduction and the later
  // optimising must reproduce them exactly.
  RunJob(session, session.ReduceColorsJob());
  EXPECT_TRUE(session.HasPalette());
  EXPECT_EQ(session.Result()->Pixel(0, 0), Color32(255, 0, 0));
  EXPECT_EQ(session.Result()->Pixel(7, 3), Color32(0, 0, 255));
  RunJob(session, session.OptimizeJob(4));
  EXPECT_EQ(session.Result()->Pixel(7, 3), Color32(0, 0, 255));
  EXPECT_EQ(ClampColorCount(5000), 999);
  EXPECT_EQ(ClampColorCount(std::nanf("")), 2);
}

TEST(ImageEditSession, AcceptanceNeedsAChange) {
  TImageEditSession session;
  std::string error;
  ASSERT_TRUE(session.Setup(TImageEditMode::Adjust, HalvesPicture()));
  EXPECT_EQ(session.CommitResult(error), nullptr) << "adjust without a result";
  // Setup can be called again on the same session and starts it afresh in the new mode.
  ASSERT_TRUE(session.Setup(TImageEditMode::Crop, HalvesPicture()));
  EXPECT_EQ(session.CommitResult(error), nullptr) << "crop of unchanged size";
  ASSERT_TRUE(session.Setup(TImageEditMode::Resample, HalvesPicture()));
  // An oversized width stays in the sizes but yields neither a job nor an object, so callers must
  // test both for null.
  session.Sizes.SetNewWidth(16001);
  EXPECT_EQ(session.ResampleJob(), nullptr);
  EXPECT_EQ(session.CommitResult(error), nullptr) << "beyond 16000 pixels";
}

TEST(ImageEditSession, CropKeepsTheCroppedPartInPlace) {
  TImageEditSession session;
  ASSERT_TRUE(session.Setup(TImageEditMode::Crop, HalvesPicture()));
  // The margins are picture pixels cut from each side: 8 - 3 - 1 = 4 columns and 4 - 1 = 3 rows
  // remain.
  session.Crop.Left = 3;
  session.Crop.Top = 1;
  session.Crop.Right = 1;
  std::string error;
  const TRef<TznImageShape> shape = session.CommitResult(error);
  ASSERT_TRUE(shape) << error;
  EXPECT_EQ(shape->GetImageSize().X, 4);
  EXPECT_EQ(shape->GetImageSize().Y, 3);
  const TTriPoints frame = shape->GetImageFrame();
  EXPECT_FLOAT_EQ(frame.P0.X, 16) << "picture pixel 3 at 10 + 3 x 2 mm";
  // With 2 mm pixels the top moves to 20 + 1 x 2 = 22, the right edge is 16 + 4 x 2 = 24 and the
  // bottom 22 + 3 x 2 = 28.
  EXPECT_FLOAT_EQ(frame.P0.Y, 22);
  EXPECT_FLOAT_EQ(frame.P1.X, 24);
  EXPECT_FLOAT_EQ(frame.P2.Y, 28);
}

TEST(ImageEditSession, ResampleAndAdjustKeepThePlacement) {
  TImageEditSession session;
  ASSERT_TRUE(session.Setup(TImageEditMode::Resample, HalvesPicture()));
  // Doubling the width doubles the height from 4 to 8. No job is run here, as CommitResult does
  // the resampling itself.
  session.Sizes.SetNewWidth(16);
  EXPECT_EQ(session.Sizes.NewHeight, 8) << "aspect locked";
  std::string error;
  TRef<TznImageShape> shape = session.CommitResult(error);
  ASSERT_TRUE(shape) << error;
  EXPECT_EQ(shape->GetImageSize().X, 16);
  // Twice the pixels fill the same 16 mm, so the right edge stays at 10 + 16 = 26.
  EXPECT_FLOAT_EQ(shape->GetImageFrame().P1.X, 26) << "same physical width";

  ASSERT_TRUE(session.Setup(TImageEditMode::Adjust, HalvesPicture()));
  session.Operation = kEditOpFirstEffect + int32_t(TImageEffect::Invert);
  RunJob(session, session.EffectJob());
  shape = session.CommitResult(error);
  ASSERT_TRUE(shape) << error;
  EXPECT_FLOAT_EQ(shape->GetImageFrame().P0.X, 10);
  // Acceptance delivers a new object, and the one given to Setup is not reused.
  EXPECT_NE(shape.get(), session.Shape());
}

}  // namespace
}  // namespace zn
