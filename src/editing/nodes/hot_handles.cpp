/*
 * Chooses which drag handles surround the hot spot and builds each with its document position, hit
 * code, cursor and glyphs. BuildHotHandles turns the hit kind into flags for the slider handles of
 * the hot node and its neighbours, clears flags on edges too short on screen, then adds the
 * handles of the hot part itself. THandleBuilder answers null where a handle does not apply, and
 * Add drops it. Offsets are screen pixels multiplied by the document length of a pixel, so a list
 * fits only the zoom it was built for.
 */
#include "editing/nodes/hot_handles.h"

#include <cmath>

#include "editing/nodes/marker_glyphs.h"
#include "foundation/text/float_text.h"
#include "geometry/conic/conic_utils.h"

namespace zn {
namespace {

constexpr TColor32 kBlack = 0xFF000000;
constexpr TColor32 kHotSliderBlue = 0xFF0080FF;     // RGB(0, 128, 255)
constexpr TColor32 kArrowHover = 0xFF0060C0;     // RGB(0, 96, 192)
constexpr TColor32 kHotArrowHover = 0xFF004080;  // RGB(0, 64, 128)
constexpr TColor32 kNodeHover = 0xFF002040;      // RGB(0, 32, 64)
// Pixel distances of the handles from what they belong to.
constexpr float kArrowAwayPixels = 18;
constexpr float kArrowAlongPixels = 8;
constexpr float kBisectorPixels = 20;
constexpr float kWeightPixels = 24;
// Edges shorter than this many pixels get no slider handles.
constexpr float kShortEdgePixels = 25;
// Slider points this close to a node get no handle.
constexpr float kGatePixels = 10;

float AngleOf(const TPoint2D& v) { return std::atan2(v.Y, v.X); }
TPoint2D Unit(const TPoint2D& v) { return VecSetLength(v, 1); }

// A slider is a fraction of the edge measured from the node: with the node at (0, 0), the previous
// node at (100, 0) and Slider1 0.25 the point is (25, 0).
TPoint2D SliderPoint1(const TNodeInfo& info) { return VecLerp(info.Point, info.PrevPoint, info.Slider1); }
TPoint2D SliderPoint2(const TNodeInfo& info) { return VecLerp(info.Point, info.NextPoint, info.Slider2); }

// The unit normal of the edge A-B on the side away from Away.
TPoint2D OuterNormal(const TPoint2D& a, const TPoint2D& b, const TPoint2D& away) {
  // VecPerp may give either side, so the sign of the dot product decides. With Away on the line
  // A-B the product is 0 and that side is kept.
  TPoint2D n = Unit(VecPerp(VecFromTo(a, b)));
  if (VecDot(n, VecFromTo(a, away)) > 0) n = VecScale(n, -1);
  return n;
}

// One of a node's two edges as the slider handles see it: slider 1 on the
// edge to the previous node, slider 2 on the edge to the next one.
struct TSliderEdge {
  int32_t Neighbour, Other;
  TPoint2D NeighbourPt, OtherPt, SliderPt;
  float Slider, NeighbourSlider;  // the node's and the neighbour's slider on this edge
  int32_t OwnPart, NeighbourPart;
  bool Joined;
  int32_t JointCode;  // the joint's hit code when Joined
};

// A joint is coded under the node whose arc ends there. On this edge that is the previous node, so
// with PrevIndex 4 and Index 5 the code builds on 8 x 4; Edge2 uses the node's own 8 x 5.
TSliderEdge Edge1(const TNodeInfo& i) {
  return {.Neighbour = i.PrevIndex,
          .Other = i.NextIndex,
          .NeighbourPt = i.PrevPoint,
          .OtherPt = i.NextPoint,
          .SliderPt = SliderPoint1(i),
          .Slider = i.Slider1,
          .NeighbourSlider = i.PrevSlider2,
          .OwnPart = kHandleArcStart,
          .NeighbourPart = kHandleArcEnd,
          .Joined = i.JoinPrev,
          .JointCode = i.PrevIndex >= 0 ? 8 * i.PrevIndex + kHandleSharedEnd : -1};
}

TSliderEdge Edge2(const TNodeInfo& i) {
  return {.Neighbour = i.NextIndex,
          .Other = i.PrevIndex,
          .NeighbourPt = i.NextPoint,
          .OtherPt = i.PrevPoint,
          .SliderPt = SliderPoint2(i),
          .Slider = i.Slider2,
          .NeighbourSlider = i.NextSlider1,
          .OwnPart = kHandleArcEnd,
          .NeighbourPart = kHandleArcStart,
          .Joined = i.JoinNext,
          .JointCode = 8 * i.Index + kHandleSharedEnd};
}

class THandleBuilder {
 public:
  explicit THandleBuilder(float pixel) : px_(pixel) {}

