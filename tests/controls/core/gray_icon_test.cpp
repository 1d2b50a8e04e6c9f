/*
 * Fixes the numbers behind the disabled look of buttons, from a single intensity up to a whole
 * window. An intensity is mapped to a light grey, a bitmap gets that grey per pixel with thinned
 * alpha, an icon without a grey picture gets one made from another state, and a walk over the
 * widget tree does this for the buttons in it. The later tests reuse the values of the first ones:
 * opaque white ends as 200, black as 240, both with alpha 84.
 */
#include "controls/core/gray_icon.h"

#include <QIcon>
#include <QPixmap>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

#include "controls/core/icon_fixtures.h"
#include "controls/core/multi_state_icon.h"

namespace zn {
namespace {

using test::SolidIcon;

TEST(GrayIcon, GrayLevelInvertsAndWashesOut) {
  // The curve is 0.8^(v/255) x 200 + 40: black gives 200 + 40 = 240 and white 160 + 40 = 200, so
  // dark parts end up lighter than bright ones.
  EXPECT_EQ(GrayLevel(0), 240);
  EXPECT_EQ(GrayLevel(255), 200);
  EXPECT_EQ(GrayLevel(128), 219);  // 0.8^(128/255) x 200 + 40 = 219.4
  for (int32_t v = 1; v <= 255; ++v) EXPECT_LE(GrayLevel(v), GrayLevel(v - 1)) << v;
}

TEST(GrayIcon, GrayBitmapReplacesColourAndThinsAlpha) {
  struct TCase {
    TColor32 In, Out;
  };
  // Intensities: white 255 -> 200, black 0 -> 240, pure green (174 x 255) >> 8 = 173 -> 215.
  const TCase cases[] = {{0xFFFFFFFF, Color32(200, 200, 200, 84)},
                         {0xFF000000, Color32(240, 240, 240, 84)},
                         {Color32(0, 255, 0, 100), Color32(GrayLevel(173), GrayLevel(173), GrayLevel(173), 33)},
                         {0x00000000, Color32(240, 240, 240, 0)}};
  // Alpha drops to about a third: 255 gives 84, 100 gives 33 and 0 stays 0. A fully transparent
  // pixel still takes the colour of its black, 240. The black tint passed below adds nothing to
  // the grey.
  for (const TCase& c : cases) {
    TBitmap32 b(1, 1);
    b.SetPixel(0, 0, c.In);
    GrayBitmap32(b, 0xFF000000);
    EXPECT_EQ(b.Pixel(0, 0), c.Out) << std::hex << c.In;
  }
}

TEST(GrayIcon, TintLightensTheGrey) {
  TBitmap32 b(1, 1);
  b.SetPixel(0, 0, 0xFFFFFFFF);
  // The tint lifts red from 200 to 255 and leaves green and blue at 200; alpha is thinned as
  // without a tint.
  GrayBitmap32(b, Color32(255, 0, 0));
  EXPECT_EQ(b.Pixel(0, 0), Color32(255, 200, 200, 84));
}

TEST(GrayIcon, MakeGrayIconPrefersTheOnPictureAndKeepsAnExistingGrey) {
  TMultiStateIcon icon;
  icon.SetPicture(isNormal, SolidIcon(16, 0xFFFFFFFF));
  icon.SetPicture(isOn, SolidIcon(16, 0xFF000000));
  // A size that fits none of the pictures, so any change made while greying would show.
  icon.SetSize(99);
  MakeGrayIcon(&icon);
  ASSERT_TRUE(icon.Pic_Gray().HasGraphic());
  // The two sources differ in the result: black gives 240, the white normal picture would have
  // given 200.
  EXPECT_EQ(icon.Pic_Gray().Image().pixel(4, 4), Color32(240, 240, 240, 84)) << "made from the black on picture";
  EXPECT_EQ(icon.Size(), 99);
  // Were the grey made anew from this white picture, it would turn from 240 to 200.
  icon.SetPicture(isOn, SolidIcon(16, 0xFFFFFFFF));
  MakeGrayIcon(&icon);
  EXPECT_EQ(icon.Pic_Gray().Image().pixel(4, 4), Color32(240, 240, 240, 84)) << "an existing grey stays";

  TMultiStateIcon normalOnly;
  normalOnly.SetPicture(isNormal, SolidIcon(24, 0xFFFFFFFF));
  MakeGrayIcon(&normalOnly);
  EXPECT_EQ(normalOnly.Pic_Gray().Image().pixel(0, 0), Color32(200, 200, 200, 84));
  TMultiStateIcon empty;
  MakeGrayIcon(&empty);
  EXPECT_FALSE(empty.Pic_Gray().HasGraphic());
  MakeGrayIcon(nullptr);
}

class TIconButton : public QWidget, public IToolIconOwner {
 public:
  using QWidget::QWidget;
  // Hands out the member itself, so greying changes the button's icon in place.
  TMultiStateIcon* ToolIcon() override { return &Icon; }
  TMultiStateIcon Icon;
};

TEST(GrayIcon, MakeGrayIconsReachesButtonsAtEveryLevel) {
  QWidget form;
  auto* panel = new QWidget(&form);
  auto* top = new TIconButton(&form);
  // A grandchild of the form, reached only if the walk goes below the direct children.
  auto* nested = new TIconButton(panel);
  for (TIconButton* b : {top, nested}) b->Icon.SetPicture(isNormal, SolidIcon(16, 0xFF00FF00));
  MakeGrayIcons(&form);
  EXPECT_TRUE(top->Icon.Pic_Gray().HasGraphic());
  EXPECT_TRUE(nested->Icon.Pic_Gray().HasGraphic());
  MakeGrayIcons(nullptr);
}

TEST(GrayIcon, PlainButtonsGetTheGreyAsTheirDisabledPicture) {
  QWidget form;
  auto* button = new QToolButton(&form);
  QPixmap green(16, 16);
  green.fill(QColor(0, 255, 0));
  button->setIcon(QIcon(green));
  // A plain tool button does not offer a TMultiStateIcon, so its grey has to go into the disabled
  // mode of its QIcon.
  MakeGrayIcons(&form);
  const QImage disabled =
      button->icon().pixmap(QSize(16, 16), QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
  const QRgb pixel = disabled.pixel(8, 8);
  // The grey of green's intensity, at a third of the alpha.
  EXPECT_EQ(qRed(pixel), qGreen(pixel));
  EXPECT_EQ(qGreen(pixel), qBlue(pixel));
  // Pixmaps may store premultiplied colours, so a value can shift by rounding on the way through;
  // hence the tolerance of one.
  EXPECT_NEAR(qAlpha(pixel), 84, 1);
}

}  // namespace
}  // namespace zn
