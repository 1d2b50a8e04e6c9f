/*
 * Feeds made-up mouse events to TCurveEditState over a fake view and checks selection, hot spot,
 * handles, layers and the resulting curve. A gesture that edits leaves the curve's nodes alone and
 * ends with a pending change; the test takes that change, runs it on the curve and moves the hot
 * spot to the change's focus. A hot spot is a pair: a code of 8 times the node index plus the kind
 * of handle, or a position on the outline, with -1 for whichever does not apply.
 */
#include <gtest/gtest.h>

#include <set>

#include "curves/base_curve.h"
#include "document/edit/edit_band.h"
#include "edit_mode_fakes.h"
#include "sharp_curve_fixture.h"
#include "editing/nodes/curve_edit_state.h"
#include "editing/nodes/curve_layer_maker.h"
#include "editing/nodes/exact_segments.h"
#include "editing/nodes/marker_glyphs.h"
#include "foundation/commands/property_orical.h"
#include "foundation/data/data_list.h"
#include "foundation/text/work_space.h"

namespace zn {
namespace {

using edit_test::TFakeMouseView;

constexpr TShiftState kLeftButton = ShiftBit(ssLeft);
constexpr TShiftState kRightButton = ShiftBit(ssRight);
constexpr TShiftState kShift = ShiftBit(ssShift);
constexpr TShiftState kDouble = ShiftBit(ssDouble);
// The fake view shows two pixels per document unit.
constexpr float kPixel = 0.5f;

using edit_test::MakeCurve;
using edit_test::TContourSpec;

// Holds the curve and the editor working on it, and turns presses, moves and releases in document
// units into mouse data.
class NodeEditorTest : public ::testing::Test {
 protected:
  // Releases invalidate the published properties.
  void SetUp() override { previousOracle_ = SetPropertyOrical(std::make_unique<TPropertyOrical>()); }
  void TearDown() override { SetPropertyOrical(std::move(previousOracle_)); }
  // The fixture keeps the curve and hands the editor a plain pointer, so curve_ is filled before
  // Attach. Tests that need another edit kind set it before calling this.
  void Edit(std::unique_ptr<TBaseCurve> curve, int32_t mode = kNodeEditModeID) {
    curve_ = std::move(curve);
    editor_.Attach(mode, static_cast<IViewLayer*>(view_.get()), curve_.get(),
                   static_cast<IMouseEditWindow*>(view_.get()));
    editor_.OnPendingUndo = TCurveMouseEditor::TPendingEvent::Bind<&NodeEditorTest::Pending>(this);
  }
  // Counts the notices for changes that arise without a mouse release, such as actions called
  // directly.
  void Pending(TCurveMouseEditor*) { ++pendingEvents_; }

  static TMouseData Mouse(TMouseDataEvent event, float x, float y, TShiftState shift) {
    TMouseData m;
    m.Event = event;
    m.X = x;
    m.Y = y;
    m.Scale = kPixel;
    m.Shift = shift;
    return m;
  }
  bool Press(float x, float y, TShiftState shift = kLeftButton) {
    return editor_.MouseDown(6, Mouse(meMouseDown, x, y, shift));
  }
  void Move(float x, float y, TShiftState shift = kLeftButton) { editor_.MouseMove(Mouse(meMouseMove, x, y, shift)); }
  // Presses a button of the tool's band: the zone ID says which one, and the point is the same for
  // all of them.
  bool PressZone(int32_t zone) {
    TMouseData m = Mouse(meMouseDown, 5, 5, kLeftButton);
    m.ZoneID = zone;
    m.Scale = 1;
    return editor_.MouseDown(6, m);
  }
  // The result is a set of flags: it can say both that a change waits and that the tool is done.
  uint8_t Release(float x, float y, TShiftState shift = kLeftButton) {
    return editor_.MouseUp(Mouse(meMouseUp, x, y, shift));
  }
  // Goes by way of the midpoint, so the editor sees two moves. With equal start and end it is a
  // plain click with moves that lead nowhere.
  uint8_t Drag(float x0, float y0, float x1, float y1, TShiftState shift = kLeftButton) {
    Press(x0, y0, shift);
    Move((x0 + x1) / 2, (y0 + y1) / 2, shift);
    Move(x1, y1, shift);
    return Release(x1, y1, shift);
  }
  TPoint2D NodePt(int32_t i) const {
    TPoint2D p;
    curve_->GetNodePoint(i, true, p);
    return p;
  }
  // Closed contours may start at another node than the first one given.
  int32_t IndexAt(float x, float y) const {
    // Compares exactly, so it finds nodes at coordinates that were given as they are, not ones
    // that were computed. -1 means no such node.
    for (int32_t i = 0; i < curve_->GetControlPtCount(); ++i)
      if (NodePt(i) == TPoint2D{x, y}) return i;
    return -1;
  }
  bool Selected(int32_t i) const { return (curve_->GetControlPt(i)->Flags & kNodeSelected) != 0; }
  // The change left by the last gesture, applied to the curve.
  TCurveChange ApplyPending() {
    // Taking the change empties the editor's slot. The hot spot is set afterwards because the
    // change may have added, removed or renumbered nodes. The returned change can still be undone
    // by running it with false.
    TCurveChange change = editor_.TakePendingChange();
    change.Run(*curve_, true);
    editor_.SetHotSpot(change.GetFocus(true).Code, change.GetFocus(true).Position);
    return change;
  }

