// Snapping of dragged points and rectangles onto the window, the page,
// guides and other objects, at one pixel per document unit (reach 8).
#include "editing/edit_mode_snapping.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/release_obj.h"

namespace zn {
namespace {

constexpr float kScale = 1;

// The edit window's own snapping: a grid of Step units on both axes.
class TGridWindow final : public TInterfacedObj, public ISnapManager {
 public:
  explicit TGridWindow(float step) : step_(step) {}
  TSnapData* GetSnapData() override { return &data_; }
  void ClearSnap() override { InitSnapData(data_); }
  void SnapRect(const TRect2D& r, TSnapEdges edges, float scale) override {
    Asked.push_back(edges.Bits());
    for (float line = -10 * step_; line <= 10 * step_; line += step_) {
      SnapRectToRect(r, {line, -kFar, line, kFar}, edges, data_, "Grid", TSnapEdges::FromBits(0x1E), scale);
      SnapRectToRect(r, {-kFar, line, kFar, line}, edges, data_, "Grid", TSnapEdges::FromBits(0x1E), scale);
    }
  }
  void SnapPoint(const TPoint2D& p, float scale) override {
    SnapPointToRect(p, {0, 0, step_, step_}, TSnapEdges::FromBits(0x1E), data_, "Grid", scale);
  }
  std::vector<uint8_t> Asked;

