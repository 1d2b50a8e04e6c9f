// How the fill position gizmo draws itself on a view's overlay: the object's
// box, the frame with its axis lines and inscribed ellipse in the colours of
// the gizmo kind, the handle glyphs and the colour stop markers. All lines
// are drawn in not-xor mode so that a second drawing erases them.
#include <algorithm>
#include <array>
#include <cmath>

#include "editing/fill/fill_pos_gizmo.h"
#include "editing/nodes/marker_glyphs.h"
#include "geometry/transformed_bounds.h"

namespace zn {
namespace {

constexpr TColor32 kNone = clWhite;  // an element in white is not drawn
constexpr TColor32 kGizmoSilver = 0xFFC0C0C0;
constexpr TColor32 kGrey = 0xFF808080;
constexpr TColor32 kPaleGrey = 0xFFDCDCDC;
// Control points of a quarter ellipse as a cubic Bezier, in half-axes.
constexpr float kBezierArc = 0.5522848f;

// The frame's colours by gizmo kind: outline, ellipse, second line, first
// line.
struct TFrameColours {
  TColor32 Outline, Ellipse, Second, First;
};
constexpr TFrameColours kFrameColours[] = {
    {clBlack, kNone, kGizmoAccent, kGizmoAccent},             // texture
    {kNone, kNone, kPaleGrey, kGizmoAccent},                  // linear
    {kGrey, kGizmoAccent, kGizmoAccent, kGizmoAccent},        // radial
    {kGizmoAccent, kNone, kGizmoAccent, kGizmoAccent},        // square
    {kGrey, kGizmoAccent, kGizmoAccent, kGizmoAccent},        // conical, half turn
    {kGrey, kGizmoAccent, kGizmoAccent, kGizmoAccent},        // conical, full turn
};

// Draws on the canvas in screen pixels and keeps the drawn area up to date.
class TGizmoPainter {
 public:
  TGizmoPainter(TCanvasEx& canvas, const IMatrix& view) : canvas_(canvas), view_(view) {}

  TPoint2D Screen(const TPoint2D& p) const { return view_.TransformPt(p); }

  void Pen(TColor32 colour, bool dotted) {
    canvas_.SetPenMode(pmNotXor, dotted, colour);
    canvas_.Canvas().Brush.Color = colour;
  }
  // A line between screen points.
  void Line(const TPoint2D& a, const TPoint2D& b) {
    canvas_.LineF(a, b);
    canvas_.IncludePointF(a);
    canvas_.IncludePointF(b);
  }
  void Polygon(const std::array<TPoint2D, 4>& pts) {
    for (size_t i = 0; i < pts.size(); ++i) Line(pts[i], pts[(i + 1) % pts.size()]);
  }
  // Document points, closed.
  void DocPolygon(const std::array<TPoint2D, 4>& pts) {
    Polygon({Screen(pts[0]), Screen(pts[1]), Screen(pts[2]), Screen(pts[3])});
  }
  void Diamond(const TPoint2D& p, float r) {
    Polygon({TPoint2D{p.X, p.Y - r}, TPoint2D{p.X + r, p.Y}, TPoint2D{p.X, p.Y + r}, TPoint2D{p.X - r, p.Y}});
  }
  void Square(const TPoint2D& p, float r) {
    Polygon({TPoint2D{p.X - r, p.Y - r}, TPoint2D{p.X + r, p.Y - r}, TPoint2D{p.X + r, p.Y + r},
             TPoint2D{p.X - r, p.Y + r}});
  }
  void Include(const TPoint2D& p, int32_t r) {
    // A fill matrix read from a file may put a handle anywhere, or nowhere.
    if (!std::isfinite(p.X) || !std::isfinite(p.Y)) return;
    constexpr float kFar = 1 << 30;
    const float x = std::clamp(p.X, -kFar, kFar), y = std::clamp(p.Y, -kFar, kFar);
    canvas_.IncludeRect({static_cast<int32_t>(std::floor(x)) - r, static_cast<int32_t>(std::floor(y)) - r,
                         static_cast<int32_t>(std::ceil(x)) + r + 1, static_cast<int32_t>(std::ceil(y)) + r + 1});
  }
  TCanvasEx& Canvas() { return canvas_; }