  std::unique_ptr<TPropertyOrical> previousOracle_;
  TRef<TFakeMouseView> view_ = MakeRef<TFakeMouseView>();
  std::unique_ptr<TBaseCurve> curve_;
  TWorkSpace workSpace_;
  // Declared after the curve, view and workspace, so it is destroyed before the things it points
  // to.
  TCurveEditState editor_{workSpace_};
  int pendingEvents_ = 0;
};

// Given together, the open contour holds nodes 0 to 2 and the square nodes 3 to 6.
const TContourSpec kOpenL = {{0, 0}, {100, 0}, {100, 100}};
const TContourSpec kSquare = {{200, 0}, {300, 0}, {300, 100}, {200, 100}};

TEST_F(NodeEditorTest, ClickOnEmptyCanvasChangesNothing) {
  Edit(MakeCurve({{kOpenL, false}}));
  curve_->GetControlPt(1)->Flags |= kNodeSelected;
  // A press away from the curve begins a band, but without a move the release must leave the old
  // selection in place.
  EXPECT_TRUE(Press(50, 60));
  EXPECT_EQ(editor_.GetDragState(), ndsBand);
  EXPECT_EQ(Release(50, 60), kCurveUpNothing);
  EXPECT_TRUE(Selected(1));
  EXPECT_TRUE(editor_.PendingChange.Empty());
}

TEST_F(NodeEditorTest, NodeDragMakesOneChangeThatUndoes) {
  Edit(MakeCurve({{kOpenL, false}}));
  const TControlPtArray before = curve_->GetNodes();
  Press(100, 0);
  EXPECT_EQ(editor_.GetDragState(), ndsHandle);
  // Node 1 has code 8 * 1 + 0; the position is -1 because a handle was hit and not the bare
  // outline.
  EXPECT_EQ(editor_.GetHotSpot(), (THitPair{8, -1.0f}));
  Move(105, 2);
  Move(110, 5);
  // The curve itself stays as it was while the pointer moves.
  EXPECT_EQ(curve_->GetNodes(), before);
  EXPECT_EQ(Release(110, 5), kCurveUpChangeWaits);
  TCurveChange change = ApplyPending();
  ASSERT_TRUE(change.NodeChange());
  EXPECT_EQ(NodePt(1), (TPoint2D{110, 5}));
  EXPECT_EQ(NodePt(0), (TPoint2D{0, 0}));
  // Running the change backwards must restore the sliders as well as the points, for each node of
  // the curve.
  change.Run(*curve_, false);
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(curve_->GetNodes()[i].Pt(), before[i].Pt());
    EXPECT_EQ(curve_->GetNodes()[i].Slider1, before[i].Slider1);
  }
  change.Run(*curve_, true);
  EXPECT_EQ(NodePt(1), (TPoint2D{110, 5}));
}

TEST_F(NodeEditorTest, SmallMovesDoNotStartADrag) {
  Edit(MakeCurve({{kOpenL, false}}));
  Press(100, 0);
  // 1.5 pixels are 0.75 units here, still too little to count as a drag, so the release returns 0
  // and leaves no change.
  Move(100 + 1.5f * kPixel, 0);
  EXPECT_FALSE(editor_.IsDragging());
  EXPECT_EQ(Release(100 + 1.5f * kPixel, 0), 0);
  EXPECT_TRUE(editor_.PendingChange.Empty());
}

TEST_F(NodeEditorTest, BandSelectsOnlyTheCurrentContour) {
  Edit(MakeCurve({{kOpenL, false}, {kSquare, true}}));
  // Node 5 is selected beforehand in the other contour, and a hot spot on node 0 then makes the
  // first contour the current one.
  curve_->GetControlPt(5)->Flags |= kNodeSelected;
  editor_.SetHotSpot(8 * 0, -1);
  // The band covers nodes 0 and 1 and also the upper corners of the square. Those stay unselected
  // and node 5 stays selected, so the band neither adds to nor clears other contours. Selecting is
  // no curve change, hence the 0.
  EXPECT_EQ(Drag(-10, -10, 400, 50), 0);
  EXPECT_TRUE(Selected(0));
  EXPECT_TRUE(Selected(1));
  EXPECT_FALSE(Selected(2));
  EXPECT_TRUE(Selected(5));
  EXPECT_FALSE(Selected(3));
  // A band that never moved far enough selects nothing.
  Press(-10, -10);
  EXPECT_EQ(Release(-10, -10), kCurveUpNothing);
  EXPECT_TRUE(Selected(0));
}

TEST_F(NodeEditorTest, ShiftClickAddsNodesAndSelectedNodesMoveTogether) {
  Edit(MakeCurve({{kOpenL, false}}));
  Press(0, 0);
  Release(0, 0);
  // A plain click makes a node hot without selecting it. The shift click that follows selects the
  // hot node together with the clicked one, and with two nodes selected there are no hot handles.
  EXPECT_EQ(editor_.GetSelCount(), 0);
  Press(100, 0, kLeftButton | kShift);
  Release(100, 0, kLeftButton | kShift);
  EXPECT_TRUE(Selected(0));
  EXPECT_TRUE(Selected(1));
  EXPECT_FALSE(Selected(2));
  EXPECT_TRUE(editor_.GetHandles().empty());
  // A press on a selected node keeps the selection and moves it.
  Press(100, 0);
  EXPECT_EQ(editor_.GetDragState(), ndsSelected);
  Move(103, 4);
  Move(106, 8);
  EXPECT_EQ(Release(106, 8), kCurveUpChangeWaits);
  ApplyPending();
  // Both selected nodes move by (6, 8), the full way from the press at (100, 0).
  EXPECT_EQ(NodePt(0), (TPoint2D{6, 8}));
  EXPECT_EQ(NodePt(1), (TPoint2D{106, 8}));
  EXPECT_EQ(NodePt(2), (TPoint2D{100, 100}));
}

TEST_F(NodeEditorTest, PressOnUnselectedNodeClearsTheSelection) {
  Edit(MakeCurve({{kOpenL, false}}));
  curve_->GetControlPt(0)->Flags |= kNodeSelected;
  curve_->GetControlPt(1)->Flags |= kNodeSelected;
  editor_.SetHotSpot(0, -1);
  // Node 2 is not part of the selection, so pressing it drops the other two and drags it by its
  // own handle.
  Press(100, 100);
  EXPECT_EQ(editor_.GetDragState(), ndsHandle);
  EXPECT_EQ(editor_.GetSelCount(), 0);
  Release(100, 100);
}

TEST_F(NodeEditorTest, DoubleClicksDeleteAndInsertNodes) {
  Edit(MakeCurve({{kSquare, true}}));
  Press(300, 0);
  Release(300, 0);
  // A double click reaches the editor as a normal click followed by a second press with the double
  // flag.
  Press(300, 0, kLeftButton | kDouble);
  EXPECT_EQ(Release(300, 0), kCurveUpChangeWaits);
  ApplyPending();
  EXPECT_EQ(curve_->GetControlPtCount(), 3);
  // The hot node is gone, so the focus of the change has to name none.
  EXPECT_EQ(editor_.GetHotSpot().Code, -1);
  // On the outline: a new node becomes the hot node.
  Press(200, 50);
  Release(200, 50);
  // The click hit the left edge between two nodes, so the hot spot is a position on the outline.
  // That position is where the double click then inserts.
  EXPECT_GE(editor_.GetHotSpot().Position, 0);
  Press(200, 50, kLeftButton | kDouble);
  EXPECT_EQ(Release(200, 50), kCurveUpChangeWaits);
  ApplyPending();
  EXPECT_EQ(curve_->GetControlPtCount(), 4);
  // The low three bits of the code are the kind of handle and the rest is the node index, so
  // dividing by 8 gives the new node.
  EXPECT_EQ(editor_.GetHotSpot().Code & 7, kHandleNode);
  const TPoint2D inserted = NodePt(editor_.GetHotSpot().Code / 8);
  EXPECT_NEAR(inserted.X, 200, 1e-3f);
  EXPECT_NEAR(inserted.Y, 50, 1e-3f);
}

TEST_F(NodeEditorTest, RightPressDuringDragEndsIt) {
  Edit(MakeCurve({{kOpenL, false}}));
  Press(100, 0);
  Move(110, 0);
  // The press is refused, yet the drag it ends is not thrown away: the move made so far waits as a
  // change.
  EXPECT_FALSE(Press(110, 0, kRightButton));
  EXPECT_EQ(editor_.GetDragState(), ndsIdle);
  EXPECT_FALSE(editor_.PendingChange.Empty());
}

TEST_F(NodeEditorTest, RightClickTogglesRoundCorner) {
  Edit(MakeCurve({{kSquare, true}}));
  Press(300, 0);
  Release(300, 0);
  Press(300, 0, kRightButton);
  EXPECT_EQ(Release(300, 0, kRightButton), kCurveUpChangeWaits);
  ApplyPending();
  // Looked up after the change, since a closed contour need not keep its numbering.
  const int32_t corner = IndexAt(300, 0);
  // Both values have to be set, as a corner with weight 0 or without sliders is still sharp.
  EXPECT_GT(curve_->GetControlPt(corner)->Slider1, 0);
  EXPECT_GT(curve_->GetControlPt(corner)->Weight, 0);
}

TEST_F(NodeEditorTest, EndDroppedOnOtherOpenEndJoins) {
  Edit(MakeCurve({{kOpenL, false}, {{{100, 103}, {0, 200}}, false}}));
  Press(100, 100);
  Move(100, 101);
  Move(100, 102);
  // The drop is one unit, or two pixels, short of the other contour's end at (100, 103). The two
  // ends merge into one node, so 3 + 2 nodes become 4 in a single contour.
  EXPECT_EQ(Release(100, 102), kCurveUpChangeWaits);
  ApplyPending();
  EXPECT_EQ(curve_->GetContourCount(), 1);
  EXPECT_EQ(curve_->GetControlPtCount(), 4);
}

TEST_F(NodeEditorTest, HitTestsWithCoincidingIntegerPoints) {
  // Nodes 1 and 2 share a point; node 3 lies a pixel away.
  Edit(MakeCurve({{{{0, 0}, {10, 10}, {10, 11}, {10, 10}, {20, 0}}, false}}));
  ASSERT_EQ(curve_->GetControlPtCount(), 5);
  struct Case {
    TPoint2D At;
    THitPair Expected;
  } cases[] = {
      {{10, 10}, {8, -1}},                                                 // the first of the coinciding nodes
      {{10, 10.6f}, {16, -1}},                                             // strictly nearer to node 2
      {{0, 0}, {0, -1}},       {{20, 0}, {32, -1}}, {{5, 5}, {-1, 0.5f}},  // on the outline (between 0 and 1)
      {{50, 50}, {-1, -1}},
  };
  // Nodes 1 and 3 are both at (10, 10) and node 2 is at (10, 11). At (10, 10) the lower index
  // wins, giving code 8. At (10, 10.6) node 2 is 0.4 away and the other two 0.6, giving code 16.
  for (const Case& c : cases) {
    const THitPair hit = editor_.HitTestCurve(c.At, kPixel);
    EXPECT_EQ(hit.Code, c.Expected.Code) << c.At.X << "," << c.At.Y;
    // For hits on the outline just the sign is compared; the exact position is left open.
    if (c.Expected.Position >= 0)
      EXPECT_GE(hit.Position, 0);
    else
      EXPECT_EQ(hit.Position, -1);
  }
}

TEST(HotHandlesTest, NearestWinsTiesGoToTheFirst) {
  THandleList handles;
  for (TPoint2D p : {TPoint2D{0, 0}, TPoint2D{0, 0}, TPoint2D{3, 0}}) {
    handles.push_back(std::make_unique<TActiveNodeObj>());
    handles.back()->SetCode(8 * static_cast<int32_t>(handles.size()), p, 1);
  }
  // The tolerance is a squared distance, read as the limit and overwritten with the best one
  // found, so it has to be set again before each call. From (1, 0) the values are 1, 1 and 4, and
  // the first handle wins the tie. From (10, 0) the nearest is 49, over the limit of 16.
  float tol = 16;
  EXPECT_EQ(HitTestHandles(handles, {1, 0}, tol), handles[0].get());
  EXPECT_EQ(tol, 1);
  tol = 16;
  EXPECT_EQ(HitTestHandles(handles, {2, 0}, tol), handles[2].get());
  tol = 16;
  EXPECT_EQ(HitTestHandles(handles, {10, 0}, tol), nullptr);
}

TEST_F(NodeEditorTest, HotNodeGetsHandlesAndLayers) {
  Edit(MakeCurve({{kSquare, true}}));
  Press(300, 0);
  Release(300, 0);
  ASSERT_NE(editor_.GetChainNode(), nullptr);
  bool node = false, centre = false;
  for (const auto& h : editor_.GetHandles()) {
    // The handles come in no promised order, so the loop gathers whether each kind was seen and
    // the checks follow after it.
    node = node || (h->Code == 8 * IndexAt(300, 0) && h->Kind == kHandleKindNode);
    centre = centre || h->Kind == kHandleKindCentre;
    ASSERT_TRUE(h->Glyph);
    ASSERT_TRUE(h->HoverGlyph);
    if (h->Kind == kHandleKindNode) {
      EXPECT_EQ(h->Glyph->Width(), kGlyphSize);
    }
  }
  EXPECT_TRUE(node);
  EXPECT_TRUE(centre);
  editor_.ModeChanged(kNodeEditModeID);
  EXPECT_TRUE(view_->Has(kNodeLayerContour));
  EXPECT_TRUE(view_->Has(kNodeLayerMarkers));
  EXPECT_FALSE(view_->Has(kNodeLayerDebugPanel));
  // The developer's debug drawing adds the panel with its dotted frame from
  // (20, 200) to (300, 400); switched off, the next showing takes it away.
  view_->Debug = true;
  editor_.ModeChanged(kNodeEditModeID);
  ASSERT_TRUE(view_->Has(kNodeLayerDebugPanel));
  TBitmap32 image(400, 450);
  image.Clear(0xFFFFFFFF);
  view_->Layer(kNodeLayerDebugPanel)->PaintTo(image, image.BoundsRect());
  int32_t frame = 0;
  // Counts painted pixels down the left side of the frame, at x = 20. A solid line would give all
  // 200, so a count between 50 and 200 shows a line with gaps.
  for (int32_t y = 200; y < 400; ++y) frame += image.Pixel(20, y) != 0xFFFFFFFF ? 1 : 0;
  EXPECT_GT(frame, 50);
  EXPECT_LT(frame, 200) << "dotted";
  view_->Debug = false;
  editor_.ModeChanged(kNodeEditModeID);
  EXPECT_FALSE(view_->Has(kNodeLayerDebugPanel));
  editor_.HideOverlays();
  EXPECT_FALSE(view_->Has(kNodeLayerContour));
  // Other modes draw nothing.
  editor_.ModeChanged(-1);
  EXPECT_FALSE(view_->Has(kNodeLayerContour));
}

TEST_F(NodeEditorTest, ExactSegmentsAreDrawnOnlyWhileSwitchedOn) {
  Edit(MakeCurve({{kOpenL, false}, {kSquare, true}}));
  Press(300, 0);
  Release(300, 0);
  // The click on the square's corner makes the square the current contour, which decides the
  // colours checked at the end.
  ASSERT_EQ(editor_.GetCurrentContour(), curve_->GetContour(curve_->FindContourOfNode(IndexAt(300, 0))));
  // The pixels of the contour layer along the square's bottom edge and the
  // open contour's right edge, each one pixel below or right of the edge
  // (two pixels a unit), over white; no leg or marker lies there.
  struct TRun {
    int32_t Square = 0, Open = 0;
    uint32_t SquareColor = 0, OpenColor = 0;
  };
  // Shows the layers with the switch on or off and counts the coloured pixels on one stretch of
  // each contour.
  auto shown = [&](bool exact) {
    SetShowExactSegments(exact);
    editor_.ModeChanged(kNodeEditModeID);
    // The switch is global, so it goes back at once. The painting below happens after that and
    // must still show the segments, as the choice is made when the layer is built.
    SetShowExactSegments(false);
    TBitmap32 image(700, 300);
    image.Clear(0xFFFFFFFF);
    view_->Layer(kNodeLayerContour)->PaintTo(image, image.BoundsRect());
    TRun run;
    // At two pixels a unit the bottom edge y = 100 lies at pixel 200, so row 201 is just below it,
    // and 450 to 549 covers x from 225 to 275, clear of the corners.
    for (int32_t t = 450; t < 550; ++t)
      if (const uint32_t c = image.Pixel(t, 201); c != 0xFFFFFFFF) ++run.Square, run.SquareColor = c;
    // Column 201 is just right of the edge x = 100, and rows 50 to 149 cover y from 25 to 75.
    for (int32_t t = 50; t < 150; ++t)
      if (const uint32_t c = image.Pixel(201, t); c != 0xFFFFFFFF) ++run.Open, run.OpenColor = c;
    return run;
  };
  const TRun off = shown(false);
  EXPECT_EQ(off.Square, 0);
  EXPECT_EQ(off.Open, 0);
  const TRun on = shown(true);
  // Dotted pens: a good part of each run, not all of it.
  EXPECT_GT(on.Square, 20);
  EXPECT_GT(on.Open, 20);
  EXPECT_EQ(on.SquareColor, 0xFF0000FFu) << "the current contour in blue";
  EXPECT_EQ(on.OpenColor, 0xFF0080FFu) << "the other contours in the slider blue";
}

TEST_F(NodeEditorTest, DragShowsPreviewLayersAndReleaseRemovesThem) {
  Edit(MakeCurve({{kSquare, true}}));
  Press(300, 0);
  Move(305, 0);
  Move(310, 0);
  // These layers belong to the running drag. The curve itself does not change before the release,
  // so the preview is where the moved outline can be seen.
  EXPECT_TRUE(view_->Has(kNodeLayerChainPreview));
  EXPECT_TRUE(view_->Has(kNodeLayerMarkers));
  EXPECT_TRUE(view_->Has(kNodeLayerHotSliders));
  Release(310, 0);
  EXPECT_FALSE(view_->Has(kNodeLayerChainPreview));
  EXPECT_FALSE(view_->Has(kNodeLayerHotSliders));
}

TEST_F(NodeEditorTest, HoverFeedbackAndProperties) {
  Edit(MakeCurve({{kOpenL, false}}));
  const TMouseData overNode = Mouse(meMouseMove, 100, 100, 0);
  // No button is pressed and nothing was clicked before; hovering alone has to give the cursor and
  // hint.
  std::unique_ptr<TFocusInfo> info = editor_.GetFocusInfo(kNodeEditModeID, 0, overNode);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Cursor, kNodeCursor);
  // Searching backwards from position 0 can match at the start alone, so this tests the beginning
  // of the hint and leaves the rest open.
  EXPECT_EQ(info->Hint.rfind("Node: 2 (0", 0), 0u);
  info = editor_.GetFocusInfo(kNodeEditModeID, 0, Mouse(meMouseMove, 50, 0, 0));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Hint.rfind("On Perimeter... ", 0), 0u);
  // (50, 50) is far from both edges, so there is neither focus information nor a hint layer.
  EXPECT_EQ(editor_.GetFocusInfo(kNodeEditModeID, 0, Mouse(meMouseMove, 50, 50, 0)), nullptr);
  EXPECT_NE(editor_.GetHintLayer(kNodeEditModeID, 0, overNode), nullptr);
  EXPECT_EQ(editor_.GetHintLayer(kNodeEditModeID, 0, Mouse(meMouseMove, 50, 50, 0)), nullptr);

  TDataList props;
  editor_.PublishProps(props, 0);
  EXPECT_TRUE(props.Contains(100291));
  EXPECT_TRUE(props.Contains(100292));
  EXPECT_TRUE(props.Contains(100293));
  EXPECT_FALSE(props.Contains(100471));
}