  std::unique_ptr<TActiveNodeObj> Make(int32_t code, const TPoint2D& point, int16_t cursor) const {
    auto h = std::make_unique<TActiveNodeObj>();
    h->SetCode(code, point, px_);
    h->CursorID = cursor;
    return h;
  }

  std::unique_ptr<TActiveNodeObj> Node(const TNodeInfo& info) const {
    auto h = Make(8 * info.Index, info.Point, kNodeCursor);
    // Half extents are in the glyph canvas, which is later shrunk by two: 6 on each side gives a
    // square 6 pixels wide, 9 one of 9.
    h->SetGlyph(MakeShapeGlyph(6, 6, 6, 6, 3, 3, 3, 0, false, kBlack, kGlyphShadowColor));
    h->SetHoverGlyph(MakeShapeGlyph(9, 9, 9, 9, 3, 3, 3, 0, false, kNodeHover, kGlyphShadowColor));
    return h;
  }
  std::unique_ptr<TActiveNodeObj> RoundNode(const TNodeInfo& info) const {
    auto h = Make(8 * info.Index, info.Point, kNodeCursor);
    h->SetGlyph(MakeShapeGlyph(7, 7, 7, 7, 3, 3, 3, 0, true, kBlack, kGlyphShadowColor));
    h->SetHoverGlyph(MakeShapeGlyph(8, 8, 8, 8, 3, 3, 3, 0, true, kBlack, kGlyphShadowColor));
    return h;
  }
  std::unique_ptr<TActiveNodeObj> Slider(int32_t code, const TPoint2D& point) const {
    auto h = Make(code, point, kSliderCursor);
    h->SetSliderGlyphs();
    return h;
  }
  std::unique_ptr<TActiveNodeObj> HotSquare(int32_t code, const TPoint2D& point, int16_t cursor) const {
    auto h = Make(code, point, cursor);
    h->SetSquareGlyphs(5, 8, kHotSliderBlue);
    return h;
  }

  // The arrow beside the edge from the node to Other for the slider at
  // SliderPt, placed away from Away, pointing towards the node when Towards.
  std::unique_ptr<TActiveNodeObj> EdgeArrow(int32_t code, const TPoint2D& node, const TPoint2D& other,
                                            const TPoint2D& sliderPt, const TPoint2D& away, bool alongToNode,
                                            bool pointToNode) const {
    // With the node at (0, 0), Other at (100, 0), the slider point at (40, 0), Away at (0, 50) and
    // one unit per pixel, the side offset is (0, -18) and alongToNode adds (-8, 0), so the arrow
    // lands at (32, -18).
    const TPoint2D toNode = Unit(VecFromTo(other, node));
    const TPoint2D along = VecScale(toNode, (alongToNode ? 1 : -1) * kArrowAlongPixels * px_);
    const TPoint2D side = VecScale(OuterNormal(node, other, away), kArrowAwayPixels * px_);
    auto h = Make(code, VecAdd(VecAdd(sliderPt, side), along), kSliderCursor);
    h->SetArrowGlyphs(AngleOf(pointToNode ? toNode : VecScale(toNode, -1)));
    h->IsArrow = true;
    return h;
  }

  // The arrow of the node's slider on one edge: beside the slider point
  // while the node has both neighbours; at an open end, beside the
  // neighbour's slider when that reaches the node.
  std::unique_ptr<TActiveNodeObj> SliderArrow(const TNodeInfo& info, const TSliderEdge& e) const {
    if (e.Neighbour < 0) return nullptr;
    // A slider still at the node (0) gets an arrow towards the neighbour, the way it can be pulled
    // out; other values point back to the node.
    if (e.Other >= 0)
      return EdgeArrow(8 * info.Index + e.OwnPart, info.Point, e.NeighbourPt, e.SliderPt, e.OtherPt, true,
                       e.Slider != 0);
    // At an open end the arrow carries the neighbour's code, as it stands for that node's slider.
    // Only a value of exactly 1 counts; the slider point then lies on this node, so base equals
    // info.Point.
    if (e.NeighbourSlider != 1) return nullptr;
    const TPoint2D base = VecLerp(info.Point, e.NeighbourPt, 1 - e.NeighbourSlider);
    const TPoint2D away = VecAdd(info.Point, VecPerp(VecFromTo(info.Point, e.NeighbourPt)));
    return EdgeArrow(8 * e.Neighbour + e.NeighbourPart, info.Point, e.NeighbourPt, base, away, false, false);
  }
  std::unique_ptr<TActiveNodeObj> Slider1Arrow(const TNodeInfo& info) const { return SliderArrow(info, Edge1(info)); }
  std::unique_ptr<TActiveNodeObj> Slider2Arrow(const TNodeInfo& info) const { return SliderArrow(info, Edge2(info)); }

