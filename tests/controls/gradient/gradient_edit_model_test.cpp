// The gradient editor's model: node editing keeps the stops in range and
// in list order, the bar's mouse rules, and the clipboard text form.
#include <gtest/gtest.h>

#include "controls/gradient/grad_edit_model.h"

namespace zn {
namespace {

TRef<TGradRange> Stops(std::initializer_list<std::pair<uint32_t, float>> stops) {
  auto g = MakeRef<TGradRange>();
  for (auto [c, p] : stops) g->AddStop(c, p);
  return g;
}

void ExpectStopsInRange(const TGradRange& g) {
  for (int32_t i = 0; i < g.GetStopCount(); ++i) {
    EXPECT_GE(g.GetStop(i)->Position, 0.0f) << i;
    EXPECT_LE(g.GetStop(i)->Position, 1.0f) << i;
  }
}

TEST(GradientEditModel, BarMapsPositionsAndFindsMarkersOnlyInTheirRow) {
  TGradEditModel m;
  m.Bar = TGradBar::OfClient(575, 95);
  EXPECT_EQ(m.Bar.Right, 555);
  EXPECT_EQ(m.Bar.Bottom, 75);
  EXPECT_EQ(m.Bar.XOf(0.5f), 288);  // round(20 * 0.5 + 555 * 0.5) = 287.5 -> 288
  EXPECT_EQ(m.NodeAt(555, 12), 1);
  EXPECT_EQ(m.NodeAt(548, 8), 1);   // 7 pixels off
  EXPECT_EQ(m.NodeAt(545, 12), -1);  // 10 pixels off
  EXPECT_EQ(m.NodeAt(555, 18), -1);  // below the marker row
  // A press below the marker row neither selects nor drags.
  m.CurrentNode = -1;
  m.MouseDown(555, 18, false);
  EXPECT_EQ(m.CurrentNode, -1);
  EXPECT_FALSE(m.MouseMove(400, 18, true).Redraw);
}

TEST(GradientEditModel, DraggingKeepsEndsAndListOrder) {
  TGradEditModel m;
  m.Bar = TGradBar::OfClient(575, 95);
  m.SetGradient(Stops({{0xFF000000, 0}, {0xFF808080, 0.25f}, {0xFFFFFFFF, 1}}));
  const int32_t x = m.Bar.XOf(0.25f);
  m.MouseDown(x, 12, false);
  ASSERT_EQ(m.CurrentNode, 1);
  // Past the right neighbour and beyond the bar: clamped, not re-sorted.
  EXPECT_TRUE(m.MouseMove(900, 40, true).Redraw);
  EXPECT_FLOAT_EQ(m.Gradient().GetStop(1)->Position, 1.0f);
  EXPECT_EQ(m.Gradient().GetStop(1)->Color, 0xFF808080u);
  m.MouseMove(-50, 40, true);
  EXPECT_FLOAT_EQ(m.Gradient().GetStop(1)->Position, 0.0f);
  m.MouseMove(m.Bar.XOf(0.5f), 40, true);
  m.MouseUp();
  // The first node does not move by dragging, only through "Position".
  m.MouseDown(m.Bar.Left, 12, false);
  ASSERT_EQ(m.CurrentNode, 0);
  EXPECT_FALSE(m.MouseMove(300, 12, true).Redraw);
  EXPECT_FLOAT_EQ(m.Gradient().GetStop(0)->Position, 0.0f);
  m.SetNodePosition(140);
  EXPECT_FLOAT_EQ(m.Gradient().GetStop(0)->Position, 1.0f);
  ExpectStopsInRange(m.Gradient());
}

TEST(GradientEditModel, NewNodeModeInsertsAtClampedPointerAndSelectsIt) {
  TGradEditModel m;
  m.Bar = TGradBar::OfClient(575, 95);
  m.SetGradient(Stops({{0xFF000000, 0}, {0xFFFFFFFF, 1}}));
  m.CurrentNode = 1;
  m.ArmNewNode();
  EXPECT_EQ(m.Hover(5, 90), kGradCursorNewNode);
  const TGradMouseResult r = m.MouseDown(5, 90, false);  // left of the bar: position 0
  EXPECT_TRUE(r.Redraw);
  EXPECT_FALSE(m.NewNodeMode);
  EXPECT_EQ(m.Gradient().GetStopCount(), 3);
  EXPECT_EQ(m.CurrentNode, 1);  // after the stop at 0, taking the old current's index
  EXPECT_FLOAT_EQ(m.Gradient().GetStop(1)->Position, 0.0f);
  EXPECT_EQ(m.Gradient().GetStop(1)->Color, 0xFF000000u);
  // A right press also asks for the node's colour dialog.
  EXPECT_TRUE(m.MouseDown(m.Bar.Right, 12, true).EditNodeColour);
}

TEST(GradientEditModel, DoubleClickDeletesANodeOrInsertsOne) {
  TGradEditModel m;
  m.Bar = TGradBar::OfClient(575, 95);
  m.SetGradient(Stops({{0xFF000000, 0}, {0xFF0000FF, 0.5f}, {0xFFFFFFFF, 1}}));
  m.MouseDown(m.Bar.XOf(0.5f), 10, false);
  m.DoubleClick();
  EXPECT_EQ(m.Gradient().GetStopCount(), 2);
  EXPECT_EQ(m.CurrentNode, -1);
  m.MouseDown(m.Bar.XOf(0.75f), 40, false);
  m.DoubleClick();
  EXPECT_EQ(m.Gradient().GetStopCount(), 3);
  EXPECT_EQ(m.CurrentNode, 1);
  EXPECT_NEAR(m.Gradient().GetStop(1)->Position, 0.75f, 0.003f);
}

TEST(GradientEditModel, NodeCommands) {
  TGradEditModel m;
  // Deleting one of two nodes repaints it instead.
  m.SetGradient(Stops({{0xFF112233, 0}, {0xFF445566, 1}}));
  m.CurrentNode = 1;
  m.DeleteCurrentNode();
  ASSERT_EQ(m.Gradient().GetStopCount(), 2);
  EXPECT_EQ(m.Gradient().GetStop(1)->Color, 0xFF112233u);
  EXPECT_EQ(m.CurrentNode, -1);
  m.DeleteCurrentNode();  // nothing without a current node
  EXPECT_EQ(m.Gradient().GetStopCount(), 2);

  m.SetGradient(Stops({{0xFF000001, 0}, {2, 0.2f}, {3, 0.4f}, {4, 0.6f}, {5, 0.8f}}));
  m.ClearAllNodes();
  ASSERT_EQ(m.Gradient().GetStopCount(), 2);
  EXPECT_FLOAT_EQ(m.Gradient().GetStop(0)->Position, 0.0f);
  EXPECT_FLOAT_EQ(m.Gradient().GetStop(1)->Position, 1.0f);
  EXPECT_EQ(m.Gradient().GetStop(1)->Color, 0xFF000001u);

  m.SetGradient(Stops({{1, 0}, {2, 0.25f}, {3, 1}}));
  m.ReverseNodes();
  const float positions[] = {0, 0.75f, 1};
  const uint32_t colours[] = {3, 2, 1};
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(m.Gradient().GetStop(i)->Position, positions[i]);
    EXPECT_EQ(m.Gradient().GetStop(i)->Color, colours[i]);
  }
  // Copying a colour keeps the node's transparency.
  m.CurrentNode = 0;
  m.SetNodeColour(0xFFABCDEF, true);
  EXPECT_EQ(m.Gradient().GetStop(0)->Color, 0x00ABCDEFu);

