/*
 * Paints buttons, faces, bands and group boxes into small transparent images, then checks single
 * pixels and how far the passed rectangle was narrowed. The stock drawer's tests share a fixture
 * with the drawer and the system colours, and most flat frame checks go through its one helper.
 * The themed drawer is checked more loosely, apart from its band gradient, which has exact grey
 * values. In these tests a painter is ended before its image is read.
 */
#include <QPainter>
#include <gtest/gtest.h>

#include "controls/core/classic_paint.h"
#include "controls/core/icon_fixtures.h"
#include "controls/core/multi_state_icon.h"
#include "controls/core/stock_btn_drawer.h"
#include "controls/core/themed_btn_drawer.h"

namespace zn {
namespace {

// Fully transparent black serves as the mark of an untouched pixel, so opaque black, such as the
// drop arrow, still counts as painted.
constexpr QRgb kClear = 0x00000000;

QImage Clear(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32);
  // A new QImage holds uninitialised memory, so without this fill the comparisons with kClear
  // would mean nothing.
  image.fill(kClear);
  return image;
}

// Stops at the first pixel that differs; an image without pixels counts as clear.
bool AllClear(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != kClear) return false;
  return true;
}

class StockDrawerTest : public testing::Test {
 protected:
  // The flat frame of Look over R on a clear W x H image; R is narrowed.
  QImage FlatFrame(const TButtonLook& look, TRect& r, int w = 30, int h = 20) {
    QImage image = Clear(w, h);
    {
      // The inner scope destroys the painter before the image is returned, so the caller gets a
      // finished image that no painter is still active on.
      QPainter p(&image);
      drawer_->DrawFlatFrame(p, r, look);
    }
    return image;
  }
  TRef<TStockBtnDrawer> drawer_ = MakeRef<TStockBtnDrawer>();
  // Expected colours are taken from the current system colours, not from fixed values, so the
  // checks hold under different colour settings.
  TSystemColors colors_ = TSystemColors::Current();
};

TEST_F(StockDrawerTest, DisabledFlatFramePaintsNothing) {
  TRect r{0, 0, 30, 20};
  TButtonLook look;
  // Disabled is set together with the other states to show that it wins over them: nothing is
  // drawn, no drop mark either, and the rectangle keeps its full size.
  look.Disabled = look.Down = look.Hot = look.Focused = look.DropMark = true;
  const QImage image = FlatFrame(look, r);
  EXPECT_TRUE(AllClear(image));
  EXPECT_EQ(r, (TRect{0, 0, 30, 20}));
}

// A pressed button narrows by 3 where an idle one narrows by 2. The checker takes the face colour
// where x + y is even: (6, 6) and (7, 7) are face, (7, 6) is highlight.
TEST_F(StockDrawerTest, DownFlatFrameIsSunkenAndCheckered) {
  TRect r{0, 0, 30, 20};
  TButtonLook look;
  look.Down = true;
  const QImage image = FlatFrame(look, r);
  EXPECT_EQ(r, (TRect{3, 3, 27, 17}));
  EXPECT_EQ(image.pixel(0, 5), colors_.Shadow.rgba()) << "sunken: shadow on the top-left";
  // Right is exclusive, so column 29 is the last one of a 30 pixel wide frame.
  EXPECT_EQ(image.pixel(29, 5), colors_.Highlight.rgba());
  EXPECT_EQ(image.pixel(6, 6), colors_.Face.rgba());
  EXPECT_EQ(image.pixel(7, 6), colors_.Highlight.rgba());
  EXPECT_EQ(image.pixel(7, 7), colors_.Face.rgba());
}

TEST_F(StockDrawerTest, HotFlatFrameIsRaisedWithoutChecker) {
  TRect r{0, 0, 30, 20};
  TButtonLook look;
  look.Hot = true;
  const QImage image = FlatFrame(look, r);
  EXPECT_EQ(image.pixel(0, 5), colors_.Highlight.rgba());
  EXPECT_EQ(image.pixel(29, 5), colors_.Shadow.rgba());
  // Two neighbours of the same colour rule out the checker, which would alternate between them.
  EXPECT_EQ(image.pixel(6, 6), image.pixel(7, 6));
}

// The content rectangle shrinks by 2 on each side even though no edge is drawn, so a caller can't
// take a narrowed rectangle as a sign that something was painted.
TEST_F(StockDrawerTest, FlatFrameOfAnIdleButtonOnlyNarrows) {
  TRect r{0, 0, 30, 20};
  const QImage image = FlatFrame(TButtonLook{}, r);
  EXPECT_TRUE(AllClear(image));
  EXPECT_EQ(r, (TRect{2, 2, 28, 18}));
}

