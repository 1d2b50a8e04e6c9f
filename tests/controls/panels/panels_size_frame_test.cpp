// The anchor picker: which cell a press hits, the command a click sends,
// and the published anchor it shows.
#include "controls/panels/size_frame.h"

#include <QImage>
#include <QTest>

#include "controls/core/static_preview_box.h"
#include "panel_fixture.h"

namespace zn {
namespace {

// Cells are 11 pixels wide and high and numbered row by row, so the anchor is 3 * row + column:
// (12, 25) is column 1, row 2, anchor 7. Pixels 0 to 32 belong to the picker; 33 and -1 are
// outside.
TEST(AnchorPicker, PressesMapToTheNineCellsAndBack) {
  struct TCase {
    int32_t X, Y, Anchor;
  };
  const TCase cases[] = {{0, 0, 0},   {10, 10, 0}, {11, 0, 1},  {21, 10, 1}, {22, 5, 2},  {5, 11, 3},
                         {16, 16, 4}, {30, 20, 5}, {0, 22, 6},  {12, 25, 7}, {32, 32, 8}, {33, 5, -1},
                         {5, 33, -1}, {-1, 5, -1}, {5, -1, -1}};
  for (const TCase& c : cases) EXPECT_EQ(AnchorAt(c.X, c.Y), c.Anchor) << c.X << "," << c.Y;
  for (int32_t anchor = 0; anchor < 9; ++anchor) {
    const QRect cell = AnchorCellRect(anchor);
    // The drawn cell starts 2 pixels inside its 11-pixel square. For anchor 5, column 2 and row 1,
    // that is (24, 13). The whole square takes the press, not just the drawn part.
    EXPECT_EQ(cell.topLeft(), QPoint(11 * (anchor % 3) + 2, 11 * (anchor / 3) + 2));
    EXPECT_EQ(AnchorAt(cell.center().x(), cell.center().y()), anchor);
  }
}

class SizeFrameTest : public test::PanelFixture {
 protected:
  // The caller owns the returned frame. The published values have to be in place first, as the
  // tests read the shown anchor right after this call.
  TSizeFrame* Create(std::initializer_list<std::pair<int32_t, int32_t>> published) {
    oracle_.emplace(published);
    factory_ = MakeRef<TznSizeFrameControlFactory>(Services());
    return static_cast<TSizeFrame*>(factory_->CreateFrame(tool_.get()));
  }
  // Whether the cell of Anchor is drawn as the chosen one (white inside).
  static bool ShownChosen(TSizeFrame& frame, int32_t anchor) {
    // Renders the box to an image, so the test sees what is painted and not just what ShownAnchor
    // reports.
    const QImage image = frame.AnchorBox()->grab().toImage();
    return image.pixelColor(AnchorCellRect(anchor).center()) == QColor(Qt::white);
  }

  std::optional<test::TOracleScope> oracle_;
  TRef<TGenericTool> tool_ = MakeRef<TGenericTool>(TToolInit{12106, 12100, 0, 6, 4, 0, "Anchor"});
  TRef<TznSizeFrameControlFactory> factory_;
};

TEST_F(SizeFrameTest, IsNarrowAndLaysOutWithItsTool) {
  std::unique_ptr<TSizeFrame> frame(Create({}));
  EXPECT_EQ(frame->size(), QSize(kSizeFrameWidth, 42));
  EXPECT_EQ(frame->GetToolID(), 12106);
  EXPECT_EQ(frame->GetSecondaryID(), -1);
  EXPECT_EQ(frame->GetLayoutGroup(), 6);
  EXPECT_EQ(frame->GetLayoutOrder(), 4);
  EXPECT_EQ(frame->GetLayoutFlags(), 0);
  EXPECT_EQ(frame->OwnerID(), -1);
  EXPECT_EQ(frame->AnchorBox()->GetCtrlInfo().ToolID, 12106);
}

TEST_F(SizeFrameTest, StaysHiddenUntilItHasAParent) {
  // Create is not used here because the tool has to make and keep the control itself for
  // UpdateControl to find it.
  oracle_.emplace(std::initializer_list<std::pair<int32_t, int32_t>>{});
  factory_ = MakeRef<TznSizeFrameControlFactory>(Services());
  tool_->ControlFactory = factory_;
  tool_->CreateControl();
  tool_->State = 0x03;
  auto* frame = dynamic_cast<TSizeFrame*>(tool_->GetControl());
  ASSERT_TRUE(frame);
  factory_->UpdateControl(tool_.get());
  // A widget without a parent would open as a top-level window when shown, so the update must
  // leave it hidden until the bar adopts it.
  EXPECT_TRUE(frame->isHidden()) << "no window of its own";
  QWidget bar;
  frame->setParent(&bar);
  factory_->UpdateControl(tool_.get());
  EXPECT_FALSE(frame->isHidden());
  // The control is released through the tool while the bar still exists; otherwise the bar would
  // delete its child at the end of the scope and the tool would not know.
  tool_->FreeControl();
}

TEST_F(SizeFrameTest, AClickOnACellSubmitsThatAnchorAndOutsideNothing) {
  std::unique_ptr<TSizeFrame> frame(Create({{kAnchorPropID, 4}}));
  frame->show();
  // x = 33 is the first pixel to the right of the grid.
  QTest::mouseClick(frame->AnchorBox(), Qt::LeftButton, {}, QPoint(33, 5));
  EXPECT_TRUE(submitter->Submitted.empty());
  // A press without a release is enough, and the right button counts as well. The point (12, 25)
  // is anchor 7, different from the published 4.
  QTest::mousePress(frame->AnchorBox(), Qt::RightButton, {}, QPoint(12, 25));
  IUserCmd* cmd = OnlyCommand();
  ASSERT_TRUE(cmd);
  EXPECT_EQ(cmd->GetOwnerID(), 0);
  EXPECT_EQ(cmd->GetToolID(), 12106);
  EXPECT_EQ(cmd->GetCtrlID(), kAnchorCmdCtrlID);
  EXPECT_EQ(cmd->GetCmdType(), ctMouseClick);
  EXPECT_EQ(cmd->GetPayload()->ID, kAnchorPropID);
  EXPECT_EQ(IntOf(cmd), 7);
}

TEST_F(SizeFrameTest, ShowsThePublishedAnchorAndNoneWithoutIt) {
  std::unique_ptr<TSizeFrame> frame(Create({{kAnchorPropID, 5}}));
  EXPECT_EQ(frame->ShownAnchor(), 5);
  // Checks the other eight cells too, so that a second cell drawn as chosen would be noticed.
  for (int32_t anchor = 0; anchor < 9; ++anchor) EXPECT_EQ(ShownChosen(*frame, anchor), anchor == 5) << anchor;
  // The anchor is still published as 5. With the flags gone the frame must drop it on the next
  // update and draw no cell as chosen.
  host.Flags = 0;  // the GUI shows no values
  frame->UpdateControls();
  EXPECT_EQ(frame->ShownAnchor(), -1);
  for (int32_t anchor = 0; anchor < 9; ++anchor) EXPECT_FALSE(ShownChosen(*frame, anchor)) << anchor;
}

}  // namespace
}  // namespace zn
