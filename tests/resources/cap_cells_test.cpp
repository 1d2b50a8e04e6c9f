/*
 * Renders cap and dash samples into small off-screen images and judges them by pixel brightness,
 * since the drawing code returns nothing to compare. The fixture keeps one end cap server and one
 * dash cap server alive; the tests draw their items directly, then through the cell painters, then
 * through the property formatters. The painters are handed their server, while the formatters take
 * none and depend on the global one. That is why the last test runs without the fixture: it needs
 * both globals to be null.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>

#include "drawing/qt_bridge.h"
#include "foundation/data/data_values.h"
#include "foundation/resources/item_reference.h"
#include "resources/cap_formatters.h"
#include "resources/cap_painters.h"
#include "resources/cap_samples.h"
#include "resources/dash_cap_server.h"
#include "resources/end_cap_line.h"
#include "resources/end_cap_server.h"

namespace zn {
namespace {

// The white fill is needed because a QImage made from a size starts with undefined pixels. It is
// also the background the brightness checks rely on.
QImage Draw(int width, int height, const std::function<void(QPainter&)>& paint) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter canvas(&image);
  paint(canvas);
  return image;
}

// Counts over the full height in columns fromX up to but not including toX, so 0 and 16 mean
// columns 0 to 15. Below 64 is nearly black, which leaves pale tints and light edge smoothing out.
// toX must not exceed the image width.
int DarkPixels(const QImage& image, int fromX, int toX) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = fromX; x < toX; ++x)
      if (qGray(image.pixel(x, y)) < 64) ++count;
  return count;
}

// Both cap servers, the end caps holding the built-in arrowhead.
class CapCells : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<std::string> lines = {kBuiltInCapLine};
    caps->LoadCaps(&lines);
  }

  TRef<TGlobalEndCapServer> caps = MakeRef<TGlobalEndCapServer>();
  TRef<TGlobalDashCapServer> dashes = MakeRef<TGlobalDashCapServer>();
};

TEST_F(CapCells, CapSamplesPointAwayFromTheirStub) {
  // Choice 0 is the no-cap item, so the arrowhead loaded in SetUp is choice 1.
  const auto* arrow = dynamic_cast<const TStoredEndCap*>(caps->GetChoiceItem(1));
  const TRect box{0, 0, 200, 200};
  const QImage right = Draw(200, 200, [&](QPainter& c) { DrawCapSample(arrow, c, box, false); });
  // The stub runs from the left edge to the centre, the arrow beyond it.
  EXPECT_LT(qGray(right.pixel(10, 100)), 64);
  EXPECT_LT(qGray(right.pixel(130, 100)), 64);
  EXPECT_GT(qGray(right.pixel(130, 110)), 128);  // the arrow narrows to its tip
  EXPECT_GT(qGray(right.pixel(180, 100)), 128);
  // Mirrored, each probe moves to 200 - x: 10 becomes 190, 130 becomes 70, and the blank spot
  // beyond the tip moves from 180 to about 10.
  const QImage left = Draw(200, 200, [&](QPainter& c) { DrawCapSample(arrow, c, box, true); });
  EXPECT_LT(qGray(left.pixel(190, 100)), 64);
  EXPECT_LT(qGray(left.pixel(70, 100)), 64);
  EXPECT_GT(qGray(left.pixel(10, 100)), 128);
  // Without an outline only the stub.
  const QImage none = Draw(200, 200, [&](QPainter& c) { DrawCapSample(nullptr, c, box, false); });
  EXPECT_LT(qGray(none.pixel(90, 100)), 64);
  EXPECT_EQ(DarkPixels(none, 101, 200), 0);
}

TEST_F(CapCells, DashSamplesRepeatThePatternInTwoPixelUnits) {
  const auto* dash = dynamic_cast<const TStoredDashCap*>(dashes->GetChoiceItem(10));  // 5, 5
  const QImage strip = Draw(161, 16, [&](QPainter& c) { DrawDashSample(*dash, c, TRect{0, 0, 161, 16}); });
  // Period 20: pixels 0..5 on (ends are inclusive), 6..10 off, 11..15 on,
  // 16..19 off; each shown two columns wide in rows 4 and 5 from x 8.
  for (int c = 0; c < 40; ++c) {
    // Two columns share one pattern unit, so the 40 columns cover one period. Column 12 is unit 6
    // and off, column 22 is unit 11 and on.
    const int unit = c / 2 % 20;
    const bool on = unit <= 5 || (unit >= 11 && unit <= 15);
    EXPECT_EQ(qGray(strip.pixel(8 + c, 4)) < 64, on) << c;
    EXPECT_EQ(qGray(strip.pixel(8 + c, 5)) < 64, on) << c;
    EXPECT_GT(qGray(strip.pixel(8 + c, 3)), 128) << c;
  }
  // Column 146 would be unit 73, or 13 within the period, which is on. White here therefore shows
  // the end of the strip and not a gap.
  EXPECT_GT(qGray(strip.pixel(8 + 146, 4)), 128);  // the strip stops 16 pixels before the right edge
  const auto* solid = dynamic_cast<const TStoredDashCap*>(dashes->GetChoiceItem(0));
  EXPECT_EQ(DarkPixels(Draw(161, 16, [&](QPainter& c) { DrawDashSample(*solid, c, TRect{0, 0, 161, 16}); }), 0, 161),
            0);
}

TEST_F(CapCells, PaintersShowCatalogueCells) {
  // The arguments come back below as the mirrored flag, 6 rows and 4 columns; the dash painter
  // takes only its 18 rows and has a single column.
  TEndCapPainter capPainter(TRef<IDynamicServer>(caps), true, 6, 4);
  TDashCapPainter dashPainter(TRef<IDynamicServer>(dashes), 18);
  EXPECT_EQ(capPainter.GetItemWidth(), 56);
  EXPECT_EQ(capPainter.GetItemHeight(), 56);
  EXPECT_EQ(capPainter.GetColumns(), 4);
  EXPECT_EQ(capPainter.GetChoiceRows(), 6);
  EXPECT_EQ(capPainter.GetActiveRows(), 0);
  EXPECT_EQ(capPainter.GetPreviewWidth(), 0);
  EXPECT_EQ(capPainter.GetMoreItemsText(), "");
  EXPECT_TRUE(capPainter.Mirrored);
  EXPECT_EQ(dashPainter.GetItemWidth(), 161);
  EXPECT_EQ(dashPainter.GetItemHeight(), 16);
  EXPECT_EQ(dashPainter.GetColumns(), 1);
  EXPECT_EQ(dashPainter.GetChoiceRows(), 18);

  // The cell starts at 0, 0 and fills the image, so pixel positions are also positions within the
  // cell.
  auto cell = [](IDynamicPainter& painter, int32_t index, bool selected, int w, int h) {
    return Draw(w, h, [&](QPainter& c) { painter.DrawItem(index, c, TRect{0, 0, w, h}, selected, false, false); });
  };
  const QImage arrow = cell(capPainter, MakeChoiceRef(1), false, 56, 56);
  EXPECT_GT(DarkPixels(arrow, 0, 28), 0);   // the stub, pointing left
  EXPECT_GT(DarkPixels(arrow, 0, 56), 80);
  const QImage selected = cell(capPainter, MakeChoiceRef(1), true, 56, 56);
  // The pixel is in the upper right corner, clear of the sample at mid height. Testing only for a
  // difference leaves the tint's exact colour open.
  EXPECT_NE(selected.pixel(50, 5), arrow.pixel(50, 5));  // tinted
  const QImage dash = cell(dashPainter, MakeChoiceRef(10), false, 161, 16);
  EXPECT_GT(DarkPixels(dash, 0, 161), 50);
  // A reference past the end of the catalogue and a negative one both leave the cell without dark
  // pixels instead of failing.
  EXPECT_EQ(DarkPixels(cell(dashPainter, MakeChoiceRef(99), false, 161, 16), 0, 161), 0);
  EXPECT_EQ(DarkPixels(cell(dashPainter, -1, false, 161, 16), 0, 161), 0);
}

TEST_F(CapCells, TheDashFormatterShowsNoneForTheSolidLine) {
  TDashCapFormatter formatter;
  const TRect rect{0, 0, 120, 18};
  const TDataInt solid(kLineStylePropID, 0);
  const QImage drawn = Draw(120, 18, [&](QPainter& c) { formatter.DrawValue(c, rect, &solid, 0); });
  const QImage expected = Draw(120, 18, [&](QPainter& c) {
    c.setPen(Qt::black);
    DrawPropText(c, rect, "(None)", 2);
  });
  EXPECT_EQ(drawn, expected);
  // Only the drawn cell says "(None)"; the value's text stays the plain number.
  EXPECT_EQ(formatter.GetValueText(&solid), "0");
  // A pattern: its number and a half-size strip from (16, 6).
  const TDataInt dashed(kLineStylePropID, 10);
  const QImage strip = Draw(120, 18, [&](QPainter& c) { formatter.DrawValue(c, rect, &dashed, 0); });
  EXPECT_GT(DarkPixels(strip, 20, 120), 20);
  EXPECT_NE(strip, expected);
  // The focus frame for the selected cell.
  const QImage focused = Draw(120, 18, [&](QPainter& c) { formatter.DrawValue(c, rect, &dashed, kPropStateSelected); });
  EXPECT_NE(focused, strip);
}

TEST_F(CapCells, TheCapFormatterDrawsTheSampleInItsCorner) {
  TEndCapFormatter formatter(false);
  const TDataInt arrow(kEndCapPropID, MakeChoiceRef(1));
  const QImage drawn = Draw(100, 18, [&](QPainter& c) { formatter.DrawValue(c, TRect{0, 0, 100, 18}, &arrow, 0); });
  EXPECT_GT(DarkPixels(drawn, 0, 16), 0);
  // Nothing dark from column 16 on means that no number is written beside the sample.
  EXPECT_EQ(DarkPixels(drawn, 16, 100), 0);
}

// A plain TEST, because the fixture's servers would fill the globals. The assertions stop the test
// if a server is still alive, as the formatters would then draw samples.
TEST(CapFormatters, WithoutTheirServerTheyShowTheNumber) {
  ASSERT_EQ(TheEndCapServer(), nullptr);
  ASSERT_EQ(TheDashCapServer(), nullptr);
  const TRect rect{0, 0, 100, 18};
  const TDataInt value(kEndCapPropID, 3);
  const QImage expected = Draw(100, 18, [&](QPainter& c) {
    c.setPen(Qt::black);
    DrawPropText(c, rect, "3", 0);
  });
  TEndCapFormatter caps(true);
  TDashCapFormatter dashes;
  EXPECT_EQ(caps.GetValueText(&value), "3");
  EXPECT_EQ(caps.GetValueText(nullptr), "");
  TDataInt mixed(kEndCapPropID, 3);
  EXPECT_FALSE(dashes.IsValueMixed(&mixed));
  mixed.Flags = kPropValueMixedFlag;
  EXPECT_TRUE(dashes.IsValueMixed(&mixed));
  // Both formatters get the same end cap value, so the fallback number does not depend on the
  // property ID matching the formatter.
  for (IPropFormatter* formatter : {static_cast<IPropFormatter*>(&caps), static_cast<IPropFormatter*>(&dashes)}) {
    const QImage drawn = Draw(100, 18, [&](QPainter& c) {
      c.setPen(Qt::black);
      formatter->DrawValue(c, rect, &value, 0);
    });
    EXPECT_EQ(drawn, expected);
  }
}

}  // namespace
}  // namespace zn
