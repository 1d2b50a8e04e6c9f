// Printable rulers drawn with a painter through a mapper, checked by pixels.
#include "drawing/rulers/ruler_drawer_gdip.h"
#include "drawing/ruler_test_support.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <string>

#include "drawing/rulers/ruler_obj.h"

namespace zn {
namespace {

using ruler_test::PlainLabel;

// Along runs right or down from (20, 30), across the other way.
class TShiftMapper final : public IRulerMapper {
 public:
  explicit TShiftMapper(bool turned) : turned_(turned) {}
  // Along 287 and across 39 give (307, 69), or (59, 317) when turned.
  TPoint2D MapPoint(float along, float across) const override {
    return turned_ ? TPoint2D{20 + across, 30 + along} : TPoint2D{20 + along, 30 + across};
  }
  // Holds the same mapping as MapPoint, shift first and then the images of the two axes, so text
  // lands where ticks and lines do.
  TAffineMatrix GetTextMatrix() const override {
    return turned_ ? TAffineMatrix{20, 30, 0, 1, 1, 0} : TAffineMatrix{20, 30, 1, 0, 0, 1};
  }

 private:
  bool turned_;
};

class PrintedRulerPixels : public ::testing::Test {
 protected:
  PrintedRulerPixels() : image_(600, 600, QImage::Format_ARGB32) {
    image_.fill(Qt::white);
    ruler_.LabelProc = TRulerLabelProc::Bind<&PlainLabel>();
  }
  bool Dark(int x, int y) const { return qGray(image_.pixel(x, y)) < 128; }
  // Right and bottom are exclusive, and nothing is clipped, so the rectangle has to lie inside the
  // image.
  int CountDark(int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += Dark(x, y);
    return n;
  }

  QImage image_;
  TRulerObj ruler_;
};

TEST_F(PrintedRulerPixels, DrawsLinesTicksAndLabelsWhereTheMapperPutsThem) {
  const TShiftMapper mapper(false);
  {
    QPainter painter(&image_);
    // The lengths 500.4 and 39.6 come back rounded to 500 and 40, and the label offset is twice
    // the unit of 2.
    TRulerDrawerGDIP drawer(painter, mapper, 2, kRulerFontName, 12, 1, 500.4f, 39.6f);
    EXPECT_EQ(drawer.GetLength(), 500);
    EXPECT_EQ(drawer.GetThickness(), 40);
    EXPECT_EQ(drawer.GetLabelOffset(), 4);
    EXPECT_EQ(drawer.GetUnitRounded(), 2);
    EXPECT_EQ(drawer.GetTickUnit(), 2.0f);
    ruler_.Draw(drawer, 0, 100, 0);  // 5 positions per unit
  }
  // The line along the ruler at across 39.
  EXPECT_TRUE(Dark(307, 69) || Dark(307, 70));
  // Column 307 is position 287, between the ticks at 285 and 290, so no tick can darken it above
  // the line.
  EXPECT_FALSE(Dark(307, 66));
  // Labelled ticks 10 units (50 positions) apart and 10 long; others 6.
  EXPECT_GT(CountDark(69, 60, 72, 68), 6);
  // Column 75 is position 55, an unlabelled tick: its 6 pixels end at row 69, so these upper rows
  // stay white and the rows from 64 on are dark.
  EXPECT_EQ(CountDark(73, 55, 78, 62), 0);
  EXPECT_GT(CountDark(73, 64, 78, 68), 3);
  // The label "10" in the rows from the label offset.
  EXPECT_GT(CountDark(55, 34, 90, 52), 10);
  // Across 0 maps to row 30, so nothing is drawn above it.
  EXPECT_EQ(CountDark(0, 0, 600, 30), 0);
}

TEST_F(PrintedRulerPixels, TurnedMapperTurnsTheRuler) {
  const TShiftMapper mapper(true);
  {
    QPainter painter(&image_);
    TRulerDrawerGDIP drawer(painter, mapper, 2, kRulerFontName, 12, 1, 500, 40);
    ruler_.Draw(drawer, 0, 100, 0);
  }
  EXPECT_TRUE(Dark(59, 302) || Dark(60, 302));
  // These two pixels lie on the line of the unturned ruler.
  EXPECT_FALSE(Dark(300, 69) || Dark(300, 70));
  EXPECT_GT(CountDark(34, 55, 52, 90), 10);
}

TEST(RulerDrawerGDIP, TextExtentsFollowTheFontSize) {
  QImage image(10, 10, QImage::Format_ARGB32);
  QPainter painter(&image);
  const TShiftMapper mapper(false);
  const TRulerDrawerGDIP small(painter, mapper, 1, kRulerFontName, 10, 1, 100, 20);
  const TRulerDrawerGDIP large(painter, mapper, 1, kRulerFontName, 40, 1, 100, 20);
  const int32_t w = small.TextWidth("1000");
  EXPECT_GT(w, 10);
  // Width and height scale with the font size, 40 to 10, within a tolerance relative to the
  // expected value.
  EXPECT_NEAR(large.TextWidth("1000"), 4 * w, 0.1 * 4 * w);
  EXPECT_NEAR(large.TextHeight("A"), 4 * small.TextHeight("A"), 0.15 * 4 * small.TextHeight("A"));
  // Blanks add nothing to an outline.
  EXPECT_EQ(small.TextWidth("1000 "), w);
  EXPECT_EQ(small.TextWidth(""), 0);
}

}  // namespace
}  // namespace zn
