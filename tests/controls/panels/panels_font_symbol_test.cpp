// The font symbol panel: positions of the grid to character codes and
// back, the character a click inserts, and how it follows the font.
#include "controls/panels/font_symbol_frame.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include "panel_fixture.h"

namespace zn {
namespace {

// The grid has 14 columns and 8 rows of 40-pixel cells, so 112 codes fit on one page. The plain
// page runs from 32 to 143 and the extended page from 144 to 255; both directions of the mapping
// have to agree on this split.
TEST(SymbolGrid, PositionsMapToCodesAndBack) {
  struct TCase {
    int32_t X, Y;
    bool Extended;
    int32_t Code;
  };
  // Worked case: the point (201, 81) is column 5, row 2, so its index is 2 * 14 + 5 = 33 and its
  // code 32 + 33 = 65. The corner (559, 319) is index 111, which gives 143 on the plain page and
  // 144 + 111 = 255 on the extended one.
  const TCase cases[] = {
      {0, 0, false, 32},      {39, 39, false, 32},    {40, 0, false, 33},    {0, 40, false, 46},
      {559, 319, false, 143}, {0, 0, true, 144},      {559, 319, true, 255}, {5 * 40 + 1, 2 * 40 + 1, false, 65},
      {0, 320, false, -1},    {-1, 0, false, -1},     {0, -1, true, -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.X << "," << c.Y << (c.Extended ? " extended" : ""));
    const int32_t index = kSymbolGrid.IndexAt(c.X, c.Y);
    EXPECT_EQ(SymbolCodeAt(index, c.Extended), c.Code);
    // A point outside the grid has no cell, so the way back from code to index and rectangle is
    // not tried for it.
    if (c.Code < 0) continue;
    EXPECT_EQ(SymbolIndexOf(c.Code, c.Extended), index);
    EXPECT_TRUE(kSymbolGrid.CellRect(index).contains(c.X, c.Y));
  }
  // A code that belongs to the other page has no index on this one; 143 and 144 sit on either side
  // of the split.
  EXPECT_EQ(SymbolIndexOf(143, true), -1);
  EXPECT_EQ(SymbolIndexOf(144, false), -1);
  EXPECT_EQ(SymbolInfoText('A'), "\"A\",  Char: 65, Unicode: $0041");
  // Code 128 is drawn as the euro sign, yet the number after "Unicode" stays the plain code,
  // $0080, not the code point of that sign.
  EXPECT_EQ(SymbolInfoText(0x80), "\"\xE2\x82\xAC\",  Char: 128, Unicode: $0080");
}

class FontSymbolTest : public test::PanelFixture {
 protected:
  // The caller owns the returned frame. The source reads fontRef at the moment it is asked, so a
  // test changes the current font by assigning the field and calling UpdateControls.
  TFontSymbolFrame* Create() {
    TFontSymbolSource source;
    source.CurrentFontRef = [this] { return fontRef; };
    source.FindFont = [](int32_t ref) -> std::optional<TSymbolFont> {
      if (ref == 0x2000001) return TSymbolFont{"DejaVu Sans", 0};
      if (ref == 0x2000002) return TSymbolFont{"DejaVu Serif", 1};
      return std::nullopt;
    };
    factory_ = MakeRef<TznFontSymbolFrameControlFactory>(Services(), std::move(source));
    return static_cast<TFontSymbolFrame*>(factory_->CreateFrame(nullptr));
  }

