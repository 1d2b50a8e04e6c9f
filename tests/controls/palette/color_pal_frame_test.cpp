// The palette bar under the offscreen platform: what a click sends or
// changes, how the lists follow the palette and the document, scrolling,
// and the fill previews.
#include "controls/palette/color_pal_frame.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

#include "controls/palette/pal_paint_box.h"
#include "controls/palette/palette_fixture.h"
#include "document/fill_ref_names.h"

namespace zn::test {
namespace {

// Positions run along rows of four, so 16 is the first cell of the fifth row.
constexpr int32_t kRed = 16;  // built-in cell of "Red"
constexpr int32_t kClear = static_cast<int32_t>(0x80000000u);

// Cells are 16 pixels wide with their outlines, so adding 8 lands clear of the outline that
// neighbours share. Cell 5, at {16,15,32,31}, gives (24,23).
QPoint CellCentre(int32_t pos) {
  const TRect cell = PalCellRect(pos);
  return {cell.Left + 8, cell.Top + 8};
}

class ColorPalFrameTest : public PaletteFixture {
 protected:
  // SetUpServers must run first: it fills in the context's servers, which the frame then reads.
  // The fixed height matters because the number of visible palette rows follows from it.
  void Make(int32_t paletteSize = 6) {
    SetUpServers(paletteSize);
    frame = std::make_unique<TColorPalFrame>(context);
    frame->resize(kColorPalWidth, 642);
    frame->UpdateFrame();
  }
  // The position counts from the top of the visible box, not from the start of the colour list.
  // Once the palette is scrolled, position 0 means the colour at FirstIndex().
  void Click(TPalPaintBox* box, int32_t pos, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(box, button, {}, CellCentre(pos));
  }