// Which hot handles a hot spot gets on a square whose corners are rounded
// with sliders of 0.3 (straight pieces between the arcs).
TEST_F(NodeEditorTest, HotHandlesByHotSpot) {
  // The codes add 1 or 2 to 8 times the index for a node's two sliders and 4 for the middle of its
  // arc. Positions count two per node: 2n + 0.3 is on the arc of node n and 2n + 1.5 on the
  // straight piece after it.
  Edit(MakeCurve({{kSquare, true}}));
  for (int32_t i = 0; i < 4; ++i) {
    TControlPt* r = curve_->GetControlPt(i);
    r->Slider1 = r->Slider2 = 0.3f;
    r->Weight = 0.7f;
  }
  // The control points were written directly, so the curve has to be rebuilt before its outline
  // and the hit positions agree with them.
  curve_->Rebuild();
  const int32_t n = IndexAt(300, 0);
  const int32_t p = curve_->GetContour(0)->PrevIndex(n), x = curve_->GetContour(0)->NextIndex(n);
  struct Case {
    const char* Name;
    THitPair Spot;
    std::multiset<int32_t> Codes;
    int32_t Arrows;
  } cases[] = {
      {"node", {8 * n, -1}, {-1, 8 * p + 2, 8 * x + 1, 8 * n, 8 * n + 1, 8 * n + 2}, 2},
      {"slider 1", {8 * n + 1, -1}, {-1, 8 * n + 2, 8 * p + 2, 8 * x + 1, 8 * n + 1, 8 * n + 1}, 1},
      {"arc middle", {8 * n + 4, -1}, {-1, 8 * n + 1, 8 * n + 2, 8 * n + 4}, 0},
      {"inside the arc", {-1, 2.0f * n + 0.3f}, {-1, 8 * n + 4}, 0},
      {"straight piece", {-1, 2.0f * n + 1.5f}, {-1, 8 * n + 2, 8 * x + 1}, 0},
  };
  for (const Case& c : cases) {
    editor_.SetHotSpot(c.Spot.Code, c.Spot.Position);
    // A multiset, because the same code can occur twice: a hot slider has its point handle and an
    // arrow, both with code 8n + 1.
    std::multiset<int32_t> codes;
    int32_t arrows = 0;
    for (const auto& h : editor_.GetHandles()) {
      codes.insert(h->Code);
      arrows += h->IsArrow ? 1 : 0;
    }
    EXPECT_EQ(codes, c.Codes) << c.Name;
    EXPECT_EQ(arrows, c.Arrows) << c.Name;
  }
  // A sharp corner gets the node and the arrow that rounds it.
  curve_->GetControlPt(n)->Slider1 = curve_->GetControlPt(n)->Slider2 = curve_->GetControlPt(n)->Weight = 0;
  curve_->Rebuild();
  // The hot spot still lies on the straight piece of the last case, so it is cleared first and the
  // handles are then set up for the changed node.
  editor_.SetHotSpot(-1, -1);
  editor_.SetHotSpot(8 * n, -1);
  std::multiset<int32_t> codes;
  for (const auto& h : editor_.GetHandles()) codes.insert(h->Code);
  // Compared with the rounded node, the second slider's code is missing: one arrow with code 8n +
  // 1 is enough to pull both sliders out of the corner.
  EXPECT_EQ(codes, (std::multiset<int32_t>{-1, 8 * p + 2, 8 * x + 1, 8 * n, 8 * n + 1}));
}