TEST_F(StockDrawerTest, DropMarkDrawsSeparatorAndArrow) {
  TRect r{0, 0, 40, 20};
  TButtonLook look;
  look.DropMark = true;
  const QImage image = FlatFrame(look, r, 40, 20);
  // Inside one pixel in: Right 39, so lines at 28 and 29 and the arrow at x = 33, y = 9.
  EXPECT_EQ(image.pixel(28, 10), colors_.Highlight.rgba());
  EXPECT_EQ(image.pixel(29, 10), colors_.Shadow.rgba());
  // The arrow points down: its first row, y = 9, reaches two pixels left of the centre at x = 33,
  // and two rows lower only the centre is left, so (32, 11) stays clear.
  EXPECT_EQ(image.pixel(31, 9), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(33, 11), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(32, 11), kClear);
}

TEST_F(StockDrawerTest, PushFrameNarrowsAndChecksDownButtons) {
  for (const bool down : {false, true}) {
    QImage image = Clear(30, 20);
    QPainter p(&image);
    TRect r{0, 0, 30, 20};
    TButtonLook look;
    look.Down = down;
    look.Default = true;
    drawer_->DrawFrame(p, r, look);
    p.end();
    EXPECT_EQ(r, (TRect{4, 4, 26, 16})) << "default line, bevel, one more pixel";
    EXPECT_EQ(image.pixel(0, 0), colors_.WindowFrame.rgba());
    // Neighbouring pixels inside the frame differ exactly when the button is down, so one check
    // serves both passes of the loop.
    EXPECT_EQ(image.pixel(10, 10) != image.pixel(11, 10), down);
  }
}

TEST_F(StockDrawerTest, HighlightedFlatButtonGetsARedEdge) {
  QImage image = Clear(30, 20);
  QPainter p(&image);
  TButtonLook look;
  look.Flat = look.Highlight = look.Hot = true;
  drawer_->DrawButton(p, {0, 0, 30, 20}, "", nullptr, 0, look);
  p.end();
  // The points sample columns 0 and 1 on the left, 28 and 29 on the right, and the top row, so the
  // red edge must be two pixels wide at the sides.
  for (const QPoint at : {QPoint(0, 10), QPoint(1, 10), QPoint(29, 10), QPoint(28, 10), QPoint(15, 0)})
    EXPECT_EQ(image.pixel(at), qRgb(255, 0, 0)) << at.x() << "," << at.y();
  EXPECT_EQ(image.pixel(2, 10), colors_.Face.rgba()) << "the hot frame one pixel in, its edge under the red";
}

// NoDownLook cancels Down, and a flat button that is neither down nor hot has no visible frame, so
// the image stays clear.
TEST_F(StockDrawerTest, NoDownLookKeepsTheFrameUp) {
  QImage image = Clear(30, 20);
  QPainter p(&image);
  TButtonLook look;
  look.Flat = look.Down = look.NoDownLook = true;
  drawer_->DrawButton(p, {0, 0, 30, 20}, "", nullptr, 0, look);
  p.end();
  EXPECT_TRUE(AllClear(image));
}

// Only the normal state gets a picture, an opaque blue 16 x 16 square whose corners are easy to
// locate by pixel.
TMultiStateIcon BlueIcon() {
  TMultiStateIcon icon;
  icon.SetPicture(isNormal, test::SolidIcon(16, 0xFF0000FF));
  return icon;
}

// A gap of 8 is passed but must not count without a caption. If it did, the group would be 24 wide
// and start at x = 8, and pixel (11, 7) would be blue.
TEST_F(StockDrawerTest, EmptyCaptionMeansNoGap) {
  const TMultiStateIcon icon = BlueIcon();
  QImage image = Clear(40, 30);
  QPainter p(&image);
  drawer_->DrawFaceCentred(p, {0, 0, 40, 30}, "", &icon, 8, TButtonLook{});
  p.end();
  // Group width 16 (no gap): X = (40 - 16) / 2 = 12, Y = (30 - 16) / 2 = 7.
  EXPECT_EQ(image.pixel(12, 7), 0xFF0000FFu);
  EXPECT_EQ(image.pixel(27, 22), 0xFF0000FFu);
  EXPECT_EQ(image.pixel(11, 7), kClear);
}

