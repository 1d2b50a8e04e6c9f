/*
 * Tests how paper sizes are written and drawn: the inch number format, the cells of the pick list
 * painter and the text and picture of the property formatter. The drawing tests paint into a white
 * image and then look at single pixels, count exact colours or compare whole images. Painter and
 * formatter both read from the global server, which the fixture fills with a catalogue and one
 * document size.
 */
#include "resources/paper_size_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "drawing/qt_bridge.h"
#include "foundation/data/data_values.h"
#include "resources/paper_size_formatter.h"
#include "resources/paper_size_server.h"
#include "support/number_locale_guard.h"

namespace zn {
namespace {

// FormatInch keeps at most three decimals, so 10.0001 becomes "10" and 0.0004 becomes "0". Zeros
// are cut only from the fraction, which is why 100 stays "100". A number that keeps a fraction is
// followed by a space, a whole number is not.
TEST(FormatInch, TrailingZerosAndALoneSeparatorAreDropped) {
  TNumberLocaleGuard locale(u'.', 0);
  struct TCase {
    float value;
    const char* text;
  };
  const TCase cases[] = {{8.5f, "8.5 "}, {8, "8"},       {11, "11"},         {8.125f, "8.125 "},
                         {100, "100"},  {0.25f, "0.25 "}, {0.0004f, "0"},     {10.0001f, "10"},
                         {36.0f, "36"}, {24.25f, "24.25 "}};
  for (const TCase& c : cases) EXPECT_EQ(FormatInch(c.value), c.text) << c.value;
}

TEST(FormatInch, UsesTheLocaleDecimalSeparator) {
  // The comma must appear as the decimal separator, while the point given as second character must
  // not turn up as grouping in 1100.
  TNumberLocaleGuard locale(u',', u'.');
  EXPECT_EQ(FormatInch(8.5f), "8,5 ");
  EXPECT_EQ(FormatInch(1100), "1100");
}

// A document with an active A4 and a catalogue of A4 (metric) and Letter
// (inch).
class PaperSizeCells : public ::testing::Test {
 protected:
  // The local server has to be active before AddPaperSize, which stores into the active document.
  // Afterwards "Mine" is active item 0, and A4 and Letter are catalogue items 0 and 1.
  void SetUp() override {
    server = MakeRef<TGlobalPaperSizeServer>();
    const std::vector<std::string> lines = {"[Sizes]", "A4\t210\t297\tmm", "Letter\t8.5\t11\tin"};
    server->LoadFromStrings(&lines);
    server->SetCategoryIndex(0);
    local = server->CreateLocalServer();
    local->Activate();
    server->AddPaperSize(MakeRef<TStoredPaperSize>("Mine", 100, 150, kPaperSizeMetric), true);
  }
  void TearDown() override {
    server->ClearServer();
    local.Reset();
    server.Reset();
  }

  // Cell 300 x 26 drawn into a white image.
  QImage DrawCell(TPaperSizePainter& painter, int32_t index, bool selected) {
    QImage image(300, 26, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter canvas(&image);
    canvas.setBrush(Qt::white);
    painter.DrawItem(index, canvas, TRect{0, 0, 300, 26}, selected, false, false);
    return image;
  }

  // Counts the pixels of exactly this colour in columns fromX to toX - 1 over the full height,
  // ignoring alpha. Smoothed text edges have mixed colours and are not counted, so for text the
  // tests ask only for zero or more than zero.
  static int CountPixels(const QImage& image, QRgb color, int fromX, int toX) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = fromX; x < toX; ++x)
        if ((image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF)) ++count;
    return count;
  }