TEST_F(NodeEditorTest, ContourHandleMovesOrReversesTheContour) {
  Edit(MakeCurve({{kOpenL, false}}));
  editor_.SetHotSpot(8, -1);
  const TActiveNodeObj* centre = nullptr;
  for (const auto& h : editor_.GetHandles())
    if (h->Kind == kHandleKindCentre) centre = h.get();
  ASSERT_NE(centre, nullptr);
  // Copied out of the handle, because the editor owns the handles and may replace them during the
  // gestures below.
  const TPoint2D c = centre->Point;
  // Dragging the centre handle moves the contour as a whole, so the first and last nodes must both
  // gain 10 in x.
  EXPECT_EQ(Drag(c.X, c.Y, c.X + 10, c.Y), kCurveUpChangeWaits);
  ApplyPending();
  EXPECT_EQ(NodePt(0), (TPoint2D{10, 0}));
  EXPECT_EQ(NodePt(2), (TPoint2D{110, 100}));
  // The handle has moved along with the contour, so the right click aims 10 further right. It
  // reverses the node order: the former last node at (110, 100) becomes node 0.
  Press(c.X + 10, c.Y, kRightButton);
  EXPECT_EQ(Release(c.X + 10, c.Y, kRightButton), kCurveUpChangeWaits);
  ApplyPending();
  EXPECT_EQ(NodePt(0), (TPoint2D{110, 100}));
}

