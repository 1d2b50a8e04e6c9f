#include "framework/flyouts/flyout_btn.h"

#include <gtest/gtest.h>

#include <QImage>

#include "controls/core/control_fakes.h"
#include "controls/core/gui_server.h"
#include "controls/core/text_measurer.h"

namespace zn {
namespace {

struct FlyoutBtn : testing::Test {
  // A 30 x 30 button whose top-left lies at (X, Y) on the 800 x 800 screen.
  std::unique_ptr<TBaseFlyoutBtn, void (*)(TBaseFlyoutBtn*)> Button(int32_t x, int32_t y, bool external) {
    auto* button = new TBaseFlyoutBtn(fakes.Services(), hbsCentrIconOnly, 16, nullptr);
    button->IsExternal = external;
    button->setGeometry(x, y, 30, 30);
    return {button, [](TBaseFlyoutBtn* b) { b->Drop(); }};
  }
  test::TFakeControlServices fakes;
};

TEST_F(FlyoutBtn, PopupStaysOnTheScreen) {
  const struct {
    int32_t X, Y;
    bool External;
    TPoint TopLeft;
  } cases[] = {
      {100, 100, false, {130, 108}},  // beside the button, 8 below its top
      {760, 100, false, {710, 108}},  // near the right edge: to its left
      {100, 760, false, {130, 708}},  // near the bottom: ends 8 below its top
      {100, 100, true, {100, 130}},   // external: below the button
      {100, 760, true, {100, 700}},   // external near the bottom: above it
      {780, 100, true, {750, 130}},   // external near the right edge
  };
  for (const auto& c : cases) {
    const auto button = Button(c.X, c.Y, c.External);
    const TRect r = button->GetPopupRect(50, 60);
    EXPECT_EQ((TPoint{r.Left, r.Top}), c.TopLeft) << c.X << "," << c.Y << " " << c.External;
    EXPECT_EQ(r.Right - r.Left, 50);
    EXPECT_EQ(r.Bottom - r.Top, 60);
  }
}

TEST_F(FlyoutBtn, FlyoutPartIsTheCornerMarkOrTheDropDownStrip) {
  const auto plain = Button(0, 0, false);
  EXPECT_TRUE(plain->HitTestFlyoutPart(25, 25));
  EXPECT_FALSE(plain->HitTestFlyoutPart(10, 10));
  const auto external = Button(0, 0, true);
  EXPECT_TRUE(external->HitTestFlyoutPart(20, 2));
  EXPECT_FALSE(external->HitTestFlyoutPart(18, 2));
}

TEST_F(FlyoutBtn, ThemedButtonDrawsItsFlyoutMarkOnlyWhenShown) {
  TBtnDrawerSlot slot;
  TGUI_Server theme(slot, nullptr, std::make_unique<TFontMeasurer>(TGUI_Server::ThemeFont()), true);
  auto* button = new TBaseFlyoutBtn(fakes.Services(), hbsCentrIconOnly, 16, nullptr, &theme);
  button->resize(30, 30);
  button->show();  // hidden buttons paint nothing
  const auto markPixels = [&] {
    QImage image(30, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    button->render(&image);
    int32_t dark = 0;
    for (int32_t y = 22; y < 28; ++y)
      for (int32_t x = 22; x < 28; ++x) dark += qGray(image.pixel(x, y)) < 100;
    return dark;
  };
  const int32_t without = markPixels();
  button->SetShowFlyoutMark(true);
  EXPECT_GT(markPixels(), without);
  button->Drop();
}

TEST_F(FlyoutBtn, SingleBlankCaptionMeasuresAsNone) {
  const auto blank = Button(0, 0, false);
  blank->Style = hbsCntrTextOnly;
  blank->SetCaption(" ");
  blank->UpdateMetrics();
  const auto none = Button(0, 0, false);
  none->Style = hbsCntrTextOnly;
  none->UpdateMetrics();
  EXPECT_EQ(blank->size(), none->size());
}

}  // namespace
}  // namespace zn
