// Converting, breaking apart, combining and flattening: what replaces the
// selected objects, where it goes, what it is filled with, and undo.
#include "app/selection/conversion_commands.h"

#include <gtest/gtest.h>

#include "app/selection/conversion_fakes.h"
#include "app/selection/curve_obj_maker.h"
#include "document/curve_object/zn_curve_obj.h"
#include "document/group/zn_group_obj.h"
#include "geometry/fill/fill_kinds.h"

namespace zn::test {
namespace {

constexpr uint32_t kRed = 0x10FF0000;
constexpr uint32_t kBlue = 0x100000FF;
// Both holes lie inside the square and apart from each other, and the last rectangle stands clear
// of it, so the contours never touch.
const TRect2D kSquare{0, 0, 10, 10};
const TRect2D kHole1{1, 1, 3, 3};
const TRect2D kHole2{5, 5, 8, 8};
const TRect2D kFar{20, 0, 30, 10};

class ConversionCommands : public SelectionFixture {
 protected:
  // The outer list holds the curves and each inner list the contours of one curve: {{kSquare},
  // {kHole1}} is two curves, {{kSquare, kHole1}} is one curve with two contours.
  TRectSource* AddSource(const std::string& name, std::vector<std::vector<TRect2D>> curves, uint32_t color = kRed) {
    auto* link = new TRectSource(name, std::move(curves), color);
    page->AddChild(link, -1, false);
    return link;
  }
  // A curve object of the rectangles, one contour each, below the page.
  TznCurveObj* AddCurveObj(const std::vector<TRect2D>& rects, uint32_t color) {
    auto base = std::make_unique<TBaseCurve>();
    base->BeginUpdate(kTakenCurveMinDist);
    base->AddGeoCurve(*RectCurve(rects, color), false);
    base->EndUpdate();
    TRef<TZnLink> obj = MakeCurveObj(std::move(base), static_cast<int32_t>(color), nullptr);
    // The page gets a reference of its own, since obj drops its one on return. The pointer handed
    // back is borrowed and lives as long as the page or an undo step holds the object.
    page->AddChild(zn::AddRef(obj.get()), -1, false);
    return static_cast<TznCurveObj*>(obj.get());
  }
  // Null when the child is some other kind of object, so tests check it before they use it.
  static TznCurveObj* CurveAt(TZnLink* parent, int32_t index) {
    return dynamic_cast<TznCurveObj*>(parent->GetChildObj(index));
  }
};

TEST_F(ConversionCommands, ConvertGroupsSeveralCurvesAndTakesOneAsItIs) {
  TRectSource* three = AddSource("T", {{kSquare}, {kHole1}, {kFar}});
  TRectSource* one = AddSource("O", {{kSquare, kHole1}}, kBlue);
  TRectSource* none = AddSource("N", {});
  Select({three, none, one});
  TRef<TznUndo_LinkChange> step = ConvertSelectedToCurves(doc.get());
  ASSERT_TRUE(step);
  EXPECT_EQ(step->GetCaption(), "Convert to Curves");
  ASSERT_TRUE(Run(step));
  ASSERT_EQ(page->GetChildCount(), 3);
  // Three curves become a group in the old object's place. The group has no fill itself; the red
  // is on each child.
  auto* group = dynamic_cast<TZnGroupObj*>(page->GetChildObj(0));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetFillRef(false), kClearFillRef);
  ASSERT_EQ(group->GetChildCount(), 3);
  for (int32_t i = 0; i < 3; ++i) {
    ASSERT_NE(CurveAt(group, i), nullptr);
    EXPECT_TRUE(CurveAt(group, i)->GetCurve()->Closed);
    EXPECT_EQ(CurveAt(group, i)->GetFillData().GetFillRef(), static_cast<int32_t>(kRed));
  }
  ASSERT_NE(CurveAt(page, 1), nullptr);
  // A single curve needs no group, and its two contours stay together in one object.
  EXPECT_EQ(CurveAt(page, 1)->GetCurve()->GetContourCount(), 2);
  EXPECT_EQ(page->GetChildObj(2), none) << "an object without curves keeps its place";
  Undo();
  EXPECT_EQ(Tree(), "TON");
}

TEST_F(ConversionCommands, BreakApartGivesOneObjectPerContourWithTheFill) {
  TNamedLink* before = Add("A");
  TznCurveObj* curve = AddCurveObj({kSquare, kHole1, kHole2}, kBlue);
  TRectSource* notCurve = AddSource("S", {{kSquare, kHole1}});
  Select({curve, notCurve, before});
  TRef<TznUndo_LinkChange> step = BreakCurvesApart(doc.get());
  ASSERT_TRUE(step);
  EXPECT_EQ(step->GetCaption(), "Break Curves apart");
  ASSERT_TRUE(Run(step));
  // Three contours replace the one curve object, next to the two links that are left alone: 3 + 2
  // is 5.
  ASSERT_EQ(page->GetChildCount(), 5);
  EXPECT_EQ(page->GetChildObj(0), before);
  for (int32_t i = 1; i <= 3; ++i) {
    ASSERT_NE(CurveAt(page, i), nullptr);
    // No piece reuses the original object, which is why undo can put that very object back.
    EXPECT_NE(CurveAt(page, i), curve);
    EXPECT_EQ(CurveAt(page, i)->GetCurve()->GetContourCount(), 1);
    EXPECT_EQ(CurveAt(page, i)->GetFillData().GetFillRef(), static_cast<int32_t>(kBlue));
  }
  // This one has two contours as well, but it is not a curve object itself.
  EXPECT_EQ(page->GetChildObj(4), notCurve) << "only curve objects break apart";
  Undo();
  ASSERT_EQ(page->GetChildCount(), 3);
  EXPECT_EQ(page->GetChildObj(1), curve);
}

TEST_F(ConversionCommands, CombineGivesOneObjectAtTheFirstSelectedPlace) {
  TNamedLink* a = Add("A");
  // The first object has a clear fill, so the combined one must look further and take the blue of
  // the second.
  TRectSource* first = AddSource("F", {{kSquare}}, static_cast<uint32_t>(kClearFillRef));
  TNamedLink* b = Add("B");
  TRectSource* second = AddSource("S", {{kFar}}, kBlue);
  Select({first, second, a});
  TRef<TznUndo_LinkChange> step = CombineSelected(doc.get());
  ASSERT_TRUE(step);
  EXPECT_EQ(step->GetCaption(), "Combine Selected");
  ASSERT_TRUE(Run(step));
  // Four children less the two combined, plus the new one. It takes index 1, where F stood; the
  // plain link, selected as well, has no curves and stays.
  ASSERT_EQ(page->GetChildCount(), 3);
  EXPECT_EQ(page->GetChildObj(0), a);
  TznCurveObj* combined = CurveAt(page, 1);
  ASSERT_NE(combined, nullptr);
  EXPECT_EQ(combined->GetCurve()->GetContourCount(), 2);
  EXPECT_EQ(combined->GetFillData().GetFillRef(), static_cast<int32_t>(kBlue)) << "the first fill that is set";
  EXPECT_EQ(page->GetChildObj(2), b);
  Undo();
  EXPECT_EQ(Tree(), "AFBS");
}

TEST_F(ConversionCommands, CommandsGiveNothingWithoutAnythingToDo) {
  // A plain link has no curves, no clone content and no pen, so each command finds a selection but
  // nothing to work on.
  TNamedLink* plain = Add("A");
  Select({plain});
  EXPECT_EQ(ConvertSelectedToCurves(doc.get()), nullptr);
  EXPECT_EQ(BreakCurvesApart(doc.get()), nullptr);
  EXPECT_EQ(CombineSelected(doc.get()), nullptr);
  EXPECT_EQ(FlattenClonesSelected(doc.get()), nullptr);
  EXPECT_EQ(FlattenPenStyles(doc.get()), nullptr);
  for (auto command : {ConvertSelectedToCurves, BreakCurvesApart, CombineSelected, FlattenClonesSelected})
    EXPECT_EQ(command(nullptr), nullptr);
  EXPECT_EQ(FlattenPenStyles(nullptr), nullptr);
}

TEST_F(ConversionCommands, FlattenClonesPutsWhatTheyShowInTheirPlace) {
  auto* two = new TFakeClone("C", {"x", "y"});
  page->AddChild(two, -1, false);
  TNamedLink* plain = Add("A");
  auto* one = new TFakeClone("D", {"z"});
  page->AddChild(one, -1, false);
  Select({two, plain, one});
  TRef<TznUndo_LinkChange> step = FlattenClonesSelected(doc.get());
  ASSERT_TRUE(step);
  EXPECT_EQ(step->GetCaption(), "Flatten Clones");
  ASSERT_TRUE(Run(step));
  // The clone that shows two objects gives a group of both; the clone that shows one gives that
  // object alone. Each stands at its clone's index, with the plain link still between them.
  EXPECT_EQ(Tree(), "G(xy)Az");
  Undo();
  EXPECT_EQ(Tree(), "CAD");
}

TEST_F(ConversionCommands, FlattenPenPutsEachOutlineAboveItsObjectAndSwitchesThePensOff) {
  auto* first = new TPennedObject("P", kSquare, 1, 2.0f, static_cast<int32_t>(kBlue));
  page->AddChild(first, -1, false);
  Add("A");
  auto* second = new TPennedObject("Q", kFar, 1, 1.0f, static_cast<int32_t>(kRed));
  page->AddChild(second, -1, false);
  // Its line style is on but its width is zero, so it must come through untouched.
  auto* thin = new TPennedObject("R", kFar, 1, 0.0f, static_cast<int32_t>(kRed));
  page->AddChild(thin, -1, false);
  // Selected out of page order, so the checks below show that each outline goes by its own
  // object's place and not by the selection.
  Select({second, first, thin});
  TRef<TZnUndo> step = FlattenPenStyles(doc.get());
  ASSERT_TRUE(step);
  auto* batch = dynamic_cast<TznBatchUndo*>(step.get());
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(batch->GetCaption(), "Flatten Pen");
  // Two records in one batch, since both the children of the page and the pens of the objects
  // change.
  ASSERT_EQ(batch->Records().Count(), 2);
  EXPECT_EQ(batch->Records()[1]->GetCaption(), "Flatten Penstyles");
  ASSERT_TRUE(Run(step));
  // Four objects and two outlines, each directly above its object: P at 0 with its outline at 1, Q
  // at 3 with its outline at 4.
  ASSERT_EQ(page->GetChildCount(), 6);
  EXPECT_EQ(page->GetChildObj(0), first);
  ASSERT_NE(CurveAt(page, 1), nullptr);
  EXPECT_EQ(CurveAt(page, 1)->GetFillData().GetFillRef(), static_cast<int32_t>(kBlue)) << "filled with the pen";
  EXPECT_EQ(page->GetChildObj(3), second);
  ASSERT_NE(CurveAt(page, 4), nullptr);
  EXPECT_EQ(page->GetChildObj(5), thin) << "a pen without width has no outline";
  // The pen is now drawn by the outline object, so leaving it on would show the line twice.
  EXPECT_EQ(first->LineStyle, 0);
  EXPECT_EQ(second->LineStyle, 0);
  EXPECT_EQ(thin->LineStyle, 1);
  // One Undo takes back the whole batch, the outlines as well as the line styles.
  Undo();
  EXPECT_EQ(Tree(), "PAQR");
  EXPECT_EQ(first->LineStyle, 1);
}

}  // namespace
}  // namespace zn::test
