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
  void SetUp() override {
    CreateGlobalWorkSpace();
    frame.SetBounds({50, 50, 150, 100});
  }
  void TearDown() override { FreeGlobalWorkSpace(); }

  // Paints the frame's annotations on a white image.
  QImage Painted() {
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      TCanvas canvas(painter, {0, 0, kSize, kSize});
      TCanvasEx ex(canvas);
      frame.Paint(ex, *view, {0, 0, kSize, kSize});
    }
    return image;
  }
  // Pixels of column X (or row Y) that are no longer white.
  static int ChangedInColumn(const QImage& image, int x) {
    int n = 0;
    for (int y = 0; y < kSize; ++y) n += image.pixel(x, y) != 0xFFFFFFFFu;
    return n;
  }
  static int ChangedInRow(const QImage& image, int y) {
    int n = 0;
    for (int x = 0; x < kSize; ++x) n += image.pixel(x, y) != 0xFFFFFFFFu;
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

}  // namespace
}  // namespace zn