 private:
  static constexpr float kFar = 1e5f;
  float step_;
  TSnapData data_;
};

TSnapScene PageScene() {
  TSnapScene scene;
  scene.Page = {0, 0, 200, 100};
  return scene;
}

TEST(EditModeSnapping, PointsSnapToThePageAtOnceRectanglesOnlyAfterARest) {
  TSnapScene scene = PageScene();
  TSnapData data;
  // The page's centre (100, 50) pulls a point three units away.
  EXPECT_NE(SnapPointInScene(scene, {97, 52}, kScale, data), 0);
  EXPECT_FLOAT_EQ(data.OffsetX, 3);
  EXPECT_FLOAT_EQ(data.OffsetY, -2);
  EXPECT_EQ(data.XHint, kPageCentreHint);

  // A rectangle whose centre is near the page's vertical centre line.
  const TRect2D r{87, 10, 107, 20};
  EXPECT_EQ(SnapRectInScene(scene, r, TSnapEdges::FromBits(0x7E), kScale, data), 0);
  EXPECT_FLOAT_EQ(data.OffsetX, 0);
  scene.Paused = true;
  EXPECT_NE(SnapRectInScene(scene, r, TSnapEdges::FromBits(0x7E), kScale, data), 0);
  EXPECT_FLOAT_EQ(data.OffsetX, 3);
  EXPECT_EQ(data.XEdge, seCenterX);
  EXPECT_EQ(data.XHint, kPageCentreHint);

  // Switched off, and without guides, nothing snaps.
  scene.Switches.SnapToPage = false;
  EXPECT_EQ(SnapRectInScene(scene, r, TSnapEdges::FromBits(0x7E), kScale, data), 0);
  EXPECT_FLOAT_EQ(data.OffsetX, 0);
  EXPECT_FLOAT_EQ(data.OffsetY, 0);
}

TEST(EditModeSnapping, GuidesAtOnceObjectsAfterARest) {
  TSnapScene scene;
  scene.Guides.push_back({{50, -1000, 50, 1000}, "Guide"});
  scene.Objects.push_back({{30, 30, 60, 40}, "Box"});
  TSnapData data;
  const TRect2D r{40, 20, 48, 28};
  EXPECT_EQ(SnapRectInScene(scene, r, TSnapEdges::FromBits(0x1E), kScale, data), TSnapEdges{seRight}.Bits());
  EXPECT_FLOAT_EQ(data.OffsetX, 2);
  EXPECT_FLOAT_EQ(data.OffsetY, 0);
  EXPECT_EQ(data.XHint, "Guide");
  scene.Paused = true;
  EXPECT_EQ(SnapRectInScene(scene, r, TSnapEdges::FromBits(0x1E), kScale, data),
            (TSnapEdges{seRight, seBottom}.Bits()));
  EXPECT_FLOAT_EQ(data.OffsetY, 2);
  EXPECT_EQ(data.YHint, "Box");
  scene.Switches.SnapToGuides = false;
  scene.Switches.SnapToObjects = false;
  EXPECT_EQ(SnapRectInScene(scene, r, TSnapEdges::FromBits(0x1E), kScale, data), 0);
}

TEST(EditModeSnapping, LayerChildrenAreSortedIntoGuidesAndObjects) {
  struct Case {
    TSnapChild Child;
    bool ForRect;
    size_t Guides, Objects;
  };
  const Case cases[] = {
      {{.Dimension = false, .Guide = false, .Selected = false}, true, 0, 1},
      {{.Dimension = false, .Guide = false, .Selected = true}, true, 0, 0},
      // A dragged point still snaps to the selected objects.
      {{.Dimension = false, .Guide = false, .Selected = true}, false, 0, 1},
      {{.Dimension = true, .Guide = true, .Selected = false}, true, 1, 0},
      {{.Dimension = true, .Guide = true, .Selected = true}, false, 0, 0},
      // A dimension line is a guide and, once the pointer rests, an object.
      {{.Dimension = true, .Guide = false, .Selected = false}, true, 1, 1},
      {{.Dimension = true, .Guide = false, .Selected = true}, false, 0, 1},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    TSnapScene scene;
    AddSnapTarget(scene, cases[i].Child, cases[i].ForRect, {{0, 0, 10, 10}, "Target"});
    EXPECT_EQ(scene.Guides.size(), cases[i].Guides);
    EXPECT_EQ(scene.Objects.size(), cases[i].Objects);
  }
}

TEST(EditModeSnapping, AHandleResizeFollowsTheWindowOnTheAxisWithTheLargerCorrection) {
  auto grid = MakeRef<TGridWindow>(100.0f);
  TSnapScene scene;
  scene.Window = grid.get();
  scene.HandleTransform = true;
  TSnapData data;
  // Right edge 3 short of 300, bottom 1 past 300: the larger x correction
  // wins and y stays where the pointer put it.
  SnapRectInScene(scene, {50, 50, 297, 301}, TSnapEdges::FromBits(0x1E), kScale, data);
  EXPECT_EQ(grid->Asked, (std::vector<uint8_t>{0x0A, 0x14}));
  EXPECT_FLOAT_EQ(data.OffsetX, 3);
  EXPECT_FLOAT_EQ(data.OffsetY, 0);
  // Bottom 4 short of 300 against the right edge 1 past 300: y wins.
  SnapRectInScene(scene, {50, 50, 301, 296}, TSnapEdges::FromBits(0x1E), kScale, data);
  EXPECT_FLOAT_EQ(data.OffsetX, 0);
  EXPECT_FLOAT_EQ(data.OffsetY, 4);

  // A move asks the window once with every moving edge.
  scene.HandleTransform = false;
  grid->Asked.clear();
  SnapRectInScene(scene, {50, 50, 301, 296}, TSnapEdges::FromBits(0x1E), kScale, data);
  EXPECT_EQ(grid->Asked, (std::vector<uint8_t>{0x1E}));
  EXPECT_FLOAT_EQ(data.OffsetX, -1);
  EXPECT_FLOAT_EQ(data.OffsetY, 4);
}

TEST(EditModeSnapping, EdgeWordsOfTheSnapLines) {
  EXPECT_EQ(SnapEdgeWord(seLeft), "Left");
  EXPECT_EQ(SnapEdgeWord(seBottom), "Bottom");
  EXPECT_EQ(SnapEdgeWord(seCenterX), "Center");
  EXPECT_EQ(SnapEdgeWord(seNone), "");
}

}  // namespace
}  // namespace zn