TEST_F(StockDrawerTest, FacesPlaceTheIconByTheirRule) {
  const TMultiStateIcon icon = BlueIcon();
  struct TCase {
    const char* Face;
    QPoint TopLeft;
  };
  // Rect 60 x 40 placed at (5, 5); captions "Ab" with gap 4.
  const TCase cases[] = {{"left", {5 + 10, 5 + 12}}, {"vertical", {5 + 22, -1}}};
  for (const TCase& c : cases) {
    QImage image = Clear(70, 50);
    QPainter p(&image);
    const TRect r{5, 5, 65, 45};
    if (std::string(c.Face) == "left")
      drawer_->DrawFaceIconLeft(p, r, "Ab", &icon, 4, TButtonLook{});
    else
      drawer_->DrawFaceVertical(p, r, "Ab", &icon, 4, TButtonLook{});
    const int32_t captionHeight = QFontMetrics(p.font()).height();
    p.end();
    QPoint at = c.TopLeft;
    // Icon, gap and caption are centred as one group. With a caption 16 high the group is 36, so
    // the icon starts at 5 + (40 - 36) / 2 = 7.
    if (at.y() < 0) at.setY(5 + (40 - (16 + 4 + captionHeight)) / 2);
    EXPECT_EQ(image.pixel(at), 0xFF0000FFu) << c.Face;
    // Clear pixels to the left and above prove that this is the icon's corner, not just some point
    // inside it.
    EXPECT_EQ(image.pixel(at - QPoint(1, 0)), kClear) << c.Face;
    EXPECT_EQ(image.pixel(at - QPoint(0, 1)), kClear) << c.Face;
  }
}

TEST_F(StockDrawerTest, ClassicBackgroundsAndGroupBox) {
  QImage image = Clear(100, 50);
  QPainter p(&image);
  EXPECT_FALSE(drawer_->PaintBackground(nullptr, p));
  drawer_->DrawBandBackground(p, {0, 0, 100, 50});
  // This has to come before the group box is drawn, since it shows that the stock band background
  // leaves the image untouched.
  EXPECT_TRUE(AllClear(image));
  drawer_->DrawGroupBox(p, {0, 0, 100, 50}, false, "Size", QFont());
  p.end();
  EXPECT_EQ(image.pixel(99, 49), colors_.Highlight.rgba());
  EXPECT_EQ(image.pixel(98, 48), colors_.Shadow.rgba());
  EXPECT_EQ(image.pixel(8, 2), colors_.Face.rgba()) << "the caption sits on the face colour";
}

TEST(ThemedDrawer, BandFadesFromWhiteIntoGrey) {
  const QColor shadow(100, 100, 100);
  const QImage column = BandBackgroundColumn(20, shadow);
  struct TRow {
    int Row, Grey;
  };
  // L(i) = L s + 1 - s with L = 230 / 255 and s = sqrt(i / 8).
  for (const TRow r : {TRow{1, 246}, TRow{4, 237}, TRow{8, 230}, TRow{9, 228}, TRow{12, 230}, TRow{18, 230}}) {
    // For row 4, s = sqrt(0.5) = 0.707, which gives 0.902 * 0.707 + 0.293 = 0.931, or 237 of 255.
    // The tolerance of 1 allows for rounding.
    EXPECT_NEAR(qRed(column.pixel(0, r.Row)), r.Grey, 1) << r.Row;
    EXPECT_EQ(qRed(column.pixel(0, r.Row)), qBlue(column.pixel(0, r.Row)));
  }
  // The first and last rows are shadow lines outside the gradient, and a band one pixel high
  // consists of the shadow line alone.
  EXPECT_EQ(column.pixel(0, 0), shadow.rgb());
  EXPECT_EQ(column.pixel(0, 19), shadow.rgb());
  EXPECT_EQ(BandBackgroundColumn(1, shadow).pixel(0, 0), shadow.rgb());
}

TEST(ThemedDrawer, FramesNarrowToTheirContent) {
  const TRef<TThemedBtnDrawer> drawer = MakeRef<TThemedBtnDrawer>();
  QImage image = Clear(60, 30);
  QPainter p(&image);
  TRect flat{0, 0, 60, 30};
  TButtonLook look;
  look.Hot = true;
  drawer->DrawFlatFrame(p, flat, look);
  EXPECT_EQ(flat, (TRect{3, 3, 57, 27}));
  TRect push{0, 0, 60, 30};
  drawer->DrawFrame(p, push, look);
  // The push frame's exact inset is left open; it only has to be narrower on the left and right.
  // The flat frame's inset of 3 is fixed.
  EXPECT_GT(push.Left, 0);
  EXPECT_LT(push.Right, 60);
  // A band of zero height is passed on purpose: the drawer must cope with an empty rectangle.
  drawer->DrawBandBackground(p, {0, 0, 60, 0});
  drawer->DrawGroupBox(p, {0, 0, 60, 30}, true, "Fill", QFont());
  p.end();
  EXPECT_FALSE(AllClear(image));
  EXPECT_FALSE(drawer->PaintBackground(nullptr, p));
}

}  // namespace
}  // namespace zn