  TRef<TGlobalPaperSizeServer> server;
  TRef<TLocalServer> local;
};

TEST_F(PaperSizeCells, PaintersHaveTheirLayoutAndEditEntry) {
  // The two painters differ only in the flag, which adds the "Edit Size" entry.
  TPaperSizePainter plain(TRef<IDynamicServer>(server), false, 5, 99, 15);
  TPaperSizePainter edit(TRef<IDynamicServer>(server), true, 5, 99, 15);
  EXPECT_EQ(plain.GetItemWidth(), 300);
  EXPECT_EQ(plain.GetItemHeight(), 26);
  EXPECT_EQ(plain.GetPreviewWidth(), 0);
  EXPECT_EQ(plain.GetColumns(), 1);
  EXPECT_EQ(plain.GetActiveRows(), 5);
  EXPECT_EQ(plain.GetChoiceRows(), 15);
  EXPECT_EQ(plain.GetMoreItemsText(), "");
  EXPECT_EQ(edit.GetMoreItemsText(), "Edit Size");
  EXPECT_EQ(plain.GetItemHint(MakeChoiceRef(1)), "Choice: 1");
  EXPECT_EQ(plain.GetItemHint(0), "Active: 0");
  // The pick list finds the server's palettes through the painter.
  auto* categories = dynamic_cast<ICategoryServer*>(static_cast<IDynamicPainter*>(&plain));
  ASSERT_NE(categories, nullptr);
  EXPECT_EQ(categories->GetCategoryCount(), 1);
  EXPECT_EQ(categories->GetCategoryName(0), "Sizes");
  // The painter passes the selection on to the server, so selecting no category here empties the
  // server's own catalogue.
  categories->SetCategoryIndex(-1);
  EXPECT_EQ(categories->GetCategoryIndex(), -1);
  EXPECT_EQ(server->GetChoiceCount(), 0);
}

// In a cell the name is looked for in columns 32 to 179 and the dimensions in columns 180 to 299,
// so the colours of the two texts can be checked apart.
TEST_F(PaperSizeCells, DocumentSizesAreGreenAndCatalogueSizesBlack) {
  TPaperSizePainter painter(TRef<IDynamicServer>(server), false, 5, 0, 15);
  painter.Refresh(0);
  const QImage active = DrawCell(painter, 0, false);
  EXPECT_GT(CountPixels(active, qRgb(0, 128, 0), 32, 180), 0);
  const QImage choice = DrawCell(painter, MakeChoiceRef(1), false);
  EXPECT_EQ(CountPixels(choice, qRgb(0, 128, 0), 32, 180), 0);
  EXPECT_GT(CountPixels(choice, qRgb(0, 0, 0), 32, 180), 0);
  // The size follows in grey; the row closes with a light line.
  EXPECT_GT(CountPixels(choice, qRgb(128, 128, 128), 180, 300), 0);
  EXPECT_EQ(choice.pixel(150, 25) & 0xFFFFFF, qRgb(230, 230, 230) & 0xFFFFFFu);
  // A selected document size is black, not green.
  EXPECT_EQ(CountPixels(DrawCell(painter, 0, true), qRgb(0, 128, 0), 32, 180), 0);
  // Nothing for a position without an item.
  const QImage none = DrawCell(painter, MakeChoiceRef(9), false);
  EXPECT_EQ(CountPixels(none, qRgb(255, 255, 255), 0, 300), 300 * 26);
}

// The value is an index into the document's sizes. No value, or one that is not an integer, gives
// an empty text, while an integer without a matching size gives "Custom Size..".
TEST_F(PaperSizeCells, TheFormatterNamesActiveSizesOnly) {
  TPageSize_PropFormatter formatter{TRef<IDynamicServer>(server)};
  EXPECT_EQ(formatter.GetValueText(nullptr), "");
  // The temporary value lives until the end of the full expression, so the raw pointer is valid
  // during the call.
  EXPECT_EQ(formatter.GetValueText(std::make_unique<TDataFloat>(kPaperSizeDataID, 1.5f).get()), "");
  EXPECT_EQ(formatter.GetValueText(std::make_unique<TDataInt>(kPaperSizeDataID, 0).get()), "Mine");
  // Only index 0 exists, so 1 is the first position past the end.
  for (int32_t value : {-1, 1, kNoItemRef})
    EXPECT_EQ(formatter.GetValueText(std::make_unique<TDataInt>(kPaperSizeDataID, value).get()), "Custom Size..");
  TDataInt mixed(kPaperSizeDataID, 0);
  EXPECT_FALSE(formatter.IsValueMixed(&mixed));
  // The mixed state comes from the flag alone; the value stays 0, a known size.
  mixed.Flags = kPropValueMixedFlag;
  EXPECT_TRUE(formatter.IsValueMixed(&mixed));
}

TEST_F(PaperSizeCells, TheFormatterDrawsUnknownValuesAsText) {
  TPageSize_PropFormatter formatter{TRef<IDynamicServer>(server)};
  // Gives each drawing its own white image of the same size and format, so that two results can be
  // compared as a whole.
  auto draw = [](const std::function<void(QPainter&)>& paint) {
    QImage image(200, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter canvas(&image);
    paint(canvas);
    return image;
  };
  const TDataInt unknown(kPaperSizeDataID, -1);
  const QImage drawn = draw([&](QPainter& c) { formatter.DrawValue(c, TRect{0, 0, 200, 20}, &unknown, 0); });
  // The expected image is painted here with the same font and position, so the comparison does not
  // depend on how the fonts of the machine look.
  const QImage expected = draw([](QPainter& c) {
    c.setFont(UiFont("Trebuchet MS", 8));
    c.setPen(Qt::black);
    DrawTextAt(c, 0, 2, "Unknown: -1");
  });
  EXPECT_EQ(drawn, expected);
  // A known size: the small sheet's black frame, then the name.
  const TDataInt known(kPaperSizeDataID, 0);
  const QImage sheet = draw([&](QPainter& c) { formatter.DrawValue(c, TRect{0, 0, 200, 20}, &known, 0); });
  EXPECT_EQ(sheet.pixel(2, 2) & 0xFFFFFF, 0u);
  // Lies between the two black frame pixels, so the sheet must be an outline with a white inside
  // and not a filled box.
  EXPECT_EQ(sheet.pixel(6, 8) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(sheet.pixel(11, 13) & 0xFFFFFF, 0u);
  EXPECT_NE(sheet, drawn);
}

}  // namespace
}  // namespace zn