  int32_t fontRef = 0x2000001;
  test::TOracleScope oracle_;
  TRef<TznFontSymbolFrameControlFactory> factory_;
};

TEST_F(FontSymbolTest, AClickInsertsTheCharacterAndClosesTheFlyout) {
  std::unique_ptr<TFontSymbolFrame> frame(Create());
  // The point (220, 100) is the middle of cell 33, the letter A.
  frame->GridMouseUp(5 * 40 + 20, 2 * 40 + 20);
  IUserCmd* cmd = OnlyCommand();
  ASSERT_TRUE(cmd);
  EXPECT_EQ(flyoutsClosed, 1);
  EXPECT_EQ(cmd->GetOwnerID(), 0);
  EXPECT_EQ(cmd->GetToolID(), kFontSymbolToolID);
  // The control ID is the negated property ID, while the payload further down carries the positive
  // one.
  EXPECT_EQ(cmd->GetCtrlID(), -kInsertTextPropID);
  EXPECT_EQ(cmd->GetCmdType(), ctDynList);
  auto* text = dynamic_cast<TDataString*>(cmd->GetPayload());
  ASSERT_TRUE(text);
  EXPECT_EQ(text->ID, kInsertTextPropID);
  EXPECT_EQ(text->Value, u"A");

  // The check box switches the same cells to the extended page: the last cell, index 111, now
  // inserts 255. The first command is still recorded, hence a count of two.
  frame->ExtendedBox()->setChecked(true);
  frame->GridMouseUp(559, 319);
  ASSERT_EQ(submitter->Submitted.size(), 2u);
  EXPECT_EQ(dynamic_cast<TDataString*>(submitter->Submitted[1]->GetPayload())->Value, u"\u00FF");
  // Below the grid: nothing at all, the fly-out stays.
  frame->GridMouseUp(10, 8 * 40 + 2);
  // The last row ends at y = 319 and this release was at 322, so both counters keep the values of
  // the second click.
  EXPECT_EQ(submitter->Submitted.size(), 2u);
  EXPECT_EQ(flyoutsClosed, 2);
}

// The pointer of a user over the letter A: what lies under it is the grid
// (the frame drawn around the grid takes no press), a move without a button
// held makes the cell hot and a click inserts the letter.
TEST_F(FontSymbolTest, ThePointerOverTheGridReachesIt) {
  std::unique_ptr<TFontSymbolFrame> frame(Create());
  frame->show();
  // childAt takes frame coordinates and the mouse events below take grid coordinates, so the point
  // is mapped out here and mapped back once the widget under it is known.
  const QPoint onA = frame->Grid()->mapTo(frame.get(), QPoint(5 * 40 + 20, 2 * 40 + 20));
  QWidget* under = frame->childAt(onA);
  ASSERT_EQ(under, frame->Grid());
  EXPECT_TRUE(under->hasMouseTracking()) << "moves without a button held reach the grid";
  const QPoint at = under->mapFrom(frame.get(), onA);
  QTest::mouseMove(under, at);
  EXPECT_EQ(frame->HotIndex(), 33);
  QTest::mouseClick(under, Qt::LeftButton, {}, at);
  IUserCmd* cmd = OnlyCommand();
  ASSERT_TRUE(cmd);
  auto* text = dynamic_cast<TDataString*>(cmd->GetPayload());
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Value, u"A");
}

TEST_F(FontSymbolTest, HoveringDescribesTheCharacter) {
  std::unique_ptr<TFontSymbolFrame> frame(Create());
  EXPECT_EQ(frame->HotIndex(), -1);
  // An offset of 3 pixels into the cell is enough; the index is again 2 * 14 + 5 = 33.
  frame->GridMouseMove(5 * 40 + 3, 2 * 40 + 3);
  EXPECT_EQ(frame->HotIndex(), 33);
  EXPECT_EQ(frame->InfoLabel()->text().toStdString(), "\"A\",  Char: 65, Unicode: $0041");
  EXPECT_EQ(frame->CharLabel()->text(), QStringLiteral("A "));
  frame->GridMouseLeave();
  EXPECT_EQ(frame->HotIndex(), -1);
  EXPECT_TRUE(frame->InfoLabel()->text().isEmpty());
}

TEST_F(FontSymbolTest, ANewFontRebuildsTheScaleAndClearsTheHotCell) {
  std::unique_ptr<TFontSymbolFrame> frame(Create());
  EXPECT_EQ(frame->FontLabel()->text(), QStringLiteral("Current Font: DejaVu Sans"));
  const int32_t size = frame->GridFontPixelSize();
  EXPECT_GT(size, 0);
  EXPECT_LE(size, 100);
  // x = 45 lies in column 1 of row 0, so the hot index is 1.
  frame->GridMouseMove(45, 5);
  ASSERT_EQ(frame->HotIndex(), 1);
  frame->UpdateControls();
  EXPECT_EQ(frame->HotIndex(), 1) << "the same font keeps the hot cell";

  fontRef = 0x2000002;
  frame->UpdateControls();
  EXPECT_EQ(frame->HotIndex(), -1);
  EXPECT_EQ(frame->ShownFontRef(), 0x2000002);
  EXPECT_EQ(frame->FontLabel()->text(), QStringLiteral("Current Font: DejaVu Serif"));
  EXPECT_GT(frame->GridFontPixelSize(), 0);

  fontRef = 7;  // no such font: the grid keeps the last one, the label clears
  // The font change above already cleared the hot cell. Hovering again gives the next update
  // something to clear; otherwise the check for -1 would hold whatever that update did.
  frame->GridMouseMove(45, 5);
  frame->UpdateControls();
  EXPECT_EQ(frame->HotIndex(), -1);
  EXPECT_TRUE(frame->FontLabel()->text().isEmpty());
  EXPECT_EQ(frame->ShownFontRef(), 0x2000002);
}

}  // namespace
}  // namespace zn
