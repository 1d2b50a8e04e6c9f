// Auto Dimension: the dimensions and guides made for the selection, linked
// to one object or spanning several, and its single undo step; where a
// dimension shows it lies, and values typed there.
#include "effects/dimension/dim_auto.h"

#include <array>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "app/selection/selection_fixture.h"
#include "document/curve_object/curve_obj_fakes.h"
#include "document/group/zn_group_obj.h"
#include "document/parametric/placement_props.h"
#include "document/undo/undo_builders.h"
#include "document/zn_document.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_values.h"
#include "geometry/matrix_obj.h"

namespace zn::test {
namespace {

constexpr float kText = 5;
constexpr TPoint2D kPage{210, 297};

class AutoDimension : public SelectionFixture {
 protected:
  // A 10 x 10 square at (X, Y).
  TznCurveObj* AddSquare(float x, float y) {
    const TAffineMatrix at{x, y, 1, 0, 0, 1};
    TznCurveObj* square = NewCurveObject(Squares(1, &at)).Detach();
    page->AddChild(square, -1, false);
    return square;
  }
  // The published position and size (x, y, width, height); NaN for a
  // property not published.
  static std::array<float, 4> PlacedOf(TznDimObj& dim) {
    TDataList list;
    dim.GetPropList(list, 0);
    std::array<float, 4> placed{};
    const int32_t ids[] = {kPropPosX, kPropPosY, kPropWidth, kPropHeight};
    for (size_t i = 0; i < placed.size(); ++i) {
      const TData* item = list.Find(ids[i]);
      placed[i] = std::nanf("");
      if (item) item->GetFloat(placed[i]);
    }
    return placed;
  }
  // Twice as long along x (AlongX) or y, from R's left or top edge.
  static TRef<IMatrix> Doubling(const TRect2D& r, bool alongX) {
    return alongX ? TMatrixObj::CreateScaleOffset(2, 1, -r.Left, 0) : TMatrixObj::CreateScaleOffset(1, 2, 0, -r.Top);
  }
  static TDimPoints PointsOf(TznDimObj& dim) {
    TDimPoints p{};
    EXPECT_TRUE(dim.GetPoints(false, p));
    return p;
  }
};

TEST_F(AutoDimension, OneObjectIsMeasuredAndFollowedSeveralSpanTheirBounds) {
  TznCurveObj* a = AddSquare(20, 40);
  TznCurveObj* b = AddSquare(60, 40);

  // One object: a linked width dimension measuring its 10 units, its line
  // 2 text sizes above the object.
  ASSERT_TRUE(Run(MakeAutoDimensionStep(1, ListOf({a}), page, kPage, kText)));
  auto* width = dynamic_cast<TznDimObj*>(page->GetChildObj(page->GetChildCount() - 1));
  ASSERT_NE(width, nullptr);
  EXPECT_EQ(width->GetLinked(), a);
  EXPECT_TRUE(width->IsFollowing());
  EXPECT_EQ(width->State->Params.Kind(), dkHorizontal);
  EXPECT_FLOAT_EQ(width->State->Params.GetFloat(kDimLineOffset), -2 * kText);
  EXPECT_EQ(width->GetLabelText(false).substr(0, 2), "10");

  // Two objects: a free dimension over the union of their bounds.
  TRef<TznDimObj> span = MakeAutoDimension(1, ListOf({a, b}), kPage, kText);
  ASSERT_TRUE(span);
  EXPECT_EQ(span->GetLinked(), nullptr);
  EXPECT_EQ(span->State->Params.Kind(), dkFree);
  EXPECT_FLOAT_EQ(span->State->Size.GetFloat(0), 50);
  const TAffineMatrix placed = span->State->GetPlacement();
  EXPECT_FLOAT_EQ(placed.DX, 20);
  EXPECT_FLOAT_EQ(placed.DY, 40 - 2 * kText);

  // The height of two objects runs down their right side.
  TRef<TznDimObj> height = MakeAutoDimension(2, ListOf({a, b}), kPage, kText);
  ASSERT_TRUE(height);
  EXPECT_FLOAT_EQ(height->State->Size.GetFloat(0), 10);
  EXPECT_FLOAT_EQ(height->State->GetPlacement().DX, 70 + 3 * kText);
}

TEST_F(AutoDimension, PositionAndSizeAreWhereTheDimensionLiesAndTakeValues) {
  // The square spans (20, 40) to (30, 50); a width dimension measures
  // across its middle (y = 45) with its line 2 text sizes above the
  // square, a height dimension down its middle (x = 25) with its line 3
  // beside its right side.
  TznCurveObj* a = AddSquare(20, 40);
  TznCurveObj* b = AddSquare(60, 40);
  struct Case {
    int32_t Code;  // what Auto Dimension makes: 1 width, 2 height
    int32_t Prop;  // the value typed, 0 for none
    float Value;
    std::array<float, 4> Placed;  // x, y, width, height afterwards
    float Measured;               // the length the label shows
  };
  const Case cases[] = {
      {1, 0, 0, {20, 30, 10, 15}, 10},
      {1, kPropWidth, 25, {20, 30, 25, 15}, 25},   // the length measured
      {1, kPropHeight, 16, {20, 29, 10, 16}, 10},  // the line moves, the points stay
      {1, kPropHeight, 0, {20, 30, 10, 15}, 10},   // refused
      {1, kPropWidth, -5, {20, 30, 10, 15}, 10},
      {1, kPropPosX, 50, {50, 30, 10, 15}, 10},
      {1, kPropPosY, 0, {20, 0, 10, 15}, 10},
      {2, 0, 0, {25, 40, 20, 10}, 10},
      {2, kPropHeight, 40, {25, 40, 20, 40}, 40},
      {2, kPropWidth, 12, {25, 40, 12, 10}, 10},
      {2, kPropPosX, 0, {0, 40, 20, 10}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.Code << ", property " << c.Prop << " = " << c.Value);
    TRef<TznDimObj> dim = MakeAutoDimension(c.Code, ListOf({a}), kPage, kText);
    ASSERT_TRUE(dim);
    if (c.Prop) {
      EXPECT_TRUE(dim->SetPropData(std::make_unique<TDataFloat>(c.Prop, c.Value).get()));
    }
    const std::array<float, 4> placed = PlacedOf(*dim);
    for (size_t i = 0; i < placed.size(); ++i) EXPECT_NEAR(placed[i], c.Placed[i], 1e-3f) << "value " << i;
    EXPECT_NEAR(std::stof(dim->GetLabelText(false)), c.Measured, 1e-3f) << dim->GetLabelText(false);
    EXPECT_EQ(dim->GetLinked(), a) << "it still measures the square";
  }
  EXPECT_EQ(a->GetBounds(nullptr).Left, 20) << "the square stays";
  // A free dimension is placed by its own size: across both squares, 50
  // long; a guide has only its own position rows.
  TRef<TznDimObj> span = MakeAutoDimension(1, ListOf({a, b}), kPage, kText);
  ASSERT_TRUE(span);
  EXPECT_TRUE(span->SetPropData(std::make_unique<TDataFloat>(kPropWidth, 60).get()));
  EXPECT_NEAR(PlacedOf(*span)[2], 60, 1e-3f);
  TRef<TznDimObj> guide = MakeAutoDimension(10, ListOf({a}), kPage, kText);
  ASSERT_TRUE(guide);
  for (const float value : PlacedOf(*guide)) EXPECT_TRUE(std::isnan(value));
}

TEST_F(AutoDimension, EveryValueADimensionShowsIsOneItAnswersFor) {
  // The program hands a value typed for the selection to the objects that
  // answer for its property: a dimension must answer for each it shows.
  TznCurveObj* a = AddSquare(20, 40);
  TznCurveObj* b = AddSquare(60, 40);
  for (const auto& [code, objects] : {std::pair{1, ListOf({a})}, {2, ListOf({a})}, {1, ListOf({a, b})},
                                      {10, ListOf({a})}, {13, ListOf({a})}, {20, ListOf({a})}}) {
    SCOPED_TRACE(testing::Message() << "code " << code << ", " << objects.size() << " objects");
    TRef<TznDimObj> dim = MakeAutoDimension(code, objects, kPage, kText);
    ASSERT_TRUE(dim);
    TDataList shown;
    dim->GetPropList(shown, 0);
    for (int32_t i = 0; i < shown.GetCount(); ++i) {
      const int32_t id = shown.GetItem(i)->ID;
      const std::unique_ptr<TData> answer = dim->GetPropData(id);
      ASSERT_NE(answer, nullptr) << "property " << id;
      EXPECT_EQ(answer->GetAsText(), shown.GetItem(i)->GetAsText()) << "property " << id;
    }
  }
}

TEST_F(AutoDimension, AFollowingDimensionRedrawsWhereItWasWhenItsObjectMoves) {
  TznCurveObj* a = AddSquare(20, 40);
  ASSERT_TRUE(Run(MakeAutoDimensionStep(1, ListOf({a}), page, kPage, kText)));
  auto* width = dynamic_cast<TznDimObj*>(page->GetChildObj(page->GetChildCount() - 1));
  ASSERT_NE(width, nullptr);
  // As the last paint left it.
  const TRect2D drawnBefore = width->GetDrawBounds(nullptr, 0);
  width->DrawBounds = drawnBefore;
  width->ClearRedrawAreas();

  doc->UpdateState(kUpdateBeforeChange);
  const TRef<TMatrixObj> shift = TMatrixObj::Create();
  shift->Translate(100, 0);
  a->ApplyTransform(shift.get(), 0);
  a->ChangeStatus({lsChangedPos}, true, true);
  doc->UpdateState(kUpdateAfterChange);

  const TRect2D drawnAfter = width->GetDrawBounds(nullptr, 0);
  ASSERT_NEAR(drawnAfter.Left, drawnBefore.Left + 100, 0.01) << "the dimension follows";
  const auto redrawn = [&](const TRect2D& r) {
    for (const TRect2D& area : width->GetRedrawAreas())
      if (area.Left <= r.Left && area.Top <= r.Top && area.Right >= r.Right && area.Bottom >= r.Bottom) return true;
    return false;
  };
  EXPECT_TRUE(redrawn(drawnBefore)) << "the old label is wiped";
  EXPECT_TRUE(redrawn(drawnAfter));
}

TEST_F(AutoDimension, AMeasuringDimensionIsBoundedAsDrawnAndMovesAndSizesInOneStep) {
  // The square spans (20, 40) to (30, 50).
  TznCurveObj* a = AddSquare(20, 40);
  const auto near = [](const TRect2D& r, const TRect2D& s) {
    return std::fabs(r.Left - s.Left) < 1e-3f && std::fabs(r.Top - s.Top) < 1e-3f &&
           std::fabs(r.Right - s.Right) < 1e-3f && std::fabs(r.Bottom - s.Bottom) < 1e-3f;
  };
  for (const int32_t code : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "code " << code);
    ASSERT_TRUE(Run(MakeAutoDimensionStep(code, ListOf({a}), page, kPage, kText)));
    auto* dim = dynamic_cast<TznDimObj*>(page->GetChildObj(page->GetChildCount() - 1));
    ASSERT_NE(dim, nullptr);
    // Its extension lines, its line and the label beyond the line.
    const TRect2D r = dim->GetBounds(nullptr);
    const TDimPoints p = PointsOf(*dim);
    for (const TPoint2D& q : p)
      EXPECT_TRUE(q.X >= r.Left && q.X <= r.Right && q.Y >= r.Top && q.Y <= r.Bottom) << q.X << "," << q.Y;
    if (code == 1)
      EXPECT_LT(r.Top, p[2].Y - kText / 2) << "the label above the line";
    else
      EXPECT_GT(r.Right, p[2].X + kText / 2) << "the label beside the line";
    EXPECT_TRUE(near(dim->GetPreviewBounds(nullptr), r));
    const TRect2D drawn = dim->GetDrawBounds(nullptr, 0);
    EXPECT_TRUE(drawn.Left <= r.Left && drawn.Top <= r.Top && drawn.Right >= r.Right && drawn.Bottom >= r.Bottom);

    // Moved alone, and with the square it follows in either order: once.
    const int32_t steps = doc->UndoMan->GetUndoCount();
    ASSERT_TRUE(Run(MakeMoveUndo(ListOf({dim}), 15, 7)));
    EXPECT_EQ(doc->UndoMan->GetUndoCount(), steps + 1);
    EXPECT_TRUE(near(dim->GetBounds(nullptr), {r.Left + 15, r.Top + 7, r.Right + 15, r.Bottom + 7}));
    EXPECT_EQ(a->GetBounds(nullptr).Left, 20) << "the square stays";
    EXPECT_TRUE(dim->IsFollowing());
    Undo();
    EXPECT_TRUE(near(dim->GetBounds(nullptr), r));
    for (const TInterfaceList& both : {ListOf({a, dim}), ListOf({dim, a})}) {
      ASSERT_TRUE(Run(MakeMoveUndo(both, 10, -4)));
      EXPECT_TRUE(near(dim->GetBounds(nullptr), {r.Left + 10, r.Top - 4, r.Right + 10, r.Bottom - 4}));
      Undo();
      EXPECT_TRUE(near(dim->GetBounds(nullptr), r));
    }
    // Sized along what it measures: the length measured grows with it.
    const TRef<IMatrix> twice = Doubling(r, code == 1);
    ASSERT_TRUE(Run(MakeAffineUndo(ListOf({dim}), twice.get(), 0)));
    EXPECT_NEAR(std::stof(dim->GetLabelText(false)), 20, 1e-3f) << dim->GetLabelText(false);
    Undo();
    EXPECT_NEAR(std::stof(dim->GetLabelText(false)), 10, 1e-3f) << dim->GetLabelText(false);
  }

