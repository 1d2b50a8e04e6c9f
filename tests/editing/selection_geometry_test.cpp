// The rectangles the selection properties ask for, on a 10 x 20 rectangle
// at (10, 10), and the mode's handling of them as undo steps.
#include "editing/selection_geometry.h"

#include <gtest/gtest.h>

#include "document/undo/preview_undo.h"
#include "edit_mode_fakes.h"
#include "foundation/data/data_values.h"

namespace zn {
namespace {

// Left, top, right and bottom, so the sides are 10 and 20. Being unequal, they make a swap of
// width and height, or a lost proportion, show up in the expected values.
constexpr TRect2D kRect{10, 10, 20, 30};

// The anchor is an index from 0 to 8 counted row by row: its remainder by 3 picks the column and
// its quotient by 3 the row. Anchor 8 is thus the bottom right corner (20, 30), and anchor 4 the
// centre, whose X is (10 + 20) / 2 = 15.
TEST(SelectionGeometry, ValuesFollowTheAnchor) {
  EXPECT_EQ(*SelectionValueOf(kPropAnchorX, kRect, 8), 20);
  EXPECT_EQ(*SelectionValueOf(kPropAnchorY, kRect, 8), 30);
  EXPECT_EQ(*SelectionValueOf(kPropAnchorX, kRect, 4), 15);
  EXPECT_EQ(*SelectionValueOf(kPropAnchorY, kRect, 0), 10);
  EXPECT_EQ(*SelectionValueOf(kPropSelWidth, kRect, 0), 10);
  // Scale is relative to the current size, so reading it gives 1 whatever the rectangle measures.
  EXPECT_EQ(*SelectionValueOf(kPropSelScale, kRect, 0), 1);
  // An ID that is no selection property gives an empty optional, so callers must test the result
  // before they dereference it.
  EXPECT_FALSE(SelectionValueOf(100393, kRect, 0));
}

TEST(SelectionGeometry, EachPropertyAsksForItsRectangle) {
  struct TCase {
    int32_t ID;
    float Value;
    int32_t Anchor;
    bool Keep;
    TSelectionChange::TKind Kind;
    TRect2D Target;
  };
  // A move shifts both edges of an axis by the same amount: anchor 8 lies at X = 20, so asking for
  // 50 adds 30 to left and right. kPropSelMoveX is itself the shift, not a position. With
  // proportions kept, the other side takes the same factor: height 20 to 10 is 0.5, so width 10
  // becomes 5, measured back from the anchored corner (20, 30).
  const TCase cases[] = {
      {kPropAnchorX, 50, 8, false, TSelectionChange::Move, {40, 10, 50, 30}},
      {kPropSelTop, 0, 0, false, TSelectionChange::Move, {10, 0, 20, 20}},
      {kPropSelRight, 30, 0, false, TSelectionChange::Move, {20, 10, 30, 30}},
      {kPropSelCentreY, 40, 0, false, TSelectionChange::Move, {10, 30, 20, 50}},
      {kPropSelMoveX, -5, 0, false, TSelectionChange::Move, {5, 10, 15, 30}},
      // Width about the anchor column; the height follows only when asked.
      {kPropSelWidth, 20, 4, false, TSelectionChange::Resize, {5, 10, 25, 30}},
      {kPropSelWidth, 20, 0, true, TSelectionChange::Resize, {10, 10, 30, 50}},
      {kPropSelHeight, 10, 8, true, TSelectionChange::Resize, {15, 20, 20, 30}},
      // 10069 always keeps the proportions, 10070 only when asked.
      {kPropSelScale, 2, 0, false, TSelectionChange::Resize, {10, 10, 30, 50}},
      {kPropSelScaleWidth, 2, 0, false, TSelectionChange::Resize, {10, 10, 30, 30}},
      {kPropSelScaleHeight, 0.5f, 0, false, TSelectionChange::Resize, {10, 10, 20, 20}},
      // The same size, none or a negative one (a mirror) changes nothing.
      {kPropSelWidth, 10, 0, false, TSelectionChange::None, kRect},
      {kPropSelWidth, 0, 0, false, TSelectionChange::None, kRect},
      {kPropSelWidth, -5, 0, true, TSelectionChange::None, kRect},
      {kPropSelHeight, -20, 8, false, TSelectionChange::None, kRect},
      {kPropSelScale, -1, 0, false, TSelectionChange::None, kRect},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ID << " = " << c.Value);
    const std::optional<TSelectionChange> change = SelectionChangeFor(c.ID, c.Value, kRect, c.Anchor, c.Keep);
    // Rows that expect None must also pass this check: a known property that changes nothing still
    // returns a change, with the old rectangle as its target. An empty optional is kept for
    // unknown IDs, as the check after the loop shows.
    ASSERT_TRUE(change);
    EXPECT_EQ(change->Kind, c.Kind);
    EXPECT_EQ(change->Target, c.Target);
  }
  EXPECT_FALSE(SelectionChangeFor(11003, 1, kRect, 0, false));
}

TEST(SelectionGeometry, ResizingKeepsEachAnchorPointInPlace) {
  // Per anchor: its point on kRect, then the rectangle for width 20 and for
  // height 40 (the other side unchanged).
  struct TCase {
    int32_t Anchor;
    TPoint2D Point;
    TRect2D Wider;
    TRect2D Taller;
  };
  // The anchor's column decides which way the width grows and its row which way the height grows.
  // For width 20 the left column keeps 10 and reaches 30, the middle one spreads 10 to each side
  // of 15, and the right one goes back from 20 to 0. For height 40 the bottom row goes up from 30
  // to -10.
  const TCase cases[] = {
      {0, {10, 10}, {10, 10, 30, 30}, {10, 10, 20, 50}}, {1, {15, 10}, {5, 10, 25, 30}, {10, 10, 20, 50}},
      {2, {20, 10}, {0, 10, 20, 30}, {10, 10, 20, 50}},  {3, {10, 20}, {10, 10, 30, 30}, {10, 0, 20, 40}},
      {4, {15, 20}, {5, 10, 25, 30}, {10, 0, 20, 40}},   {5, {20, 20}, {0, 10, 20, 30}, {10, 0, 20, 40}},
      {6, {10, 30}, {10, 10, 30, 30}, {10, -10, 20, 30}}, {7, {15, 30}, {5, 10, 25, 30}, {10, -10, 20, 30}},
      {8, {20, 30}, {0, 10, 20, 30}, {10, -10, 20, 30}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Anchor);
    EXPECT_EQ(AnchorPoint(kRect, c.Anchor), c.Point);
    EXPECT_EQ(*SelectionValueOf(kPropAnchorX, kRect, c.Anchor), c.Point.X);
    EXPECT_EQ(*SelectionValueOf(kPropAnchorY, kRect, c.Anchor), c.Point.Y);
    const std::optional<TSelectionChange> wider = SelectionChangeFor(kPropSelWidth, 20, kRect, c.Anchor, false);
    ASSERT_TRUE(wider);
    EXPECT_EQ(wider->Target, c.Wider);
    // Taking the anchor point again from the resized rectangle states the rule itself,
    // independently of the edges typed into the table.
    EXPECT_EQ(AnchorPoint(wider->Target, c.Anchor), c.Point);
    const std::optional<TSelectionChange> taller = SelectionChangeFor(kPropSelHeight, 40, kRect, c.Anchor, false);
    ASSERT_TRUE(taller);
    EXPECT_EQ(taller->Target, c.Taller);
    EXPECT_EQ(AnchorPoint(taller->Target, c.Anchor), c.Point);
  }
}

// A quarter turn carries (20, 20), 5 to the right of the centre, to (15, 25), so a positive angle
// turns +X towards +Y. The centre must map to itself. The float angle is not exactly a right
// angle, hence the tolerance.
TEST(SelectionGeometry, RotationTurnsAboutTheCentre) {
  const TRef<IMatrix> m = RotationAbout({15, 20}, 1.5707964f);
  const TPoint2D p = m->TransformXY(20, 20);
  EXPECT_NEAR(p.X, 15, 1e-4);
  EXPECT_NEAR(p.Y, 25, 1e-4);
  const TPoint2D c = m->TransformXY(15, 20);
  EXPECT_NEAR(c.X, 15, 1e-4);
  EXPECT_NEAR(c.Y, 20, 1e-4);
}

using edit_test::EditModeFixture;
using SelectionProps = EditModeFixture;

TEST_F(SelectionProps, SettingAPropertyIsOneUndoStepOfTheMode) {
  // With nothing selected there is no rectangle to measure: reading gives null and setting is
  // refused. This mode is finalized before the second one starts on the selection.
  TGenericEditMode& empty = Start(kModeObject);
  EXPECT_EQ(empty.GetPropData(kPropSelWidth), nullptr);
  const TDataFloat width(kPropSelWidth, 20);
  EXPECT_FALSE(empty.SetPropData(&width));
  empty.Finalize();

  auto* a = Add(0x42, kRect);
  Select({a});
  int32_t anchor = 4;
  // The lambda refers to the local variable, so it must not be called once the test body has
  // returned. Anchor 4 makes the anchor's X read 15 below.
  services.Anchor = [&] { return anchor; };
  TGenericEditMode& mode = Start(kModeObject);
  const std::unique_ptr<TData> right = mode.GetPropData(kPropAnchorX);
  float value = 0;
  ASSERT_TRUE(right && right->GetFloat(value));
  EXPECT_EQ(value, 15);
  TDataList published;
  mode.GetPropList(published, 0);
  // This property appears in the published list, yet asking for it by ID gives null, so the two
  // queries do not cover the same set.
  EXPECT_TRUE(published.Contains(kPropSelLeftShown));
  EXPECT_EQ(mode.GetPropData(kPropSelLeftShown), nullptr);

  EXPECT_TRUE(mode.SetPropData(&width));
  ASSERT_EQ(document->UndoMan->GetUndoCount(), 1);
  auto* affine = dynamic_cast<TznUndo_Affine*>(document->UndoMan->UndoList()[0]);
  ASSERT_TRUE(affine);
  EXPECT_EQ(affine->UndoID, kModeObject);
  const TDataFloat same(kPropSelWidth, 10);
  // True means the property was handled, not that anything changed. Width 10 adds no step: after
  // the move below the count is 2, the resize at index 0 and the move at index 1.
  EXPECT_TRUE(mode.SetPropData(&same));
  const TDataFloat move(kPropSelMoveY, 5);
  EXPECT_TRUE(mode.SetPropData(&move));
  EXPECT_EQ(document->UndoMan->GetUndoCount(), 2);
  EXPECT_NE(dynamic_cast<TznUndo_Move*>(document->UndoMan->UndoList()[1]), nullptr);
  const TDataFloat unknown(11003, 1);
  EXPECT_FALSE(mode.SetPropData(&unknown));
}

}  // namespace
}  // namespace zn
