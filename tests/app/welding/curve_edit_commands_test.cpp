// Edits of one selected object's curve: resolving overlaps, reducing nodes,
// erasing or painting a stroke, appending a line; each one undo step that
// changes the nodes only when it runs.
#include "app/welding/curve_edit_commands.h"

#include <gtest/gtest.h>

#include "app/welding/weld_fixture.h"
#include "document/curve_object/curve_preview_data.h"

namespace zn::test {
namespace {

constexpr uint32_t kRed = 0x10FF0000;

// Each test selects an object, asks a command for its step, and compares the curve before and
// after the step runs.
class CurveEditCommands : public WeldFixture {
 protected:
  // The sign of GetArea is dropped, so the tests compare sizes whichever way a contour runs.
  static double CurveArea(const TBaseCurve* curve) { return std::fabs(curve->CreateGeoCurve()->GetArea()); }
  // An open curve through the points.
  static TGeoCurvePtr OpenLine(std::initializer_list<TPoint2D> points) {
    TGeoCurvePtr line = TGeoCurve::Create();
    line->BeginUpdate(0.0001f);
    for (const TPoint2D& p : points) line->AddPoint(p);
    // Openness is stated twice, for the contour here and for the whole curve through Closed below.
    line->EndContour(false);
    line->EndUpdate();
    line->Closed = false;
    return line;
  }
};

TEST_F(CurveEditCommands, AltWeldResolvesOverlappingContours) {
  // Two overlapping squares in one curve fill even-odd: the overlap is a
  // hole, which the resolved curve no longer covers twice.
  TznCurveObj* obj = AddCurveObj(*RectCurve({{0, 0, 10, 10}, {5, 0, 15, 10}}, kRed));
  Select({obj});
  TRef<TznUndo_PreviewChanges> step = CurveAltWeld(doc.get());
  ASSERT_TRUE(step);
  EXPECT_EQ(step->GetCaption(), "Curve AltWeld");
  // Measured after the step was made but before it runs. The plain sum of both squares is 100 +
  // 100 = 200, so the 5 x 10 overlap still counts twice.
  const double before = CurveArea(obj->GetCurve());
  EXPECT_NEAR(before, 200, 0.01) << "nothing changes before the step runs";
  ASSERT_TRUE(Run(step));
  // The union covers 150 and the overlap of 50 is a hole in it, which leaves 100.
  EXPECT_NEAR(CurveArea(obj->GetCurve()), 100, 0.01);
  Undo();
  EXPECT_NEAR(CurveArea(obj->GetCurve()), before, 0.01);
}

TEST_F(CurveEditCommands, CommandsNeedExactlyOneCurveOrClippedImage) {
  TznCurveObj* a = AddCurveObj(*RectCurve({{0, 0, 10, 10}}, kRed));
  TznCurveObj* b = AddCurveObj(*RectCurve({{20, 0, 30, 10}}, kRed));
  TNamedLink* plain = Add("p");
  // ResetClipCurve is not called, so this image has no clip curve and must be refused like the
  // plain object.
  auto* image = new TFakeImage("I", 0, 0);
  page->AddChild(image, -1, false);
  const TGeoCurvePtr stroke = RectCurve({{5, 0, 15, 10}}, 0);
  // Two curves, a plain object, an image without a clip curve and an empty selection: a command
  // must answer each with null rather than with an empty step.
  for (const TInterfaceList& selection : {ListOf({a, b}), ListOf({plain}), ListOf({image}), TInterfaceList()}) {
    doc->Selection->SetList(selection);
    EXPECT_EQ(CurveAltWeld(doc.get()), nullptr);
    EXPECT_EQ(ReduceNodes(doc.get(), 0, 0.01f), nullptr);
    EXPECT_EQ(PunchOutCurve(doc.get(), stroke.get(), "", false), nullptr);
    EXPECT_EQ(AppendCurveToObject(doc.get(), stroke.get(), "Append"), nullptr);
  }
  // The selection is valid from here on, so a null answer to the next two calls can come only from
  // the missing stroke.
  Select({a});
  EXPECT_EQ(PunchOutCurve(doc.get(), nullptr, "", false), nullptr);
  EXPECT_EQ(AppendCurveToObject(doc.get(), nullptr, "Append"), nullptr);
  EXPECT_EQ(CurveAltWeld(nullptr), nullptr);
}

// The command gives no step here, so no undo entry without effect can arise.
TEST_F(CurveEditCommands, AltWeldLeavesAnOpenLineAlone) {
  TznCurveObj* obj = AddCurveObj(*OpenLine({{0, 0}, {10, 0}}));
  Select({obj});
  EXPECT_EQ(CurveAltWeld(doc.get()), nullptr);
}

TEST_F(CurveEditCommands, PunchOutCurveErasesOrPaints) {
  struct Case {
    bool Add;
    std::string Caption, Expected;
    double Area;
  };
  // The stroke covers the right half of the square. Erasing leaves 100 - 50 = 50, painting gives
  // 100 + 100 - 50 = 150. An empty caption falls back to "Punch Out".
  for (const Case& c : {Case{false, "", "Punch Out", 50}, Case{false, "Erase from Shape", "Erase from Shape", 50},
                        Case{true, "Paint on Shape", "Paint on Shape", 150}}) {
    // Each round adds a fresh square; those of earlier rounds stay on the page but are no longer
    // selected.
    TznCurveObj* obj = AddCurveObj(*RectCurve({{0, 0, 10, 10}}, kRed));
    Select({obj});
    const TGeoCurvePtr stroke = RectCurve({{5, 0, 15, 10}}, 0);
    TRef<TznUndo_PreviewChanges> step = PunchOutCurve(doc.get(), stroke.get(), c.Caption, c.Add);
    ASSERT_TRUE(step);
    EXPECT_EQ(step->GetCaption(), c.Expected);
    ASSERT_TRUE(Run(step));
    EXPECT_NEAR(CurveArea(obj->GetCurve()), c.Area, 0.01) << c.Expected;
    EXPECT_TRUE(obj->GetCurve()->Closed);
  }
}

TEST_F(CurveEditCommands, PunchOutCurveCutsAnImagesClipCurve) {
  auto* image = new TFakeImage("I", 100, 0);
  // Gives the image a clip curve of its full 10 x 10 area, without which the command would return
  // null.
  image->ResetClipCurve();
  page->AddChild(image, -1, false);
  Select({image});
  // The stroke is in page coordinates: the image shows from 100 to 110, so a stroke from 105 on
  // covers its right half.
  const TGeoCurvePtr stroke = RectCurve({{105, 0, 120, 10}}, 0);
  TRef<TznUndo_PreviewChanges> step = PunchOutCurve(doc.get(), stroke.get(), "Crop ClipPath", false);
  ASSERT_TRUE(step);
  ASSERT_EQ(step->Items().Count(), 1);
  auto* edit = dynamic_cast<TPreviewData_CurveEdit*>(step->Items()[0]);
  ASSERT_NE(edit, nullptr);
  // The edit carries its result as a structural change and names no tool, hence the tool id 0.
  ASSERT_NE(edit->Change.StructuralChange(), nullptr);
  EXPECT_EQ(edit->Change.GetToolId(), 0);
  // The image applies the change itself; here it is run on its clip curve.
  edit->Change.Run(*image->GetClipCurve(), true);
  EXPECT_NEAR(CurveArea(image->GetClipCurve()), 50, 0.01);
}

TEST_F(CurveEditCommands, ReduceNodesKeepsTheShapeAndAnyTolerance) {
  // Zero, negative and NaN tolerances must give a working step too. NaN compares false with every
  // number, so a plain range check can let it through.
  for (float tolerance : {0.0f, -1.0f, 0.001f, std::nanf("")}) {
    TznCurveObj* obj = AddCurveObj(*CircleCurve({0, 0}, 10, kRed));
    Select({obj});
    TRef<TznUndo_PreviewChanges> step = ReduceNodes(doc.get(), 0, tolerance);
    ASSERT_TRUE(step) << tolerance;
    EXPECT_EQ(step->GetCaption(), "Reduce Nodes");
    ASSERT_TRUE(Run(step));
    // The area of a circle of radius 10 is about 314.16; dropping nodes may shift it by at most 1.
    EXPECT_NEAR(CurveArea(obj->GetCurve()), 100 * std::numbers::pi, 1.0) << tolerance;
    EXPECT_TRUE(obj->GetCurve()->Closed);
  }
}

TEST_F(CurveEditCommands, AppendedLineLandsWhereItWasDrawnAndOpensTheCurve) {
  TAffineMatrix placement;
  placement.DX = 50;
  placement.DY = 20;
  TznCurveObj* obj = AddCurveObj(*RectCurve({{0, 0, 10, 10}}, kRed), placement);
  Select({obj});
  // The points are page positions. In the object's own coordinates, less its placement of (50,
  // 20), they are (10, 0) and (20, 20).
  const TGeoCurvePtr line = OpenLine({{60, 20}, {70, 40}});
  TRef<TznUndo_PreviewChanges> step = AppendCurveToObject(doc.get(), line.get(), "Append Smooth Line");
  ASSERT_TRUE(step);
  EXPECT_EQ(step->GetCaption(), "Append Smooth Line");
  ASSERT_TRUE(Run(step));
  const TBaseCurve* curve = obj->GetCurve();
  ASSERT_EQ(curve->GetContourCount(), 2);
  EXPECT_FALSE(curve->GetContour(0)->IsOpen);
  EXPECT_TRUE(curve->GetContour(1)->IsOpen);
  const TRect2D bounds = curve->CreateGeoCurve()->GetBounds();
  EXPECT_NEAR(bounds.Left, 50, 0.01);
  // 70 is where the line was drawn. Taken as object coordinates, its end would be moved by the
  // placement once more, to 70 + 50 = 120, and the bottom to 40 + 20 = 60.
  EXPECT_NEAR(bounds.Right, 70, 0.01);
  EXPECT_NEAR(bounds.Bottom, 40, 0.01) << "the line keeps its page position";
  Undo();
  EXPECT_EQ(obj->GetCurve()->GetContourCount(), 1);
}

}  // namespace
}  // namespace zn::test