  // The arrow inside a corner that rounds it when dragged.
  std::unique_ptr<TActiveNodeObj> BisectorArrow(const TNodeInfo& info) const {
    if (info.PrevIndex < 0 || info.NextIndex < 0) return nullptr;
    // Summing unit vectors gives the bisector whatever the edge lengths: neighbours at (100, 0)
    // and (0, 10) of a node at (0, 0) give (1, 1), and 20 pixels at one unit each put the arrow
    // near (14, 14).
    TPoint2D inside = VecAdd(Unit(VecFromTo(info.Point, info.PrevPoint)), Unit(VecFromTo(info.Point, info.NextPoint)));
    // On a straight run the two unit vectors cancel and leave no direction, so the perpendicular
    // of the incoming edge serves.
    if (PtIsZero(Unit(inside))) inside = VecPerp(VecFromTo(info.PrevPoint, info.Point));
    inside = Unit(inside);
    auto h = Make(8 * info.Index + 1, VecAdd(info.Point, VecScale(inside, kBisectorPixels * px_)), kSliderCursor);
    h->SetArrowGlyphs(AngleOf(inside));
    h->IsArrow = true;
    return h;
  }

  // The arc midpoint moved off the arc, away from the corner; Hot handles
  // have darker glyphs.
  std::unique_ptr<TActiveNodeObj> Weight(const TNodeInfo& info, bool hot) const {
    if (!info.HasSliders) return nullptr;
    const TPoint2D s1 = SliderPoint1(info), s2 = SliderPoint2(info);
    // The corner node is the conic's control point. With the corner at (0, 0), the arc point at
    // (10, 10), its tangent along (1, -1) and one unit per pixel, the 24 pixel offset puts the
    // handle near (27, 27).
    const TPoint2D m = ConicPoint(s1, info.Point, s2, 0.5f, info.Weight);
    TPoint2D normal = Unit(VecPerp(ConicDeriv(s1, info.Point, s2, 0.5f, info.Weight)));
    if (VecDot(normal, VecFromTo(info.Point, m)) < 0) normal = VecScale(normal, -1);
    auto h = Make(8 * info.Index + 4, VecAdd(m, VecScale(normal, kWeightPixels * px_)), kNodeCursor);
    const float back = AngleOf(VecScale(normal, -1));
    if (hot) {
      h->SetGlyph(MakeTriangleGlyph(3, back, 9, 6, kArrowHover, kGlyphShadowColor));
      h->SetHoverGlyph(MakeTriangleGlyph(3, back, 12, 8, kHotArrowHover, kGlyphShadowColor));
    } else {
      h->SetArrowGlyphs(back);
    }
    return h;
  }

  // The centre belongs to no node, hence code -1. SetCode leaves Kind alone for it, so Kind has to
  // be set after Make.
  std::unique_ptr<TActiveNodeObj> Centre(const TPoint2D& centre, bool negativeArea) const {
    auto h = Make(-1, centre, kNodeCursor);
    h->Kind = kHandleKindCentre;
    const TColor32 c = negativeArea ? 0xFFC80000 : 0xFF003264;
    const TColor32 hover = negativeArea ? 0xFF800000 : 0xFF0000FF;
    h->SetGlyph(MakeCrossGlyph(10, 10, c));
    h->SetHoverGlyph(MakeCrossGlyph(14, 14, hover));
    return h;
  }