TEST_F(NodeEditorTest, JoinedSliderCodeBecomesTheJoint) {
  Edit(MakeCurve({{kSquare, true}}));
  for (int32_t i = 0; i < 4; ++i) {
    TControlPt* r = curve_->GetControlPt(i);
    // With 0.5 on all sides the arcs meet at the middle of each edge, so the end of one arc and
    // the start of the next are the same point.
    r->Slider1 = r->Slider2 = 0.5f;
    r->Weight = 0.7f;
  }
  curve_->Rebuild();
  const int32_t n = IndexAt(300, 0);
  const int32_t prev = curve_->GetContour(0)->PrevIndex(n);
  editor_.SetHotSpot(8 * n + kHandleArcEnd, -1);
  // That shared point has one code, counted with the node before it. The end of arc n therefore
  // becomes the joint of n, and the start of arc n becomes the joint of the previous node.
  EXPECT_EQ(editor_.GetHotSpot().Code, 8 * n + kHandleSharedEnd);
  editor_.SetHotSpot(8 * n + kHandleArcStart, -1);
  EXPECT_EQ(editor_.GetHotSpot().Code, 8 * prev + kHandleSharedEnd);
}

TEST_F(NodeEditorTest, ActionsAndNudgesLeaveChanges) {
  Edit(MakeCurve({{kSquare, true}}));
  const int32_t n = IndexAt(300, 100);
  editor_.SetHotSpot(8 * n, -1);
  editor_.MakeRound();
  // No mouse release reports this change, so the editor has to announce it through OnPendingUndo,
  // once.
  EXPECT_EQ(pendingEvents_, 1);
  ApplyPending();
  EXPECT_GT(curve_->GetControlPt(n)->Slider1, 0);
  // An applied change clears the selection; nudges need one.
  curve_->GetControlPt(n)->Flags |= kNodeSelected;
  editor_.SetHotSpot(8 * n, -1);
  EXPECT_TRUE(editor_.NudgeSelectedNodes({1, 0}));
  ApplyPending();
  EXPECT_NEAR(NodePt(n).X, 301, 1e-4f);
  curve_->SetNodeFlags(kNodeSelected, false);
  editor_.SetHotSpot(8 * n, -1);
  // A hot node alone is not enough for a nudge; with no node selected the call reports false.
  EXPECT_FALSE(editor_.NudgeSelectedNodes({1, 0}));
  // Deleting, unlike nudging, falls back on the hot node when nothing is selected, so the square
  // loses one corner.
  editor_.DeleteNodes();
  ApplyPending();
  EXPECT_EQ(curve_->GetControlPtCount(), 3);
  TDataList actions;
  editor_.PublishActions(actions, 0);
  EXPECT_NE(actions.Find(kActionDeleteNodes), nullptr);
}

