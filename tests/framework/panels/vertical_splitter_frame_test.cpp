// The vertical splitter frame: pane heights from the frame height, panes in
// position order with bars between them, a pane grown for its tool's
// rectangle, and bars dragged, snapped and cancelled.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "foundation/assertion.h"
#include "framework/panels/splitter_bar.h"
#include "framework/panels/vertical_splitter_frame.h"
#include "framework/tools/generic_tool.h"
#include "framework/tools/tool_man.h"

namespace zn {
namespace {

TEST(SplitterLayout, PaneHeightsDragsAndGrownPanes) {
  // Bars are 4 high and the rest is divided evenly, rounding down: (352 - 100 - 2 * 4) / 3 = 81.
  // At 150 nothing is kept free, giving (150 - 4) / 2 = 73. Eight panes in 20 pixels would come
  // out negative and get the minimum of 1.
  struct TPaneCase {
    int32_t FrameHeight, Count, Pane;
  };
  // Above 200 pixels the frame keeps 100 free below its panes.
  for (const TPaneCase& c : {TPaneCase{352, 3, 81}, TPaneCase{150, 2, 73}, TPaneCase{201, 1, 101},
                             TPaneCase{20, 8, 1}})
    EXPECT_EQ(SplitterPaneHeight(c.FrameHeight, c.Count), c.Pane) << c.FrameHeight << " / " << c.Count;

  // Top and left panes grow with the delta, bottom and right panes shrink with it. For saBottom,
  // 100 and -150 would give 250, which clamps to 200, so the bar moves only -100.
  struct TDragCase {
    TSplitAlign Align;
    int32_t Size, Delta, NewSize, Split;
  };
  // Sizes clamp to [30, 200]; the bar's offset follows the clamp.
  for (const TDragCase& c : {TDragCase{saTop, 100, 20, 120, 20}, TDragCase{saBottom, 100, 20, 80, 20},
                             TDragCase{saTop, 100, -90, 30, -70}, TDragCase{saBottom, 100, -150, 200, -100},
                             TDragCase{saLeft, 100, 150, 200, 100}, TDragCase{saRight, 100, 90, 30, 70}}) {
    const TSplitDrag drag = ComputeSplit(c.Align, c.Size, c.Delta, 30, 200);
    EXPECT_EQ(drag.NewSize, c.NewSize) << int(c.Align) << " " << c.Delta;
    EXPECT_EQ(drag.Split, c.Split) << int(c.Align) << " " << c.Delta;
  }
  // With snapping on, a size at the minimum collapses to 0; one pixel more stays as it is.
  EXPECT_EQ(SnapSplitSize(30, 30, true), 0);
  EXPECT_EQ(SnapSplitSize(30, 30, false), 30);
  EXPECT_EQ(SnapSplitSize(31, 30, true), 31);
  // 352 - 1 - 104 + 100 = 347.
  EXPECT_EQ(LargestSplitSize(352, 1, 100 + 4, 100), 347);

  // A pane showing 40 pixels grows to 100; the others give 60 in proportion.
  EXPECT_EQ(GrowSplitterPane({40, 100, 200}, 0, 100, 40, 352), (std::vector<int32_t>{100, 80, 160}));
  // Halves go to the even neighbour: 1.5 and 2.5 both give 2.
  EXPECT_EQ(GrowSplitterPane({97, 50, 50}, 0, 100, 97, 250), (std::vector<int32_t>{100, 48, 48}));
  // Five missing pixels make 2.5 for each neighbour, rounded to 2. The total may thus shift by a
  // pixel: 195 becomes 196 here, while 197 becomes 196 in the case above.
  EXPECT_EQ(GrowSplitterPane({95, 50, 50}, 0, 100, 95, 250), (std::vector<int32_t>{100, 48, 48}));
  EXPECT_EQ(GrowSplitterPane({120, 100}, 0, 100, 120, 352), (std::vector<int32_t>{120, 100})) << "tall enough";
  // There is no neighbour to take height from, so the pane stays below the wanted 100.
  EXPECT_EQ(GrowSplitterPane({40}, 0, 100, 40, 352), (std::vector<int32_t>{40})) << "a single pane";
}

class TPane final : public QWidget, public TToolControl {};

class TPaneFactory final : public TInterfacedObj, public IControlFactory {
 public:
  TToolControl* CreateControl(ITool*) override { return new TPane; }
  void FreeControl(ITool* tool) override { delete tool->GetControl(); }
  void UpdateControl(ITool*) override {}
  bool GetCtrlRect(int32_t, int32_t, TRect&) override { return true; }
};

class SplitterFrame : public ::testing::Test {
 protected:
  SplitterFrame() {
    frame.resize(259, 352);
    frame.show();
  }
  // Empties the frame while the factory and the tools that its panes belong to are still alive.
  ~SplitterFrame() override { frame.Clear(); }
  // A pane tool in position PosNo.
  ITool* AddPane(int32_t toolID, int32_t posNo) {
    auto tool = MakeRef<TGenericTool>(TToolInit{toolID, 0, 0, posNo, 0, -1, ""}, &tools);
    tool->ControlFactory = factory;
    panes.push_back(tool);
    EXPECT_TRUE(frame.InsertTool(tool.get()));
    return tool.get();
  }
  std::vector<int32_t> PaneTops() const {
    std::vector<int32_t> tops;
    for (const QWidget* pane : frame.Panes()) tops.push_back(pane->y());
    return tops;
  }

