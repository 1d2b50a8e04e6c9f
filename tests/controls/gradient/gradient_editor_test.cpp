// The gradient editor, the texture library and the painter grid as widgets:
// a gradient goes through the editor unchanged or edited as the user did,
// the library page replaces it with a picked gradient, and the grid lays
// its cells out as the pick lists expect.
#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QListWidget>
#include <QTest>

#include "controls/colour/channel_rows.h"
#include "controls/gradient/grad_bar_box.h"
#include "controls/gradient/grad_picker_form.h"
#include "controls/gradient/static_grid.h"
#include "controls/gradient/static_grid_layout.h"
#include "controls/gradient/texture_dialog.h"
#include "resources/gradient/grad_palette_file.h"
#include "resources/gradient/gradient_server.h"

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
  form.Rows().Field(0)->setValue(255);
  EXPECT_EQ(form.Gradient()->GetStop(2)->Color & 0xFF0000, 0xFF0000u);
  EXPECT_EQ(form.Gradient()->GetStop(2)->Color & 0xFF000000, alpha);
  // The alpha row sets the node's transparency.
  form.Rows().Field(3)->setValue(64);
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
  const std::vector<std::string> lines = {"<\"Signs\">", GradientLine(*first), GradientLine(*second)};
  auto server = MakeRef<TGlobalGradientServer>();
  server->LoadPalettes(&lines);
  server->SetCategoryIndex(0);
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
