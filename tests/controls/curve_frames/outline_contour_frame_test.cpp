/*
 * Drives the outline frame through SetData and GetData and checks the geometry, colours and pixels
 * that come out. Each test selects objects first and then makes the frame, which measures and
 * outlines that selection. An accepted setting rebuilds the model's result, which the tests read
 * directly, turn into a page object or render into a bitmap. A refused setting leaves the result
 * null.
 */
#include "controls/curve_frames/outline_contour_frame.h"

#include <gtest/gtest.h>

#include "app/selection/curve_conversion.h"
#include "controls/curve_frames/curve_frame_fixture.h"
#include "document/curve_object/zn_curve_obj.h"
#include "foundation/data/data_values.h"

namespace zn::test {
namespace {

// Slack for the edges of a grown outline, small against the distances of 1 and 2 it is used with.
constexpr float kOutlineFrameTol = 0.05f;

class OutlineContourFrame : public CurveFrameFixture {
 protected:
  // Each inner list becomes one object, with its rectangles as contours of that object. Thus {{a,
  // b}} is a single shape that may have a hole, while {{a}, {b}} is two objects.
  TOutlineContourFrame* FrameOn(std::vector<std::vector<TRect2D>> shapes) {
    std::vector<TZnLink*> links;
    for (auto& rects : shapes) links.push_back(AddRects(std::move(rects)));
    TInterfaceList list;
    for (TZnLink* link : links) list.emplace_back(static_cast<IznLinkObj*>(link));
    doc->Selection->SetList(list);
    return MakeFrame<TOutlineContourFrame>();
  }
  // The one outline curve; an empty curve (and a failure) when there is none.
  static const TGeoCurve& Outline(TOutlineContourFrame* frame) {
    // EXPECT does not leave the function, so a missing result still needs a curve to refer to;
    // being static, it outlives the call. Otherwise the reference points into the frame's current
    // result, so fetch it again after each SetData.
    static const TGeoCurvePtr none = TGeoCurve::Create();
    const TCompoundGeo* result = frame->Model().Result.get();
    EXPECT_TRUE(result && result->GetCount() == 1);
    return result && result->GetCount() == 1 ? *result->GetCurve(0) : *none;
  }
};

TEST_F(OutlineContourFrame, RelativeDistanceFollowsTheReferenceSize) {
  // The rows imply reference sizes of 50, 20 and 60: 0.1 * 50 = 5, 0.1 * 20 = 2 and -0.05 * 60 =
  // -3. That is the height in the first and last row, but 20 instead of 10 for the flat shape. A
  // negative distance keeps its sign.
  struct TCase {
    TRect2D Bounds;
    float Relative, Distance;
  } cases[] = {{{0, 0, 200, 50}, 0.1f, 5.0f}, {{0, 0, 200, 10}, 0.1f, 2.0f}, {{0, 0, 30, 60}, -0.05f, -3.0f}};
  for (const TCase& c : cases) {
    doc->Selection->Clear();
    TOutlineContourFrame* frame = FrameOn({{c.Bounds}});
    ASSERT_TRUE(frame->SetData(TDataFloat(kOutlineRelative, c.Relative)));
    EXPECT_NEAR(frame->Model().Distance, c.Distance, 1e-5f);
    float absolute = 0;
    ASSERT_TRUE(frame->GetData(kOutlineAbsolute)->GetFloat(absolute));
    EXPECT_NEAR(absolute, c.Distance, 1e-5f);
    // And back: an absolute distance sets the relative one.
    ASSERT_TRUE(frame->SetData(TDataFloat(kOutlineAbsolute, 2 * c.Distance)));
    // Twice the distance must read back as twice the fraction, for example 10 on a reference size
    // of 50 gives 0.2.
    EXPECT_NEAR(frame->Model().Relative, 2 * c.Relative, 1e-5f);
  }
}

// With nothing selected even a valid id and value are refused, and SetData reports it by returning
// false.
TEST_F(OutlineContourFrame, ParametersAreRefusedWithoutObjectsOfSize) {
  auto* frame = MakeFrame<TOutlineContourFrame>();
  EXPECT_FALSE(frame->SetData(TDataFloat(kOutlineAbsolute, 2)));
  EXPECT_FALSE(frame->SetData(TDataBool(kOutlineKeepHoles, false)));
  EXPECT_EQ(frame->Model().Result, nullptr);
  // A value of the wrong kind or an unknown id is refused too.
  TOutlineContourFrame* other = FrameOn({{{0, 0, 10, 10}}});
  EXPECT_FALSE(other->SetData(TDataBool(kOutlineAbsolute, true)));
  EXPECT_FALSE(other->SetData(TDataInt(12345, 1)));
  EXPECT_EQ(other->Model().Result, nullptr);
}

TEST_F(OutlineContourFrame, OutlineGrowsTheObjectsInTheCutColour) {
  TOutlineContourFrame* frame = FrameOn({{{0, 0, 20, 10}}});
  ASSERT_TRUE(frame->SetData(TDataFloat(kOutlineAbsolute, 2)));
  const TGeoCurve& outline = Outline(frame);
  // A 20 by 10 rectangle grown by 2 on each side spans -2 to 22 and -2 to 12.
  const TRect2D r = outline.GetBounds();
  EXPECT_NEAR(r.Left, -2, kOutlineFrameTol);
  EXPECT_NEAR(r.Top, -2, kOutlineFrameTol);
  EXPECT_NEAR(r.Right, 22, kOutlineFrameTol);
  EXPECT_NEAR(r.Bottom, 12, kOutlineFrameTol);
  EXPECT_EQ(outline.Color, kCutColorRef);
  EXPECT_FALSE(outline.Closed);
}

TEST_F(OutlineContourFrame, TinyDistanceGivesTheUnionOfTheObjects) {
  TOutlineContourFrame* frame = FrameOn({{{0, 0, 10, 10}}, {{5, 5, 15, 15}}});
  ASSERT_TRUE(frame->SetData(TDataFloat(kOutlineAbsolute, 0.1f)));
  const TGeoCurve& outline = Outline(frame);
  EXPECT_EQ(outline.GetContourCount(), 1);
  // Two squares of 100 share 25, so the union is 175; the sign of the area is ignored. Growing by
  // 0.1 would add about 6 to the area and move the right edge to 15.1, so these limits show that a
  // tiny distance merges without growing.
  EXPECT_NEAR(std::fabs(outline.GetArea()), 175, 0.01);
  EXPECT_NEAR(outline.GetBounds().Right, 15, 1e-3f);
}

TEST_F(OutlineContourFrame, KeepHolesDecidesWhetherTheOKeepsItsCounter) {
  // The counter is 8 wide, and an outline 2 further out on each side leaves 4 of it, so it does
  // not close up by itself. Only the setting can remove it, and the outer edge stays at -2 either
  // way.
  TOutlineContourFrame* frame = FrameOn({{{0, 0, 20, 20}, {6, 6, 14, 14}}});
  ASSERT_TRUE(frame->SetData(TDataFloat(kOutlineAbsolute, 2)));
  EXPECT_EQ(Outline(frame).GetContourCount(), 2);
  ASSERT_TRUE(frame->SetData(TDataBool(kOutlineKeepHoles, false)));
  EXPECT_EQ(Outline(frame).GetContourCount(), 1);
  EXPECT_NEAR(Outline(frame).GetBounds().Left, -2, kOutlineFrameTol);
}

TEST_F(OutlineContourFrame, OpenPathIsOutlinedOnBothSides) {
  AddPolyline({{0, 10}, {20, 10}, {20, 20}});
  Select({page->GetChildObj(0)});
  auto* frame = MakeFrame<TOutlineContourFrame>();
  ASSERT_TRUE(frame->SetData(TDataFloat(kOutlineAbsolute, 1)));
  const TGeoCurve& outline = Outline(frame);
  const TRect2D r = outline.GetBounds();
  EXPECT_NEAR(r.Top, 9, kOutlineFrameTol);
  EXPECT_NEAR(r.Right, 21, kOutlineFrameTol);
  // The path ends at the left and at the bottom. There the test only asks that the outline reaches
  // more than half a unit past the end, without fixing the shape of the cap.
  EXPECT_LT(r.Left, -0.5f);
  EXPECT_GT(r.Bottom, 20.5f);
  // A band 2 wide along 30 of path, and the path itself lies inside it.
  EXPECT_GT(std::fabs(outline.GetArea()), 58);
  EXPECT_EQ(outline.GetContourCount(), 1);
}

// While the cut colour is on, the solid colour reads as null, yet setting it is accepted and
// remembered. Once the cut colour is off, the value returns with its top byte replaced: 0x7FABCDEF
// becomes 0x10ABCDEF, and the stroke uses the same colour with 0xFF on top.
TEST_F(OutlineContourFrame, SolidColourIsOfferedOnlyWithoutTheCutColour) {
  TOutlineContourFrame* frame = FrameOn({{{0, 0, 10, 10}}});
  EXPECT_EQ(frame->GetData(kOutlineSolidColor), nullptr);
  ASSERT_TRUE(frame->SetData(TDataInt(kOutlineSolidColor, 0x7FABCDEF)));
  ASSERT_TRUE(frame->SetData(TDataBool(kOutlineCutColor, false)));
  int32_t color = 0;
  ASSERT_TRUE(frame->GetData(kOutlineSolidColor)->GetInt(color));
  EXPECT_EQ(static_cast<uint32_t>(color), 0x10ABCDEFu);
  EXPECT_EQ(Outline(frame).Color, 0x10ABCDEFu);
  EXPECT_EQ(frame->Model().StrokeColor(), 0xFFABCDEFu);
}

TEST_F(OutlineContourFrame, OutlineBecomesACurveObjectInTheCutColour) {
  TOutlineContourFrame* frame = FrameOn({{{0, 0, 10, 10}}});
  ASSERT_TRUE(frame->SetData(TDataFloat(kOutlineAbsolute, 1)));
  const TRef<TZnLink> object = CurveObjsFromCompoundGeo(frame->Model().Result.get());
  // The conversion returns a general link; a single outline is expected to arrive as a plain curve
  // object, so the cast must succeed.
  auto* curve = dynamic_cast<TznCurveObj*>(object.get());
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(static_cast<uint32_t>(curve->GetFillData().GetFillRef()), kCutColorRef);
}

TEST_F(OutlineContourFrame, PaintsTheOutlineOverTheObjects) {
  TOutlineContourFrame* frame = FrameOn({{{0, 0, 200, 100}}});
  ASSERT_TRUE(frame->SetData(TDataFloat(kOutlineAbsolute, 10)));
  TBitmap32 view(480, 280);
  // Rendering also fits the view, so ViewAffine is read only afterwards to find the pixels to
  // test.
  frame->RenderView(view, kBeforeView);
  // The fitted outline (-10 .. 210 by -10 .. 110) is stroked in the cut
  // colour along its left edge and filled white inside.
  const TPoint2D edge = AffineTransformPt(frame->View().ViewAffine, {-10, 50});
  bool stroked = false;
  // The edge seldom falls on a whole pixel, so two pixels to either side are searched for the
  // stroke.
  for (int dx = -2; dx <= 2; ++dx) {
    const TColor32 c = view.Pixel(static_cast<int>(edge.X) + dx, static_cast<int>(edge.Y));
    stroked = stroked || ((c & 0xFF) > ((c >> 16) & 0xFF) + 80);  // blue well above red
  }
  EXPECT_TRUE(stroked);
  // x = -5 lies between the outline's edge at -10 and the object's at 0, so the white comes from
  // the outline's fill.
  const TPoint2D inside = AffineTransformPt(frame->View().ViewAffine, {-5, 50});
  EXPECT_EQ(view.Pixel(static_cast<int>(inside.X), static_cast<int>(inside.Y)), 0xFFFFFFFFu);
  // A corner pixel in the margin, outside the outline, shows the plain background.
  EXPECT_EQ(view.Pixel(2, 270), 0xFFE0E0E0u);
}

}  // namespace
}  // namespace zn::test