  // The slider handle of a neighbourhood node on one edge, unless the
  // slider point sits within the gate distance of either end of the edge.
  std::unique_ptr<TActiveNodeObj> SliderGate(const TNodeInfo& info, const TSliderEdge& e, bool allowJoint) const {
    if (!info.HasSliders || e.Slider == 0) return nullptr;
    if (Near(e.SliderPt, e.NeighbourPt) || Near(e.SliderPt, info.Point)) return nullptr;
    if (e.Slider == 1) return SliderArrow(info, e);
    // A joint can be reached from both of its nodes. BuildHotHandles passes false for the
    // neighbours on the edges they share with the hot node, so one joint is not added twice.
    if (e.Joined) return allowJoint && e.JointCode >= 0 ? Slider(e.JointCode, e.SliderPt) : nullptr;
    return Slider(8 * info.Index + e.OwnPart, e.SliderPt);
  }
  std::unique_ptr<TActiveNodeObj> Slider1Gate(const TNodeInfo& info, bool allowJoint) const {
    return SliderGate(info, Edge1(info), allowJoint);
  }
  std::unique_ptr<TActiveNodeObj> Slider2Gate(const TNodeInfo& info, bool allowJoint) const {
    return SliderGate(info, Edge2(info), allowJoint);
  }

  // Compares squares to spare the root. At 2 units per pixel the limit is 50 units, so an edge of
  // 40 counts as short.
  bool ShortEdge(const TPoint2D& a, const TPoint2D& b) const {
    const float big = kShortEdgePixels * px_;
    return PtDistSqr(a, b) < big * big;
  }

 private:
  bool Near(const TPoint2D& a, const TPoint2D& b) const {
    const float tol = kGatePixels * px_;
    return PtDistSqr(a, b) < tol * tol;
  }