 private:
  TCanvasEx& canvas_;
  const IMatrix& view_;
};

// The X-shaped cross of the centre, two pixels wide.
void DrawCentreGlyph(TGizmoPainter& g, const TPoint2D& p, float r) {
  for (float dx : {0.0f, 1.0f}) {
    g.Line({p.X - r + dx, p.Y - r}, {p.X + r + dx, p.Y + r});
    g.Line({p.X - r + dx, p.Y + r}, {p.X + r + dx, p.Y - r});
  }
}

// Open arrow head with its tip on P, pointing away from Centre.
void DrawArrowHead(TGizmoPainter& g, const TPoint2D& p, const TPoint2D& centre, float base) {
  TPoint2D back = VecSub(centre, p);
  if (PtIsZero(back)) back = {-1, 0};
  back = VecSetLength(back, base);
  const TPoint2D side = VecSetLength(VecPerp(back), base - 3);
  const TPoint2D foot = VecAdd(p, back);
  g.Line(p, VecAdd(foot, side));
  g.Line(p, VecSub(foot, side));
}

// The glyph of handles 0, 3, 5, 6, 7 and 8 at the screen point P.
void DrawHandleGlyph(TGizmoPainter& g, int32_t handle, const TPoint2D& p, const TPoint2D& centre, bool hot) {
  TCanvasEx& canvas = g.Canvas();
  switch (handle) {
    case kGizmoCentre:
      DrawCentreGlyph(g, p, hot ? 7 : 5);
      break;
    case kGizmoTopRight:
      canvas.FillCircleF(p, hot ? 6 : 5);
      canvas.DrawCircleF(p, hot ? 8 : 7);
      g.Include(p, 9);
      break;
    case kGizmoRight:
    case kGizmoBottom:
      DrawArrowHead(g, p, centre, hot ? 10 : 8);
      break;
    case kGizmoBottomLeft:
      for (float r : {5.0f, 7.0f, hot ? 9.0f : 8.0f}) g.Diamond(p, r);
      break;
    case kGizmoBottomRight:
      canvas.FillSquareF(p, hot ? 5 : 4);
      g.Square(p, hot ? 7 : 6);
      break;
    default:
      break;
  }
}

void DrawStopMarker(TGizmoPainter& g, const TPoint2D& p, bool hot) {
  if (hot) {
    g.Square(p, 3);
    g.Square(p, 4);
  } else {
    g.Canvas().DrawInvertedSquareF(p, 1);
    g.Include(p, 2);
  }
}

bool HasGlyph(uint8_t kind, int32_t handle) {
  switch (handle) {
    case kGizmoCentre:
    case kGizmoTopRight:
    case kGizmoBottomLeft:
    case kGizmoBottomRight:
      return true;
    case kGizmoRight:
    case kGizmoBottom:
      return kind != kGizmoLinear;
    default:
      return false;
  }
}

}  // namespace

void TFillPosGizmo::Draw(TCanvasEx& canvas, const IMatrix& view) const {
  TGizmoPainter g(canvas, view);
  // The object's box.
  g.Pen(kGizmoSilver, true);
  const TTransformedBounds box = AffineTransformRect(placement_, bounds_);
  g.DocPolygon({box[0], box[1], box[2], box[3]});

  const TFrameColours& colours = kFrameColours[std::min<uint8_t>(kind_, kGizmoConicalFull)];
  const TPoint2D tl = FramePoint(-1, -1), tr = FramePoint(1, -1), br = FramePoint(1, 1), bl = FramePoint(-1, 1);
  const TPoint2D left = FramePoint(-1, 0), right = FramePoint(1, 0), bottom = FramePoint(0, 1);
  const bool throughCentre = kind_ == kGizmoLinear || kind_ == kGizmoConicalHalf;
  if (colours.Outline != kNone) {
    g.Pen(colours.Outline, true);
    g.DocPolygon({tl, tr, br, bl});
  }
  if (colours.First != kNone) {
    g.Pen(colours.First, true);
    g.Line(g.Screen(throughCentre ? left : frame_.P0), g.Screen(right));
  }
  if (colours.Second != kNone) {
    g.Pen(colours.Second, true);
    g.Line(g.Screen(throughCentre ? left : frame_.P0), g.Screen(throughCentre ? bl : bottom));
  }
  if (colours.Ellipse != kNone) {
    g.Pen(colours.Ellipse, true);
    static constexpr float kArcs[4][4][2] = {
        {{1, 0}, {1, kBezierArc}, {kBezierArc, 1}, {0, 1}},
        {{0, 1}, {-kBezierArc, 1}, {-1, kBezierArc}, {-1, 0}},
        {{-1, 0}, {-1, -kBezierArc}, {-kBezierArc, -1}, {0, -1}},
        {{0, -1}, {kBezierArc, -1}, {1, -kBezierArc}, {1, 0}}};
    for (const auto& arc : kArcs) {
      TPoint pts[4];
      for (int i = 0; i < 4; ++i) {
        const TPoint2D p = g.Screen(FramePoint(arc[i][0], arc[i][1]));
        pts[i] = RoundPoint2D(p);
        canvas.IncludePointF(p);
      }
      canvas.Canvas().PolyBezier(pts);
    }
  }

  if (kind_ == kGizmoLinear) {
    g.Pen(kGizmoSilver, false);
    g.Diamond(g.Screen(bl), 3);
    g.Pen(clBlack, false);
    canvas.DrawCrossF(g.Screen(left), 3);
    g.Include(g.Screen(left), 4);
    const TPoint2D axis = VecSub(g.Screen(right), g.Screen(left));
    std::unique_ptr<TBitmap32> arrow = MakeTriangleGlyph(3, static_cast<float>(std::atan2(axis.Y, axis.X)), 9, 6,
                                                         clBlack, kGlyphShadowColor);
    canvas.XorBitmapF(g.Screen(right), arrow, true);
  } else {
    g.Pen(kGizmoAccent, false);
    for (int32_t h : {kGizmoCentre, kGizmoTopRight, kGizmoRight, kGizmoBottomLeft, kGizmoBottom, kGizmoBottomRight})
      DrawHandleGlyph(g, h, g.Screen(GetHandlePos(h)), g.Screen(frame_.P0), false);
  }

  g.Pen(kGizmoAccent, false);
  for (int32_t i = 1; i + 1 < static_cast<int32_t>(stops_.size()); ++i)
    if (stops_[i] >= 0) DrawStopMarker(g, g.Screen(StopParamToPoint(stops_[i])), false);
}

void TFillPosGizmo::DrawHighlight(int32_t hit, TCanvasEx& canvas, const IMatrix& view) const {
  TGizmoPainter g(canvas, view);
  g.Pen(kGizmoAccent, false);
  if (hit >= kGizmoStopBase) {
    const size_t i = static_cast<size_t>(hit - kGizmoStopBase);
    if (i >= stops_.size()) return;
    const TPoint2D p = g.Screen(StopParamToPoint(stops_[i]));
    DrawStopMarker(g, p, false);
    DrawStopMarker(g, p, true);
    return;
  }
  if (kind_ == kGizmoLinear && (hit == kGizmoLeft || hit == kGizmoRight)) {
    const TPoint2D p = g.Screen(GetHandlePos(hit));
    canvas.DrawCrossF(p, 5);
    canvas.DrawCrossF(p, 7);
    g.Include(p, 8);
    return;
  }
  if (!HasGlyph(kind_, hit)) return;
  const TPoint2D p = g.Screen(GetHandlePos(hit));
  const TPoint2D centre = g.Screen(frame_.P0);
  DrawHandleGlyph(g, hit, p, centre, false);
  DrawHandleGlyph(g, hit, p, centre, true);
}

}  // namespace zn
