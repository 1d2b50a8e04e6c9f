// The curve tools driven through their mouse entry points on small curves
// of integer points, with the change each gesture leaves applied to the
// curve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "curves/base_contour.h"
#include "edit_mode_fakes.h"
#include "sharp_curve_fixture.h"
#include "editing/curve_tools/curve_joiner.h"
#include "editing/curve_tools/curve_replacer.h"
#include "editing/curve_tools/curve_sketcher.h"
#include "editing/curve_tools/curve_slicer.h"
#include "editing/curve_tools/curve_tools.h"

namespace zn {
namespace {

using edit_test::TFakeMouseView;
using edit_test::MakeCurve;
using edit_test::TContourSpec;

// ShiftBit turns each key or button into one bit, so a gesture can combine them, as in kLeft |
// kCtrl.
constexpr TShiftState kLeft = ShiftBit(ssLeft);
constexpr TShiftState kRight = ShiftBit(ssRight);
constexpr TShiftState kCtrl = ShiftBit(ssCtrl);
// Release results are compared as whole values, so a flag too many fails a test just as a missing
// one does.
constexpr uint8_t kWaits = kMouseUpChangeWaits;
constexpr uint8_t kEnds = kMouseUpEndEditor;

// The fake view shows two pixels per document unit.
TMouseData Mouse(TMouseDataEvent event, float x, float y, TShiftState shift) {
  // Scale is document units per pixel, the inverse of the two pixels per unit. Tolerances counted
  // in pixels are therefore half as large in the coordinates of these tests: 6 pixels are 3 units.
  TMouseData m;
  m.Event = event;
  m.X = x;
  m.Y = y;
  m.Scale = 0.5f;
  m.Shift = shift;
  return m;
}

// Drives one editor on one curve at a time. A test installs both with Use or Joiner, sends
// presses, moves and releases, then calls Apply to run the waiting change on the curve, and reads
// the outcome through Contours. The gestures alone only leave a change waiting, so a test that
// skips Apply still sees the old curve.
class CurveToolsTest : public ::testing::Test {
 protected:
  template <class Editor>
  Editor& Use(std::unique_ptr<Editor> editor, std::unique_ptr<TBaseCurve> curve) {
    // The curve moves into the fixture first because Attach is handed a bare pointer to it; the
    // fixture is what keeps it alive while the editor works.
    curve_ = std::move(curve);
    // One fake object serves as both the view layer and the edit window. The 3 given here is the
    // same number passed to ModeChanged and, in the hover test, to GetFocusInfo.
    editor->Attach(3, static_cast<IViewLayer*>(view_.get()), curve_.get(), static_cast<IMouseEditWindow*>(view_.get()));
    editor->ModeChanged(3);
    // Taken before the move empties the unique_ptr. The editor object itself stays where it is, so
    // the reference holds until the next Use replaces editor_.
    Editor& result = *editor;
    editor_ = std::move(editor);
    return result;
  }
  // All joining, range and break tools are the same class told apart by the tool number, which is
  // set before the editor is attached.
  TCurveJoiner& Joiner(int32_t tool, std::unique_ptr<TBaseCurve> curve) {
    auto joiner = std::make_unique<TCurveJoiner>();
    joiner->SetJoinMode(tool);
    return Use(std::move(joiner), std::move(curve));
  }
  bool Press(float x, float y, TShiftState shift = kLeft) {
    return editor_->MouseDown(6, Mouse(meMouseDown, x, y, shift));
  }
  void Move(float x, float y, TShiftState shift = kLeft) { editor_->MouseMove(Mouse(meMouseMove, x, y, shift)); }
  uint8_t Release(float x, float y, TShiftState shift = kLeft) {
    return editor_->MouseUp(Mouse(meMouseUp, x, y, shift));
  }
  // Gives back only the release flags; a test that cares whether the press was taken calls Press
  // itself.
  uint8_t Click(float x, float y, TShiftState shift = kLeft) {
    Press(x, y, shift);
    return Release(x, y, shift);
  }
  // Only the press carries the zone. The release names none, so the flags it returns rest on what
  // the press left behind in the editor.
  uint8_t PressZone(int32_t zone) {
    TMouseData m = Mouse(meMouseDown, 5, 5, kLeft);
    m.ZoneID = zone;
    editor_->MouseDown(6, m);
    return editor_->MouseUp(Mouse(meMouseUp, 5, 5, kLeft));
  }
  // Applies the waiting change; false when there is none.
  bool Apply() {
    // Taking the change hands it over to the fixture. After it has run forwards it is kept in
    // last_, where a test can run it with false to undo it and with true to redo it. When nothing
    // waits, last_ keeps the change from before.
    TCurveChange change = editor_->TakePendingChange();
    if (change.Empty()) return false;
    change.Run(*curve_, true);
    last_ = std::move(change);
    return true;
  }
  // Each contour's node points, rounded to the grid.
  std::vector<std::vector<TPoint>> Contours() const {
    std::vector<std::vector<TPoint>> result;
    for (int32_t k = 0; k < curve_->GetContourCount(); ++k) {
      const TBaseContour& c = *curve_->GetContour(k);
      auto& points = result.emplace_back();
      // First and Last are node indices into the whole curve, both inclusive, so the second
      // contour does not start again at 0.
      for (int32_t i = c.First; i <= c.Last; ++i) {
        TPoint2D p;
        curve_->GetNodePoint(i, true, p);
        points.push_back({static_cast<int32_t>(std::lround(p.X)), static_cast<int32_t>(std::lround(p.Y))});
      }
    }
    return result;
  }

