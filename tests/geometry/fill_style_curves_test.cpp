/*
 * Checks when a fill style builds, keeps, moves and drops the curves it caches. The source curve
 * comes in through SetSourceCurve; a warped curve, if present, takes its place as the fill curve;
 * UpdateOutline strokes the fill curve into the outline, with dashes and caps from the global
 * servers. Changes to the line or to the points drop the outline and its failure flag, and the
 * outline stays away until the next UpdateOutline. Failures are counted through the debugger's
 * Outline entries.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "foundation/data/param_changes.h"
#include "foundation/undo/debug_log.h"
#include "geometry/fill/fill_data_ids.h"
#include "geometry/fill/fill_style.h"
#include "geometry/fill_test_support.h"
#include "geometry/geo_curve_test_helpers.h"
#include "geometry/fake_cap_servers.h"
#include "geometry/outline/geo_pen_maker.h"
#include "geometry/outline/seg_list.h"
#include "geometry/outline_test_helpers.h"
#include "geometry/warp/warp_chain.h"

namespace zn {
namespace {

using test::CurveOfPolyline;
using test::CurveOfRect;
using test::ExpectRectNear;
using test::FilledArea;
using test::ScaleBy;
using test::Translation;

std::unique_ptr<TSharedGeo> Shared(TGeoCurvePtr curve) { return std::make_unique<TSharedGeo>(std::move(curve)); }

// A solid line of Width millimetres.
void GiveLine(TFillStyle& style, float width) {
  // Line style 0 means no line, 1 a solid one, and other numbers are looked up as patterns in the
  // dash server.
  style.SetInt(kLineStyleSlot, 1);
  style.SetFloat(kLineWidthSlot, width);
}

// An arrow head with its base on the origin, pointing along +x; drawn
// clockwise when Clockwise.
TGeoCurvePtr ArrowCap(bool clockwise) {
  // Both orders give the same triangle, 2 wide at the base and 2 long; only the direction round it
  // differs, and with it the sign of its area.
  auto cap = TGeoCurve::Create();
  cap->BeginUpdate(0.0001f);
  cap->AddPoint({0, clockwise ? -1.0f : 1.0f});
  cap->AddPoint({2, 0});
  cap->AddPoint({0, clockwise ? 1.0f : -1.0f});
  cap->EndUpdate();
  return cap;
}

// The debugger is global: each test gets a fresh one, so that its count of Outline entries starts
// at 0, and takes it away again at the end.
class FillStyleCurves : public ::testing::Test {
 protected:
  void SetUp() override { SetDebugger(std::make_unique<TDebugger>()); }
  void TearDown() override { SetDebugger(nullptr); }

  static size_t OutlineLogCount() { return Debugger()->FilterByCategory("Outline").size(); }
};

// The line lies half on each side of the 100 square: an outer contour of 102 and an inner one of
// 98, so the filled band is 10404 - 9604 = 800. Setting the source curve builds nothing yet; the
// outline waits for UpdateOutline.
TEST_F(FillStyleCurves, TheOutlineIsTheStrokeOfTheFillCurve) {
  TFillStyle style;
  GiveLine(style, 2);
  style.SetSourceCurve(Shared(CurveOfRect({0, 0, 100, 100})), false);
  EXPECT_FALSE(style.HasCurve(kOutlineCurve));
  style.UpdateOutline();
  ASSERT_TRUE(style.HasCurve(kOutlineCurve));
  const TGeoCurve& outline = *style.GetCurve(kOutlineCurve);
  EXPECT_EQ(outline.GetMatrix(), TAffineMatrix{});
  EXPECT_EQ(outline.GetContourCount(), 2);
  EXPECT_NEAR(FilledArea(outline), 102 * 102 - 98 * 98, 2);
  EXPECT_FALSE(style.OutlineFailed());
  EXPECT_EQ(OutlineLogCount(), 0u);
  // Asking again keeps the same outline.
  const int32_t stamp = style.OutlineGeo()->Stamp;
  style.UpdateOutline();
  EXPECT_EQ(style.OutlineGeo()->Stamp, stamp);
  // Without a line there is none.
  style.SetInt(kLineStyleSlot, 0);
  EXPECT_FALSE(style.HasCurve(kOutlineCurve));
  style.UpdateOutline();
  EXPECT_EQ(style.OutlineGeo(), nullptr);
  EXPECT_EQ(style.MakeOutlineCurve(style.GetCurve(kFillCurve)), nullptr);
}

// Fields 0 to 4 each name a join; 5 and 7 name none and fall back to the miter.
TEST_F(FillStyleCurves, JoinFieldsSelectThePenJoins) {
  const struct {
    int32_t field;
    int32_t join;
  } cases[] = {{0, kJoinMiter}, {1, kJoinRounded}, {2, kJoinClippedMiter}, {3, kJoinRound},
               {4, kJoinFacet}, {5, kJoinMiter},   {7, kJoinMiter}};
  const TGeoCurvePtr triangle = CurveOfPolyline({{0, 0}, {100, 0}, {50, 30}});
  // Closing the line turns its two ends into a third corner, so all three corners are joined.
  triangle->Closed = true;
  for (const auto& c : cases) {
    TFillStyle style;
    GiveLine(style, 8);
    style.SetLineJoin(c.field);
    const TGeoCurvePtr outline = style.MakeOutlineCurve(triangle.get());
    ASSERT_TRUE(outline);
    TPenParams pen;
    InitPenParams(pen);
    // The pen counts from the centre line: a width of 8 is a half width of 4.
    pen.HalfWidth = 4;
    pen.Join = c.join;
    TGeoPenMaker maker;
    const TGeoCurvePtr expected = maker.MakeOutline(*triangle->GetContour(0), pen, 1e-6f);
    EXPECT_NEAR(FilledArea(*outline), FilledArea(*expected), 0.5) << c.field;
  }
}

TEST_F(FillStyleCurves, DashedLinesTakeTheirPatternFromTheDashServer) {
  const TGeoCurvePtr line = CurveOfPolyline({{0, 0}, {100, 0}});
  TFillStyle style;
  GiveLine(style, 10);
  style.SetInt(kLineStyleSlot, 3);
  // Without a dash server the line is solid.
  EXPECT_EQ(style.MakeOutlineCurve(line.get())->GetContourCount(), 1);
  EXPECT_TRUE(style.GetDashArray().empty());

  test::TFakeDashCapServer dashes;
  TPenParams record;
  record.HalfWidth = 99;  // the first fields carry nothing for the pen
  record.DashCount = 1;
  record.Dashes[0] = {4, 2};
  dashes.SetDash(3, record);
  EXPECT_EQ(style.MakeOutlineCurve(line.get())->GetContourCount(), 3);
  // The array holds half of the record's numbers, so the dash of 4 and gap of 2 become 2 and 1.
  EXPECT_EQ(style.GetDashArray(), (std::vector<float>{2, 1}));
  // Solid and unknown patterns.
  style.SetInt(kLineStyleSlot, 1);
  EXPECT_TRUE(style.GetDashArray().empty());
  style.SetInt(kLineStyleSlot, 4);
  // Number 4 is not in the catalogue, so the server returns an empty record and the line is
  // stroked whole, as one contour.
  EXPECT_TRUE(style.GetDashArray().empty());
  EXPECT_EQ(style.MakeOutlineCurve(line.get())->GetContourCount(), 1);
}

TEST_F(FillStyleCurves, OpenContoursGetTheirEndCaps) {
  const TGeoCurvePtr line = CurveOfPolyline({{0, 0}, {100, 0}});
  TFillStyle style;
  GiveLine(style, 4);
  style.SetStartCap(1);
  style.SetEndCap(2);
  // The caps are chosen but no server is installed, so only the band remains: 100 long and 4 wide.
  const double bandArea = FilledArea(*style.MakeOutlineCurve(line.get()));
  EXPECT_NEAR(bandArea, 400, 1);

  test::TFakeEndCapServer caps;
  caps.SetCap(1, ArrowCap(false));
  caps.SetCap(2, ArrowCap(true));  // stored the other way round: turned
  EXPECT_EQ(caps.GetCapCurve(3), nullptr);
  const TGeoCurvePtr capped = style.MakeOutlineCurve(line.get());
  // The band and one contour for each cap. The half width of 2 gives a factor of 1.5, so the arrow
  // of length 2 reaches 3 out: from 0 to -3, and from 99.9 to 102.9. The caps extend only 1.5 to
  // each side, so the 2 above and below comes from the band.
  ASSERT_EQ(capped->GetContourCount(), 3);
  // Each arrow, scaled by 0.75 of the half width (1.5), reaches 3 beyond
  // its end (the end cap sits a thousandth before the end); both caps add
  // area the same way round.
  ExpectRectNear(capped->GetBounds(), {-3, -2, 102.9f, 2}, 0.01f);
  // Areas carry the direction as their sign; the product is positive only when both have the same
  // one.
  EXPECT_GT(capped->GetContour(1)->GetArea() * capped->GetContour(2)->GetArea(), 0);
  // Closed contours get none.
  const TGeoCurvePtr square = CurveOfRect({0, 0, 50, 50});
  // The caps are still installed and chosen, yet a closed contour has no ends: only the outer and
  // inner contours result.
  EXPECT_EQ(style.MakeOutlineCurve(square.get())->GetContourCount(), 2);
}

TEST_F(FillStyleCurves, AnOutlineThatFailsIsLoggedAndFlaggedNotDroppedSilently) {
  // A dash pattern that cannot be used: the line is stroked solid, and the
  // style reports that its outline is not what it should be.
  test::TFakeDashCapServer dashes;
  TPenParams bad;
  bad.DashCount = 1;
  bad.Dashes[0] = {std::numeric_limits<float>::quiet_NaN(), 2};
  dashes.SetDash(5, bad);
  TFillStyle style;
  GiveLine(style, 2);
  style.SetInt(kLineStyleSlot, 5);
  style.SetSourceCurve(Shared(CurveOfPolyline({{0, 0}, {100, 0}})), false);
  style.UpdateOutline();
  // An outline and the failure flag can go together: having a curve does not mean that the stroke
  // is as asked.
  ASSERT_TRUE(style.HasCurve(kOutlineCurve));
  EXPECT_TRUE(style.OutlineFailed());
  EXPECT_EQ(OutlineLogCount(), 1u);
  // Not retried until something changes.
  style.UpdateOutline();
  // The count stays at 1 because a failure is remembered; without that, each call would add
  // another entry.
  EXPECT_EQ(OutlineLogCount(), 1u);
  // A solid line builds cleanly and clears the flag.
  ASSERT_TRUE(style.ApplyDataItem(test::IntItem(kLineStyleDataID, 1).get()));
  // The flag falls with the change itself, before anything is built again.
  EXPECT_FALSE(style.OutlineFailed());
  style.UpdateOutline();
  EXPECT_TRUE(style.HasCurve(kOutlineCurve));
  EXPECT_FALSE(style.OutlineFailed());
}

TEST_F(FillStyleCurves, AStrokeTooThinToOffsetLeavesNoOutlineAndIsReported) {
  // A hairline far below the offsetting grid of a 100 mm square.
  TFillStyle style;
  GiveLine(style, 2e-5f);
  style.SetSourceCurve(Shared(CurveOfRect({0, 0, 100, 100})), false);
  style.UpdateOutline();
  EXPECT_FALSE(style.HasCurve(kOutlineCurve));
  EXPECT_TRUE(style.OutlineFailed());
  EXPECT_EQ(OutlineLogCount(), 1u);
  // A usable width strokes again.
  style.SetFloat(kLineWidthSlot, 1);
  EXPECT_FALSE(style.OutlineFailed());
  style.UpdateOutline();
  EXPECT_TRUE(style.HasCurve(kOutlineCurve));
  EXPECT_FALSE(style.OutlineFailed());
}

// An end-cap server whose catalogue cannot be read.
class TFailingCapServer final : public IEndCapServer {
 public:
  TFailingCapServer() { SetGlobalEndCapServer(this); }
  ~TFailingCapServer() { SetGlobalEndCapServer(nullptr); }
  TGeoCurvePtr GetCapCurve(int32_t) override { throw std::runtime_error("cap catalogue unreadable"); }
};

TEST_F(FillStyleCurves, AnOutlineThatCannotBeBuiltLeavesNoneAndIsReported) {
  const TFailingCapServer caps;
  TFillStyle style;
  GiveLine(style, 2);
  // An open line, since a closed contour gets no caps and would not reach the server. The server
  // is asked even though this style chooses no cap.
  style.SetSourceCurve(Shared(CurveOfPolyline({{0, 0}, {100, 0}})), false);
  style.UpdateOutline();
  EXPECT_FALSE(style.HasCurve(kOutlineCurve));
  EXPECT_TRUE(style.OutlineFailed());
  const std::vector<const TLogEvent*> entries = Debugger()->FilterByCategory("Outline");
  ASSERT_EQ(entries.size(), 1u);
  // The text is fixed and the exception's message goes into the detail; the exception itself does
  // not leave UpdateOutline.
  EXPECT_EQ(entries[0]->Text, "Building the outline of a stroke failed");
  EXPECT_EQ(entries[0]->Detail, "cap catalogue unreadable");
  style.UpdateOutline();
  EXPECT_EQ(OutlineLogCount(), 1u);
  // New geometry is tried again.
  style.SetSourceCurve(Shared(CurveOfPolyline({{0, 0}, {50, 0}})), false);
  EXPECT_FALSE(style.OutlineFailed());
  style.UpdateOutline();
  EXPECT_TRUE(style.OutlineFailed());
  EXPECT_EQ(OutlineLogCount(), 2u);
}

TEST_F(FillStyleCurves, ChangingTheLineDropsTheOutlineWhicheverWayItIsChanged) {
  TFillStyle style;
  GiveLine(style, 2);
  style.SetSourceCurve(Shared(CurveOfRect({0, 0, 100, 100})), false);
  // Makes sure there is an outline, applies the change and returns whether the change by itself
  // dropped it. The answer is taken before the second UpdateOutline, which would hide a drop by
  // building the outline again.
  const auto rebuilt = [&style](auto change) {
    style.UpdateOutline();
    EXPECT_TRUE(style.HasCurve(kOutlineCurve));
    change();
    const bool dropped = !style.HasCurve(kOutlineCurve);
    style.UpdateOutline();
    return dropped;
  };
  EXPECT_TRUE(rebuilt([&] { style.SetFloat(kLineWidthSlot, 3); }));
  EXPECT_TRUE(rebuilt([&] { style.SetLineJoin(3); }));
  EXPECT_TRUE(rebuilt([&] {
    TFillStyle wider;
    GiveLine(wider, 5);
    style.SetValues(wider.GetValues());
  }));
  EXPECT_TRUE(rebuilt([&] { style.ApplyDataItem(test::IntItem(kLineWidthPresetDataID, 3).get()); }));
  EXPECT_TRUE(rebuilt([&] { style.ApplyDataItem(test::IntItem(kEndCapDataID, 0).get()); }));
  EXPECT_TRUE(rebuilt([&] {
    // Masked values are packed: one set bit in the mask takes one entry, whatever the slot's
    // number.
    const int32_t values[] = {1};
    style.SetMaskedValues(values, 1u << kPenFlagsSlot);
  }));
  // Undo records that touch the line, or the whole block.
  EXPECT_TRUE(rebuilt([&] {
    TParamChanges changes;
    changes.TypeID = TFillStyle::kTypeID;
    // The colour does not alter the stroke's shape, yet it belongs to the line and drops the
    // outline as well.
    changes.OldMask = changes.NewMask = 1u << kLineColorSlot;
    changes.OldValues = {style.GetLineColor()};
    changes.NewValues = {0x10000000};
    style.ApplyChanges(&changes, true);
  }));
  EXPECT_TRUE(rebuilt([&] {
    TParamChanges changes;
    changes.TypeID = TFillStyle::kTypeID;
    changes.OldMask = changes.NewMask = kWholeBlockMask | 13;
    // Old and new values are equal here; the whole-block mask alone is enough to drop the outline.
    changes.OldValues = changes.NewValues = style.Slots;
    style.ApplyChanges(&changes, false);
  }));
  // The fill does not touch the outline.
  EXPECT_FALSE(rebuilt([&] { style.ApplyDataItem(test::IntItem(kOpacityDataID, 10).get()); }));
  EXPECT_FALSE(rebuilt([&] {
    TParamChanges changes;
    changes.TypeID = TFillStyle::kTypeID;
    changes.OldMask = changes.NewMask = 1u << kFillRefSlot;
    changes.OldValues = changes.NewValues = {7};
    style.ApplyChanges(&changes, true);
  }));
}

TEST_F(FillStyleCurves, ANewPlacementMovesTheOutlineAndForceDropsIt) {
  TFillStyle style;
  GiveLine(style, 2);
  style.SetSourceCurve(Shared(CurveOfRect({0, 0, 100, 100})), false);
  style.UpdateOutline();
  // The checksum covers the points but not the placement, so it can stay the same while the curve
  // moves. It is checked against 0 because a missing curve gives 0.
  const uint32_t outlinePoints = style.GetCurveCRC(kOutlineCurve);
  ASSERT_NE(outlinePoints, 0u);
  const TRect2D before = style.GetCurve(kOutlineCurve)->GetBounds();

  // Same points, moved by (30, 40): the outline moves along unchanged.
  const TAffineMatrix moved = Translation(30, 40);
  style.SetSourceCurve(Shared(CurveOfRect({0, 0, 100, 100}, &moved)), false);
  ASSERT_TRUE(style.HasCurve(kOutlineCurve));
  EXPECT_EQ(style.GetCurveCRC(kOutlineCurve), outlinePoints);
  EXPECT_EQ(style.GetCurveMatrix(kSourceCurve), moved);
  ExpectRectNear(style.GetCurve(kOutlineCurve)->GetBounds(), RectOffset(before, 30, 40), 1e-3f);

  // The same again: nothing to move.
  style.SetSourceCurve(Shared(CurveOfRect({0, 0, 100, 100}, &moved)), false);
  // The offset is applied once: a second call with the same placement must not add another (30,
  // 40).
  ExpectRectNear(style.GetCurve(kOutlineCurve)->GetBounds(), RectOffset(before, 30, 40), 1e-3f);

  // With Force a new placement drops it.
  style.SetSourceCurve(Shared(CurveOfRect({0, 0, 100, 100})), true);
  EXPECT_FALSE(style.HasCurve(kOutlineCurve));
  EXPECT_TRUE(style.HasCurve(kSourceCurve));

  // New points drop the warped curve and the outline.
  style.UpdateOutline();
  style.SetWarpedGeo(Shared(CurveOfRect({0, 0, 5, 5})));
  style.SetSourceCurve(Shared(CurveOfRect({0, 0, 100, 90})), false);
  EXPECT_FALSE(style.HasCurve(kOutlineCurve));
  EXPECT_FALSE(style.HasCurve(kWarpedCurve));
}

TEST_F(FillStyleCurves, WithoutALineNothingIsCachedUnlessForced) {
  TFillStyle style;
  style.SetSourceCurve(Shared(CurveOfRect({0, 0, 10, 10})), true);
  EXPECT_TRUE(style.HasCurve(kSourceCurve));
  EXPECT_TRUE(style.HasCurve(kFillCurve));
  EXPECT_FALSE(style.NeedsSourceCurve(false));
  EXPECT_TRUE(style.NeedsSourceCurve(true));
  style.SetWarpedGeo(Shared(CurveOfRect({0, 0, 5, 5})));
  // Without Force this call does more than skip the new curve: it also clears the source and
  // warped curves held from before.
  style.SetSourceCurve(Shared(CurveOfRect({0, 0, 10, 10})), false);
  for (int32_t which : {kFillCurve, kSourceCurve, kWarpedCurve, kOutlineCurve}) EXPECT_FALSE(style.HasCurve(which));
  // Missing curves answer with neutral values, 0 and the identity, instead of failing.
  EXPECT_EQ(style.GetCurveCRC(kFillCurve), 0u);
  EXPECT_EQ(style.GetCurveMatrix(kSourceCurve), TAffineMatrix{});
}

TEST_F(FillStyleCurves, TheFillCurveIsTheWarpedCurveWhenThereIsOne) {
  const TGeoCurvePtr warped = CurveOfRect({0, 0, 5, 5});
  const TGeoCurve* warpedCurve = warped.get();
  TFillStyle style;
  GiveLine(style, 1);
  style.SetSourceCurve(Shared(CurveOfRect({0, 0, 10, 10})), false);
  const TGeoCurve* source = style.GetCurve(kSourceCurve);
  EXPECT_EQ(style.GetCurve(kFillCurve), source);
  style.SetWarpedGeo(Shared(std::move(const_cast<TGeoCurvePtr&>(warped))));
  EXPECT_EQ(style.GetCurve(kFillCurve), warpedCurve);
  EXPECT_EQ(style.GetCurve(kWarpedCurve), warpedCurve);
  EXPECT_EQ(style.GetCurve(9), nullptr);
  style.FreeCurves(kFreeWarpedCurve);
  EXPECT_EQ(style.GetCurve(kFillCurve), source);
  style.FreeCurves(kFreeSourceCurve);
  EXPECT_FALSE(style.HasCurve(kFillCurve));
}

// A warp that moves points by (DX, 0) and bends them downwards.
class TBendWarp final : public TInterfacedObj, public IWarpObj {
 public:
  // The bend grows with the square of x: at 0 it adds nothing, at 100 it adds 0.001 * 10000 = 10.
  void MapPoint(const TPoint2D& p, TPoint2D& q) const override { q = {p.X + 10, p.Y + 0.001f * p.X * p.X}; }
  void GetTransform(TAffineMatrix& m) const override { m = Translation(10, 0); }
  void GetBounds(TRect2D& r) const override { r = {0, 0, 100, 100}; }
};

TEST_F(FillStyleCurves, AWarpChainGivesTheWarpedCurveAndANewOutline) {
  const TRef<TWarpChain> chain = MakeRef<TWarpChain>(TWarpList{TRef<IWarpObj>(MakeRef<TBendWarp>())});
  TFillStyle style;
  GiveLine(style, 1);
  style.SetSourceCurve(Shared(CurveOfRect({0, 0, 100, 10})), false);
  style.UpdateOutline();
  style.ApplyWarp(chain.get());
  EXPECT_FALSE(style.HasCurve(kOutlineCurve));
  ASSERT_TRUE(style.HasCurve(kWarpedCurve));
  EXPECT_EQ(style.GetCurve(kFillCurve), style.GetCurve(kWarpedCurve));
  TRect2D bounds;
  ASSERT_TRUE(style.GetFillBounds(nullptr, bounds));
  // The x range 0 to 100 moves to 10 to 110. The corner at (100, 10) goes to y 10 + 10 = 20, while
  // the one at (0, 0) keeps its y of 0.
  ExpectRectNear(bounds, {10, 0, 110, 20}, 0.3f);
  style.UpdateOutline();
  TRect2D total;
  ASSERT_TRUE(style.GetTotalBounds(nullptr, total));
  ExpectRectNear(total, {9.5f, -0.5f, 110.5f, 20.5f}, 0.3f);

  // Without a chain only the outline goes.
  style.ApplyWarp(nullptr);
  // A null chain and an empty one differ: null keeps the warped curve, an empty chain removes it.
  EXPECT_FALSE(style.HasCurve(kOutlineCurve));
  EXPECT_TRUE(style.HasCurve(kWarpedCurve));
  // An empty chain leaves no warped curve.
  style.ApplyWarp(MakeRef<TWarpChain>(TWarpList{}).get());
  EXPECT_FALSE(style.HasCurve(kWarpedCurve));
}

TEST_F(FillStyleCurves, TransformingMovesTheWarpedCurveAndTheOutlineOfThisStyleOnly) {
  TFillStyle style;
  GiveLine(style, 2);
  style.SetSourceCurve(Shared(CurveOfRect({0, 0, 100, 100})), false);
  style.SetWarpedGeo(Shared(CurveOfRect({0, 0, 50, 50})));
  style.UpdateOutline();
  const TRef<ISharedObj> shared = style.MakeSharedCopy();
  const auto* copy = dynamic_cast<TFillStyle*>(shared->GetParam());
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetValues(), style.GetValues());
  // The copy shares the curves themselves, down to the pointer and stamp, so making it duplicates
  // no points.
  EXPECT_EQ(copy->GetCurve(kOutlineCurve), style.GetCurve(kOutlineCurve));
  EXPECT_EQ(copy->OutlineGeo()->Stamp, style.OutlineGeo()->Stamp);

  // Since the curves are shared, the transform must give this style its own placement instead of
  // moving the shared one. The source curve is left where it is.
  style.TransformCurves(AffineToIMatrix(Translation(5, 0)).get());
  EXPECT_EQ(style.GetCurveMatrix(kWarpedCurve), Translation(5, 0));
  EXPECT_EQ(style.GetCurveMatrix(kOutlineCurve), Translation(5, 0));
  EXPECT_EQ(style.GetCurveMatrix(kSourceCurve), TAffineMatrix{});
  // The copy still holds the curves as they were.
  EXPECT_EQ(copy->GetCurveMatrix(kWarpedCurve), TAffineMatrix{});
  EXPECT_EQ(copy->GetCurveMatrix(kOutlineCurve), TAffineMatrix{});
  EXPECT_NE(copy->OutlineGeo()->Stamp, style.OutlineGeo()->Stamp);

  TFillStyle other;
  GiveLine(other, 2);
  other.ShareCurvesOf(&style);
  EXPECT_EQ(other.GetCurve(kOutlineCurve), style.GetCurve(kOutlineCurve));
  EXPECT_EQ(other.GetCurve(kSourceCurve), style.GetCurve(kSourceCurve));
  // An outline made for another line is not taken as this style's.
  TFillStyle wider;
  GiveLine(wider, 3);
  wider.ShareCurvesOf(&style);
  EXPECT_FALSE(wider.HasCurve(kOutlineCurve));
  wider.ShareCurvesOf(nullptr);
  EXPECT_FALSE(wider.HasCurve(kSourceCurve));
}

TEST_F(FillStyleCurves, TransformChangedScalesTheWidthOnlyForPlainScales) {
  // Each row starts from a width of 2. Scaling by (1, -3) gives 6: the factor 3 counts, without
  // its sign. Of these rows only the move keeps the outline; a scale changes the shape even where
  // the width stays, and the quarter turn keeps the width but drops the outline too.
  const struct {
    TAffineMatrix m;
    bool scaleWidth;
    float width;
    bool keepsOutline;
  } cases[] = {
      {Translation(10, 20), true, 2, true},
      {ScaleBy(2, 2), true, 4, false},
      {ScaleBy(2, 2), false, 2, false},
      {ScaleBy(1, -3), true, 6, false},
      {{0, 0, 0, 1, -1, 0}, true, 2, false},  // a quarter turn
  };
  for (const auto& c : cases) {
    TFillStyle style;
    GiveLine(style, 2);
    style.SetSourceCurve(Shared(CurveOfRect({0, 0, 100, 100})), false);
    style.UpdateOutline();
    style.TransformChanged(AffineToIMatrix(c.m).get(), c.scaleWidth);
    EXPECT_EQ(style.GetLineWidth(), c.width) << c.m.M11 << " " << c.m.M22;
    EXPECT_EQ(style.HasCurve(kOutlineCurve), c.keepsOutline) << c.m.M11 << " " << c.m.M22;
  }
}

TEST_F(FillStyleCurves, BoundsOfTheFillCurveAndTheOutline) {
  TFillStyle style;
  GiveLine(style, 2);
  TRect2D r;
  // Without any curve the call returns false and still sets the rectangle, to the empty bounds.
  EXPECT_FALSE(style.GetFillBounds(nullptr, r));
  EXPECT_EQ(r, kEmptyCurveBounds);
  EXPECT_FALSE(style.GetTotalBounds(nullptr, r));
  EXPECT_EQ(r, kEmptyCurveBounds);

  const TAffineMatrix placement = Translation(10, 0);
  style.SetSourceCurve(Shared(CurveOfRect({0, 0, 100, 50}, &placement)), false);
  ASSERT_TRUE(style.GetFillBounds(nullptr, r));
  ExpectRectNear(r, {10, 0, 110, 50}, 1e-4f);
  // The matrix acts after the curve's own placement: 10 to 110 doubles to 20 to 220.
  ASSERT_TRUE(style.GetFillBounds(AffineToIMatrix(ScaleBy(2, 2)).get(), r));
  ExpectRectNear(r, {20, 0, 220, 100}, 1e-3f);
  ASSERT_TRUE(style.GetTotalBounds(nullptr, r));
  ExpectRectNear(r, {10, 0, 110, 50}, 1e-4f);
  style.UpdateOutline();
  ASSERT_TRUE(style.GetTotalBounds(nullptr, r));
  ExpectRectNear(r, {9, -1, 111, 51}, 0.01f);
  // The outline is scaled as a whole, so its overhang of 1 doubles to 2.
  ASSERT_TRUE(style.GetTotalBounds(AffineToIMatrix(ScaleBy(2, 2)).get(), r));
  ExpectRectNear(r, {18, -2, 222, 102}, 0.02f);
  // The outline alone is enough.
  style.FreeCurves(kFreeSourceCurve);
  EXPECT_FALSE(style.GetFillBounds(nullptr, r));
  EXPECT_TRUE(style.GetTotalBounds(nullptr, r));
}

}  // namespace
}  // namespace zn