TEST_F(NodeEditorTest, AppendKindBeginsAndExtendsContours) {
  // The kind is set before Attach, as the band with the tool's buttons is expected right after it.
  editor_.SetEditKind(kEditKindAppend);
  Edit(MakeCurve({{kSquare, true}}), kCurveDrawModeID);
  ASSERT_NE(editor_.GetBand(), nullptr);
  // The first press only places the start point.
  Press(0, 0);
  EXPECT_EQ(Release(0, 0), 0);
  ASSERT_NE(editor_.GetAppendStart(), nullptr);
  EXPECT_TRUE(editor_.PendingChange.Empty());
  // The second press, dragged, makes a contour of two nodes.
  EXPECT_EQ(Drag(0, 0, 0, 50), kCurveUpChangeWaits);
  TCurveChange change = ApplyPending();
  // The square keeps nodes 0 to 3 and the new contour gets 4 and 5. Its last node becomes hot,
  // which is what makes the next press extend this contour.
  EXPECT_EQ(curve_->GetContourCount(), 2);
  EXPECT_EQ(curve_->GetControlPtCount(), 6);
  EXPECT_EQ(NodePt(4), (TPoint2D{0, 0}));
  EXPECT_EQ(NodePt(5), (TPoint2D{0, 50}));
  EXPECT_EQ(editor_.GetHotSpot().Code, 8 * 5);
  // Its undo takes the contour out again.
  change.Run(*curve_, false);
  EXPECT_EQ(curve_->GetControlPtCount(), 4);
  change.Run(*curve_, true);
  // The change was undone and redone directly, without ApplyPending, so the hot spot has to be put
  // back on the last node by hand.
  editor_.SetHotSpot(8 * 5, -1);
  // Later presses extend it from its last node; a plain press in curve mode
  // bends the end.
  EXPECT_EQ(Drag(50, 100, 50, 100), kCurveUpChangeWaits);
  ApplyPending();
  EXPECT_EQ(curve_->GetControlPtCount(), 7);
  EXPECT_EQ(NodePt(6), (TPoint2D{50, 100}));
  // Close is offered for the open contour and closes it.
  EXPECT_TRUE(editor_.GetBand()->ApplyEnabled);
  EXPECT_TRUE(PressZone(1));
  // Closing the contour both leaves a change and finishes the tool, so the two flags come back
  // together.
  EXPECT_EQ(editor_.MouseUp(Mouse(meMouseUp, 5, 5, kLeftButton)), kCurveUpChangeWaits | kCurveUpToolDone);
  ApplyPending();
  EXPECT_FALSE(curve_->GetContour(1)->IsOpen);
  // The hot contour is closed now and has nothing left to close, so the button goes off.
  EXPECT_FALSE(editor_.GetBand()->ApplyEnabled);
}

