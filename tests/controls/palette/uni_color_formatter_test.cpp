// How colour values read in property panels and pick lists: the text of
// every kind of fill reference, the swatch the formatter draws, and the
// readable text colour on painter cells.
#include "controls/palette/uni_color_formatter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "controls/palette/palette_fixture.h"
#include "controls/palette/uni_color_painter.h"

namespace zn::test {
namespace {

// The top four bits choose the kind and the remaining 28 are its number or colour: 0x4000000A is
// gradient 10, and 0x7FFFFFFF is logo 0x0FFFFFFF = 268435455. An RGB value with a known name shows
// that name, others their components. Unknown kinds fall back to the whole value in hex.
TEST(FillRefTextTest, EveryKindOfReferenceHasItsText) {
  const std::pair<uint32_t, const char*> cases[] = {
      {0x00000005, "Custom Color 5"},
      {0x10FF0000, "Red"},
      {0x10010203, "(1,2,3)"},
      {0x20000001, "(Contour Cut Color)"},
      {0x20000002, "(Registration Color)"},
      {0x20000003, "(Under base Color)"},
      {0x20000009, "*System: 9)"},
      {0x4000000A, "Graident 10"},
      {0x60000003, "Texture  3"},
      {0x7FFFFFFF, "Logo 268435455"},
      {0x80000000, "Clear"},
      {0xC0000001, "Mask"},
      {0xD0000000, "Default"},
      {0x30000000, "<?: $30000000>"},
      {0xFFFFFFFF, "<?: $FFFFFFFF>"},
  };
  for (const auto& [ref, text] : cases) EXPECT_EQ(FillRefText(static_cast<int32_t>(ref)), text) << std::hex << ref;
}

// The text shade follows a weighted brightness in which green counts far more than blue. Full blue
// gets the same light grey text as black, while full green gets white like mid grey.
TEST(UniColorPainterTest, TextStaysReadableOnEverySwatch) {
  EXPECT_EQ(SwatchTextColor(0x000000), 0xC0C0C0u);
  EXPECT_EQ(SwatchTextColor(0x0000FF), 0xC0C0C0u);
  EXPECT_EQ(SwatchTextColor(0x808080), 0xFFFFFFu);
  EXPECT_EQ(SwatchTextColor(0x00FF00), 0xFFFFFFu);  // 174 * 255 / 256 = 173
  EXPECT_EQ(SwatchTextColor(0xFFFFFF), 0x000000u);
}

class UniColorFormatterTest : public PaletteFixture {};

TEST_F(UniColorFormatterTest, ActiveColoursShowTheirSwatchAndName) {
  SetUpServers(2);
  const int32_t index = server->AddColor(RgbColour(0, 0, 1, u"")->Color, true);
  ASSERT_GE(index, 0);
  // The formatter needs the server to turn an untagged index into a colour and a name.
  TUniColor_PropFormatter formatter{TRef<IDynamicServer>(server.get())};
  const TDataInt active(10210, index);
  EXPECT_EQ(formatter.GetValueText(&active), "RGB (0,0,255)");
  const TDataInt rgb(10210, 0x10FF0000);
  // An RGB reference gives no text here, yet the loop below shows that its swatch is still drawn.
  EXPECT_EQ(formatter.GetValueText(&rgb), "");

  QImage image(120, 18, QImage::Format_ARGB32);
  for (const auto& [value, swatch] : {std::pair{index, 0xFF0000FFu}, {0x10FF0000, 0xFFFF0000u}}) {
    // Clearing to white keeps the swatch of the previous round from satisfying the pixel check.
    image.fill(Qt::white);
    QPainter painter(&image);
    const TDataInt item(10210, value);
    formatter.DrawValue(painter, {0, 0, 120, 18}, &item, 0);
    painter.end();
    EXPECT_EQ(image.pixel(8, 8), swatch) << value;
  }
  // Without a single colour the text stands alone at the left edge.
  image.fill(Qt::white);
  QPainter painter(&image);
  const TDataInt clear(10210, static_cast<int32_t>(0x80000000u));
  formatter.DrawValue(painter, {0, 0, 120, 18}, &clear, 0);
  painter.end();
  // Row 1 lies above the letters but within the height of the item, so white here means that no
  // swatch was painted.
  EXPECT_EQ(image.pixel(8, 1), 0xFFFFFFFFu);

  TDataInt mixed(10210, 1);
  // Flag 2 marks the value as mixed, whatever number it holds.
  mixed.Flags = 2;
  EXPECT_TRUE(formatter.IsValueMixed(&mixed));
}

}  // namespace
}  // namespace zn::test