  EXPECT_DOUBLE_EQ(RotatedAngle(300), 30);
  EXPECT_DOUBLE_EQ(RotatedAngle(-90), 0);
  m.SetAngleDegrees(45);
  EXPECT_NEAR(m.AngleDegrees(), 45, 1e-4);
}

TEST(GradientEditModel, ClipboardTextRoundTripsAndRefusesOtherText) {
  TGradEditModel m;
  auto g = Stops({{0x80FF0000, 0}, {0xFF00FF00, 0.3f}, {0xFF0000FF, 1}});
  g->Kind = kGradConical;
  g->Angle = 1.25f;
  g->Gamma = true;
  m.SetGradient(g);
  const std::string text = m.CopyText();
  EXPECT_EQ(text.substr(0, 2), "<$");
  EXPECT_EQ(text.substr(text.size() - 2), "$>");

  TGradEditModel other;
  for (const std::string& bad : {std::string("<$$>"), std::string("no block"), text.substr(0, text.size() - 8) + "$>",
                                 std::string("<$0100$>")}) {
    EXPECT_FALSE(other.PasteText(bad)) << bad;
    EXPECT_EQ(other.Gradient().GetStopCount(), 2) << bad;
  }
  ASSERT_TRUE(other.PasteText("clip: " + text));
  EXPECT_TRUE(other.Gradient().Equals(*g));
  EXPECT_EQ(other.CurrentNode, 0);
}

}  // namespace
}  // namespace zn