TEST_F(NodeEditorTest, AppendKindRightPressEndsTheTool) {
  editor_.SetEditKind(kEditKindAppend);
  Edit(MakeCurve({{kSquare, true}}), kCurveDrawModeID);
  Press(0, 0, kRightButton);
  // Nothing was drawn, so the tool ends without the flag for a waiting change. Zone 2 of the band
  // does the same as the right button.
  EXPECT_EQ(Release(0, 0, kRightButton), kCurveUpToolDone);
  EXPECT_TRUE(PressZone(2));
  EXPECT_EQ(editor_.MouseUp(Mouse(meMouseUp, 5, 5, kLeftButton)), kCurveUpToolDone);
}

TEST_F(NodeEditorTest, PolylineAppendsStraightPiecesUnlessShift) {
  struct Case {
    int32_t Mode;
    TShiftState Shift;
    // Shift turns each mode's habit round: polyline mode then bends the piece, and curve mode
    // draws it straight.
    bool Curved;
  } cases[] = {{kPolylineDrawModeID, kLeftButton, false},
               {kPolylineDrawModeID, kLeftButton | kShift, true},
               {kCurveDrawModeID, kLeftButton | kShift, false}};
  for (const Case& c : cases) {
    // A new editor and curve for each case, so that no hot spot or start point carries over from
    // the one before.
    TCurveEditState editor(workSpace_);
    editor.SetEditKind(kEditKindAppend);
    auto curve = MakeCurve({{kOpenL, false}});
    editor.Attach(c.Mode, static_cast<IViewLayer*>(view_.get()), curve.get(),
                  static_cast<IMouseEditWindow*>(view_.get()));
    // Node 2 is the open end at (100, 100). With it hot, the press at (0, 150) extends the contour
    // instead of beginning another.
    editor.SetHotSpot(8 * 2, -1);
    editor.MouseDown(6, Mouse(meMouseDown, 0, 150, c.Shift));
    EXPECT_EQ(editor.MouseUp(Mouse(meMouseUp, 0, 150, c.Shift)), kCurveUpChangeWaits);
    editor.TakePendingChange().Run(*curve, true);
    ASSERT_EQ(curve->GetControlPtCount(), 4);
    // The bend belongs to the former end, node 2, which now has a neighbour on both sides. A
    // weight other than 0 there means a curved join.
    const TControlPt& end = *curve->GetControlPt(2);
    EXPECT_EQ(end.Weight != 0, c.Curved) << c.Mode << " " << int(c.Shift);
  }
}

}  // namespace
}  // namespace zn
