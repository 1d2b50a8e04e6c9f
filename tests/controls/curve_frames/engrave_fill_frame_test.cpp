/*
 * Checks the frame that turns selected outlines into engraving paths. Settings go in through
 * SetData, which starts a countdown; Apply, or the countdown's last tick, builds the border and
 * fill, and accepting or Finish() turns them into the result job and curve that the tests measure.
 * A square of 20 mm is the usual source, so expected positions follow from insets and pitch. The
 * last test renders the view and looks at its pixels.
 */
#include "controls/curve_frames/engrave_fill_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/selection/curve_conversion.h"
#include "controls/curve_frames/curve_frame_fixture.h"
#include "document/curve_object/zn_curve_obj.h"
#include "foundation/data/data_values.h"
#include "geometry/fill/fill_style.h"

namespace zn::test {
namespace {

constexpr float kEngraveFrameTol = 0.02f;

// Starts from the first point, so the path must not be empty. It covers the stored points alone.
TRect2D PathBounds(const TCutContour& path) {
  const auto& pts = path.Points();
  TRect2D r{pts[0].X, pts[0].Y, pts[0].X, pts[0].Y};
  for (const TCutPt& p : pts) r = RectIncludePt(r, {p.X, p.Y});
  return r;
}

class EngraveFillFrame : public CurveFrameFixture {
 protected:
  TEngraveFillFrame* FrameOnSquare() {
    // The shape is selected before the frame is made, because MakeFrame already runs Init on the
    // document.
    Select({AddRects({{0, 0, 20, 20}})});
    return MakeFrame<TEngraveFillFrame>();
  }
};

// A value out of range is accepted and stored at the nearest limit, 0.1 or 100, so SetData still
// returns true. It returns false for a wrong data type, such as an integer diameter, and for an
// unknown id.
TEST_F(EngraveFillFrame, ToolDiameterIsKeptWithinItsLimits) {
  TEngraveFillFrame* frame = FrameOnSquare();
  const std::pair<float, float> cases[] = {{0.05f, 0.1f}, {500, 100}, {3, 3}, {-1, 0.1f}};
  for (const auto& [given, stored] : cases) {
    ASSERT_TRUE(frame->SetData(TDataFloat(kEngraveToolDiameter, given)));
    float value = 0;
    ASSERT_TRUE(frame->GetData(kEngraveToolDiameter)->GetFloat(value));
    EXPECT_FLOAT_EQ(value, stored) << given;
  }
  EXPECT_FALSE(frame->SetData(TDataInt(kEngraveToolDiameter, 5)));
  EXPECT_FALSE(frame->SetData(TDataFloat(4242, 1)));
}

TEST_F(EngraveFillFrame, DefaultsHatchOneMillimetreApartInsideTheBorder) {
  TEngraveFillFrame* frame = FrameOnSquare();
  ASSERT_TRUE(frame->HasSource());
  frame->Apply();
  const TToolPathBuilder& builder = *frame->Model().Builder;
  ASSERT_NE(builder.HatchBoundary, nullptr);
  TCutJob border;
  builder.AddContoursToJob(&border, builder.HatchBoundary.get());
  ASSERT_EQ(border.GetContourCount(), 1);
  const TRect2D r = PathBounds(*border.GetContour(0));
  EXPECT_NEAR(r.Left, 1.7f, kEngraveFrameTol);
  // Bottom is the larger Y here. The border is 1.7 mm inside the square on each side: 20 - 1.7 =
  // 18.3.
  EXPECT_NEAR(r.Bottom, 18.3f, kEngraveFrameTol);

  frame->HandleCommand(EditorCommand(kEditorAccept));
  EXPECT_EQ(host.Closed, 1);
  const TCutJob& job = *frame->Model().ResultJob;
  std::set<long> rows;
  for (int32_t i = 0; i < job.GetContourCount(); ++i) {
    const auto& pts = job.GetContour(i)->Points();
    ASSERT_EQ(pts.size(), 2u);
    // Joints run from one row to the next, so their two ends differ in Y; counting them would add
    // false rows.
    if (std::fabs(pts[0].Y - pts[1].Y) > kEngraveFrameTol) continue;  // a zig-zag joint
    EXPECT_NEAR(std::fmin(pts[0].X, pts[1].X), 1.7f, kEngraveFrameTol);
    // Rounding to hundredths of a millimetre lets the set merge rows that differ by float noise; a
    // 1 mm pitch is then a step of 100.
    rows.insert(std::lround(pts[0].Y * 100));
  }
  // 16.6 mm of border height at a 1 mm pitch: 17 rows, 1 mm apart.
  ASSERT_EQ(rows.size(), 17u);
  EXPECT_EQ(*std::next(rows.begin()) - *rows.begin(), 100);

  const TGeoCurve& curve = *frame->Model().Result->GetCurve(0);
  EXPECT_FALSE(curve.Closed);
  EXPECT_FALSE(curve.Filled);
  EXPECT_EQ(curve.Color, kEngraveResultColor);
  EXPECT_GT(curve.GetContourCount(), 16);
}

TEST_F(EngraveFillFrame, ContourFillStartsFromTheFlange) {
  TEngraveFillFrame* frame = FrameOnSquare();
  ASSERT_TRUE(frame->SetData(TDataInt(kEngraveFillType, kFillContour)));
  ASSERT_TRUE(frame->SetData(TDataBool(kEngraveCleanupFlange, true)));
  frame->Apply();
  // Finish() fills ResultJob from what Apply built, without the accept command that would also
  // close the host.
  frame->Model().Finish();
  std::set<long> insets;
  const TCutJob& job = *frame->Model().ResultJob;
  // Left edges in tenths of a millimetre: 10 is the flange at 1 mm and 90 the last ring, 1 mm
  // short of the middle of the square. The set shows which insets occur, not how many paths share
  // one.
  for (int32_t i = 0; i < job.GetContourCount(); ++i) insets.insert(std::lround(PathBounds(*job.GetContour(i)).Left * 10));
  // The flange 1 mm in, then rings every millimetre down to the middle.
  EXPECT_EQ(insets, (std::set<long>{10, 20, 30, 40, 50, 60, 70, 80, 90}));
}

// A second change restarts the countdown in full, so the two earlier ticks are lost. The loop
// gives one tick less than needed and nothing is built; the next tick builds the fill once for
// both changes.
TEST_F(EngraveFillFrame, QuickChangesApplyOnceAfterTheCountdown) {
  TEngraveFillFrame* frame = FrameOnSquare();
  ASSERT_TRUE(frame->SetData(TDataFloat(kEngraveToolDiameter, 1)));
  frame->Tick();
  frame->Tick();
  ASSERT_TRUE(frame->SetData(TDataInt(kEngraveFillDirection, kHatchVertical)));
  EXPECT_EQ(frame->TicksLeft(), TEngraveFillFrame::kCountdownTicks);
  for (int32_t i = 1; i < TEngraveFillFrame::kCountdownTicks; ++i) frame->Tick();
  EXPECT_TRUE(frame->CountdownRunning());
  EXPECT_EQ(frame->Model().Builder->Fill, nullptr);
  frame->Tick();
  EXPECT_FALSE(frame->CountdownRunning());
  EXPECT_NE(frame->Model().Builder->Fill, nullptr);
}

// The change is still waiting when accept arrives. Accept has to apply it before finishing, or the
// job would lack the outline just asked for.
TEST_F(EngraveFillFrame, AcceptDuringTheCountdownAppliesFirst) {
  TEngraveFillFrame* frame = FrameOnSquare();
  ASSERT_TRUE(frame->SetData(TDataBool(kEngraveCutOriginal, true)));
  ASSERT_TRUE(frame->CountdownRunning());
  frame->HandleCommand(EditorCommand(kEditorAccept));
  EXPECT_FALSE(frame->CountdownRunning());
  EXPECT_EQ(host.Closed, 1);
  const TCutJob& job = *frame->Model().ResultJob;
  ASSERT_GT(job.GetContourCount(), 1);
  // The original outline comes last.
  const TRect2D last = PathBounds(*job.GetContour(job.GetContourCount() - 1));
  EXPECT_NEAR(last.Left, 0, kEngraveFrameTol);
  EXPECT_NEAR(last.Right, 20, kEngraveFrameTol);
}

// An open polyline counts as a source but encloses no area to fill, so the job stays empty.
TEST_F(EngraveFillFrame, OpenPathsOnlyGiveNoPaths) {
  Select({AddPolyline({{0, 0}, {20, 0}, {20, 20}})});
  auto* frame = MakeFrame<TEngraveFillFrame>();
  EXPECT_TRUE(frame->HasSource());
  frame->Apply();
  frame->Model().Finish();
  EXPECT_EQ(frame->Model().ResultJob->GetContourCount(), 0);
  const TCompoundGeo* paths = frame->Model().Result.get();
  // The null test comes first because the result may be missing altogether; otherwise it must
  // convert to no curve objects.
  EXPECT_TRUE(!paths || !CurveObjsFromCompoundGeo(paths)) << "nothing to place";
}

TEST_F(EngraveFillFrame, NoSelectionHasNoSource) {
  auto* frame = MakeFrame<TEngraveFillFrame>();
  EXPECT_FALSE(frame->HasSource());
  frame->Apply();
  frame->HandleCommand(EditorCommand(kEditorAccept));
  EXPECT_EQ(frame->Model().Result, nullptr);
  // With a source, one accept brings the count to 1; without one it stands at 2 after Init, Apply
  // and accept.
  EXPECT_EQ(host.Closed, 2);
}

TEST_F(EngraveFillFrame, PaintsThePathsOnTheSheet) {
  TEngraveFillFrame* frame = FrameOnSquare();
  frame->Apply();
  TBitmap32 view(480, 280);
  frame->RenderView(view, kBeforeView);
  EXPECT_EQ(view.Pixel(2, 2), 0xFFFCFCFEu);
  // The fill lines in their light blue, anti-aliased.
  int32_t fillPixels = 0;
  for (int32_t y = 0; y < view.Height(); ++y)
    for (int32_t x = 0; x < view.Width(); ++x) {
      // Anti-aliasing blends the lines with the sheet, so no exact colour is expected. A pixel
      // counts when its blue byte is above 200 and its red byte below 120, which the near-white
      // sheet does not meet.
      const TColor32 c = view.Pixel(x, y);
      fillPixels += (c & 0xFF) > 200 && ((c >> 16) & 0xFF) < 120;
    }
  EXPECT_GT(fillPixels, 100);
}

}  // namespace
}  // namespace zn::test