  // In a group it measures against the group's other objects, and the
  // group's bounds hold it.
  auto* group = new TZnGroupObj;
  page->AddChild(group, -1, false);
  const TAffineMatrix at{100, 100, 1, 0, 0, 1};
  group->AddChild(NewCurveObject(Squares(1, &at)).Detach(), -1, false);
  TRef<TznDimObj> inGroup = MakeAutoDimension(1, ListOf({a}), kPage, kText);
  ASSERT_TRUE(inGroup);
  inGroup->SetLink(nullptr);
  group->AddChild(TRef<TznDimObj>(inGroup).Detach(), -1, false);
  const TRect2D r = inGroup->GetBounds(nullptr);
  ASSERT_TRUE(RectIsValid(r));
  EXPECT_NEAR(PointsOf(*inGroup)[5].X, 100, 1e-3f);
  const TRect2D g = group->GetBounds(nullptr);
  EXPECT_TRUE(g.Left <= r.Left && g.Top <= r.Top && g.Right >= r.Right && g.Bottom >= r.Bottom);
}

TEST_F(AutoDimension, GuidesStandAtTheEdgesUnlinkedAndFollowingGuidesNeedOneObject) {
  TznCurveObj* a = AddSquare(20, 40);
  TznCurveObj* b = AddSquare(60, 40);
  struct Case {
    int32_t Code;
    bool X;
    float At;  // the guide's page position
  };
  const Case cases[] = {{10, true, 20}, {11, true, 30}, {12, false, 40}, {13, false, 50}, {14, true, 25},
                        {15, false, 45}};
  for (const Case& c : cases) {
    TRef<TznDimObj> guide = MakeAutoDimension(c.Code, ListOf({a}), kPage, kText);
    ASSERT_TRUE(guide) << c.Code;
    EXPECT_TRUE(guide->IsGuide()) << c.Code;
    EXPECT_EQ(guide->IsXKind(), c.X) << c.Code;
    EXPECT_EQ(guide->GetLinked(), nullptr) << c.Code;
    const TDimPoints p = PointsOf(*guide);
    EXPECT_NEAR(c.X ? p[4].X : p[4].Y, c.At, 0.01f) << c.Code;
  }
  TRef<TznDimObj> beside = MakeAutoDimension(20, ListOf({a}), kPage, kText);
  ASSERT_TRUE(beside);
  EXPECT_EQ(beside->GetLinked(), a);
  EXPECT_FALSE(MakeAutoDimension(20, ListOf({a, b}), kPage, kText));
  EXPECT_FALSE(MakeAutoDimension(21, {}, kPage, kText));
  EXPECT_FALSE(MakeAutoDimension(0, ListOf({a}), kPage, kText));
}

TEST_F(AutoDimension, ASelectedDimensionRedimensionsItsObjectInOneUndoStep) {
  TznCurveObj* a = AddSquare(20, 40);
  TznCurveObj* b = AddSquare(60, 40);
  TRef<TZnUndo> first = MakeAutoDimensionStep(1, ListOf({a}), page, kPage, kText);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetCaption(), kAutoDimensionCaption);
  const int32_t before = page->GetChildCount();
  ASSERT_TRUE(Run(first));
  ASSERT_EQ(page->GetChildCount(), before + 1);
  auto* dim = dynamic_cast<TznDimObj*>(page->GetChildObj(before));
  ASSERT_NE(dim, nullptr);
  // On the selected dimension: the height of the object it measures.
  TRef<TznDimObj> again = MakeAutoDimension(2, ListOf({dim}), kPage, kText);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->GetLinked(), a);
  EXPECT_EQ(again->State->Params.Kind(), dkVertical);
  // A free dimension measures nothing.
  TRef<TznDimObj> free = MakeAutoDimension(1, ListOf({a, b}), kPage, kText);
  EXPECT_FALSE(MakeAutoDimension(1, ListOf({free.get()}), kPage, kText));
  Undo();
  EXPECT_EQ(page->GetChildCount(), before);
}

}  // namespace
}  // namespace zn::test
