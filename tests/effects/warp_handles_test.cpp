// Handle drags of every warp kind through the warp group in a document, each
// one undo step, and the node-edit overlays and drag feedback the warps
// draw: their guide lines where the warp puts them, nothing elsewhere.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>

#include "app/placement/warp_command.h"
#include "app/selection/selection_fixture.h"
#include "document/curve_object/curve_obj_fakes.h"
#include "document/edit/edit_fakes.h"
#include "document/parametric/shape_test_support.h"
#include "drawing/overlay/layer_object.h"
#include "effects/warp/warp_group.h"
#include "effects/warp/warp_kinds.h"
#include "foundation/text/work_space.h"
#include "foundation/undo/undo_record.h"

namespace zn {
namespace {

class WarpHandleDrags : public test::SelectionFixture {
 protected:
  // A 10 x 10 square at (0, 0), warped with command Value: the box's 200
  // units span 10 document units.
  TznWarpGroup* WarpSquare(int32_t value) {
    auto* square = NewCurveObject(test::Squares(1)).Detach();
    page->AddChild(square, -1, false);
    Select({square});
    if (!Run(WarpSelected(doc.get(), value))) return nullptr;
    return dynamic_cast<TznWarpGroup*>(page->GetChildObj(0));
  }
};

struct TSlotValue {
  int32_t Slot;
  float Value;
};

struct TDragCase {
  const char* Name;
  int32_t Command;
  TPoint2D From, To;
  bool Shift;
  std::vector<TSlotValue> Expected;
};

// The circle fitted to the square: R = 10 / (pi / 2) + 10, its ring held
// to a quarter of R, centred R below the square's top middle.
constexpr float kCircleR = 10 / (std::numbers::pi_v<float> / 2) + 10;
constexpr float kCircleInner = 0.25f * kCircleR;
// A point of the outer circle a little right of the top, and two units
// further out.
const TPoint2D kOnOuter{5 + kCircleR * std::sin(0.3f), kCircleR - kCircleR* std::cos(0.3f)};
const TPoint2D kBeyondOuter{5 + (kCircleR + 2) * std::sin(0.3f), kCircleR - (kCircleR + 2) * std::cos(0.3f)};

TEST_F(WarpHandleDrags, EveryKindChangesAsItsHandleSaysInOneUndoStep) {
  const TDragCase cases[] = {
      // The outer radius grows with the pointer; the inner radius stays.
      {"circle outer radius",
       1,
       kOnOuter,
       kBeyondOuter,
       false,
       {{9, kCircleR + 2}, {10, (kCircleR + 2 - kCircleInner) / 200}}},
      {"skirt top rise", 2, {5, 0}, {5, -1}, false, {{8, -20}}},
      {"skirt height", 2, {10, 10}, {10, 12}, false, {{10, 240}}},
      {"envelope corner", 3, {0, 0}, {-1, -2}, false, {{6, -20}, {7, -40}, {8, 66.66667f}}},
      // With Shift a top point drags its partner on the bottom edge along.
      {"envelope pair", 3, {10.0f / 3, 0}, {10.0f / 3, 1}, true, {{9, 20}, {25, 220}, {27, 200}}},
      {"envelope centre", 3, {5, 5}, {7, 6}, false, {{4, 2}, {5, 1}, {6, 0}}},
      {"flag top node", 4, {0, 0}, {0, -1}, false, {{8, 120}, {9, 100}}},
      {"flag bottom node", 7, {10, 10}, {10, 13}, false, {{15, 160}, {11, 100}}},
      {"trapezoid top right", 5, {10, 0}, {10, 2}, false, {{8, 200}, {9, 40}, {11, 160}}},
      {"trapezoid bottom right", 5, {10, 10}, {12, 9}, false, {{8, 240}, {11, 180}}},
      {"wave amplitude", 6, {1.25f, 1}, {1.25f, 2}, false, {{9, 40}, {8, 100}}},
      {"wave length", 6, {5, 0}, {6, 0}, false, {{8, 120}}},
      {"wave centre", 6, {5, 5}, {7, 6}, false, {{6, 2}, {7, 1}, {9, 20}}},
      {"perspective corner", 8, {10, 0}, {11, -1}, false, {{10, 220}, {11, -20}, {14, 200}}},
  };
  auto window = MakeRef<TFakeWindow>();
  auto mode = MakeRef<TFakeMode>(window.get());
  mode->ModeID = 3;
  for (const TDragCase& c : cases) {
    SCOPED_TRACE(c.Name);
    if (&c != cases) {
      // A fresh document for each case.
      TearDown();
      SetUp();
    }
    TznWarpGroup* group = WarpSquare(c.Command);
    ASSERT_NE(group, nullptr);
    // The step may give the group a new warp: always ask for the present one.
    const auto warp = [group] { return group->GetWarp(); };
    const std::vector<float> before(warp()->GetParams()->Slots.begin(), warp()->GetParams()->Slots.end());
    const TRef<TCompoundGeo> resultBefore = warp()->GetResult();
    const TRect2D boundsBefore = group->GetBounds(nullptr);
    TMouseData down = Mouse(c.From.X, c.From.Y, 0, 0.1f), mid = Mouse(c.To.X, c.To.Y, 10, 0.1f),
               up = Mouse(c.To.X, c.To.Y, 20, 0.1f);
    if (c.Shift) down.Shift = mid.Shift = up.Shift = ShiftBit(ssShift);
    ASSERT_TRUE(group->MouseDown(mode.get(), 0, down, 0));
    group->MouseMove(mid, 0);
    EXPECT_TRUE(window->Layers.count(kShapeFeedbackLayer)) << "the drag shows the edited warp";
    TRef<TZnUndo> undo;
    EXPECT_EQ(group->MouseUp(up, undo), kShapeEditChanged);
    EXPECT_FALSE(window->Layers.count(kShapeFeedbackLayer)) << "the feedback goes with the drag";
    ASSERT_TRUE(undo);
    EXPECT_EQ(undo->GetCaption(), kWarpNodeEditCaption);
    EXPECT_EQ(warp()->GetParams()->Slots[c.Expected.front().Slot], before[c.Expected.front().Slot])
        << "the warp keeps its values until the step runs";

    const int32_t steps = doc->UndoMan->GetUndoCount();
    doc->UndoMan->AddUndo(undo.Detach(), true);
    EXPECT_EQ(doc->UndoMan->GetUndoCount(), steps + 1);
    for (const TSlotValue& e : c.Expected) EXPECT_NEAR(warp()->GetParams()->GetFloat(e.Slot), e.Value, 1e-3) << e.Slot;
    EXPECT_TRUE(warp()->HasResult() && warp()->GetResult() != resultBefore) << "the bent outline follows at once";
    Undo();
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(warp()->GetParams()->Slots[i], before[i]) << i;
    EXPECT_EQ(group->GetBounds(nullptr), boundsBefore);
    Redo();
    for (const TSlotValue& e : c.Expected) EXPECT_NEAR(warp()->GetParams()->GetFloat(e.Slot), e.Value, 1e-3) << e.Slot;
  }
}

TEST_F(WarpHandleDrags, HintsWriteTheHandlesPointInTheUnitsHandedIn) {
  TWorkSpace inches;
  inches.SetUnitType(kUnitInches);
  const TWorkSpace millimetres;
  struct THintCase {
    int32_t Command, Handle;
    std::string Label;
  };
  const THintCase cases[] = {
      {2, 4, "Mid Point | "},
      {3, 1, "Node 1 | "},
      {8, 3, "Node 3 | "},
  };
  for (const THintCase& c : cases) {
    SCOPED_TRACE(c.Label);
    if (&c != cases) {
      TearDown();
      SetUp();
    }
    TznWarpGroup* group = WarpSquare(c.Command);
    ASSERT_NE(group, nullptr);
    const TWarpShape& warp = *group->GetWarp();
    const TPoint2D p = warp.GetHandlePoint(c.Handle);
    ASSERT_NE(inches.FormatPoint(p.X, p.Y, 0), millimetres.FormatPoint(p.X, p.Y, 0));
    for (const TWorkSpace* units : {&std::as_const(inches), &millimetres})
      EXPECT_EQ(warp.GetHandleHint(c.Handle, *units), c.Label + units->FormatPoint(p.X, p.Y, 0) + "  ");
  }
}

// ---- Overlays
// --------------------------------------------------------------------

// Whether anything but white lies within two pixels of P.
bool InkNear(const TBitmap32& shown, const TPoint2D& p) {
  for (int32_t y = static_cast<int32_t>(std::lround(p.Y)) - 2; y <= std::lround(p.Y) + 2; ++y)
    for (int32_t x = static_cast<int32_t>(std::lround(p.X)) - 2; x <= std::lround(p.X) + 2; ++x)
      if ((shown.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return true;
  return false;
}

TBitmap32 Shown(const TLayerObject& layer) {
  TBitmap32 shown(600, 600);
  shown.Clear(0xFFFFFFFF);
  const_cast<TLayerObject&>(layer).PaintTo(shown, shown.BoundsRect());
  return shown;
}

std::unique_ptr<TLayerObject> OverlayOf(TWarpShape& warp, const IMatrix& view) {
  std::unique_ptr<TLayerObject> overlay;
  struct TSink {
    std::unique_ptr<TLayerObject>* Out;
    void Take(int32_t id, std::unique_ptr<TLayerObject> layer) {
      EXPECT_EQ(id, kShapeFeedbackLayer);
      *Out = std::move(layer);
    }
  } sink{&overlay};
  warp.GetOverlayLayer(3, TEditLayerCallback::Bind<&TSink::Take>(&sink), view);
  return overlay;
}

struct TOverlayCase {
  const char* Name;
  int32_t Command;
  std::vector<TPoint2D> Inked, Blank;
};

TEST(WarpOverlays, EachKindDrawsItsOwnGuides) {
  // Every warp fitted to (20, 20)-(220, 220), so that a box point (x, y)
  // of an unbent warp shows at (x + 20, y + 20).
  const TOverlayCase cases[] = {
      // The preview grid's rows and columns every 40 box units; nothing
      // between them.
      {"skirt", 2, {{60, 130}, {130, 60}}, {{30, 130}, {130, 30}}},
      {"envelope", 3, {{60, 130}, {130, 60}}, {{30, 130}, {130, 30}}},
      {"flag", 4, {{60, 130}, {130, 60}}, {{30, 130}, {130, 30}}},
      // A straight grid every 20 box units.
      {"trapezoid", 5, {{60, 130}, {130, 40}}, {{30, 130}, {130, 30}}},
      {"perspective", 8, {{60, 130}, {130, 40}}, {{30, 130}, {130, 30}}},
      // The inner wavy line a third down the box, at its first crest, and a
      // straight column; nothing at the crest's unbent place.
      {"wave", 6, {{45, 106.6667f}, {120, 120}}, {{45, 86.6667f}, {30, 150}}},
      // The start-angle radius inside the inner circle, and the full outer
      // circle beside the arc; nothing left of the centre inside the ring.
      {"circle", 1, {{120, 200}, {120 + 327.3240f, 347.3240f}}, {{40, 330}, {200, 330}}},
  };
  const TRef<TMatrixObj> view = TMatrixObj::Create();
  for (const TOverlayCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TRef<TWarpShape> warp = NewWarpForCommand(c.Command);
    SetUpWarpForRect(*warp, {20, 20, 220, 220});
    const std::unique_ptr<TLayerObject> overlay = OverlayOf(*warp, *view);
    ASSERT_NE(overlay, nullptr);
    const TBitmap32 shown = Shown(*overlay);
    for (const TPoint2D& p : c.Inked) EXPECT_TRUE(InkNear(shown, p)) << p.X << ", " << p.Y;
    for (const TPoint2D& p : c.Blank) EXPECT_FALSE(InkNear(shown, p)) << p.X << ", " << p.Y;
  }
}

TEST(WarpOverlays, TheDragShowsTheEditedWarpAndLeavesTheCommittedOne) {
  const TRef<TWarpShape> warp = NewWarpForCommand(6);
  SetUpWarpForRect(*warp, {20, 20, 220, 220});
  auto window = MakeRef<TFakeWindow>();
  auto mode = MakeRef<TFakeMode>(window.get());
  mode->ModeID = 3;
  // The amplitude node sits on the first crest, (25, 20) in the box; the
  // drag doubles the amplitude.
  ASSERT_TRUE(warp->BeginEdit(mode.get(), 0, Mouse(45, 40, 0, 1), kShapeTestUnits));
  warp->TrackEdit(Mouse(45, 60, 10, 1));
  ASSERT_TRUE(window->Layers.count(kShapeFeedbackLayer));
  const TBitmap32 dragged = Shown(*window->Layers[kShapeFeedbackLayer]);
  // The inner wavy line's crest now lies 40 below its unbent place.
  EXPECT_TRUE(InkNear(dragged, {45, 126.6667f}));
  EXPECT_FALSE(InkNear(dragged, {45, 106.6667f}));
  EXPECT_EQ(warp->GetParams()->GetFloat(TGeoParamWarpWave::kAmplitude), 20);
  std::unique_ptr<TGeoParamObj> edited;
  EXPECT_EQ(warp->EndEdit(Mouse(45, 60, 20, 1), edited), kShapeEditChanged);
  ASSERT_NE(edited, nullptr);
  EXPECT_EQ(edited->GetFloat(TGeoParamWarpWave::kAmplitude), 40);
}

}  // namespace
}  // namespace zn