  std::unique_ptr<TColorPalFrame> frame;
};

TEST_F(ColorPalFrameTest, ClicksOnColoursSetFillAndPenOfTheSelection) {
  Make();
  Click(frame->SystemBox(), kRed);
  // The value is the RGB tag 0x10000000 joined with red, 0xFF0000. The left button writes property
  // 10210 (fill), the right button 10213 (pen).
  EXPECT_EQ(SentInt(10210), 0x10FF0000);

  // SentInt expects exactly one recorded command, so the list is emptied before the next click.
  submitter->Submitted.clear();
  Click(frame->SystemBox(), 1, Qt::RightButton);
  // Built-in cells are not in reference order: cell 1 sends system colour 2.
  EXPECT_EQ(SentInt(10213), 0x20000002);

  // Palette colours go out as their ID, untranslated.
  submitter->Submitted.clear();
  Click(frame->PaletteBox(), 2, Qt::MiddleButton);
  EXPECT_EQ(SentInt(10210), frame->ColorIDs()[2]);

  // Without a document the click is a command too.
  submitter->Submitted.clear();
  // This also makes the context report no selection and no colour server. An empty selection with
  // a document open would change the defaults instead of sending a command.
  context.Document = false;
  Click(frame->SystemBox(), 0, Qt::RightButton);
  EXPECT_EQ(SentInt(10213), kClear);
}

TEST_F(ColorPalFrameTest, ClicksBesideTheCellsHitNothing) {
  Make();
  // Four columns of 15 pixels and the closing outline end at x = 60, so 62 lies in the strip to
  // their right.
  QTest::mouseClick(frame->SystemBox(), Qt::LeftButton, {}, QPoint(62, 5));
  QTest::mouseClick(frame->PaletteBox(), Qt::LeftButton, {}, CellCentre(8));  // past the six colours
  EXPECT_TRUE(submitter->Submitted.empty());
}

TEST_F(ColorPalFrameTest, HoverNamesTheColourUnderThePointer) {
  Make();
  const QPoint red = CellCentre(kRed);
  frame->SystemMouseMove(red.x(), red.y());
  EXPECT_EQ(frame->SystemBox()->toolTip().toStdString(), SystemCellHint(kRed, "Red"));
  ASSERT_TRUE(frame->SystemBox()->Focus().has_value());
  // Row 4 starts at 4 * 15 = 60, and the focus rectangle begins one pixel below that.
  EXPECT_EQ(*frame->SystemBox()->Focus(), (TRect{1, 61, 17, 77}));

  const QPoint second = CellCentre(1);
  frame->PaletteMouseMove(second.x(), second.y());
  EXPECT_EQ(frame->PaletteBox()->toolTip().toStdString(), PaletteCellHint("Shade B", "Vinyl Gloss"));
  frame->PaletteMouseMove(62, 5);
  EXPECT_TRUE(frame->PaletteBox()->toolTip().isEmpty());
  EXPECT_FALSE(frame->PaletteBox()->Focus().has_value());
}

TEST_F(ColorPalFrameTest, WithNothingSelectedClicksSetTheDefaultsForNewObjects) {
  Make();
  // The document stays open here, which is what sends clicks to the default style rather than to
  // the submitter.
  context.Selected = 0;
  TFillStyle& defaults = context.Defaults;
  // One value for each masked slot: line style 0, meaning no line, and a black RGB pen colour.
  const int32_t noLine[] = {0, 0x10000000};
  defaults.SetMaskedValues(noLine, (1u << kLineStyleSlot) | (1u << kLineColorSlot));

  // A palette colour is first taken into the document: the default keeps
  // the document's own entry.
  Click(frame->PaletteBox(), 1);
  const int32_t local = defaults.GetValues()[0];
  ASSERT_NE(local, frame->ColorIDs()[1]);
  // Clear top four bits mark an index into the document's own colours, as opposed to a tagged RGB
  // or system reference.
  EXPECT_EQ(local & 0xF0000000, 0);
  // The int32_t above hides the fixture's colour server of the same name, hence this->.
  EXPECT_NE(this->local->GetColor(local), nullptr);

  // A pen colour turns a missing line into a solid one.
  Click(frame->PaletteBox(), 3, Qt::RightButton);
  EXPECT_EQ(defaults.GetLineStyle(), 1);
  EXPECT_NE(this->local->GetColor(defaults.GetLineColor()), nullptr);

  // "No Fill" as pen removes the line.
  Click(frame->SystemBox(), 0, Qt::RightButton);
  EXPECT_EQ(defaults.GetLineColor(), kClear);
  EXPECT_EQ(defaults.GetLineStyle(), 0);

  Click(frame->SystemBox(), kRed);
  // An RGB reference carries its colour in itself, so it is stored as it is, with no document
  // entry made.
  EXPECT_EQ(defaults.GetValues()[0], 0x10FF0000);
  EXPECT_TRUE(submitter->Submitted.empty());
  EXPECT_FALSE(frame->DefaultFillSwatch()->isHidden());
}

TEST_F(ColorPalFrameTest, ListsFollowThePaletteOrTheDocumentColours) {
  Make();
  EXPECT_EQ(frame->PaletteTitle(), "Vinyl Gloss");
  ASSERT_EQ(frame->Colors().size(), 6u);
  EXPECT_EQ(frame->ColorNames()[0], "Shade A");
  // Shade i has red (i + 1) / 6, so the last of the six is full red, with opaque alpha in front.
  EXPECT_EQ(frame->Colors()[5], 0xFFFF0000u);

  // A used document colour and a plain RGB colour of the document.
  ASSERT_GE(server->AddColor(RgbColour(0, 0.5f, 0, u"")->Color, true), 0);
  local->SimpleColors->AddColor(0x102030);

  QTest::mouseClick(frame->DocColorsButton(), Qt::LeftButton);
  // The mode is read through a free function and the fixture does not reset it, so the second
  // click below also puts it back for later tests.
  EXPECT_TRUE(ShowDocumentColors());
  EXPECT_TRUE(frame->ShowingDocColors());
  EXPECT_EQ(frame->PaletteTitle(), "Document Colors");
  ASSERT_EQ(frame->ColorNames().size(), 2u);
  // The colour has no name, so the text is built from its components: 0.5 * 255 rounds to 128.
  // Server colours come before the plain RGB ones.
  EXPECT_EQ(frame->ColorNames()[0], "RGB (0,128,0)");
  EXPECT_EQ(frame->ColorNames()[1], "(16,32,48)");
  EXPECT_EQ(frame->ColorIDs().back(), 0x10102030);

  QTest::mouseClick(frame->DocColorsButton(), Qt::LeftButton);
  EXPECT_FALSE(ShowDocumentColors());
  EXPECT_EQ(frame->PaletteTitle(), "Vinyl Gloss");
  EXPECT_EQ(frame->FirstIndex(), 0);

  // Another palette chosen elsewhere shows at the next refresh.
  server->SetCurrentPaletteIndex(1);
  frame->UpdateFrame();
  // This palette has an empty vendor, and the title then has no leading space.
  EXPECT_EQ(frame->PaletteTitle(), "Matt");
  EXPECT_EQ(frame->Colors().size(), 2u);
}

TEST_F(ColorPalFrameTest, ScrollButtonsMoveByWholeRowsAndStopAtTheLastPage) {
  Make(200);
  EXPECT_FALSE(frame->UpButton()->isEnabled());
  EXPECT_TRUE(frame->DownButton()->isEnabled());
  // More steps than the list needs: the surplus ones must leave the first index on the last full
  // page.
  for (int i = 0; i < 20; ++i) frame->ScrollDown();
  const int32_t rows = 200 / 4;
  // One row's height is set aside before dividing. A box of 291 pixels would show (291 - 15) / 15
  // = 18 rows, and the last page would start at (50 - 18) * 4 = 128.
  const int32_t visible = (frame->PaletteBox()->height() - 15) / 15;
  EXPECT_EQ(frame->FirstIndex(), (rows - visible) * 4);
  EXPECT_FALSE(frame->DownButton()->isEnabled());
  EXPECT_TRUE(frame->UpButton()->isEnabled());

  // The painted cells and the hit test use the same first index.
  Click(frame->PaletteBox(), 0);
  EXPECT_EQ(SentInt(10210), frame->ColorIDs()[static_cast<size_t>(frame->FirstIndex())]);
  const TRect cell = PalCellRect(0);
  EXPECT_EQ(frame->PaletteBox()->Buffer.Pixel(cell.Left + 8, cell.Top + 8),
            frame->Colors()[static_cast<size_t>(frame->FirstIndex())]);
}

TEST_F(ColorPalFrameTest, CurrentFillShowsItsPreviewAndFeedsTheRelativeColours) {
  Make();
  // The frame is never shown, so isVisible() would be false in either case. isHidden() tells
  // whether the preview's container itself was hidden.
  EXPECT_TRUE(frame->FillPreview()->parentWidget()->isHidden());
  EXPECT_EQ(frame->LastFillRef(), kNoFillShown);

  Publish({{10210, 0x20000002}});
  frame->UpdateFrame();
  EXPECT_FALSE(frame->FillPreview()->parentWidget()->isHidden());
  EXPECT_EQ(frame->LastFillRef(), 0x20000002);
  // The expected neighbours are computed from the painted pixel, which ties the preview and the
  // relative cells to the same colour.
  const uint32_t pixel = frame->FillPreview()->Buffer.Pixel(3, 3);
  const auto relative = RelativeColors(pixel);
  for (size_t i = 0; i < relative.size(); ++i) EXPECT_EQ(frame->SystemCodes()[kFirstRelativeColor + i], relative[i]);
  EXPECT_NE(frame->FillPreview()->toolTip().indexOf("Registration Color"), -1);

  // Copied to the reserve, the fill comes back with a click on the reserve.
  EXPECT_TRUE(frame->CopyToReserveButton()->isEnabled());
  QTest::mouseClick(frame->CopyToReserveButton(), Qt::LeftButton);
  EXPECT_EQ(local->ReserveFill, 0x20000002);
  EXPECT_FALSE(frame->CopyToReserveButton()->isEnabled());
  QTest::mouseClick(frame->ReservePreview(), Qt::LeftButton);
  // SentInt accepts a single command, so this also proves that copying to the reserve sent none.
  EXPECT_EQ(SentInt(10210), 0x20000002);
}

TEST_F(ColorPalFrameTest, FillTogglesSendTheOppositeOfThePublishedState) {
  Make();
  // The fixture's Publish() makes integer properties, so a boolean needs its own list.
  auto list = std::make_unique<TPublishedDatalist>();
  list->Add(std::make_unique<TDataBool>(100335, true));
  PropertyOrical().PropDispatcher.Publish(std::move(list), nullptr);
  frame->UpdateFrame();
  EXPECT_TRUE(frame->WireframeButton()->isChecked());

  QTest::mouseClick(frame->WireframeButton(), Qt::LeftButton);
  // Property 100466 was not published. It counts as off, and the click therefore sends true.
  QTest::mouseClick(frame->ReverseFillButton(), Qt::LeftButton);
  ASSERT_EQ(submitter->Submitted.size(), 2u);
  // Starting from true, the false expected below can come only from GetBool writing the value. The
  // second read starts from that false for the same reason.
  bool value = true;
  EXPECT_EQ(submitter->Submitted[0]->GetPayload()->ID, 100335);
  EXPECT_TRUE(submitter->Submitted[0]->GetPayload()->GetBool(value));
  EXPECT_FALSE(value);
  EXPECT_EQ(submitter->Submitted[1]->GetPayload()->ID, 100466);
  EXPECT_TRUE(submitter->Submitted[1]->GetPayload()->GetBool(value));
  EXPECT_TRUE(value);
}

}  // namespace
}  // namespace zn::test
