// The handle managers of texts in edit: where the handles of a frame, an
// artistic text and an arc lie, at which editing level they exist and
// which one a point hits; and the zigzag under misspelled words.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>

#include "drawing/overlay/canvas_ex.h"
#include "foundation/text/work_space.h"
#include "text/object/spelling_zigzag.h"
#include "text/object/text_handles.h"
#include "text/text_stream_support.h"

namespace zn {
namespace {

// Pixel size (document units per pixel) at zoom 2.
constexpr float kPixel = 0.5f;

class TextHandles : public test::TextStreamTest {
 protected:
  // A 100 x 50 frame at (10, 20) with "AB" on the baseline y = 30.
  TTextLayerMan_Textbox Box(int32_t level, int32_t columns = 1, float gap = 0) {
    stream = MakeStream(u"AB");
    stream->BoxWidth = 100;
    stream->BoxHeight = 50;
    test::PlaceOnBaseline(*stream, 0, 30, 20);
    stream->UpdateBoundsIfNeeded();
    TTextLayerMan_Textbox man;
    man.Setup(stream.get(), {10, 20, 1, 0, 0, 1}, columns, gap, 0, level);
    return man;
  }
  // What Paint draws through the identity view on a white 300 x 100 image:
  // the image and the area the canvas took as drawn.
  struct TPainted {
    QImage Image{300, 100, QImage::Format_ARGB32};
    TRect Drawn = kNoDrawnArea;
  };
  static TPainted Painted(const std::function<void(TCanvasEx&, const IMatrix&)>& paint) {
    TPainted result;
    result.Image.fill(Qt::white);
    const TRef<IMatrix> view = TMatrixObj::CreateScaleOffset(1, 1, 0, 0);
    QPainter painter(&result.Image);
    {
      TCanvas canvas(painter, {0, 0, 300, 100});
      TCanvasEx ex(canvas);
      paint(ex, *view);
      result.Drawn = ex.DrawnArea();
    }
    painter.end();
    return result;
  }
  TRef<TZNTextStream> stream;
};

TEST_F(TextHandles, ABoxShowsItsEditHandlesOnlyFromNodeEditing) {
  TTextLayerMan_Textbox box = Box(2);
  struct Case {
    int32_t Code;
    int32_t Level;
  };
  for (const Case& c : {Case{kTextHandleOrigin, 2}, Case{kTextHandleIndent, 2}, Case{kTextHandleFrameCorner, 2},
                        Case{kTextHandleNewTab, 2}, Case{kTextHandleFirstTab, 2}, Case{kTextHandleFrameLeft, 3},
                        Case{kTextHandleFrameBottom, 3}, Case{kTextHandleLineSpacing, 3},
                        Case{kTextHandleFirstNode + 1, 3}, Case{kTextHandleFirstMark, 3}, Case{150, kTextHandleNever}})
    EXPECT_EQ(box.GetHandleLevel(c.Code), c.Level) << c.Code;

  // Pixel offsets follow the zoom: the corner handle sits 6 pixels out.
  TPoint2D p;
  ASSERT_TRUE(box.GetHandlePos(kTextHandleFrameCorner, p, kPixel));
  EXPECT_FLOAT_EQ(p.X, 110 + 3);
  EXPECT_FLOAT_EQ(p.Y, 70 + 3);
  ASSERT_TRUE(box.GetHandlePos(kTextHandleFrameCorner, p, 1));
  EXPECT_FLOAT_EQ(p.X, 110 + 6);

  // At text level an edge gives nothing, at node level the edge.
  EXPECT_EQ(box.HitTest({10.5f, 45}, 2, kPixel), kTextHandleNone);
  EXPECT_EQ(box.HitTest({10.5f, 45}, 3, kPixel), kTextHandleFrameLeft);
  EXPECT_EQ(box.HitTest({60, 69}, 3, kPixel), kTextHandleFrameBottom);
  EXPECT_EQ(box.HitTest({60, 45}, 0, kPixel), kTextHandleNone) << "level 0 finds nothing";
  // The node of B wins over the edges around it.
  TPoint2D b;
  ASSERT_TRUE(stream->GetChar(2)->GetOrigin(b));
  EXPECT_EQ(box.HitTest({b.X + 10.5f, b.Y + 20}, 3, kPixel), kTextHandleFirstNode + 2);
  // Exactly 8 pixels from the origin cross is no hit; a little nearer is.
  EXPECT_EQ(box.HitTest({60 + 8 * kPixel, 45}, 2, kPixel), kTextHandleNone);
  EXPECT_EQ(box.HitTest({60 + 7.9f * kPixel, 45}, 2, kPixel), kTextHandleOrigin);

  // The object mode edits no box handle: the tab origin is neither hit nor
  // drawn there.
  ASSERT_TRUE(box.GetHandlePos(kTextHandleNewTab, p, kPixel));
  EXPECT_EQ(box.HitTest(p, 2, kPixel), kTextHandleNewTab);
  EXPECT_EQ(box.HitTest(p, 1, kPixel), kTextHandleNone);
  const TRect drawn =
      Painted([&](TCanvasEx& canvas, const IMatrix& view) { box.DrawHandles(canvas, view, 1, kTextHandleNone); }).Drawn;
  EXPECT_GT(drawn.Left, drawn.Right) << "nothing drawn in object mode";
}

TEST_F(TextHandles, ColumnsAndGapsFillTheFrameWidth) {
  struct Case {
    float Gap;
    float Share;  // of one column step that the gap takes
  };
  // Gap shares beyond 0.99 stop there; negative ones count as none.
  for (const Case& c : {Case{0.1f, 0.1f}, Case{1.5f, 0.99f}, Case{-1, 0}}) {
    TTextLayerMan_Textbox box = Box(3, 3, c.Gap);
    float column = 0, gap = 0;
    ASSERT_TRUE(box.GetColumnLayout(column, gap));
    EXPECT_NEAR(3 * column + 2 * gap, 100, 1e-3) << c.Gap;
    EXPECT_NEAR(gap / (column + gap), c.Share, 1e-4) << c.Gap;
  }
  float column = 0, gap = 0;
  Box(3, 3, 0.1f).GetColumnLayout(column, gap);
  EXPECT_NEAR(column, 31.03f, 0.01f);
  EXPECT_NEAR(gap, 3.45f, 0.01f);
  EXPECT_NEAR(2 * column + gap, 65.52f, 0.01f) << "the second gutter starts here";
  EXPECT_FALSE(Box(3, 0).GetColumnLayout(column, gap));
}

TEST_F(TextHandles, TabStopsHaveHandlesAndGuidesOnlyInsideTheFrame) {
  TTextLayerMan_Textbox box = Box(3);
  stream->AddTabStop(40);
  stream->AddTabStop(130);
  TPoint2D p;
  ASSERT_TRUE(box.GetHandlePos(kTextHandleFirstTab, p, kPixel));
  EXPECT_FLOAT_EQ(p.X, 50);
  EXPECT_FLOAT_EQ(p.Y, 20 - 12 * kPixel);
  EXPECT_FALSE(box.GetHandlePos(kTextHandleFirstTab + 1, p, kPixel)) << "a tab beyond the width has no handle";
  EXPECT_FLOAT_EQ(box.TabLineDistance(0, {52, 60}), 4);
  EXPECT_EQ(box.TabLineDistance(1, {52, 60}), 2147483648.0f);
  // At node level a press on the tab's guide line picks the tab.
  EXPECT_EQ(box.HitTest({50.5f, 35}, 3, kPixel), kTextHandleFirstTab);
}

TEST_F(TextHandles, AHighlightedParagraphMarkWritesItsDepthBesideItsGuide) {
  TTextLayerMan_Textbox box = Box(3);
  // The guide runs along the baseline y = 50 from x = 10 to 110; the depth
  // stands 20 pixels beyond it.
  const auto drawnRight = [&] {
    return Painted([&](TCanvasEx& canvas, const IMatrix& view) {
             box.DrawHandle(canvas, view, kTextHandleFirstMark, true);
           }).Drawn.Right;
  };
  EXPECT_LT(drawnRight(), 130);
  TWorkSpace units;
  box.Units = &units;
  EXPECT_GT(drawnRight(), 140) << "the baseline's depth in the user's unit";
}

TEST_F(TextHandles, OverflowShowsACircleAtTheFramesCorner) {
  TTextLayerMan_Textbox box = Box(2);
  // The circle of radius 4 around (106, 66), 4 pixels inside the corner.
  const auto circleShows = [&] {
    const QImage image =
        Painted([&](TCanvasEx& canvas, const IMatrix& view) { box.DrawFrame(canvas, view); }).Image;
    return image.pixel(102, 66) == qRgb(0, 0, 0);
  };
  EXPECT_FALSE(circleShows());
  // A layout that leaves B unplaced.
  stream->GetChar(2)->SetState(ccHidden, true);
  stream->UpdateBounds();
  EXPECT_TRUE(circleShows());
}

TEST_F(TextHandles, ArtisticTextHandlesAppearInNodeEditing) {
  stream = MakeStream(u"AB");
  test::PlaceOnBaseline(*stream, 0, 30, 20);
  stream->UpdateBoundsIfNeeded();
  TTextLayerMan_Text text;
  text.Setup(stream.get(), {100, 100, 1, 0, 0, 1});
  TPoint2D p;
  ASSERT_TRUE(text.GetHandlePos(kTextHandleCharSpacing, p, kPixel));
  EXPECT_EQ(text.HitTest(p, 2, kPixel), kTextHandleNone) << "the text mode shows no handles of artistic text";
  EXPECT_EQ(text.HitTest(p, 3, kPixel), kTextHandleCharSpacing);
  ASSERT_TRUE(text.GetHandlePos(kTextHandleFirstMark, p, kPixel));
  EXPECT_FLOAT_EQ(p.X, 100 - 12 * kPixel) << "the first mark's handle stands left of the text";
  EXPECT_FALSE(text.GetHandlePos(kTextHandleFirstNode, p, kPixel)) << "a mark has no kerning node";
}

TEST_F(TextHandles, TheArcAngleHandleKeepsSixPixelsBeyondTheArcAtAnyZoom) {
  stream = MakeStream(u"AB");
  TTextLayerMan_TextArc arc;
  arc.Setup(stream.get(), {50, 50, 1, 0, 0, 1}, 40, std::atan2(3.0f, 4.0f));
  for (const float pixel : {0.25f, 1.0f, 4.0f}) {
    TPoint2D p;
    ASSERT_TRUE(arc.GetHandlePos(kTextHandleArcAngle, p, pixel));
    EXPECT_NEAR(std::hypot(p.X - 50, p.Y - 50), 40 + 6 * pixel, 1e-3) << pixel;
    EXPECT_EQ(arc.HitTest(p, 1, pixel), kTextHandleArcAngle);
  }
  // Anywhere on the circle is the radius handle.
  EXPECT_EQ(arc.HitTest({50, 90.5f}, 1, kPixel), kTextHandleArcRadius);
  EXPECT_EQ(arc.HitTest({50, 50}, 1, kPixel), kTextHandleArcCentre);
  EXPECT_EQ(arc.HitTest({50, 70}, 1, kPixel), kTextHandleNone);
}

TEST_F(TextHandles, PathTextHasItsStartAndItsPathAtEveryLevel) {
  stream = MakeStream(u"AB");
  test::PlaceOnBaseline(*stream, 0, 30, 20);
  TGeoCurvePtr path = TGeoCurve::Create();
  path->BeginUpdate(0.0001f);
  path->AddPoint({0, 0});
  path->AddPoint({200, 0});
  path->EndContour(false);
  path->EndUpdate();
  TTextLayerMan_TextPath man;
  man.Setup(stream.get(), {10, 20, 1, 0, 0, 1}, path.get());
  EXPECT_EQ(man.GetHandleLevel(kTextHandlePathStart), 1);
  EXPECT_EQ(man.GetHandleLevel(kTextHandlePathDistance), 1);
  EXPECT_EQ(man.GetHandleLevel(kTextHandleOrigin), kTextHandleNever);
  TPoint2D start;
  ASSERT_TRUE(man.GetHandlePos(kTextHandlePathStart, start, kPixel));
  EXPECT_FLOAT_EQ(start.X, 10);
  EXPECT_FLOAT_EQ(start.Y, 50) << "the first character's origin on the page";
  EXPECT_EQ(man.HitTest({11, 51}, 1, kPixel), kTextHandlePathStart);
  EXPECT_EQ(man.HitTest({120, 22}, 1, kPixel), kTextHandlePathDistance) << "on the path, placed with the text";
  EXPECT_EQ(man.HitTest({120, 40}, 1, kPixel), kTextHandleNone);
  EXPECT_EQ(man.HitTest({11, 51}, 0, kPixel), kTextHandleNone) << "no level, no handles";
  EXPECT_EQ(path->GetMatrix().DX, 0) << "the path itself is not moved";

  TTextLayerMan_TextPath none;
  none.Setup(stream.get(), {}, nullptr);
  EXPECT_EQ(none.HitTest({120, 0}, 1, kPixel), kTextHandleNone);
}

TEST(SpellingZigzag, TouchingSegmentsJoinAndShortOnesDrawNothing) {
  // Two misspelled letters side by side, a space, then another word.
  const std::vector<TUnderlineRun> segments{{{0, 10}, {8, 10}}, {{8, 10}, {16, 10}}, {{24, 10}, {30, 10}}};
  const std::vector<TUnderlineRun> runs = JoinUnderlineRuns(segments);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_FLOAT_EQ(runs[0].End.X, 16);
  // A segment that starts where the run ends but turns away is a new run.
  EXPECT_EQ(JoinUnderlineRuns({{{0, 0}, {8, 0}}, {{8, 0}, {8, 8}}}).size(), 2u);

  const std::vector<TPoint2D> zigzag = ZigzagPoints(runs[0]);
  ASSERT_EQ(zigzag.size(), 9u);
  EXPECT_FLOAT_EQ(zigzag[1].X, 2);
  EXPECT_FLOAT_EQ(std::fabs(zigzag[1].Y - 10), 2) << "every other point stands 2 pixels aside";
  EXPECT_FLOAT_EQ(zigzag[2].Y, 10);
  EXPECT_FLOAT_EQ(zigzag.back().X, 16);
  EXPECT_FLOAT_EQ(ZigzagPoints({{0, 0}, {5, 0}}).back().X, 5) << "the last step ends with the run";
  EXPECT_TRUE(ZigzagPoints({{0, 0}, {0.9f, 0}}).empty());
}

}  // namespace
}  // namespace zn
