#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "document/edit/repo_layer.h"
#include "drawing/overlay/canvas_ex.h"
#include "foundation/text/work_space.h"
#include "geometry/matrix_obj.h"

namespace zn {
namespace {

constexpr int kSize = 200;

class RepoPaint : public ::testing::Test {
 protected:
  void SetUp() override { frame.SetBounds({50, 50, 150, 100}); }

  // Paints the frame's annotations on a white image.
  QImage Painted() {
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      TCanvas canvas(painter, {0, 0, kSize, kSize});
      TCanvasEx ex(canvas);
      frame.Paint(ex, *view, {0, 0, kSize, kSize}, MillimetreWorkSpace());
    }
    return image;
  }
  // Pixels of column X (or row Y) that are no longer white.
  static int ChangedInColumn(const QImage& image, int x) {
    int n = 0;
    for (int y = 0; y < kSize; ++y) n += image.pixel(x, y) != 0xFFFFFFFFu;
    return n;
  }
  static int ChangedInRow(const QImage& image, int y, int from = 0, int to = kSize) {
    int n = 0;
    for (int x = from; x < to; ++x) n += image.pixel(x, y) != 0xFFFFFFFFu;
    return n;
  }
  static int ChangedInColumnPart(const QImage& image, int x, int from, int to) {
    int n = 0;
    for (int y = from; y < to; ++y) n += image.pixel(x, y) != 0xFFFFFFFFu;
    return n;
  }

  TRef<TMatrixObj> view = TMatrixObj::Create();
  TRepoLayer frame;
};

TEST_F(RepoPaint, InactiveOrIdleFramesPaintNothing) {
  const QImage white = [] {
    QImage i(kSize, kSize, QImage::Format_ARGB32);
    i.fill(Qt::white);
    return i;
  }();
  EXPECT_EQ(Painted(), white);
  frame.SetBounds({});
  frame.SetOperation(kRepoMove, kHandleInside, {0, 0});
  EXPECT_EQ(Painted(), white);
}

TEST_F(RepoPaint, ResizeGuidesTheMovingEdgeOnly) {
  frame.SetOperation(kRepoResize, kHandleRightCentre, {161, 75});
  frame.TrackTransform({171, 75}, 0, 1);
  const QImage image = Painted();
  EXPECT_GT(ChangedInColumn(image, 160), kSize / 3);  // the new right edge
  EXPECT_LT(ChangedInColumn(image, 50), kSize / 3);   // the left edge stays
}

TEST_F(RepoPaint, SideMoveGuidesOnlyTheLeftEdge) {
  frame.SetOperation(kRepoMove, kHandleMoveH, {28, 50});
  frame.TrackTransform({38, 50}, 0, 1);
  const QImage image = Painted();
  EXPECT_GT(ChangedInColumn(image, 60), kSize / 3);
  EXPECT_LT(ChangedInRow(image, 100), kSize / 3);
}

TEST_F(RepoPaint, OriginGuidesCrossAtTheOrigin) {
  frame.SetMode(1);
  frame.SetOperation(kRepoMoveOrigin, kHandleOrigin, {100, 75});
  frame.TrackTransform({120, 90}, 0, 1);
  const QImage image = Painted();
  EXPECT_GT(ChangedInColumn(image, 120), kSize / 3);
  EXPECT_GT(ChangedInRow(image, 90), kSize / 3);
}

// Where the width dimension of a right-edge resize goes: above when its
// label fits there, below when not, and no line at all when it fits on
// neither side (only the label beside the edge).
TEST_F(RepoPaint, WidthDimensionTakesTheSideWhereItsLabelFits) {
  struct Case {
    TRect2D bounds;
    int lineRow;  // -1: no dimension line anywhere
    int from, to;
  };
  const Case cases[] = {
      {{50, 80, 150, 120}, 50, 55, 150},  // room above
      {{50, 40, 150, 100}, 130, 55, 150},  // too close to the top: below
      {{40, 35, 150, 165}, -1, 55, 150},  // neither: no line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lineRow);
    frame.SetBounds(c.bounds);
    const int right = static_cast<int>(c.bounds.Right);
    frame.SetOperation(kRepoResize, kHandleRightCentre, {static_cast<float>(right + 11), 75});
    frame.TrackTransform({static_cast<float>(right + 21), 75}, 0, 1);
    const QImage image = Painted();
    for (int row : {50, 130, 5, 195}) {
      const int changed = ChangedInRow(image, row, c.from, c.to);
      if (row == c.lineRow)
        EXPECT_EQ(changed, c.to - c.from) << row;
      else
        EXPECT_LT(changed, 20) << row;
    }
  }
}

TEST_F(RepoPaint, DimensionLineTicksOnlyTheMovingEdge) {
  frame.SetBounds({50, 80, 150, 120});
  frame.SetOperation(kRepoResize, kHandleRightCentre, {161, 100});
  frame.TrackTransform({171, 100}, 0, 1);
  const QImage image = Painted();
  // The dimension line runs at row 50; the right end is on the moving edge.
  EXPECT_GE(ChangedInColumnPart(image, 160, 38, 63), 20);
  EXPECT_EQ(ChangedInColumnPart(image, 50, 38, 47), 0);
  EXPECT_EQ(ChangedInColumnPart(image, 50, 54, 63), 0);
  // Solid arrowheads: the column just inside each end is darkened across
  // the line.
  EXPECT_EQ(ChangedInColumnPart(image, 52, 48, 53), 5);
  EXPECT_EQ(ChangedInColumnPart(image, 158, 48, 53), 5);
}

TEST_F(RepoPaint, MoveShowsBothDimensionsThroughTheMiddle) {
  frame.SetOperation(kRepoMove, kHandleCentre, {100, 75});
  frame.TrackTransform({110, 85}, 0, 1);
  const QImage image = Painted();
  // Moved to (60, 60, 160, 110): the lines cross at (110, 85).
  EXPECT_EQ(ChangedInRow(image, 85, 64, 108), 108 - 64);
  EXPECT_EQ(ChangedInColumnPart(image, 110, 64, 80), 80 - 64);
}

}  // namespace
}  // namespace zn
