/*
 * Drives the whole dialog form through its real Qt widgets and checks that widgets, model and
 * drawn picture agree. Input goes in by clicking buttons, checking list items, triggering menu
 * actions or setting model fields; results are read from the model, from widget states or by
 * counting pixels in the view's picture. The page has one red and one blue square, each a colour
 * and a tile of its own. The form has to be shown before Open, and some lookups depend on widgets
 * being visible.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <QAbstractButton>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>

#include "cut_dialog_fixture.h"
#include "controls/core/static_scroll_bar.h"
#include "output/cut_dialog/cut_dialog_form.h"
#include "output/cut_dialog/cut_dialog_props.h"
#include "output/cut_dialog/cut_view_navigation.h"
#include "output/cut_dialog/cut_view_painter.h"
#include "output/cut_dialog/cut_view_widget.h"
#include "output/cutting/bounding_box.h"

namespace zn {
namespace {

using test::CutMakerTest;
using test::kFillA;
using test::kFillB;
using test::TFakeCutPage;

class CutDialogFormTest : public CutMakerTest {
 protected:
  // The colour and name tables are filled before the form gets its maker, because opening the form
  // reads them for the colour list. The fixed size keeps the pixel counts comparable from run to
  // run.
  void SetUp() override {
    CutMakerTest::SetUp();
    auto page = TFakeCutPage::Make({
        {{{{10, 10, 60, 60}, kFillA}}},
        {{{{100, 10, 150, 60}, kFillB}}},
    });
    page->ColorTable = {{kFillA, 0xFFE02020}, {kFillB, 0xFF2050C0}};
    page->NameTable = {{kFillA, "Red"}, {kFillB, "Blue"}};
    Form = std::make_unique<TCutDialogForm>(Maker(page));
    Form->resize(1092, 637);
    Form->show();
    Form->Open();
  }
  void TearDown() override {
    // The form was built on what the base fixture set up, so it has to go first.
    Form.reset();
    CutMakerTest::TearDown();
  }
  // Finds a check box by its caption and returns null if there is none, so callers check the
  // result before clicking.
  QCheckBox* Box(const char* caption) {
    for (QCheckBox* box : Form->findChildren<QCheckBox*>())
      if (box->text() == caption) return box;
    return nullptr;
  }
  // Pixels of the last drawn view that are exactly Color.
  int32_t Count(uint32_t color) {
    (void)Form->View()->grab();
    // Grabbing the widget paints it at once, so the picture shows the model's present state
    // without waiting for the event loop. Blended edge pixels are not exactly the colour and don't
    // count.
    const TBitmap32& picture = Form->View()->Picture();
    int32_t n = 0;
    for (int32_t y = 0; y < picture.Height(); ++y)
      for (int32_t x = 0; x < picture.Width(); ++x) n += picture.Pixel(x, y) == color;
    return n;
  }

  std::unique_ptr<TCutDialogForm> Form;
};

TEST_F(CutDialogFormTest, OpensWithItsColoursAndTilesListed) {
  // Column 0 carries the check box and column 1 the colour's name.
  ASSERT_EQ(Form->ColorList()->topLevelItemCount(), 2);
  EXPECT_EQ(Form->ColorList()->topLevelItem(0)->text(1), "Red");
  EXPECT_EQ(Form->ColorList()->topLevelItem(0)->checkState(0), Qt::Checked);
  EXPECT_EQ(Form->TileList()->count(), 2);
  EXPECT_EQ(Form->windowTitle(), kCutDialogTitle);
}

TEST_F(CutDialogFormTest, TileViewBoxAndPagesSwitchTheModeTogether) {
  QCheckBox* tileView = Box("Tile View");
  ASSERT_NE(tileView, nullptr);
  tileView->click();
  EXPECT_TRUE(Form->Model().ArrangeMode());
  EXPECT_EQ(Form->SidePanel()->currentIndex(), 1);
  // Now the other way round: changing the page must switch the mode back and clear the box.
  Form->SidePanel()->setCurrentIndex(0);
  EXPECT_FALSE(Form->Model().ArrangeMode());
  EXPECT_FALSE(tileView->isChecked());
}

TEST_F(CutDialogFormTest, UncheckingAColourTakesItsTilesFromTheList) {
  // Changing the check state emits the tree's change signal, so the form reacts as it would to a
  // click.
  Form->ColorList()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
  EXPECT_TRUE(Form->Model().Manager()->GetGroup(1)->Excluded);
  EXPECT_EQ(Form->TileList()->count(), 1);
  EXPECT_EQ(Form->ColorList()->topLevelItem(1)->foreground(0).color(), QColor(Qt::gray));
}

TEST_F(CutDialogFormTest, CommandsAreEnabledOnlyWhenBound) {
  QAction* nest = nullptr;
  for (QAction* action : Form->findChildren<QAction*>())
    if (action->text() == "Auto Nest") nest = action;
  ASSERT_NE(nest, nullptr);
  // The form binds its job commands itself; without a handler the entry goes grey.
  Form->Model().Commands.Bind(TCutCommand::AutoNest, nullptr);
  Form->UpdateControls();
  EXPECT_FALSE(nest->isEnabled());
  int32_t runs = 0;
  Form->Model().Commands.Bind(TCutCommand::AutoNest, [&] { ++runs; });
  // Controls pick up a new binding when they are refreshed. Triggering a disabled action does
  // nothing in Qt, so the count of 1 also proves that the entry was enabled.
  Form->UpdateControls();
  EXPECT_TRUE(nest->isEnabled());
  nest->trigger();
  EXPECT_EQ(runs, 1);
}

TEST_F(CutDialogFormTest, RotateAndRevertMenuEntriesAct) {
  // Skips actions that open a submenu, since these may carry the same caption as a command.
  auto entry = [&](const char* caption) -> QAction* {
    for (QAction* action : Form->findChildren<QAction*>())
      if (action->text() == caption && !action->menu()) return action;
    return nullptr;
  };
  QAction* rotate = entry("Rotate");
  QAction* revert = entry("Revert");
  ASSERT_NE(rotate, nullptr);
  ASSERT_NE(revert, nullptr);
  EXPECT_EQ(rotate->shortcut(), QKeySequence("R"));
  int32_t turns = 0;
  // Replaces the handler that the form bound itself, so the test counts calls and turns nothing.
  Form->Model().Commands.Bind(TCutCommand::Rotate90, [&] { ++turns; });
  Form->UpdateControls();
  rotate->trigger();
  EXPECT_EQ(turns, 1);

  TGeoCutGroup* group = Form->Model().CurrentGroup();
  const int32_t copies = group->Copies;
  // The edit is wrapped in BeginChange and EndChange so that it lands in the undo list, which is
  // what Revert works back through.
  Form->Model().BeginChange();
  group->SetCopies(copies + 2);
  Form->Model().EndChange(false);
  revert->trigger();
  // The group is asked for again, so the check holds even if the revert puts another group object
  // in place.
  EXPECT_EQ(Form->Model().CurrentGroup()->Copies, copies);
}

TEST_F(CutDialogFormTest, ViewDrawsColoursSelectionAndAllBlack) {
  TCutDialogModel& model = Form->Model();
  model.SetTileView(true);
  EXPECT_GT(Count(0xFFE02020), 100) << "the red square in its colour";
  // Select all takes no notice of the rectangle, so an empty one will do.
  model.SelectInRect({}, csAll);
  model.Redraw();
  EXPECT_GT(Count(kCutSelectionColor), 20) << "selected outlines in blue";
  EXPECT_LT(Count(0xFFE02020), 10) << "selected curves are outlined, not filled";
  // Index -1 names no curve, so setting the selection to it clears it and the curves are filled
  // again.
  model.SelectCurves(-1, csSet, false);
  // Painting reads these display flags directly; the grab in Count is enough to show the change.
  model.AllBlack = true;
  EXPECT_EQ(Count(0xFFE02020), 0);
  EXPECT_GT(Count(0xFF000000), 100);
  model.AllBlack = false;
  model.SolidView = false;
  EXPECT_LT(Count(0xFFE02020), 100) << "wireframe only outlines";
}

TEST_F(CutDialogFormTest, AnExcludedColourIsDrawnAtHalfStrength) {
  TCutDialogModel& model = Form->Model();
  EXPECT_GT(Count(0xFFE02020), 100);
  model.Manager()->GetGroup(0)->Excluded = 1;
  // At half strength no pixel has the exact red any more, so the count drops to 0 although the
  // square is still drawn.
  EXPECT_EQ(Count(0xFFE02020), 0);
}

TEST_F(CutDialogFormTest, TileViewNamesTheCutterAboveItsPicture) {
  TCutDialogModel& model = Form->Model();
  model.CutterName = "Roll Cutter";
  model.Redraw();
  (void)Form->View()->grab();
  const TBitmap32& picture = Form->View()->Picture();
  const TCutGroupViewer& v = *model.Viewer();
  const float w = v.MediaWidth + 30;
  // Repeats the proportions at which the cutter picture is drawn and must change along with them.
  // For a media width of 570, w is 600 and the picture runs from -120 to 678 across, starting at
  // the end of the media.
  const TRect2D cutter = MapRectBounds(v.ViewMatrix, {-0.2f * w, v.MediaLength, 1.13f * w, v.MediaLength + 0.25f * w});
  // The label band: 20 pixels above the picture's top edge on the screen.
  const int32_t top = static_cast<int32_t>(cutter.Top);
  int32_t ink = 0;
  // Stops 2 pixels short of the picture so that its own edge is not taken for text. The columns
  // are clipped to the bitmap, as the cutter is wider than the media and may reach past the view.
  for (int32_t y = std::max(0, top - 20); y < top - 2; ++y)
    for (int32_t x = std::max(0, int32_t(cutter.Left)); x < std::min(picture.Width(), int32_t(cutter.Right)); ++x)
      ink += (picture.Pixel(x, y) & 0xFFFFFF) < 0x808080;
  EXPECT_GT(ink, 20) << "the cutter and media width written above the cutter";
}

TEST_F(CutDialogFormTest, ZoomButtonsScrollBarsAndDockerMoveTheViewThroughTheForm) {
  // Looks for visible buttons only, so a button hidden together with its docker counts as absent.
  auto button = [&](const char* hint) -> QAbstractButton* {
    for (QAbstractButton* b : Form->findChildren<QAbstractButton*>())
      if (b->toolTip() == hint && b->isVisible()) return b;
    return nullptr;
  };
  ASSERT_NE(button("Zoom In"), nullptr);
  const TRect2D all = VisibleWorldRect(Form->Model());
  button("Zoom In")->click();
  const TRect2D zoomed = VisibleWorldRect(Form->Model());
  // One zoom step shrinks the visible width by the factor kCutZoomStep, give or take 1 percent of
  // the full width.
  EXPECT_NEAR(RectWidth(zoomed), RectWidth(all) / kCutZoomStep, 0.01f * RectWidth(all));

  // The range bar shows the view and moves it by as much as it moves.
  TStaticScrollBar* bar = nullptr;
  // The cast picks out the form's own bar from the plain scroll bars that Qt puts into lists and
  // trees.
  for (QScrollBar* b : Form->findChildren<QScrollBar*>())
    if (auto* own = dynamic_cast<TStaticScrollBar*>(b); own && own->orientation() == Qt::Horizontal) bar = own;
  ASSERT_NE(bar, nullptr);
  ASSERT_GT(bar->maximum(), bar->value());
  // Limited to the range that is left, because Qt would cut off a larger value and the view would
  // then move by less than the step.
  const int step = std::min(bar->pageStep(), bar->maximum() - bar->value());
  bar->setValue(bar->value() + step);
  // One unit on the bar is one unit in world space; the test leaves the direction open.
  EXPECT_NEAR(std::fabs(VisibleWorldRect(Form->Model()).Left - zoomed.Left), step, 1.0f);
  EXPECT_EQ(NumberOf(Form->GetData(kCutPropScrollX).get()), bar->value());

  button("Zoom to All")->click();
  EXPECT_NEAR(RectWidth(VisibleWorldRect(Form->Model())), RectWidth(all), 0.01f * RectWidth(all));

  button("Close Docker")->click();
  EXPECT_TRUE(Form->SidePanel()->isHidden());
  ASSERT_NE(button("Show Docker"), nullptr);
  EXPECT_EQ(button("Close Docker"), nullptr);
  button("Show Docker")->click();
  EXPECT_FALSE(Form->SidePanel()->isHidden());
}

}  // namespace
}  // namespace zn