  // Declared before panes, so it outlives the tools that were given its address.
  TToolMan tools;
  TRef<IControlFactory> factory = MakeRef<TPaneFactory>();
  std::vector<TRef<TGenericTool>> panes;
  TVerticalSplitterFrame frame;
};

TEST_F(SplitterFrame, PanesStackInPositionOrderWithBarsBetween) {
  AddPane(31, 3);
  AddPane(32, 1);
  ITool* middle = AddPane(33, 2);
  frame.Update();
  ASSERT_EQ(frame.Panes().size(), 3u);
  EXPECT_EQ(frame.Panes()[0], dynamic_cast<QWidget*>(panes[1]->GetControl())) << "lowest position first";
  // Panes of 81 with bars of 4 between them start at 0, 85 and 170.
  EXPECT_EQ(PaneTops(), (std::vector<int32_t>{0, 85, 170}));
  ASSERT_EQ(frame.Splitters().size(), 2u);
  EXPECT_EQ(frame.Splitters()[0]->y(), 81);
  EXPECT_EQ(frame.Splitters()[1]->y(), 166);
  EXPECT_EQ(frame.Panes()[2]->height(), 352 - 170) << "the last pane takes the rest";
  // A second insert of the same tool asserts, and so does removing a tool that is no longer there.
  EXPECT_THROW(frame.InsertTool(middle), EAssertionFailed);

  EXPECT_TRUE(frame.RemoveTool(middle));
  EXPECT_EQ(middle->GetControl(), nullptr);
  frame.Update();
  // Two panes now share the height: (352 - 100 - 4) / 2 = 124, plus the bar of 4, puts the second
  // at 128.
  EXPECT_EQ(PaneTops(), (std::vector<int32_t>{0, 128}));
  EXPECT_THROW(frame.RemoveTool(middle), EAssertionFailed);
}

TEST_F(SplitterFrame, ToolRectangleGrowsItsPaneFirst) {
  AddPane(31, 1);
  AddPane(32, 2);
  AddPane(33, 3);
  frame.Update();
  // The first pane squeezed to 40 pixels.
  QWidget* first = frame.Panes()[0];
  first->resize(first->width(), 40);
  // Resizing the widget alone moves nothing else; this call lays out the panes below again, so the
  // second starts at 40 + 4.
  frame.Splitters()[0]->OnMoved();
  ASSERT_EQ(frame.Panes()[1]->y(), 44);

  TRect rect;
  // Asking for the rectangle changes the layout: the pane first grows to 100, taking height from
  // the others. The result is in screen coordinates.
  ASSERT_TRUE(frame.GetToolRect(31, rect));
  EXPECT_EQ(first->height(), 100);
  EXPECT_EQ(rect.Bottom - rect.Top, 100);
  EXPECT_EQ(rect.Left, first->mapToGlobal(QPoint(0, 0)).x());
  EXPECT_LT(frame.Panes()[1]->height(), 81) << "the others gave way";
  EXPECT_FALSE(frame.GetToolRect(99, rect));
}

TEST_F(SplitterFrame, DraggedBarResizesSnapsAndEscapeCancels) {
  AddPane(31, 1);
  AddPane(32, 2);
  frame.Update();
  TBWSplitter* bar = frame.Splitters()[0];
  QWidget* upper = frame.Panes()[0];
  const int32_t before = upper->height();
  ASSERT_EQ(bar->FindControl(), upper);

  // Pressed at y 2 and moved to y 22, a drag of 20. The pane keeps its size during the drag, so
  // after Escape the release has nothing to apply.
  QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(10, 2));
  QTest::mouseMove(bar, QPoint(10, 22));
  QTest::keyClick(bar, Qt::Key_Escape);
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(10, 22));
  EXPECT_EQ(upper->height(), before) << "a line drag cancelled leaves the size";

  QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(10, 2));
  QTest::mouseMove(bar, QPoint(10, 22));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(10, 22));
  EXPECT_EQ(upper->height(), before + 20);
  EXPECT_EQ(frame.Panes()[1]->y(), before + 20 + kSplitterBarHeight) << "the panes below follow";

  // To within a pixel of the top: MinSize 1 and AutoSnap collapse the pane.
  bar = frame.Splitters()[0];
  // The pane is 124 + 20 = 144 high by now, so the pointer moves up 143 and leaves a size of 1,
  // which is the minimum and snaps to 0.
  QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(10, 2));
  QTest::mouseMove(bar, QPoint(10, 2 - upper->height() + 1));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(10, 2 - upper->height() + 1));
  EXPECT_EQ(upper->height(), 0);
}

}  // namespace
}  // namespace zn
