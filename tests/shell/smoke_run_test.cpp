/*
 * Draws the first page of a document file straight into a bitmap, without a main window, and
 * checks single pixels of it. The fixture prepares the document services on a fresh context, which
 * DrawFirstPage needs for loading. Points are given in document units and mapped through the
 * matrix returned with the picture, so they follow the scale of the view. A file that is no
 * document must give no bitmap and an error text instead.
 */
#include "shell/smoke_run.h"

#include <gtest/gtest.h>

#include <fstream>

#include "startup_test_support.h"

namespace zn::test {
namespace {

const std::string kSample = kProgramDataDir + "/samples/sign_sample.zDoc";

class SmokeRun : public ::testing::Test, public TShellFixture {
 protected:
  void SetUp() override {
    InstallAll();
    context = MakeContext();
    // A failed service is recorded as a test failure but does not stop the loop, so the others are
    // reported too.
    for (const TStartupFailure& f : PrepareDocumentServices(*context)) ADD_FAILURE() << f.Registration << f.Message;
  }
  void TearDown() override { context.reset(); }

  // The pixel at document point (X, Y).
  static TColor32 At(const TPageViewPicture& picture, float x, float y) {
    // The mapped point is cut to whole pixels, not rounded; the point has to fall inside the
    // bitmap.
    const TPoint2D p = AffineTransformPt(picture.Matrix, {x, y});
    return picture.Bitmap->Pixel(static_cast<int32_t>(p.X), static_cast<int32_t>(p.Y));
  }

  std::unique_ptr<TShellContext> context;
};

TEST_F(SmokeRun, TheSampleShowsPageFrameGridAndObjectsAtPinnedPoints) {
  const TPageViewPicture picture = DrawFirstPage(kSample);
  ASSERT_NE(picture.Bitmap, nullptr) << picture.Error;
  EXPECT_EQ(picture.Error, "");
  EXPECT_EQ(picture.Bitmap->Width(), kSmokeImageWidth);
  EXPECT_EQ(picture.Bitmap->Height(), kSmokeImageHeight);
  struct Probe {
    const char* what;
    float x, y;
    TColor32 want;
  } probes[] = {
      {"view background", -4, 100, 0xFFFFFFFF},
      {"page", 5, 5, 0xFFFFFFFF},
      {"media frame", 0, 100, 0xFF000000},
      {"grid dot", 10, 10, 0xFF0080FF},
      {"circle", 60, 70, 0xFFE02020},
      {"box", 150, 70, 0xFF2050C0},
      {"arrow", 60, 152, 0xFF20A040},
      {"wave", 100, 218, 0xFFF08000},
  };
  for (const Probe& p : probes) EXPECT_EQ(At(picture, p.x, p.y), p.want) << p.what;
  // The text: some dark pixels along its line.
  int32_t dark = 0;
  // From 35 to 90 in steps of 0.25 gives 220 samples, fine enough to hit thin letter strokes; more
  // than 5 must be dark.
  for (float x = 35; x < 90; x += 0.25f)
    if ((At(picture, x, 262) & 0xFFFFFF) < 0x404040) ++dark;
  EXPECT_GT(dark, 5) << "text";
  // The page's shadow darkens the view just right of the page.
  EXPECT_LT(At(picture, 211.5f, 150) & 0xFF, 0xFFu);
}

TEST_F(SmokeRun, FilesThatAreNoDocumentsSayWhy) {
  const std::string bad = temp_.Path() + "/bad.zDoc";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the file is read.
  std::ofstream(bad) << "no document";
  for (const std::string& file : {bad, temp_.Path() + "/missing.zDoc"}) {
    const TPageViewPicture picture = DrawFirstPage(file);
    EXPECT_EQ(picture.Bitmap, nullptr) << file;
    EXPECT_EQ(picture.Error, "Not a Document File!") << file;
  }
}

}  // namespace
}  // namespace zn::test
