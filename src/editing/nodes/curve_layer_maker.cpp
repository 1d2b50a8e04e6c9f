/*
 * Draws the node editor's overlays as vector layers, reading the curve, hot spot, selection,
 * working chain and drag offset from the edit state at the time of each call. Show methods put a
 * freshly drawn layer under a fixed id, or null under that id to switch it off, while Build
 * methods return a layer for the caller to place. Points start in document coordinates, take any
 * drag offset there, and go through the view matrix to become screen pixels. Much of the drawing
 * is xor or not-xor, so repeating a mark at the same place erases it; the focus layers for handles
 * and nodes use this to swap a plain mark for a hover mark. The chain and append previews share
 * one layer id, as do the markers and the contour move, so within each pair the later call
 * replaces or removes what the earlier one showed.
 */
#include "editing/nodes/curve_layer_maker.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "curves/canvas/curve_canvas.h"
#include "curves/canvas/node_marks.h"
#include "drawing/overlay/layer_factories.h"
#include "drawing/view/debug_drawing.h"
#include "drawing/view/view_layer.h"
#include "editing/nodes/curve_edit_state.h"
#include "editing/nodes/exact_segments.h"
#include "editing/nodes/marker_glyphs.h"
#include "editing/overlay_layers.h"
#include "foundation/text/float_text.h"
#include "foundation/text/work_space.h"
#include "geometry/conic/conic_utils.h"
#include "platform/rect_ops.h"

