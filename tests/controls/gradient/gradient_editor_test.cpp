// The gradient editor, the texture library and the painter grid as widgets:
// a gradient goes through the editor unchanged or edited as the user did,
// the library page replaces it with a picked gradient, and the grid lays
// its cells out as the pick lists expect.
#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QListWidget>
#include <QTest>

#include "controls/colour/channel_rows.h"
#include "controls/core/control_fakes.h"
#include "controls/core/gui_sounds.h"
#include "controls/core/highlight_frame.h"
#include "controls/themed/edits/spin_edit_ctrl.h"
#include "controls/gradient/grad_bar_box.h"
#include "controls/gradient/grad_picker_form.h"
#include "controls/gradient/static_grid.h"
#include "controls/gradient/static_grid_layout.h"
#include "controls/gradient/texture_dialog.h"
#include "foundation/data/data_values.h"
#include "foundation/resources/item_reference.h"
#include "resources/gradient/grad_palette_file.h"
#include "resources/gradient/gradient_server.h"
#include "support/field_typing.h"

namespace zn {
namespace {

TRef<TGradRange> ThreeStops() {
  auto g = MakeRef<TGradRange>();
  g->AddStop(0xFFFF0000, 0);
  g->AddStop(0x8000FF00, 0.4f);
  g->AddStop(0xFF0000FF, 1);
  g->Kind = kGradRadial;
  g->Angle = 0.5f;
  return g;
}

// A gradient library of one category ("Signs") holding Gradients.
TRef<TGlobalGradientServer> EditorTestLibrary(const std::vector<TRef<TGradRange>>& gradients) {
  std::vector<std::string> lines = {"<\"Signs\">"};
  for (const TRef<TGradRange>& g : gradients) lines.push_back(GradientLine(*g));
  auto server = MakeRef<TGlobalGradientServer>();
  server->LoadPalettes(&lines);
  server->SetCategoryIndex(0);
  return server;
}

TEST(GradientEditor, AcceptingWithoutEditsGivesTheSameGradient) {
  TGradPickerFrm form({});
  const TRef<TGradRange> original = ThreeStops();
  form.SetGradient(original->Clone());
  form.ShowPage(gpEdit);
  form.show();
  // Showing the nodes and switching colour models changes nothing.
  for (int model : {1, 2, 3, 0}) form.SetColorModel(model);
  form.Model().CurrentNode = 1;
  EXPECT_TRUE(form.Gradient()->Equals(*original));
}

TEST(GradientEditor, EditsThroughTheBarAndTheChannelsReachTheGradient) {
  TGradPickerFrm form({});
  form.SetGradient(ThreeStops());
  form.show();
  TGradBarBox& bar = form.Bar();
  const TGradBar& geometry = form.Model().Bar;
  // A double click in the bar inserts a node there and makes it current.
  const QPoint at(geometry.XOf(0.75f), 40);
  QTest::mousePress(&bar, Qt::LeftButton, {}, at);
  QTest::mouseRelease(&bar, Qt::LeftButton, {}, at);
  QTest::mouseDClick(&bar, Qt::LeftButton, {}, at);
  ASSERT_EQ(form.Gradient()->GetStopCount(), 4);
  ASSERT_EQ(form.Model().CurrentNode, 2);
  // Typing a red of 255 into the RGB channels repaints that node, keeping
  // its transparency.
  const uint32_t alpha = form.Gradient()->GetStop(2)->Color & 0xFF000000;
  test::TypeIntoField(*form.Rows().Field(0), "255");
  EXPECT_EQ(form.Gradient()->GetStop(2)->Color & 0xFF0000, 0xFF0000u);
  EXPECT_EQ(form.Gradient()->GetStop(2)->Color & 0xFF000000, alpha);
  // The alpha row sets the node's transparency.
  test::TypeIntoField(*form.Rows().Field(3), "64");
  EXPECT_EQ(form.Gradient()->GetStop(2)->Color >> 24, 64u);
  form.SetKind(kGradConical);
  form.RotateBy90();
  EXPECT_EQ(form.Gradient()->Kind, kGradConical);
  // 0.5 rad shows as 29 whole degrees; turning goes on from what is shown.
  EXPECT_NEAR(form.Model().AngleDegrees(), 119, 1e-3);
  // Deleting and reversing keep the stops within 0..1 in list order.
  form.DeleteNode();
  form.ReverseNodes();
  const TGradRange& g = *form.Gradient();
  ASSERT_EQ(g.GetStopCount(), 3);
  EXPECT_FLOAT_EQ(g.GetStop(1)->Position, 0.6f);
  EXPECT_EQ(g.GetStop(0)->Color, 0xFF0000FFu);
}

TEST(GradientEditor, LibraryPickReplacesTheGradient) {
  const TRef<TGradRange> first = ThreeStops();
  auto second = MakeRef<TGradRange>();
  second->SetTwoColors(0xFF112233, 0xFF445566);
  const TRef<TGlobalGradientServer> server = EditorTestLibrary({first, second});
  TGradEditorServices services;
  services.Gradients = server.get();
  {
    TGradPickerFrm form(services);
    form.resize(620, 560);
    form.show();
    EXPECT_EQ(form.Categories().count(), 1);
    TStaticGrid& grid = form.LibraryGrid();
    ASSERT_EQ(grid.Columns(), 5);
    ASSERT_EQ(grid.RowCount(), 1);
    grid.SubmitPosition(1);
    EXPECT_TRUE(form.Gradient()->Equals(*second));
    EXPECT_EQ(form.Model().CurrentNode, 0);
    // The picked gradient is a copy: editing it leaves the library alone.
    form.Model().SetNodeColour(0xFF000000, false);
    EXPECT_EQ(server->GetChoiceGradient(1)->Gradient()->GetFirstColor(), 0xFF112233u);
  }
  server->ClearServer();
}

// The library grid of the gradient editor on a server of four gradients.
TEST(StaticGrid, PlaybackWalksInOverThePositionsBeforeTheItemAndTheFrameMarksTheGrid) {
  std::vector<TRef<TGradRange>> gradients;
  for (uint32_t k = 0; k < 4; ++k) {
    gradients.push_back(MakeRef<TGradRange>());
    gradients.back()->SetTwoColors(0xFF000000 | (k * 0x40), 0xFFFFFFFF);
  }
  const TRef<TGlobalGradientServer> server = EditorTestLibrary(gradients);
  TGradEditorServices services;
  services.Gradients = server.get();
  {
    TGradPickerFrm form(services);
    form.resize(620, 560);
    form.show();
    TStaticGrid& grid = form.LibraryGrid();
    test::TFakeControlServices fakes;
    grid.Services = fakes.Services();
    std::vector<int32_t> shownAtWaits;
    fakes.Clock.OnWait = [&](int32_t) { shownAtWaits.push_back(grid.Selection()); };
    const TRef<IDynamicPainter> painter = grid.GetPainter();
    ASSERT_TRUE(painter);
    const int32_t current = grid.CurrentValue();
    const auto play = [&](int32_t position) {
      const int32_t id = painter->GetItemID(painter->ListToServerIndex(position | kChoiceRefFlag));
      grid.SimulateCmd(MakeControlCmd(grid.GetCtrlInfo(), std::make_unique<TDataInt>(grid.PropertyID, id), ctDynList)
                           .get());
    };
    const std::string click = GuiSoundName(gsClick).toStdString();
    const std::string whoosh = GuiSoundName(gsWhoosh).toStdString();
    // Position 1: only position 0 comes before it.
    play(1);
    EXPECT_EQ(fakes.Clock.Waits, (std::vector<int32_t>{150, 80, 350, 50}));
    EXPECT_EQ(shownAtWaits, (std::vector<int32_t>{0, 0, 1, 1}));
    EXPECT_EQ(fakes.Sounds.Played, (std::vector<std::string>{click, click, whoosh}));
    // Position 3 comes in over 0, 1 and 2; position 0 straight away.
    fakes.Clock.Waits.clear();
    shownAtWaits.clear();
    play(3);
    EXPECT_EQ(shownAtWaits, (std::vector<int32_t>{0, 0, 1, 2, 3, 3}));
    fakes.Clock.Waits.clear();
    shownAtWaits.clear();
    play(0);
    EXPECT_EQ(fakes.Clock.Waits, (std::vector<int32_t>{350, 50}));
    EXPECT_EQ(grid.Selection(), 0);
    EXPECT_EQ(grid.CurrentValue(), current) << "playback submits nothing";

    const TShowCtrlRes shown = grid.DisplayCtrl(nullptr);
    EXPECT_TRUE(shown.Shown);
    EXPECT_EQ(shown.Style, kShowStyleControl);
    EXPECT_LT(shown.Bounds.Right - shown.Bounds.Left, grid.width()) << "the cells without the scroll bar";
    const QColor ground = grid.palette().color(QPalette::Base);
    grid.HighlightCtrl(true);
    EXPECT_EQ(grid.palette().color(QPalette::Base), QColor(255, 236, 217));
    // The frame is no Q_OBJECT of its own: found by its class.
    const auto frames = [&grid] {
      int count = 0;
      for (QObject* child : grid.parentWidget()->children()) count += dynamic_cast<THighlightFrame*>(child) ? 1 : 0;
      return count;
    };
    EXPECT_EQ(frames(), 1);
    grid.UnDisplayCtrl();
    EXPECT_EQ(grid.palette().color(QPalette::Base), ground);
    EXPECT_EQ(frames(), 0);
  }
  server->ClearServer();
}

TEST(TextureDialog, AcceptWithoutAClickReturnsTheSelectionGiven) {
  TText32DlgFrm dialog(nullptr);
  dialog.SetSelection(7);
  dialog.show();
  EXPECT_EQ(dialog.Categories().count(), 0);
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(dialog.Selection(), 7);
}

TEST(StaticGridLayout, ColumnsRowsAndScrollRange) {
  EXPECT_EQ(FitGridColumns(300, 17, 2, 80, 1), 3);
  EXPECT_EQ(FitGridColumns(50, 17, 2, 80, 1), 1);
  EXPECT_EQ(GridRowCount(10, 3), 4);
  EXPECT_EQ(GridRowCount(0, 3), 0);
  EXPECT_EQ(GridScrollRange(10, 5), (TGridScrollRange{254, 128}));
  EXPECT_EQ(GridScrollRange(5, 5), (TGridScrollRange{127, 0}));
  EXPECT_EQ(GridScrollRange(3, 0), (TGridScrollRange{127, 0}));
}

}  // namespace
}  // namespace zn