  float px_;
};

// Takes ownership and ignores null, so builder results can be passed straight in. For code 43 the
// caption begins with Node: 5 ,3.
void Add(THandleList& list, std::unique_ptr<TActiveNodeObj> handle) {
  if (!handle) return;
  handle->Caption = "Node: " + std::to_string(handle->NodeIndex) + " ," + std::to_string(handle->Code & 7) + "  (8 x " +
                    std::to_string(handle->Code) + ") " + FloatToFixedText(handle->Pos, 6);
  list.push_back(std::move(handle));
}

}  // namespace

// The low three bits are the part, the rest the node: 43 gives node 5, part 3, a joint. Code -1
// divides to node 0, so a handle without a node is told by Code or Kind, not by NodeIndex.
void TActiveNodeObj::SetCode(int32_t code, const TPoint2D& point, float scale) {
  Code = code;
  NodeIndex = code / 8;
  Pos = -1.0f;
  Point = point;
  Scale = scale;
  static constexpr uint8_t kKinds[] = {kHandleKindNode, kHandleKindSlider1, kHandleKindSlider2, kHandleKindJoint,
                                       kHandleKindWeight};
  const int32_t part = code & 7;
  if (code >= 0 && part <= 4) Kind = kKinds[part];
}

void TActiveNodeObj::SetArrowGlyphs(float angle) {
  SetGlyph(MakeTriangleGlyph(3, angle, 9, 6, kHotSliderBlue, kGlyphShadowColor));
  SetHoverGlyph(MakeTriangleGlyph(3, angle, 12, 8, kArrowHover, kGlyphShadowColor));
}

void TActiveNodeObj::SetSquareFrameGlyphs(int32_t normalSize, int32_t hoverSize, TColor32 color) {
  SetGlyph(MakeSquareFrameGlyph(normalSize, color));
  SetHoverGlyph(MakeSquareFrameGlyph(hoverSize, color));
}

void TActiveNodeObj::SetSliderGlyphs() { SetSquareFrameGlyphs(5, 8, kHotSliderBlue); }

void TActiveNodeObj::SetSquareGlyphs(int32_t normalSize, int32_t hoverSize, TColor32 color) {
  SetGlyph(MakeSquareGlyph(normalSize, color));
  SetHoverGlyph(MakeSquareGlyph(hoverSize, color));
}

THandleList BuildHotHandles(const THotHandleSource& src) {
  THandleList list;
  if (!src.Curve || !src.HotNode) return list;
  const TBaseCurve& curve = *src.Curve;
  const TCurveNode& n = *src.HotNode;
  TNodeInfo ni, pi, xi;
  curve.GetNodeInfo(&n, ni);
  curve.GetNodeInfo(n.Prev, pi);
  curve.GetNodeInfo(n.Next, xi);
  const THitPair spot = curve.PositionToHitCode(src.HotSpot);
  const int32_t kind = curve.GetHitKind(spot);
  if (kind == kHitKindNone) return list;

  // The letter names the hot node (n), the previous (p) or the next (x), the digit its slider. So
  // p2 and n1 share the edge before the hot node, n2 and x1 the edge after it, and x2 lies one
  // edge further.
  bool n1 = false, n2 = false, p2 = false, x1 = false, x2 = false, weight = false;
  switch (kind) {
    case kHitNodePoint:
      p2 = x1 = true;
      break;
    case kHitArcStart:
    case kHitArcEnd:
      n1 = n2 = p2 = x1 = true;
      break;
    case kHitSharedArcEnd:
      // The joint ends the hot node's arc and starts the next node's, so the far sliders of those
      // two arcs are offered.
      n1 = x2 = true;
      break;
    case kHitCornerPiece:
      weight = true;
      break;
    case kHitStraightPiece:
      n2 = x1 = true;
      break;
    case kHitArcMiddle:
      n1 = n2 = true;
      break;
    default:
      break;
  }
  const THandleBuilder b(src.PixelSize);
  const bool shortPrev = n.Prev && b.ShortEdge(n.Pt(), n.Prev->Pt());
  const bool shortNext = n.Next && b.ShortEdge(n.Pt(), n.Next->Pt());
  // Both sliders of a short edge go together, as their handles would crowd each other and the
  // nodes.
  if (shortPrev) p2 = n1 = false;
  if (shortNext) n2 = x1 = false;
  if (n.Next && n.Next->Next && b.ShortEdge(n.Next->Pt(), n.Next->Next->Pt())) x2 = false;
  // The hot handle itself replaces the slider handle it stands on.
  if (kind == kHitArcStart) n1 = false;
  if (kind == kHitArcEnd || kind == kHitSharedArcEnd) n2 = false;

  // The order of adding is the drawing order and also settles ties in HitTestHandles, where the
  // centre therefore comes first.
  if (src.HasContour) Add(list, b.Centre(src.ContourCentre, src.NegativeArea));
  if (n1) Add(list, b.Slider1Gate(ni, true));
  if (n2) Add(list, b.Slider2Gate(ni, true));
  if (p2) Add(list, b.Slider2Gate(pi, false));
  if (x1) Add(list, b.Slider1Gate(xi, false));
  if (x2) Add(list, b.Slider2Gate(xi, true));
  if (weight) Add(list, b.Weight(ni, false));

  switch (kind) {
    case kHitNodePoint:
      if (n.HasBothSliders()) {
        Add(list, b.RoundNode(ni));
        Add(list, b.Slider1Arrow(ni));
        Add(list, b.Slider2Arrow(ni));
      } else {
        Add(list, b.Node(ni));
        // With no previous node, or a short edge to it, the arrow on the next edge is tried
        // instead. At an open start SliderArrow yields it only if the next node's slider 1 is 1.
        if (!shortPrev && n.Prev)
          Add(list, b.BisectorArrow(ni));
        else if (!shortNext)
          Add(list, b.Slider2Arrow(ni));
      }
      break;
    case kHitArcStart:
      // A joined slider point goes by the joint's code, so the square with part 1 is left out and
      // only the arrow is tried.
      if (ni.HasSliders && !ni.JoinPrev) Add(list, b.HotSquare(8 * ni.Index + 1, SliderPoint1(ni), kSliderCursor));
      Add(list, b.Slider1Arrow(ni));
      break;
    case kHitArcEnd:
      if (ni.HasSliders && !ni.JoinNext) Add(list, b.HotSquare(8 * ni.Index + 2, SliderPoint2(ni), kSliderCursor));
      Add(list, b.Slider2Arrow(ni));
      break;
    case kHitSharedArcEnd:
      if (ni.HasSliders && ni.JoinNext) Add(list, b.HotSquare(8 * ni.Index + 3, SliderPoint2(ni), kJointCursor));
      break;
    case kHitArcMiddle:
      Add(list, b.Weight(ni, true));
      break;
    default:
      break;
  }
  return list;
}

// TolSq is in squared document units. Starting from 100, handles at squared distances 64, 64 and
// 49 lower it to 64, pass over the equal second one and end at 49 with the third. A miss leaves it
// unchanged. The list keeps ownership of the handle returned.
TActiveNodeObj* HitTestHandles(const THandleList& handles, const TPoint2D& p, float& tolSq) {
  TActiveNodeObj* found = nullptr;
  for (const auto& h : handles) {
    const float d = PtDistSqr(h->Point, p);
    if (d < tolSq) {
      tolSq = d;
      found = h.get();
    }
  }
  return found;
}

}  // namespace zn