namespace zn {
namespace {

// The top byte is alpha, followed by red, green and blue: 0xFF0080FF is opaque RGB(0, 128, 255).
constexpr TColor32 kBlue = 0xFF0000FF;
constexpr TColor32 kSliderBlue = 0xFF0080FF;
constexpr TColor32 kPolygonColor = 0xFFDCDCDC;  // RGB(220, 220, 220)
constexpr TColor32 kGrey = 0xFF808080;
constexpr TColor32 kSilver = 0xFFC0C0C0;
constexpr TColor32 kDarkBlue = 0xFF003264;   // RGB(0, 50, 100)
constexpr TColor32 kFrameDark = 0xFF004080;  // RGB(0, 64, 128)
// Highlighted legs stop this many pixels short of their corner.
constexpr float kLegShortening = 4;
constexpr TColor32 kCaptionColor = 0xFF008000;
constexpr TColor32 kYellow = 0xFFFFFF00;
// The debug panel's text lines and the margin of its layer, in pixels.
constexpr int32_t kDebugLineHeight = 18;
constexpr int32_t kDebugPanelMargin = 4;
// Applies in screen pixels, because DrawPiece receives points that have already gone through the
// view matrix.
constexpr float kFlatness = 0.25f;
// Markers of nodes closer than these many pixels to a neighbour shrink or
// vanish.
constexpr float kHideMarkPixels = 15;
// Together with kHideMarkPixels this gives three sizes of small mark: a node 12 pixels from its
// neighbour gets none, one at 30 pixels gets size 1, and one at 60 pixels gets size 2.
constexpr float kSmallMarkPixels = 40;
// Start value for the search for the nearest neighbour. It lies far above kSmallMarkPixels, so a
// node without neighbours gets the full small mark.
constexpr float kFarAway = 2147483648.0f;

// Draws a copy, so the bitmap owned by the handle is never the one handed to the canvas and can be
// drawn again on the next refresh. A null glyph draws nothing.
void XorGlyph(TCanvasEx& canvas, const TPoint2D& p, const TBitmap32* glyph) {
  if (!glyph) return;
  auto copy = std::make_unique<TBitmap32>(*glyph);
  canvas.XorBitmapF(p, copy, true);
}

// The polygon pen: not-xor, dotted, light grey.
void PolygonPen(TCanvasEx& canvas) { canvas.SetPenMode(pmNotXor, true, kPolygonColor); }

// Takes screen points: a is the start, c the control point and b the end. A line ignores c and w
// for the stroke, but c still enters the layer's bounds. For a conic of non-negative weight the
// three points are enough as bounds, since the curve stays inside their triangle.
void DrawPiece(TCanvasEx& canvas, const TPoint2D& a, const TPoint2D& c, float w, const TPoint2D& b, bool line) {
  if (line)
    canvas.LineF(a, b);
  else
    DrawConicOnCanvas(canvas.Canvas(), a, kFlatness, w, c, b);
  for (const TPoint2D& p : {a, c, b}) canvas.IncludePointF(p);
}

// Every contour's true outline, one pixel off its place so that it stays
// apart from the artwork: the current contour in blue, the others in the
// lighter slider blue.
void DrawExactSegments(TCanvasEx& canvas, const TBaseCurve& curve, const TBaseContour* current, const IMatrix& view) {
  // The current contour is recognised by pointer, so a null current gives all outlines the lighter
  // blue.
  for (int32_t k = 0; k < curve.GetContourCount(); ++k) {
    const TBaseContour* contour = curve.GetContour(k);
    canvas.SetPenMode(pmNotXor, true, contour == current ? kBlue : kSliderBlue);
    DrawContourOutline(*contour, canvas, &view, false);
  }
}

}  // namespace

// Falls back from the view's matrix to the pixel size of the last mouse data, and to 1 when that
// is not positive, so neither fallback returns zero.
float TCurveLayerMaker::GetViewScale() const {
  const TRef<IMatrix> m = ViewMatrix();
  if (m) return m->GetInvScale();
  return editor_.PixelSize() > 0 ? editor_.PixelSize() : 1.0f;
}

// Null when the editor has no view. The callers keep the returned reference in a local while they
// draw, because some pass the raw pointer on to the outline functions.
TRef<IMatrix> TCurveLayerMaker::ViewMatrix() const {
  IViewLayer* view = editor_.GetViewLayer();
  return view ? view->GetMatrix() : TRef<IMatrix>();
}

// Takes ownership of the layer. Without a view the layer is destroyed here and nothing is shown.
void TCurveLayerMaker::Put(int32_t id, std::unique_ptr<TLayerObject> layer) {
  if (IViewLayer* view = editor_.GetViewLayer()) view->SetLayer(id, std::move(layer));
}

// The draw callbacks in this class capture locals of their Show or Build method by reference, so
// they must have finished running by the time this returns; keeping one for later would leave it
// with dangling references.
template <class Draw>
std::unique_ptr<TVectorLayer> TCurveLayerMaker::MakeLayer(int32_t id, uint8_t level, const TRect& area, int32_t margin,
                                                          Draw&& draw) {
  return DrawVectorLayer(id, level, area, margin, std::forward<Draw>(draw));
}

// Offset is in document units because it is added before the view matrix: at a zoom of 2, an
// offset of 10 moves the point by 20 pixels. The result of GetNodePoint is not checked, so i must
// be a valid node index. Without a view the document point comes back untransformed.
TPoint2D TCurveLayerMaker::ScreenPoint(int32_t i, const TPoint2D& offset) const {
  TPoint2D p;
  editor_.GetCurve()->GetNodePoint(i, true, p);
  p = VecAdd(p, offset);
  const TRef<IMatrix> m = ViewMatrix();
  return m ? m->TransformPt(p) : p;
}

// Neighbours are simply the indices i - 1 and i + 1 of the whole curve; contour limits and the
// closing side of a contour play no part. Distances are in pixels, so marks thin out as the user
// zooms out.
float TCurveLayerMaker::NeighbourDistance(int32_t i) const {
  const TPoint2D p = ScreenPoint(i);
  float best = kFarAway;
  for (int32_t j : {i - 1, i + 1})
    if (j >= 0 && j < editor_.GetCurve()->GetControlPtCount())
      best = std::min(best, std::sqrt(PtDistSqr(p, ScreenPoint(j))));
  return best;
}

// Only the last node of an open contour counts, not its first. A node that belongs to no contour
// gives false.
bool TCurveLayerMaker::IsOpenEnd(int32_t i) const {
  const TBaseCurve& curve = *editor_.GetCurve();
  const TBaseContour* c = curve.GetContour(curve.FindContourOfNode(i));
  return c && c->IsOpen && i == c->Last;
}

// With sliders the arrow sits at the slider-2 point and looks towards the next point: for a node
// at (0, 0), a next point at (100, 0) and Slider2 of 0.25 it stands at (25, 0) with angle 0.
// Without sliders it sits on the node and looks away from the previous one.
void TCurveLayerMaker::DrawEndArrow(TCanvasEx& canvas, int32_t i, bool big) const {
  TNodeInfo info;
  editor_.GetCurve()->GetNodeInfoAt(i, info);
  const TRef<IMatrix> view = ViewMatrix();
  auto screen = [&](const TPoint2D& p) { return view ? view->TransformPt(p) : p; };
  TPoint2D at = screen(info.Point), dir;
  if (info.HasSliders) {
    at = screen(VecLerp(info.Point, info.NextPoint, info.Slider2));
    // The direction is taken between screen points rather than document points, so a rotation or
    // mirroring in the view matrix turns the arrow as well.
    dir = VecFromTo(screen(info.Point), screen(info.NextPoint));
  } else {
    // A node with no previous node has no direction of its own, so its arrow points right.
    dir = info.PrevIndex >= 0 ? VecFromTo(screen(info.PrevPoint), at) : TPoint2D{1, 0};
  }
  const float angle = std::atan2(dir.Y, dir.X);
  std::unique_ptr<TBitmap32> glyph = big ? MakeTriangleGlyph(3, angle, 14, 8, kBlue, kGlyphShadowColor)
                                         : MakeTriangleGlyph(3, angle, 11, 8, kDarkBlue, kGlyphShadowColor);
  canvas.XorBitmapF(at, glyph, true);
}

// Places the mark at the chain node's own position, which can differ from the curve's during a
// drag, but reads sharp or round from the curve's control point of the same index. A missing
// control point counts as sharp. An open end is passed to DrawEndArrow, which takes its place from
// the curve.
void TCurveLayerMaker::DrawNearMark(TCanvasEx& canvas, const TCurveNode& node, bool big) const {
  if (IsOpenEnd(node.Index)) return DrawEndArrow(canvas, node.Index, big);
  const TRef<IMatrix> view = ViewMatrix();
  const TPoint2D p = view ? view->TransformPt(node.Pt()) : node.Pt();
  const TControlPt* r = editor_.GetCurve()->GetControlPt(node.Index);
  const bool sharp = !r || r->Slider1 == 0 || r->Slider2 == 0 || r->Weight == 0;
  canvas.SetPenMode(pmNot, false, kBlue);
  const int32_t size = big ? 4 : 2;
  if (sharp)
    canvas.DrawSquareF(p, -size);
  else
    canvas.DrawCircleF(p, -size);
  canvas.IncludePointF(p);
}

// Crowding is measured at the node's resting place, without the offset, so the mark keeps its size
// while the selection is dragged. A big mark skips that test and is drawn however close the
// neighbours are.
void TCurveLayerMaker::DrawSelectedMark(TCanvasEx& canvas, int32_t i, const TPoint2D& offset, bool big) const {
  int32_t e = 4;
  if (!big) {
    const float d = NeighbourDistance(i);
    if (d < kHideMarkPixels) return;
    e = d < kSmallMarkPixels ? 1 : 2;
  }
  canvas.SetPenMode(pmNotXor, false, kSliderBlue);
  const TPoint2D p = ScreenPoint(i, offset);
  canvas.FillSquareF(p, e);
  canvas.IncludePointF(p);
}

// The order of the tests decides the mark: a selected node gets the filled square even at an open
// end, and a crowded node drops out before the arrow is considered. BuildNodeFocusLayer repeats
// the small form to erase it, so the result must depend only on the curve, the view and the
// arguments.
void TCurveLayerMaker::DrawNodeMark(TCanvasEx& canvas, int32_t i, bool big) const {
  const TBaseCurve& curve = *editor_.GetCurve();
  const TControlPt* r = curve.GetControlPt(i);
  if (!r) return;
  if (r->Flags & kNodeSelected) return DrawSelectedMark(canvas, i, {0, 0}, big);
  int32_t size = 4;
  if (!big) {
    const float d = NeighbourDistance(i);
    if (d < kHideMarkPixels) return;
    size = d < kSmallMarkPixels ? 1 : 2;
  }
  if (IsOpenEnd(i)) return DrawEndArrow(canvas, i, big);
  const TPoint2D p = ScreenPoint(i);
  canvas.SetPenMode(pmNot, false, kBlue);
  const bool sharp = r->Slider1 == 0 || r->Slider2 == 0 || r->Weight == 0;
  // A size 1 mark is a square even for a round node, so the two kinds look alike when nodes are
  // crowded.
  if (sharp || size == 1)
    canvas.DrawSquareF(p, -size);
  else
    canvas.DrawCircleF(p, -size);
  canvas.IncludePointF(p);
}

// The handles come in the curve's local coordinates, so they go through LocalToWorld first, then
// the document offset, then the view. Adding the offset earlier would let the curve's own
// transform scale or turn it. Nothing is drawn when the node has no contour or no handles.
void TCurveLayerMaker::DrawNodeLegs(TCanvasEx& canvas, int32_t i, const TPoint2D& offset) const {
  const TBaseCurve& curve = *editor_.GetCurve();
  const TBaseContour* contour = curve.GetContour(curve.FindContourOfNode(i));
  TPoint2D start, end, control;
  float w;
  if (!contour || !contour->GetNodeHandles(i, start, w, end, control)) return;
  const TRef<IMatrix> view = ViewMatrix();
  auto screen = [&](const TPoint2D& local) {
    const TPoint2D world = VecAdd(curve.LocalToWorld(local), offset);
    return view ? view->TransformPt(world) : world;
  };
  const TPoint2D a = screen(start), c = screen(control), b = screen(end);
  canvas.LineF(a, c);
  canvas.LineF(c, b);
  for (const TPoint2D& p : {a, c, b}) canvas.IncludePointF(p);
}

void TCurveLayerMaker::ShowAllContours(bool on) {
  const TBaseCurve* curve = editor_.GetCurve();
  const TBaseContour* contour = editor_.GetCurrentContour();
  const TRef<IMatrix> view = ViewMatrix();
  if (!on || !curve || !view) return Put(kNodeLayerContour, nullptr);
  // The area follows the control bounds rather than the client area; the 8 pixels around it leave
  // room for small marks centred on the border.
  const TRect area = InflateRect(view->TransformRectRounded(curve->GetControlBounds()), 8, 8);
  Put(kNodeLayerContour, MakeLayer(kNodeLayerContour, kLayerInBase, area, 8, [&](TCanvasEx& canvas) {
        DrawOpenEnds(*curve, canvas, view.get());
        if (contour) {
          PolygonPen(canvas);
          for (int32_t i = contour->First; i <= contour->Last; ++i) DrawNodeLegs(canvas, i);
        }
        if (ShowExactSegments()) DrawExactSegments(canvas, *curve, contour, *view);
        // The open ends and exact outlines above cover the whole curve and are drawn even without
        // a current contour; the node marks belong to the current contour alone.
        if (!contour) return;
        for (int32_t i = contour->First; i <= contour->Last; ++i) DrawNodeMark(canvas, i, false);
      }));
}

// Shows the selected nodes, or the neighbourhood of the hot node while nothing is selected. Legs
// are drawn for all shown nodes before the first mark.
void TCurveLayerMaker::ShowSelection(bool on) {
  const TBaseCurve* curve = editor_.GetCurve();
  const TRef<IMatrix> view = ViewMatrix();
  if (!on || !curve || !view) return Put(kNodeLayerSelection, nullptr);
  const bool selection = editor_.GetSelCount() > 0;
  // The count decides whether neighbours of the hot node join in, while the flags are read node by
  // node, so selCount_ must agree with the flags when this runs.
  auto shown = [&](int32_t i) {
    const bool selected = (curve->GetControlPt(i)->Flags & kNodeSelected) != 0;
    return selection ? selected : selected || editor_.IsNearHot(i);
  };
  const TRect area = InflateRect(view->TransformRectRounded(curve->GetControlBounds()), 8, 8);
  Put(kNodeLayerSelection, MakeLayer(kNodeLayerSelection, kLayerInBase, area, 8, [&](TCanvasEx& canvas) {
        PolygonPen(canvas);
        for (int32_t i = 0; i < curve->GetControlPtCount(); ++i)
          if (shown(i)) DrawNodeLegs(canvas, i);
        for (int32_t i = 0; i < curve->GetControlPtCount(); ++i)
          if (shown(i)) DrawNodeMark(canvas, i, false);
      }));
}

// Draws from the working chain and not from the curve, so it shows the shape that a running drag
// would give. Needs a hot chain node as well as a view.
void TCurveLayerMaker::ShowChainPreview(bool on) {
  const TCurveNode* hot = editor_.GetChainNode();
  const TRef<IMatrix> view = ViewMatrix();
  if (!on || !hot || !view) return Put(kNodeLayerChainPreview, nullptr);
  const TRect client = editor_.GetViewLayer()->GetClientRect();
  Put(kNodeLayerChainPreview,
      MakeLayer(kNodeLayerChainPreview, kLayerInBase, InflateRect(client, 20, 20), 20, [&](TCanvasEx& canvas) {
        canvas.SetPenMode(pmNotXor, true, kSliderBlue);
        // The pieces of the hot node, of its neighbours and of the node
        // after the next one.
        const TCurveNode* first = hot->Prev ? hot->Prev : hot;
        // With an open chain of nodes 0 to 5 and node 2 hot, the walk starts at 1 and stops at 4.
        // If the chain ends sooner, stop is null and the walk runs to the last node.
        const TCurveNode* stop = hot->Next && hot->Next->Next ? hot->Next->Next : nullptr;
        for (const TCurveNode* n = first; n; n = n == stop ? nullptr : n->Next) {
          TPoint2D a, c, b;
          float w;
          // A conic of weight zero is its own chord, so that corner is drawn as a plain line from
          // a to b.
          if (n->GetCornerHandles(a, c, w, b))
            DrawPiece(canvas, view->TransformPt(a), view->TransformPt(c), w, view->TransformPt(b), w == 0);
          // The stop node adds its corner but not its straight part, which leads on to nodes
          // outside the preview.
          if (n != stop && n->GetStraightEnds(a, b))
            DrawPiece(canvas, view->TransformPt(a), {}, 0, view->TransformPt(b), true);
          if (n->Next == first) break;
        }
      }));
}

// With only a start point a cross marks it; once the far end is set, a circle, a line and an
// arrowhead replace the cross. If both points coincide, atan2 gives 0 and the arrow points right.
void TCurveLayerMaker::ShowAppendPreview(bool on) {
  const TPoint2D* start = editor_.GetAppendStart();
  const TRef<IMatrix> view = ViewMatrix();
  if (!on || !start || !view) return Put(kNodeLayerChainPreview, nullptr);
  const TPoint2D a = view->TransformPt(*start);
  const TPoint2D* end = editor_.GetAppendEnd();
  // Without a far end b repeats a, so including both points below is harmless.
  const TPoint2D b = end ? view->TransformPt(*end) : a;
  const TRect area = InflateRect(editor_.GetViewLayer()->GetClientRect(), 20, 20);
  Put(kNodeLayerChainPreview, MakeLayer(kNodeLayerChainPreview, kLayerInBase, area, 20, [&](TCanvasEx& canvas) {
        if (end) {
          canvas.SetPenMode(pmNotXor, false, kSliderBlue);
          canvas.DrawCircleF(a, -2);
          canvas.LineF(a, b);
          std::unique_ptr<TBitmap32> arrow =
              MakeTriangleGlyph(3, std::atan2(b.Y - a.Y, b.X - a.X), 9, 6, kSliderBlue, kGlyphShadowColor);
          canvas.XorBitmapF(b, arrow, true);
        } else {
          canvas.SetPenMode(pmNotXor, false, kBlue);
          canvas.DrawCrossF(a, 8);
        }
        canvas.IncludePointF(a);
        canvas.IncludePointF(b);
      }));
}

// Shows where a press at p, in document coordinates, would lead: a line from the point that would
// be continued, or a crosshair with a caption when there is none. The sources are tried in order:
// the last node of the current open contour, the begun start point, then node 1 of a curve with
// exactly two nodes.
std::unique_ptr<TVectorLayer> TCurveLayerMaker::BuildAppendFocusLayer(const TPoint2D& p, int32_t id) {
  const TBaseCurve* curve = editor_.GetCurve();
  IViewLayer* viewLayer = editor_.GetViewLayer();
  const TRef<IMatrix> view = ViewMatrix();
  if (!curve || !viewLayer || !view) return nullptr;
  std::optional<TPoint2D> from;
  TPoint2D nodePt;
  // GetCurrentContour falls back to the contour of node 0 when no node is current, so the index is
  // tested first; otherwise a line would start from a contour that the user has not picked.
  const TBaseContour* contour = editor_.GetCurrentNodeIndex() >= 0 ? editor_.GetCurrentContour() : nullptr;
  if (contour && contour->IsOpen && curve->GetNodePoint(contour->Last, true, nodePt))
    from = nodePt;
  else if (editor_.GetAppendStart())
    from = *editor_.GetAppendStart();
  else if (curve->GetControlPtCount() == 2 && curve->GetNodePoint(1, true, nodePt))
    from = nodePt;
  const TRect client = viewLayer->GetClientRect();
  const TPoint2D s = view->TransformPt(p);
  return MakeLayer(id, kLayerOnScreen, client, 0, [&](TCanvasEx& canvas) {
    if (from) {
      canvas.SetPenMode(pmNotXor, true, kBlue);
      canvas.LineF(view->TransformPt(*from), s);
      canvas.IncludePointF(view->TransformPt(*from));
    } else {
      canvas.SetPenMode(pmNotXor, true, kSilver);
      canvas.LineXY(s.X, static_cast<float>(client.Top), s.X, static_cast<float>(client.Bottom));
      canvas.LineXY(static_cast<float>(client.Left), s.Y, static_cast<float>(client.Right), s.Y);
      canvas.XorTextOutF(VecAdd(s, {5, 20}), "New Contour..", kCaptionColor);
      // The crosshair spans the whole client area, so the bounds must take in all of it.
      canvas.IncludeRect(client);
    }
    canvas.IncludePointF(s);
  });
}

void TCurveLayerMaker::DrawChainLegs(TCanvasEx& canvas) const {
  const TCurveNode* hot = editor_.GetChainNode();
  const TRef<IMatrix> view = ViewMatrix();
  if (!hot || !view) return;
  // The legs of the hot handle are highlighted and stop short of the
  // corner.
  const THitPair spot = editor_.GetCurve()->PositionToHitCode(editor_.GetHotSpot());
  // A code holds the node times 8 plus the part: 21 is node 2, part 5. A spot without a code
  // counts as the whole node of its position, which highlights both legs.
  const int32_t hotIndex = spot.Code >= 0 ? spot.Code / 8 : DecodeCurvePosition(spot.Position).Node;
  const int32_t part = spot.Code >= 0 ? spot.Code & 7 : kHandleNode;
  auto highlighted = [&](const TCurveNode* n, bool first) {
    if (n->Index == hotIndex) {
      if (part == kHandleNode || part == kHandleArcMiddle) return true;
      return first ? part == kHandleArcStart : part == kHandleArcEnd || part == kHandleSharedEnd;
    }
    // A shared end belongs to two nodes: the hot node's second leg is caught above, and the first
    // leg of the node after it here.
    return first && part == kHandleSharedEnd && n->Prev && n->Prev->Index == hotIndex;
  };
  // The leg stops short by stepping back from the corner: at a length of 20 pixels the factor is 4
  // / 20 = 0.2, leaving 16 pixels drawn. A leg of 4 pixels or less shrinks to its starting point,
  // which also avoids dividing by zero.
  auto leg = [&](const TPoint2D& from, const TPoint2D& corner, bool highlight) {
    if (!highlight) {
      PolygonPen(canvas);
      return DrawPiece(canvas, from, corner, 0, corner, true);
    }
    canvas.SetPenMode(pmNotXor, true, kBlue);
    const float len = std::sqrt(PtDistSqr(from, corner));
    const TPoint2D end = len > kLegShortening ? VecLerp(corner, from, kLegShortening / len) : from;
    DrawPiece(canvas, from, end, 0, end, true);
  };
  for (const TCurveNode* n : {static_cast<const TCurveNode*>(hot->Prev), static_cast<const TCurveNode*>(hot),
                              static_cast<const TCurveNode*>(hot->Next)}) {
    TPoint2D a, c, b;
    float w;
    if (!n || !n->GetCornerHandles(a, c, w, b)) continue;
    leg(view->TransformPt(a), view->TransformPt(c), highlighted(n, true));
    leg(view->TransformPt(b), view->TransformPt(c), highlighted(n, false));
  }
}

void TCurveLayerMaker::DrawChainMarks(TCanvasEx& canvas) const {
  const TCurveNode* hot = editor_.GetChainNode();
  if (!hot) return;
  const THitPair& spot = editor_.GetHotSpot();
  // The chain runs at most three nodes either way from the hot node (or
  // round a short ring); each node is drawn once.
  std::vector<const TCurveNode*> nodes{hot};
  auto seen = [&](const TCurveNode* n) { return std::find(nodes.begin(), nodes.end(), n) != nodes.end(); };
  // On a ring this first walk already collects the other nodes and stops when it meets the hot
  // node again; the second walk then finds nothing new.
  for (const TCurveNode* n = hot->Prev; n && !seen(n); n = n->Prev) nodes.push_back(n);
  for (const TCurveNode* n = hot->Next; n && !seen(n); n = n->Next) nodes.push_back(n);
  for (const TCurveNode* n : nodes) {
    if (!editor_.IsNearHot(n->Index)) continue;
    // ShowHotSliders draws its own larger glyph on a node that is itself the hot spot, so the
    // small mark is left out here.
    if (n == hot && spot.Code >= 0 && (spot.Code & 7) == kHandleNode) continue;
    DrawNearMark(canvas, *n, false);
  }
}

// Draws the sides that touch a selected node and shifts only their selected ends. With nodes 0 to
// 3 open and only node 1 selected, sides 0-1 and 1-2 follow the drag at node 1, and side 2-3 is
// not drawn.
void TCurveLayerMaker::DrawSelectionPolygon(TCanvasEx& canvas, const TPoint2D& offset) const {
  const TBaseCurve& curve = *editor_.GetCurve();
  canvas.SetPenMode(pmNotXor, true, kBlue);
  auto selected = [&](int32_t i) { return (curve.GetControlPt(i)->Flags & kNodeSelected) != 0; };
  for (int32_t k = 0; k < curve.GetContourCount(); ++k) {
    const TBaseContour& c = *curve.GetContour(k);
    if (c.GetNodeCount() < 2) continue;
    for (int32_t i = c.First; i <= c.Last; ++i) {
      const int32_t j = c.NextIndex(i);
      // A negative j means that i is the last node of an open contour and has no side after it.
      if (j < 0 || !(selected(i) || selected(j))) continue;
      const TPoint2D a = ScreenPoint(i, selected(i) ? offset : TPoint2D{0, 0});
      const TPoint2D b = ScreenPoint(j, selected(j) ? offset : TPoint2D{0, 0});
      DrawPiece(canvas, a, a, 0, b, true);
    }
  }
}

// Also switches the debug panel, which is handled before the curve and view tests because it needs
// neither the curve nor the matrix.
void TCurveLayerMaker::ShowMarkers(bool on) {
  const TBaseCurve* curve = editor_.GetCurve();
  const TRef<IMatrix> view = ViewMatrix();
  const bool debugPanel = on && ViewDrawsDebug(editor_.GetViewLayer());
  Put(kNodeLayerDebugPanel, debugPanel ? BuildDebugPanel() : nullptr);
  if (!on || !curve || !view) return Put(kNodeLayerMarkers, nullptr);
  // Both a drag state and the dragging flag are required; otherwise the selection is drawn at rest
  // with a zero offset.
  const bool dragging = editor_.GetDragState() != ndsIdle && editor_.IsDragging();
  const TPoint2D offset = dragging ? editor_.GetDragOffset() : TPoint2D{0, 0};
  const TRect area = InflateRect(editor_.GetViewLayer()->GetClientRect(), 12, 12);
  Put(kNodeLayerMarkers, MakeLayer(kNodeLayerMarkers, kLayerInBase, area, 12, [&](TCanvasEx& canvas) {
        if (editor_.GetSelCount() == 0) {
          DrawChainLegs(canvas);
        } else {
          DrawSelectionPolygon(canvas, offset);
          for (int32_t i = 0; i < curve->GetControlPtCount(); ++i)
            if (curve->GetControlPt(i)->Flags & kNodeSelected) DrawSelectedMark(canvas, i, offset, false);
        }
        DrawChainMarks(canvas);
        // Handle glyphs appear only at rest; during a drag the legs, polygon and marks carry the
        // feedback.
        if (dragging) return;
        for (const auto& handle : editor_.GetHandles())
          XorGlyph(canvas, view->TransformPt(handle->Point), handle->Glyph.get());
      }));
}

std::unique_ptr<TVectorLayer> TCurveLayerMaker::BuildDebugPanel() {
  const TRect frame{20, 200, 300, 400};
  const THitPair& spot = editor_.GetHotSpot();
  // For a code of -1 the last two lines read node 0 and subitem 7, because -1 / 8 truncates to 0
  // and -1 & 7 is 7; the NodeIndex line tells whether there is a code at all.
  std::vector<std::string> lines = {"ActiveNode: ",
                                    "NodeIndex: \t" + std::to_string(spot.Code),
                                    "T-Value  : \t" + std::to_string(spot.Position),
                                    "Node     : \t" + std::to_string(spot.Code / 8),
                                    "SubItem  : \t" + std::to_string(spot.Code & 7)};
  if (editor_.OnPendingUndo) lines.emplace_back("Has OnPendingUndo");
  return MakeLayer(kNodeLayerDebugPanel, kLayerInBase, frame, kDebugPanelMargin, [&](TCanvasEx& canvas) {
    canvas.SetPenMode(pmNotXor, true, kYellow);
    canvas.FrameRect(frame);
    // Text starts at 209 and steps by 18, so the sixth line, the most there can be, starts at 299,
    // well above the frame's bottom at 400.
    int32_t y = frame.Top + kDebugLineHeight / 2;
    for (const std::string& line : lines) {
      canvas.XorTextOut(frame.Left + kDebugLineHeight / 2, y, line, kYellow);
      y += kDebugLineHeight;
    }
    canvas.IncludeRect(frame);
  });
}

// Needs a hot spot with a code; one that is only a position on the outline removes the layer. What
// is framed depends on the part: the hot slider point stands out, and related slider points on the
// same corner or the neighbouring ones get small frames.
void TCurveLayerMaker::ShowHotSliders(bool on) {
  const TCurveNode* hot = editor_.GetChainNode();
  const TRef<IMatrix> view = ViewMatrix();
  const int32_t code = editor_.GetHotSpot().Code;
  if (!on || !hot || !view || code < 0) return Put(kNodeLayerHotSliders, nullptr);
  const TCurveNode* p = hot->Prev;
  const TCurveNode* x = hot->Next;
  const bool sliders = hot->HasBothSliders() && hot->Weight != 0;
  // s1 reads n.Prev and s2 reads n.Next without a test, so the caller must know that the neighbour
  // exists. For the hot node they are reached only when sliders is true.
  auto s1 = [](const TCurveNode& n) { return VecLerp(n.Pt(), n.Prev->Pt(), n.Slider1); };
  auto s2 = [](const TCurveNode& n) { return VecLerp(n.Pt(), n.Next->Pt(), n.Slider2); };
  const TRect area = InflateRect(editor_.GetViewLayer()->GetClientRect(), 8, 8);
  Put(kNodeLayerHotSliders, MakeLayer(kNodeLayerHotSliders, kLayerOnScreen, area, 8, [&](TCanvasEx& canvas) {
        auto frame = [&](const TPoint2D& at, int32_t size, TColor32 color) {
          std::unique_ptr<TBitmap32> glyph = MakeSquareFrameGlyph(size, color);
          canvas.XorBitmapF(view->TransformPt(at), glyph, true);
        };
        switch (code & 7) {
          case kHandleNode: {
            const bool round = hot->HasBothSliders();
            const float r = round ? 7 : 6;
            std::unique_ptr<TBitmap32> glyph =
                MakeShapeGlyph(r, r, r, r, 3, 3, 3, 0, round, 0xFF000000, kGlyphShadowColor);
            canvas.XorBitmapF(view->TransformPt(hot->Pt()), glyph, true);
            break;
          }
          case kHandleArcStart:
            if (!sliders) break;
            if (p->Slider2 > 0 && p->Prev) frame(s2(*p), 5, kSliderBlue);
            frame(s2(*hot), 5, kSliderBlue);
            // The two sliders run along the same side from opposite ends, so a sum of 1 means that
            // their points meet: on a side of 100, a Slider2 of 0.4 lies 40 from the previous node
            // and a Slider1 of 0.6 lies 60 from the hot one. The larger dark frame signals this
            // contact.
            if (std::fabs(p->Slider2 + hot->Slider1 - 1) < 0.001f)
              frame(s1(*hot), 9, kFrameDark);
            else
              frame(s1(*hot), 8, kSliderBlue);
            break;
          case kHandleArcEnd:
            if (!sliders) break;
            if (x->Slider1 > 0 && x->Next) frame(s1(*x), 5, kSliderBlue);
            frame(s1(*hot), 5, kSliderBlue);
            // The same contact test on the side towards the next node.
            if (std::fabs(x->Slider1 + hot->Slider2 - 1) < 0.001f)
              frame(s2(*hot), 9, kFrameDark);
            else
              frame(s2(*hot), 8, kSliderBlue);
            break;
          case kHandleSharedEnd:
            if (!sliders) break;
            frame(s1(*hot), 5, kSliderBlue);
            if (x->HasBothSliders()) frame(s2(*x), 5, kSliderBlue);
            // The dark frame signals that the shared end sits at the middle of its side, within
            // 0.001.
            frame(s2(*hot), 5, std::fabs(hot->Slider2 - 0.5f) < 0.001f ? kFrameDark : kSliderBlue);
            break;
          default:
            break;
        }
      }));
}

void TCurveLayerMaker::ShowContourMove(bool on) {
  const TBaseContour* contour = editor_.GetCurrentContour();
  const TRef<IMatrix> view = ViewMatrix();
  if (!on || !contour || !view) return Put(kNodeLayerMarkers, nullptr);
  const TPoint2D d = editor_.GetDragOffset();
  const TRef<TMatrixObj> moved = TMatrixObj::CreateScaleOffset(1, 1, d.X, d.Y);
  // The legs below get d added in document units before the view, so the outline's matrix must
  // apply the move first and the view second; otherwise legs and outline would drift apart at any
  // zoom but 1.
  const TRef<TMatrixObj> mapper = TMatrixObj::CreateProduct(moved.get(), view.get());
  const TRect area = InflateRect(editor_.GetViewLayer()->GetClientRect(), 8, 8);
  Put(kNodeLayerMarkers, MakeLayer(kNodeLayerMarkers, kLayerOnScreen, area, 8, [&](TCanvasEx& canvas) {
        PolygonPen(canvas);
        for (int32_t i = contour->First; i <= contour->Last; ++i) DrawNodeLegs(canvas, i, d);
        DrawContourOutline(*contour, canvas, mapper.get(), true);
      }));
}

std::unique_ptr<TVectorLayer> TCurveLayerMaker::BuildHandleFocusLayer(const TActiveNodeObj& handle, int32_t id) {
  const TRef<IMatrix> view = ViewMatrix();
  if (!view) return nullptr;
  // Both glyphs are drawn at the same unrounded point that ShowMarkers uses, so that the erasing
  // copy lands on the same pixels. The rounded q serves only to size the layer's area.
  const TPoint2D p = view->TransformPt(handle.Point);
  const TPoint q = RoundPoint2D(p);
  return MakeLayer(id, kLayerInBase, InflateRect({q.X, q.Y, q.X + 1, q.Y + 1}, kGlyphSize, kGlyphSize), 8, [&](TCanvasEx& canvas) {
    // The normal glyph cancels the copy on the marker layer.
    XorGlyph(canvas, p, handle.Glyph.get());
    XorGlyph(canvas, p, handle.HoverGlyph.get());
  });
}

// Returns null unless the code names a node point of an existing control point; ScreenPoint and
// DrawNodeMark rely on that index. If crowding hides the small mark, it is missing here too, so
// nothing needs erasing and the big mark still appears.
std::unique_ptr<TVectorLayer> TCurveLayerMaker::BuildNodeFocusLayer(int32_t code, int32_t id) {
  const TBaseCurve* curve = editor_.GetCurve();
  if (code < 0 || !curve || (code & 7) != kHandleNode || !curve->GetControlPt(code / 8)) return nullptr;
  const TPoint q = RoundPoint2D(ScreenPoint(code / 8));
  return MakeLayer(id, kLayerInBase, InflateRect({q.X, q.Y, q.X + 1, q.Y + 1}, 20, 20), 0, [&](TCanvasEx& canvas) {
    // The plain mark cancels the one drawn by the contour layer.
    DrawNodeMark(canvas, code / 8, false);
    DrawNodeMark(canvas, code / 8, true);
  });
}

std::unique_ptr<TVectorLayer> TCurveLayerMaker::BuildPerimeterFocusLayer(int32_t id, float pos) {
  const TBaseCurve* curve = editor_.GetCurve();
  const TRef<IMatrix> view = ViewMatrix();
  if (pos < 0 || !curve || !view) return nullptr;
  const float fraction = pos - std::trunc(pos);
  // Only piece ends and middles get a cross: 4, 4.5 and 4.9999 pass, 4.3 does not. The value 0.5
  // can be compared exactly since a float holds it without rounding, while the end is tested as a
  // range because 0.9999 is not exact.
  if (!(fraction == 0 || fraction == 0.5f || fraction >= 0.999f)) return nullptr;
  TPoint2D p;
  if (!curve->GetPointAt(true, pos, p)) return nullptr;
  const TPoint2D s = view->TransformPt(p);
  const TPoint q = RoundPoint2D(s);
  return MakeLayer(id, kLayerInBase, InflateRect({q.X, q.Y, q.X + 1, q.Y + 1}, 15, 15), 15, [&](TCanvasEx& canvas) {
    canvas.SetPenMode(pmNotXor, false, kGrey);
    canvas.DrawCrossF(s, 5);
    canvas.IncludePointF(s);
  });
}

// A code takes precedence over a position. Code 21 gives "Node: 2 (5) | " and the point, a bare
// position gives the "Edge..." text. The text shows document coordinates, while the balloon is
// placed at the same point in screen pixels. Null when the spot is empty or its point cannot be
// found.
std::unique_ptr<TLayerObject> TCurveLayerMaker::BuildHintLayer(const THitPair& spot, int32_t id) {
  const TBaseCurve* curve = editor_.GetCurve();
  IViewLayer* viewLayer = editor_.GetViewLayer();
  const TRef<IMatrix> view = ViewMatrix();
  if (!curve || !viewLayer || !view || (spot.Code < 0 && spot.Position < 0)) return nullptr;
  TPoint2D p;
  std::string text;
  const TWorkSpace& ws = editor_.WorkSpace();
  if (spot.Code >= 0) {
    if (!curve->GetHandlePoint(spot.Code, p, true)) return nullptr;
    text = "Node: " + std::to_string(spot.Code / 8) + " (" + std::to_string(spot.Code & 7) + ") | " +
           ws.FormatPoint(p.X, p.Y, 1);
  } else {
    if (!curve->GetPointAt(true, spot.Position, p)) return nullptr;
    text = "Edge... " + FloatToFixedText(spot.Position, 4, 8) + " | " + ws.FormatPoint(p.X, p.Y, 1);
  }
  return CreateHintBalloonLayer(id, RoundPoint2D(view->TransformPt(p)), viewLayer->GetClientRect(), 0, text);
}

}  // namespace zn