  TRef<TFakeMouseView> view_ = MakeRef<TFakeMouseView>();
  std::unique_ptr<TBaseCurve> curve_;
  std::unique_ptr<TCurveMouseEditor> editor_;
  // The change Apply ran last, for the tests that undo and redo it.
  TCurveChange last_;
};

using TPts = std::vector<TPoint>;

// Same rounding as Contours, for points an editor still holds and has not put into the curve.
TPts Rounded(const TPoint2DArray& points) {
  TPts result;
  for (const TPoint2D& p : points)
    result.push_back({static_cast<int32_t>(std::lround(p.X)), static_cast<int32_t>(std::lround(p.Y))});
  return result;
}

TEST_F(CurveToolsTest, ToolsComeInRegistrationOrderAndTagTheirEditors) {
  const std::vector<int32_t> ids = {100, 111, 112, 113, 114, 115, 116, 118, 119, 120};
  const auto tools = MakeCurveTools();
  const TWorkSpace millimetres;
  ASSERT_EQ(tools.size(), ids.size());
  for (size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(tools[i]->GetEditorID(), ids[i]);
    // The index i still counts this tool, so the order check above covers it even though no editor
    // is made.
    if (ids[i] == kToolAppendNode) continue;  // the node editor's, made through its installed maker
    const auto editor = tools[i]->CreateMouseEditor(millimetres);
    ASSERT_TRUE(editor) << ids[i];
    EXPECT_EQ(editor->ToolID, ids[i]);
  }
  // Index 6 is tool 116. Its editor is a joiner as well, but one that makes no join. The cast to a
  // reference throws on another type, which fails the test.
  const auto joiner = tools[6]->CreateMouseEditor(millimetres);
  EXPECT_EQ(dynamic_cast<TCurveJoiner&>(*joiner).GetJoinKind(), jkNone);
}

TEST_F(CurveToolsTest, JoinsConnectThePickedEndsOfTwoOpenContours) {
  struct TCase {
    int32_t Tool;
    TShiftState Shift;
    TPts Expected;  // empty: only the ends are checked
  };
  const TCase cases[] = {
      {kToolLineJoin, 0, {{0, 0}, {100, 0}, {150, 100}, {150, 200}}},
      {kToolSharpJoin, 0, {{0, 0}, {150, 0}, {150, 200}}},  // straight runs merged
      {kToolSpiralJoin, 0, {}},
      {kToolSpiralJoin, kCtrl, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Tool << " " << int(c.Shift));
    Joiner(c.Tool, MakeCurve({{{{0, 0}, {100, 0}}, false}, {{{150, 100}, {150, 200}}, false}}));
    // The picks are one unit, two pixels, off the ends and must still catch them. The first
    // release only stores a pick, hence 0; the second completes the pair.
    EXPECT_EQ(Click(100, 1), 0);
    EXPECT_EQ(Click(151, 100, kLeft | c.Shift), kWaits);
    ASSERT_TRUE(Apply());
    const auto contours = Contours();
    ASSERT_EQ(contours.size(), 1u);
    if (!c.Expected.empty()) {
      EXPECT_EQ(contours[0], c.Expected);
    }
    // The ends that were not picked must stay where they were, whatever shape the join takes.
    EXPECT_EQ(contours[0].front(), (TPoint{0, 0}));
    EXPECT_EQ(contours[0].back(), (TPoint{150, 200}));
    // The tool stays for the next pair.
    EXPECT_FALSE(view_->Has(kToolLayerMarkers));
  }
}

TEST_F(CurveToolsTest, ShiftTurnsTheRangeAroundAClosedContour) {
  // From (20, 0) to (100, 20) the short way passes the corner (100, 0); the
  // long way passes the other three.
  auto deleted = [&](TShiftState shift) {
    Joiner(kToolDeleteRange, MakeCurve({{{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true}}));
    Click(20, 0);
    EXPECT_EQ(Click(100, 20, kLeft | shift), kWaits | kEnds);
    EXPECT_TRUE(Apply());
    const auto contours = Contours();
    // Anything but one contour gives an empty list. Both searches for a corner would then fail
    // alike, and the comparisons below would report it.
    return contours.size() == 1 ? contours[0] : TPts{};
  };
  const TPts plain = deleted(0);
  const TPts shifted = deleted(ShiftBit(ssShift));
  const auto has = [](const TPts& pts, TPoint p) { return std::find(pts.begin(), pts.end(), p) != pts.end(); };
  // Compares the two results with each other and leaves open which of them takes the short way: a
  // corner lost in one must survive in the other.
  EXPECT_NE(has(plain, {100, 0}), has(shifted, {100, 0}));
  EXPECT_NE(has(plain, {0, 100}), has(shifted, {0, 100}));
  EXPECT_FALSE(curve_->Closed);
}

TEST_F(CurveToolsTest, UndoOfDeleteRangeFillsTheClosedCurveAgain) {
  Joiner(kToolDeleteRange, MakeCurve({{{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true}}));
  const auto before = Contours();
  Click(20, 0);
  Click(100, 20);
  ASSERT_TRUE(Apply());
  ASSERT_FALSE(curve_->Closed);
  // Closed is a flag of its own beside the nodes, so undo has to bring back both, and redo has to
  // clear the flag again.
  last_.Run(*curve_, false);
  EXPECT_TRUE(curve_->Closed);
  EXPECT_EQ(Contours(), before);
  last_.Run(*curve_, true);
  EXPECT_FALSE(curve_->Closed);
}

TEST_F(CurveToolsTest, JoinerHoverCursorFollowsWhatAPressWouldDo) {
  Joiner(kToolLineJoin, MakeCurve({{{{0, 0}, {100, 0}}, false}, {{{150, 100}, {150, 200}}, false}}));
  struct TCase {
    float X, Y;
    int16_t Cursor;
  };
  const auto cursorAt = [&](float x, float y) {
    // No button bit is set, so this is plain hovering. Missing focus information counts as cursor
    // 0.
    const auto info = editor_->GetFocusInfo(3, 0, Mouse(meMouseMove, x, y, 0));
    return info ? info->Cursor : int16_t{0};
  };
  EXPECT_EQ(cursorAt(50, 50), kCursorToolIdle);
  EXPECT_EQ(cursorAt(50, 1), kCursorToolPick);
  Click(100, 0);
  // The start is picked at (100, 0) by now, and (98, 2) is about 2.8 units or 5.7 pixels from it:
  // a press here would take hold of that start. On the other contour a press would still pick.
  EXPECT_EQ(cursorAt(98, 2), kCursorToolNode);
  EXPECT_EQ(cursorAt(150, 150), kCursorToolPick);
  EXPECT_EQ(cursorAt(50, 50), kCursorToolIdle);
}

TEST_F(CurveToolsTest, RangeToolsWorkFromTheSmallerPositionWhicheverPickCameFirst) {
  struct TCase {
    int32_t Tool;
    float FirstX, SecondX;
    uint8_t Flags;
    size_t Contours;
  };
  // Deleting cuts the contour in two and ends the tool; reducing keeps one contour and lets the
  // tool go on.
  for (const TCase& c : {TCase{kToolDeleteRange, 50, 150, kWaits | kEnds, 2},
                         TCase{kToolDeleteRange, 150, 50, kWaits | kEnds, 2},
                         TCase{kToolReduceRange, 150, 50, kWaits, 1}}) {
    Joiner(c.Tool, MakeCurve({{{{0, 0}, {100, 0}, {100, 100}, {200, 100}}, false}}));
    SCOPED_TRACE(c.Tool);
    // The contour runs along y = 0 up to x = 100 and along y = 100 after it, so x alone gives the
    // point: 50 means (50, 0) and 150 means (150, 100).
    Click(c.FirstX, c.FirstX < 100 ? 0.0f : 100.0f);
    EXPECT_EQ(Click(c.SecondX, c.SecondX < 100 ? 0.0f : 100.0f), c.Flags);
    ASSERT_TRUE(Apply());
    const auto contours = Contours();
    ASSERT_EQ(contours.size(), c.Contours);
    EXPECT_EQ(contours.front().front(), (TPoint{0, 0}));
    EXPECT_EQ(contours.back().back(), (TPoint{200, 100}));
    if (c.Tool == kToolDeleteRange) {
      // The same two cut ends are expected for both pick orders, so the piece before the range
      // always comes first.
      EXPECT_EQ(contours[0].back(), (TPoint{50, 0}));
      EXPECT_EQ(contours[1].front(), (TPoint{150, 100}));
    }
  }
}

TEST_F(CurveToolsTest, BreakNodeCommitsOnTheFirstReleaseAndEnds) {
  Joiner(kToolBreakNode, MakeCurve({{{{0, 0}, {100, 0}, {100, 100}}, false}}));
  // One pick is enough here, so the first click already leaves the change and ends the tool. The
  // node at (100, 0) is then doubled: it closes the first contour and opens the second.
  EXPECT_EQ(Click(100, 1), kWaits | kEnds);
  ASSERT_TRUE(Apply());
  EXPECT_EQ(Contours(), (std::vector<TPts>{{{0, 0}, {100, 0}}, {{100, 0}, {100, 100}}}));
}

TEST_F(CurveToolsTest, SharpJoinTurningTooFarLeavesTheCurveUnchanged) {
  // Both ends point right: the corner between them would fold back.
  Joiner(kToolSharpJoin, MakeCurve({{{{0, 0}, {100, 0}}, false}, {{{0, 40}, {100, 40}}, false}}));
  Click(100, 0);
  // The runs lie on y = 0 and y = 40, which are parallel and give no corner to meet in. The
  // release reports neither a change nor an end, so the tool is ready for another pair.
  EXPECT_EQ(Click(0, 40, kLeft | ShiftBit(ssShift)), 0);
  EXPECT_FALSE(Apply());
  // A second press near the start moves the start instead of ending.
  Click(100, 0);
  // Four units, or eight pixels, from the start. There is no release, because the drag state has
  // to be read while the button is down.
  Press(96, 0);
  EXPECT_EQ(dynamic_cast<TCurveJoiner&>(*editor_).GetDragState(), jdsStart);
}

TEST_F(CurveToolsTest, RightClickOrCancelEndsEveryToolWithoutAChange) {
  // Use takes the curve over, so each editor needs a square of its own.
  const auto square = [] { return MakeCurve({{{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true}}); };
  Joiner(kToolSpiralJoin, square());
  EXPECT_EQ(Click(50, 0, kRight), kEnds);
  Joiner(kToolSpiralJoin, square());
  EXPECT_EQ(PressZone(kBandApplyZone), kEnds);
  Use(std::make_unique<TCurveSlicer>(), square());
  EXPECT_EQ(Click(50, 50, kRight), kEnds);
  Use(std::make_unique<TCurveSlicer>(), square());
  EXPECT_EQ(PressZone(kBandApplyZone), kEnds);
  Use(std::make_unique<TCurveSketcher>(), square());
  EXPECT_EQ(Click(50, 50, kRight), kEnds);
  Use(std::make_unique<TCurveReplacer>(), square());
  // The replacer is ended by its Cancel zone, since its Apply zone would commit the section.
  EXPECT_EQ(PressZone(kBandCancelZone), kEnds);
  // Asks the last editor only. For the earlier ones the exact result kEnds, without kWaits,
  // already says that no change is waiting.
  EXPECT_FALSE(Apply());
}

TEST_F(CurveToolsTest, StraightKnifeCutWithCtrlRunsExactlyVertical) {
  Use(std::make_unique<TCurveSlicer>(), MakeCurve({{{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true}}));
  EXPECT_EQ(Click(50, -20), 0);
  // The next press is swallowed; its release cuts from the first click.
  EXPECT_TRUE(Press(62, 120, kLeft | kCtrl));
  EXPECT_EQ(Release(62, 120, kLeft | kCtrl), kWaits);
  ASSERT_TRUE(Apply());
  const auto contours = Contours();
  ASSERT_EQ(contours.size(), 2u);
  for (const TPts& c : contours) {
    const bool left = std::all_of(c.begin(), c.end(), [](TPoint p) { return p.X <= 50; });
    const bool right = std::all_of(c.begin(), c.end(), [](TPoint p) { return p.X >= 50; });
    // Holds only if the piece lies wholly on one side of x = 50; a piece on both sides makes the
    // two flags equally false. The two nodes at x = 50 are where the cut crossed the top and
    // bottom edges.
    EXPECT_TRUE(left != right);
    EXPECT_EQ(std::count_if(c.begin(), c.end(), [](TPoint p) { return p.X == 50; }), 2);
  }
}

TEST_F(CurveToolsTest, ShortStraightKnifeCutDoesNothing) {
  Use(std::make_unique<TCurveSlicer>(), MakeCurve({{{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true}}));
  Click(50, -2);
  // From (50, -2) to (50, 1) is 3 units, or 6 pixels, and crosses the top edge only. The knife
  // drops the line and goes back to idle, so the next click begins a new cut.
  Press(50, 1);
  EXPECT_EQ(Release(50, 1), 0);
  EXPECT_FALSE(Apply());
  EXPECT_EQ(dynamic_cast<TCurveSlicer&>(*editor_).GetDragState(), kdsIdle);
}

TEST_F(CurveToolsTest, FreehandKnifeSnapsToNodesAndDropsClosePoints) {
  Use(std::make_unique<TCurveSlicer>(), MakeCurve({{{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true}}));
  auto& knife = dynamic_cast<TCurveSlicer&>(*editor_);
  // The press at (101, 1) is moved onto the corner (100, 0), which becomes the first knife point.
  Press(101, 1);
  Move(102, 2);  // inside the 2-pixel dead zone
  Move(104, 20);
  Move(104, 21);  // within 6 pixels of the last point
  Move(104, 40);
  // Read in mid-stroke and compared without rounding, so the snapped point must be exactly the
  // node.
  EXPECT_EQ(knife.GetKnifePoints(), (TPoint2DArray{{100, 0}, {104, 20}, {104, 40}}));
}

TEST_F(CurveToolsTest, SketchAddsOneOpenContourSplitAtSharpTurns) {
  Use(std::make_unique<TCurveSketcher>(), MakeCurve({{{{0, 0}, {10, 0}}, false}}));
  Press(0, 100);
  // Every second point sits 0.4 units, less than a pixel, lower. Such a wobble must not leave
  // nodes behind: the whole run becomes the one segment from (0, 100) to (100, 100).
  for (int x = 5; x <= 100; x += 5) Move(static_cast<float>(x), 100 + (x % 10 == 0 ? 0.4f : 0.0f));
  for (int y = 105; y <= 200; y += 5) Move(100, static_cast<float>(y));
  EXPECT_EQ(Release(100, 200), kWaits);
  ASSERT_TRUE(Apply());
  const auto contours = Contours();
  ASSERT_EQ(contours.size(), 2u);
  EXPECT_EQ(contours[0], (TPts{{0, 0}, {10, 0}}));
  // Of about forty points only the two ends and the right-angled turn remain as nodes.
  EXPECT_EQ(contours[1], (TPts{{0, 100}, {100, 100}, {100, 200}}));
  // Undo takes the stroke away again.
  last_.Run(*curve_, false);
  EXPECT_EQ(Contours(), (std::vector<TPts>{{{0, 0}, {10, 0}}}));
}

TEST_F(CurveToolsTest, SketchClickWithoutStrokeChangesNothing) {
  Use(std::make_unique<TCurveSketcher>(), MakeCurve({{{{0, 0}, {10, 0}}, false}}));
  EXPECT_EQ(Click(50, 50), 0);
  EXPECT_FALSE(Apply());
}

TEST_F(CurveToolsTest, ReplacedSectionRunsThroughTheDraggedPointAndKeepsItsEnds) {
  auto& replacer = Use(std::make_unique<TCurveReplacer>(), MakeCurve({{{{0, 0}, {300, 0}}, false}}));
  EXPECT_FALSE(Press(50, 30));  // the first point must lie on the contour
  Click(50, 1);
  Click(150, -30);  // snapped onto the contour from afar
  Click(250, 0);
  EXPECT_EQ(Rounded(replacer.GetSectionPoints()), (TPts{{50, 0}, {150, 0}, {250, 0}}));
  // End points slide along the contour; interior points follow the pointer.
  Press(50, 0);
  Move(60, 20);
  Release(60, 20);
  Press(150, 0);
  Move(150, -40);
  Release(150, -40);
  // The first point was dragged to (60, 20) but kept to the contour, giving (60, 0). The middle
  // one went to (150, -40) as dragged.
  EXPECT_EQ(Rounded(replacer.GetSectionPoints()), (TPts{{60, 0}, {150, -40}, {250, 0}}));
  EXPECT_EQ(PressZone(kBandApplyZone), kWaits);
  ASSERT_TRUE(Apply());
  const auto contours = Contours();
  ASSERT_EQ(contours.size(), 1u);
  EXPECT_EQ(contours[0].front(), (TPoint{0, 0}));
  EXPECT_EQ(contours[0].back(), (TPoint{300, 0}));
  // Y grows downwards, so Top is the smallest Y, reached near the dragged point. The tolerance
  // leaves room for the fitted curve to swing slightly past it.
  EXPECT_NEAR(curve_->GetBounds().Top, -40, 1.5);
}

TEST_F(CurveToolsTest, RightClickOnASectionPointTogglesItsCorner) {
  auto& replacer = Use(std::make_unique<TCurveReplacer>(), MakeCurve({{{{0, 0}, {300, 0}}, false}}));
  Click(50, 0);
  Click(150, 0);
  // On a section point the right button changes the corner flag and returns 0, so the tool stays
  // open. The flags run parallel to the points, and the second one is set.
  EXPECT_EQ(Click(150, 0, kRight), 0);
  EXPECT_EQ(replacer.GetSectionCorners(), (std::vector<bool>{false, true}));
  // End points closer than 8 pixels make Apply do nothing.
  auto& close = Use(std::make_unique<TCurveReplacer>(), MakeCurve({{{{0, 0}, {300, 0}}, false}}));
  Click(50, 0);
  // Two units are four pixels, near enough to take hold of the first point instead of adding
  // another. Apply then finds a single point and neither commits nor ends.
  Click(52, 0);
  EXPECT_EQ(close.GetSectionPoints().size(), 1u);  // the second press hit the first point
  EXPECT_EQ(PressZone(kBandApplyZone), 0);
  EXPECT_FALSE(Apply());
}

}  // namespace
}  // namespace zn
