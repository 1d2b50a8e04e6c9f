// The fat line edge tool: its nodes, hits and handles, the trimap it
// renders, and the mask editor applying it to a picture of two colours.
#include <gtest/gtest.h>

#include "images/edit/fat_line.h"
#include "images/edit/mask_edit_session.h"
#include "images/filters/border_map.h"
#include "support/image_pictures.h"

namespace zn {
namespace {

// A vertical line down the middle of a 40 x 40 picture.
TRef<TFatLine> VerticalLine(float width) {
  auto line = MakeRef<TFatLine>();
  line->SetWidth(width);
  TFatLineHit hit;
  line->AddNode({20, 2}, hit);
  line->AddNode({20, 20}, hit);
  line->AddNode({20, 38}, hit);
  return line;
}

TEST(FatLine, OneNodeHasNoBandNoAreasNoHandles) {
  auto line = MakeRef<TFatLine>();
  EXPECT_TRUE(line->Empty);
  TFatLineHit hit;
  line->AddNode({5, 5}, hit);
  EXPECT_FALSE(line->Empty);
  EXPECT_EQ(hit.Kind, fhNode);
  TPoint2D p;
  line->GetHandlePoint(fhOutsideHandle, p);
  EXPECT_EQ(p.X, kFatLineNowhere);
  TBitmap32 trimap(10, 10);
  trimap.Clear(kTrimapNone);
  line->RenderEdges(trimap);
  line->RenderAreas(trimap);
  for (int32_t i = 0; i < 100; ++i) EXPECT_EQ(trimap.Bits()[i], kTrimapNone);
}

TEST(FatLine, HitsPreferNodesThenSpansThenHandles) {
  TRef<TFatLine> line = VerticalLine(0.4f);
  TFatLineHit h;
  // Within 8 view pixels (scale 1) of a node and of the span: the node.
  line->HitTest({22, 21}, h, 1);
  EXPECT_EQ(h.Kind, fhNode);
  line->HitTest({22, 11}, h, 1);
  EXPECT_EQ(h.Kind, fhSpan);
  EXPECT_NEAR(h.Pt.X, 20, 0.5f);
  // The handles stand 9 x 0.4 + 3 = 6.6 pixels either side of the start.
  TPoint2D outside, inside;
  line->GetHandlePoint(fhOutsideHandle, outside);
  line->GetHandlePoint(fhInsideHandle, inside);
  EXPECT_NEAR(std::abs(outside.X - 20), 6.6f, 0.2f);
  EXPECT_NEAR(outside.X + inside.X, 40, 0.2f) << "one on each side";
  line->HitTest(outside, h, 0.1f);
  EXPECT_EQ(h.Kind, fhOutsideHandle);
  line->HitTest({60, 60}, h, 1);
  EXPECT_EQ(h.Kind, fhNone);
}

TEST(FatLine, DraggingAHandleStartsItsAreaAndItsEndContinuesIt) {
  TRef<TFatLine> line = VerticalLine(0.4f);
  TPoint2D start;
  line->GetHandlePoint(fhOutsideHandle, start);
  line->HitTest(start, line->Hit, 0.1f);
  line->Drag({30, 10});
  line->Drag({35, 30});
  EXPECT_EQ(line->Hit.Kind, fhOutsideArea);
  EXPECT_EQ(line->OutsidePoints.size(), 2u);
  // Grabbing the handle again starts the area anew.
  line->HitTest(start, line->Hit, 0.1f);
  line->Drag({31, 5});
  EXPECT_EQ(line->OutsidePoints.size(), 1u);
  // Grabbing its end continues it.
  line->HitTest({31, 5}, line->Hit, 0.1f);
  EXPECT_EQ(line->Hit.Kind, fhOutsideArea);
  line->Drag({36, 36});
  EXPECT_EQ(line->OutsidePoints.size(), 2u);
}

TEST(FatLine, TheTrimapHasItsSidesInOppositeColoursAndTheBandBetween) {
  TRef<TFatLine> line = VerticalLine(1);
  TBitmap32 trimap(40, 40);
  trimap.Clear(kTrimapNone);
  line->RenderEdges(trimap);
  // A band 18 pixels wide around x = 20, one side blue and one red.
  EXPECT_EQ(trimap.Pixel(20, 20), 0xFF00FF00u);
  EXPECT_EQ(trimap.Pixel(14, 20), 0xFF00FF00u);
  const TColor32 left = trimap.Pixel(10, 20), right = trimap.Pixel(29, 20);
  EXPECT_TRUE((left == kTrimapInside && right == kTrimapOutside) || (left == kTrimapOutside && right == kTrimapInside))
      << std::hex << left << " " << right;
  EXPECT_EQ(trimap.Pixel(2, 20), kTrimapNone);
  // Invert swaps the sides.
  line->Invert = !line->Invert;
  TBitmap32 flipped(40, 40);
  flipped.Clear(kTrimapNone);
  line->RenderEdges(flipped);
  EXPECT_EQ(flipped.Pixel(10, 20), right);
  // No width: no band.
  TRef<TFatLine> thin = VerticalLine(0);
  TBitmap32 none(40, 40);
  none.Clear(kTrimapNone);
  thin->RenderEdges(none);
  EXPECT_NE(none.Pixel(20, 20), 0xFF00FF00u);
}

// Left half dark, right half light; the fat line runs along the border.
TEST(FatLine, TheMaskEditorCutsAlongTheColourEdge) {
  const TBitmap32 picture =
      PaintedBitmap(40, 40, [](int32_t x, int32_t) { return x < 20 ? Color32(20, 20, 20) : Color32(230, 230, 230); });
  TMaskEditSession session;
  ASSERT_TRUE(session.Load(PictureObject(picture)));
  session.SelectTool(TMaskTool::FatLine);
  session.SetFatRadius(12);
  EXPECT_FALSE(session.ApplyFatLine()) << "an empty line changes nothing";
  for (const TPoint2D p : {TPoint2D{20, 1}, TPoint2D{20, 20}, TPoint2D{20, 39}}) session.FatLinePress(p, false, false, 1);
  ASSERT_TRUE(session.ApplyFatLine());
  // One side of the edge shows, the other is hidden; far outside the band
  // the values stay as they were (shown).
  const float a = session.Mask().GetAlpha(17, 20), b = session.Mask().GetAlpha(23, 20);
  EXPECT_GT(std::abs(a - b), 0.8f) << a << " " << b;
  EXPECT_FLOAT_EQ(session.Mask().GetAlpha(1, 20), 1);
  EXPECT_TRUE(session.FatLine().Empty) << "a new line follows";
  session.UndoSwap();
  EXPECT_FLOAT_EQ(session.Mask().GetAlpha(17, 20), 1);
}

}  // namespace
}  // namespace zn
