// The full-screen view: the fit of the page on the desktop, the picture
// drawn, and the busy cursor that goes also when nothing is shown.
#include "app/page_commands/full_screen_preview.h"

#include <gtest/gtest.h>

#include <limits>

#include "app/page_commands/page_command_fixture.h"

namespace zn::test {
namespace {

// The margin is 30 on every side and the tighter direction sets the scale. For A4, height allows
// 1020 / 297, about 3.43, and width 1860 / 210, about 8.86, so height wins. The wide page is
// limited by its width: 940 / 470 = 2.
TEST(FullScreenLayout, FitsThePageLessTheMarginAndCentresIt) {
  const auto a4 = FullScreenLayout({1920, 1080}, 210, 297);
  ASSERT_TRUE(a4);
  EXPECT_FLOAT_EQ(a4->Scale, 1020.0f / 297.0f);
  EXPECT_FLOAT_EQ(a4->Top, 30);
  EXPECT_FLOAT_EQ(a4->Left, (1920 - a4->Scale * 210) / 2);
  const auto wide = FullScreenLayout({1000, 1000}, 470, 100);
  ASSERT_TRUE(wide);
  EXPECT_FLOAT_EQ(wide->Scale, 2);
  EXPECT_FLOAT_EQ(wide->Left, 30);
}

TEST(FullScreenLayout, NothingForAFlatOrDamagedPageOrNoRoom) {
  EXPECT_FALSE(FullScreenLayout({1920, 1080}, 0, 297));
  EXPECT_FALSE(FullScreenLayout({1920, 1080}, 210, 0));
  EXPECT_FALSE(FullScreenLayout({1920, 1080}, -210, 297));
  // NaN compares false with everything, so a plain test for zero or less would let it through.
  EXPECT_FALSE(FullScreenLayout({1920, 1080}, std::numeric_limits<float>::quiet_NaN(), 297));
  EXPECT_FALSE(FullScreenLayout({1920, 1080}, 210, std::numeric_limits<float>::infinity()));
  // Two margins of 30 use up the whole width of 60 and leave nothing for the page.
  EXPECT_FALSE(FullScreenLayout({60, 1080}, 210, 297));
  EXPECT_FALSE(FullScreenLayout({0, 0}, 210, 297));
}

class TRecordingView final : public IFullScreenView {
 public:
  TPoint DesktopSize() override { return Desktop; }
  void SetBusy(bool busy) override { Busy.push_back(busy); }
  void Show(const TBitmap32& bitmap) override {
    Shown = true;
    // The bitmap is only lent for the call, so samples are kept. Pixel (0, 0) lies in the margin
    // and the middle pixel on the centred page, which tells ground from paper.
    Corner = bitmap.Pixel(0, 0);
    Centre = bitmap.Pixel(bitmap.Width() / 2, bitmap.Height() / 2);
    Size = {bitmap.Width(), bitmap.Height()};
  }
  TPoint Desktop{400, 300};
  std::vector<bool> Busy;
  bool Shown = false;
  TColor32 Corner = 0, Centre = 0;
  TPoint Size;
};

using FullScreenPreview = PageCommandFixture;

TEST_F(FullScreenPreview, ShowsTheDesktopSizedPictureOfThePage) {
  TRecordingView view;
  TPageCommandServices services = Services();
  services.FullScreen = &view;
  TPageCommands(services).ShowFullScreenPreview();
  ASSERT_TRUE(view.Shown);
  EXPECT_EQ(view.Size, (TPoint{400, 300}));
  EXPECT_EQ(view.Corner, kFullScreenGround);
  EXPECT_EQ(view.Centre, kFullScreenPaper);
  // Busy goes on once and off once, in that order.
  EXPECT_EQ(view.Busy, (std::vector<bool>{true, false}));
}

TEST_F(FullScreenPreview, AFlatPageShowsNothingAndTheCursorComesBack) {
  TRecordingView view;
  TPageCommandServices services = Services();
  services.FullScreen = &view;
  // With no width there is no layout, so the command leaves early, after the busy cursor was
  // already set.
  page->PageData->SetWidth(0);
  TPageCommands(services).ShowFullScreenPreview();
  EXPECT_FALSE(view.Shown);
  EXPECT_EQ(view.Busy, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace zn::test
