/*
 * Places, draws and hit-tests the editing handles of a text, with one manager for each family of
 * text kinds. Setup stores the stream, the frame matrix and the layout values, and must run before
 * the other calls. GetHandlePos then turns a handle code into a document point, usually through
 * Place; drawing takes that point through the view matrix to the device, while HitTest compares it
 * with the mouse position. Levels decide which handles take part, and the hit tests pass one best
 * code and one best squared distance from candidate to candidate.
 */
#include "text/object/text_handles.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

#include "drawing/overlay/canvas_ex.h"
#include "drawing/qt_path.h"
#include "foundation/general_utils.h"
#include "foundation/text/work_space.h"

namespace zn {
namespace {

constexpr TColor32 clSilver = 0xFFC0C0C0;
constexpr TColor32 kLightBlue = 0xFF0080FF;
constexpr TColor32 kNodeColour = 0xFF2040C0;
constexpr TColor32 kFaintNodeColour = 0xFF4080FF;
constexpr TColor32 kFrameGrey = 0xFF808080;
constexpr TColor32 kGutterFill = 0xFFF5F5F5;
constexpr TColor32 kGutterLine = 0xFFDCDCDC;
constexpr TColor32 kTabGuideNodeEdit = 0xFFE1E1E1;
constexpr TColor32 kTabGuideText = 0xFFEBEBEB;
constexpr TColor32 kIndentGuideColour = 0xFF80C0FF;
constexpr TColor32 kIndentHotColour = 0xFF008000;
// The answer of TabLineDistance when there is no line to hit. It has to stay larger than the
// squared reach of a hit test, or a missing line could win.
constexpr float kNoDistance = 2147483648.0f;
// Pixel offsets of the handles from the points they belong to.
constexpr float kEdgeGap = 5, kSideGap = 6, kTabGap = 12, kMarkShift = 12;
// A highlighted mark writes its depth this far beyond its baseline guide.
constexpr float kMarkTextGap = 20;
// The circle through Bézier quarters: control distance per radius.
constexpr float kBezierCircle = 0.5522847498f;

// The distance stays squared, so whatever it is compared with must be squared as well.
float Dist2(const TPoint2D& a, const TPoint2D& b) { return (a.X - b.X) * (a.X - b.X) + (a.Y - b.Y) * (a.Y - b.Y); }

// What is drawn at a device point joins the canvas's drawn area widened by
// the hit reach, so that the layer's bounds cover it.
void Include(TCanvasEx& canvas, const TPoint2D& at, float extra = 0) {
  const float reach = kTextHandleReach + extra;
  canvas.IncludePointXY(at.X - reach, at.Y - reach);
  canvas.IncludePointXY(at.X + reach, at.Y + reach);
}

// A filled polygon in Colour around device point At, from offsets.
void FillShape(TCanvasEx& canvas, const TPoint2D& at, std::initializer_list<QPointF> offsets, TColor32 colour) {
  QPolygonF polygon;
  // The centre is rounded before the offsets are added, so a shape keeps its exact form wherever
  // its handle falls. An offset of -3 lands on 7 for a centre at 10.4 and on 8 for one at 10.6.
  for (const QPointF& o : offsets) polygon << QPointF(std::round(at.X) + o.x(), std::round(at.Y) + o.y());
  QPainter& painter = canvas.Canvas().Painter();
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(colour));
  painter.drawPolygon(polygon);
  painter.restore();
  Include(canvas, at);
}

void Segment(TCanvasEx& canvas, const TPoint2D& a, const TPoint2D& b, TColor32 colour, bool dotted) {
  canvas.SetPenMode(pmCopy, dotted, colour);
  canvas.LineF(a, b);
  Include(canvas, a);
  Include(canvas, b);
}

void Cross(TCanvasEx& canvas, const TPoint2D& at, bool highlighted) {
  canvas.SetPenMode(pmCopy, false, highlighted ? clBlack : clSilver);
  canvas.DrawCrossF(at, highlighted ? 8 : 6);
  Include(canvas, at, 8);
}

// Line spacing (arrow down) and character spacing (arrow right) icons.
void SpacingIcon(TCanvasEx& canvas, TPoint2D at, bool vertical, bool highlighted) {
  // A highlighted icon moves one pixel in the direction of its arrow: down for line spacing, right
  // for character spacing. The point is a copy, so the caller's position stays put.
  if (highlighted) (vertical ? at.Y : at.X) += 1;
  const TColor32 strokes = highlighted ? clBlack : clSilver;
  const TColor32 arrow = highlighted ? clBlack : clNavy;
  if (vertical) {
    Segment(canvas, {at.X - 3, at.Y - 4}, {at.X + 4, at.Y - 4}, strokes, false);
    Segment(canvas, {at.X - 3, at.Y - 2}, {at.X + 4, at.Y - 2}, strokes, false);
    FillShape(canvas, at, {{-3, 0}, {4, 0}, {0.5, 4}}, arrow);
  } else {
    Segment(canvas, {at.X - 4, at.Y - 3}, {at.X - 4, at.Y + 4}, strokes, false);
    Segment(canvas, {at.X - 2, at.Y - 3}, {at.X - 2, at.Y + 4}, strokes, false);
    FillShape(canvas, at, {{0, -3}, {0, 4}, {4, 0.5}}, arrow);
  }
}

// The reach that gives the canvas's outlined squares the odd side Pixels,
// centred on the point's pixel.
int32_t SquareSide(int32_t pixels) { return -(pixels / 2); }

// A filled square Pixels wide around At.
void NodeSquare(TCanvasEx& canvas, const TPoint2D& at, int32_t pixels, TColor32 colour) {
  canvas.SetPenMode(pmCopy, false, colour);
  // Odd widths are passed as a positive half and even ones as a negative half: 5 becomes 2, and 2
  // becomes -1. The sign differs from SquareSide, which passes a negative half for the odd sides
  // of outlined squares, so the two are not interchangeable.
  canvas.FillSquareF(at, pixels % 2 ? pixels / 2 : -(pixels / 2));
  Include(canvas, at);
}

}  // namespace

// ---- Shared ----

void TTextLayerManBase::SetStream(TZNTextStream* stream) {
  if (stream != stream_.get()) stream_ = TRef<TZNTextStream>(stream);
}

// The point (x, y) goes through the frame, then moves by px and py screen pixels along the frame's
// own axes. Dividing by the axis length removes the frame's scale from that shift. With M11 = 2,
// M12 = 0, a pixel size of 0.5 and px = 6, the point moves 2 / 2 * 0.5 * 6 = 3 document units, so
// a stretched text keeps its handles at the same distance on screen.
TPoint2D TTextLayerManBase::Place(float x, float y, float px, float py, float pixelSize) const {
  TPoint2D p = AffineTransformPt(Frame, {x, y});
  const float xl = std::hypot(Frame.M11, Frame.M12), yl = std::hypot(Frame.M21, Frame.M22);
  // An axis collapsed to no length has no direction. Its shift is left out, which also avoids a
  // division by zero.
  if (!AlmostZero(xl)) {
    p.X += Frame.M11 / xl * pixelSize * px;
    p.Y += Frame.M12 / xl * pixelSize * px;
  }
  if (!AlmostZero(yl)) {
    p.X += Frame.M21 / yl * pixelSize * py;
    p.Y += Frame.M22 / yl * pixelSize * py;
  }
  return p;
}

bool TTextLayerManBase::NodePos(int32_t i, TPoint2D& p, float) const {
  const TTextChar* c = stream_ ? stream_->GetChar(i) : nullptr;
  TPoint2D origin;
  // Paragraph ends are refused here and are the sole characters MarkPos accepts, so one index
  // yields a node or a mark but not both. Callers can therefore try both on the same index.
  if (!c || c->IsParagraphEnd() || !c->GetOrigin(origin)) return false;
  p = AffineTransformPt(Frame, origin);
  return true;
}

bool TTextLayerManBase::MarkPos(int32_t i, TPoint2D& p, float pixelSize) const {
  const TTextChar* c = stream_ ? stream_->GetChar(i) : nullptr;
  TPoint2D origin;
  if (!c || !c->IsParagraphEnd() || !c->GetOrigin(origin)) return false;
  // The mark stands 12 pixels before the origin of the paragraph end, against the frame's x axis.
  p = Place(origin.X, origin.Y, -kMarkShift, 0, pixelSize);
  return true;
}

bool TTextLayerManBase::TakeIfNearer(const TPoint2D& handle, const TPoint2D& p, int32_t code, int32_t& best,
                                     float& bestDistance) {
  const float d = Dist2(handle, p);
  // The test is strict, so of two handles at the same distance the one tried first is kept. Since
  // bestDistance starts as the reach, a handle exactly at the reach is refused too, and best keeps
  // the value it had.
  if (d >= bestDistance) return false;
  best = code;
  bestDistance = d;
  return true;
}

void TTextLayerManBase::HitNodesAndMarks(const TPoint2D& p, float pixelSize, int32_t& best,
                                         float& bestDistance) const {
  const int32_t last = LastPlaced();
  TPoint2D at;
  // Unlike the fixed handles, characters are compared to the end without an early return, so the
  // nearest one wins even where they stand close together. The code found is the range start plus
  // the character index, which GetHandlePos takes apart again.
  for (int32_t i = 0; i <= last; ++i) {
    if (MarkPos(i, at, pixelSize)) TakeIfNearer(at, p, kTextHandleFirstMark + i, best, bestDistance);
    if (NodePos(i, at, pixelSize)) TakeIfNearer(at, p, kTextHandleFirstNode + i, best, bestDistance);
  }
}

// ---- Artistic and vertical text ----

void TTextLayerMan_Text::Setup(TZNTextStream* stream, const TAffineMatrix& frame) {
  SetStream(stream);
  Frame = frame;
}

void TTextLayerMan_Text::Size(float& w, float& h) const {
  const TRect2D r = Stream() ? Stream()->CellBounds() : TRect2D{};
  // Right and Bottom serve as width and height, so the handles are measured from the frame origin
  // and not from the left or top of the cells.
  w = r.Right;
  h = r.Bottom;
}

int32_t TTextLayerMan_Text::GetHandleLevel(int32_t code) const {
  // The node codes end where the mark codes begin, so one range test covers both.
  const bool character = code >= kTextHandleFirstNode && code < kTextHandleMarkEnd;
  if (code == kTextHandleOrigin || code == kTextHandleLineSpacing || code == kTextHandleCharSpacing || character)
    return 3;
  return kTextHandleNever;
}

// The origin cross sits in the middle of the text, and the two spacing icons stand 6 pixels
// outside its lower corners. A false answer means that the code has no handle here or that its
// character has no position, and p must then not be used.
bool TTextLayerMan_Text::GetHandlePos(int32_t code, TPoint2D& p, float pixelSize) const {
  float w, h;
  Size(w, h);
  switch (code) {
    case kTextHandleOrigin:
      p = Place(w / 2, h / 2, 0, 0, pixelSize);
      return true;
    case kTextHandleLineSpacing:
      p = Place(0, h, -kSideGap, kSideGap, pixelSize);
      return true;
    case kTextHandleCharSpacing:
      p = Place(w, h, kSideGap, kSideGap, pixelSize);
      return true;
    default:
      break;
  }
  if (code >= kTextHandleFirstMark && code < kTextHandleMarkEnd)
    return MarkPos(code - kTextHandleFirstMark, p, pixelSize);
  if (code >= kTextHandleFirstNode && code < kTextHandleFirstMark)
    return NodePos(code - kTextHandleFirstNode, p, pixelSize);
  return false;
}

void TTextLayerMan_Text::DrawHandle(TCanvasEx& canvas, const IMatrix& view, int32_t code, bool highlighted) const {
  TPoint2D p;
  // The inverse view scale is the size of a pixel in document units, which keeps the pixel offsets
  // constant at any zoom. Hit tests must be given the same value, or the handles would be grabbed
  // beside where they are drawn.
  if (!GetHandlePos(code, p, view.GetInvScale())) return;
  const TPoint2D at = view.TransformPt(p);
  if (code == kTextHandleOrigin) {
    Cross(canvas, at, highlighted);
  } else if (code == kTextHandleLineSpacing || code == kTextHandleCharSpacing) {
    SpacingIcon(canvas, at, code == kTextHandleLineSpacing, highlighted);
  } else if (code >= kTextHandleFirstMark) {
    canvas.DrawInvertedSquareF(at, SquareSide(highlighted ? 5 : 3));
    Include(canvas, at);
  } else {
    NodeSquare(canvas, at, highlighted ? 5 : 2, highlighted ? kNodeColour : kFaintNodeColour);
  }
}

void TTextLayerMan_Text::DrawHandles(TCanvasEx& canvas, const IMatrix& view, int32_t level) const {
  if (level <= 0) return;
  for (int32_t code : {kTextHandleOrigin, kTextHandleLineSpacing, kTextHandleCharSpacing})
    if (level >= GetHandleLevel(code)) DrawHandle(canvas, view, code, false);
  if (level < 3) return;
  const int32_t last = LastPlaced();
  // Both loops run over the same indices. DrawHandle returns at once for a character of the other
  // sort, so a paragraph end gets a mark and another character a node, with the nodes painted
  // last.
  for (int32_t i = 0; i <= last; ++i) DrawHandle(canvas, view, kTextHandleFirstMark + i, false);
  for (int32_t i = 0; i <= last; ++i) DrawHandle(canvas, view, kTextHandleFirstNode + i, false);
}

int32_t TTextLayerMan_Text::HitTest(const TPoint2D& p, int32_t level, float pixelSize) const {
  if (level <= 0) return kTextHandleNone;
  int32_t best = kTextHandleNone;
  float bestDistance = Reach(pixelSize);
  TPoint2D at;
  // The first of these fixed handles within reach is returned at once, even if a later one or a
  // character is nearer. Reordering the list changes which one wins where they overlap, as they do
  // on a very small text.
  for (int32_t code : {kTextHandleOrigin, kTextHandleLineSpacing, kTextHandleCharSpacing})
    if (level >= GetHandleLevel(code) && GetHandlePos(code, at, pixelSize) &&
        TakeIfNearer(at, p, code, best, bestDistance))
      return best;
  if (level >= 3) HitNodesAndMarks(p, pixelSize, best, bestDistance);
  return best;
}

// ---- Text in a frame ----

void TTextLayerMan_Textbox::Setup(TZNTextStream* stream, const TAffineMatrix& frame, int32_t columns,
                                  float columnGap, float indentPos, int32_t level) {
  SetStream(stream);
  Frame = frame;
  Columns = columns;
  ColumnGap = columnGap;
  IndentPos = indentPos;
  Level = level;
}

float TTextLayerMan_Textbox::Width() const { return Stream() ? Stream()->BoxWidth : 0; }
float TTextLayerMan_Textbox::Height() const { return Stream() ? Stream()->BoxHeight : 0; }
// Without a positive indent the guide stands at a quarter of the width: 50 in a frame 200 wide.
float TTextLayerMan_Textbox::IndentX() const { return IndentPos > 0 ? IndentPos : Width() / 4; }

int32_t TTextLayerMan_Textbox::GetTabCount() const {
  return Stream() ? static_cast<int32_t>(Stream()->TabStops.size()) : 0;
}

float TTextLayerMan_Textbox::GetTabPos(int32_t i) const {
  return i >= 0 && i < GetTabCount() ? Stream()->TabStops[i].Position : -1;
}

int32_t TTextLayerMan_Textbox::GetTabKind(int32_t i) const {
  return i >= 0 && i < GetTabCount() ? Stream()->TabStops[i].Alignment : -1;
}

bool TTextLayerMan_Textbox::TabInside(int32_t i) const {
  // The index has to be tested here as well, since GetTabPos answers -1 for a bad index and that
  // would pass the width test.
  return i >= 0 && i < GetTabCount() && GetTabPos(i) <= Width();
}

int32_t TTextLayerMan_Textbox::GetHandleLevel(int32_t code) const {
  switch (code) {
    case kTextHandleOrigin:
    case kTextHandleIndent:
    case kTextHandleFrameCorner:
    case kTextHandleNewTab:
      return 2;
    case kTextHandleFrameLeft:
    case kTextHandleFrameRight:
    case kTextHandleFrameTop:
    case kTextHandleFrameBottom:
    case kTextHandleLineSpacing:
    case kTextHandleCharSpacing:
      return 3;
    default:
      break;
  }
  // Tab stops share level 2 with the new-tab handle, which DrawHandles and HitTest rely on when
  // they skip the whole tab row by testing that one handle's level.
  if (code >= kTextHandleFirstTab && code <= kTextHandleLastTab) return 2;
  if (code >= kTextHandleFirstNode && code < kTextHandleMarkEnd) return 3;
  return kTextHandleNever;
}

bool TTextLayerMan_Textbox::GetHandlePos(int32_t code, TPoint2D& p, float pixelSize) const {
  const float w = Width(), h = Height();
  switch (code) {
    case kTextHandleOrigin:
      p = Place(w / 2, h / 2, 0, 0, pixelSize);
      return true;
    case kTextHandleFrameLeft:
      p = Place(0, h / 2, -kEdgeGap, 0, pixelSize);
      return true;
    case kTextHandleFrameRight:
      p = Place(w, h / 2, kEdgeGap, 0, pixelSize);
      return true;
    case kTextHandleFrameTop:
      p = Place(w / 2, 0, 0, -kSideGap, pixelSize);
      return true;
    case kTextHandleFrameBottom:
      p = Place(w / 2, h, 0, kSideGap, pixelSize);
      return true;
    case kTextHandleLineSpacing:
      p = Place(0, h, -kSideGap, kSideGap, pixelSize);
      return true;
    case kTextHandleCharSpacing:
      // Character spacing shares the lower left corner with line spacing, 6 pixels to either side
      // of it, because the lower right corner belongs to the frame corner handle.
      p = Place(0, h, kSideGap, kSideGap, pixelSize);
      return true;
    case kTextHandleIndent:
      p = Place(AlmostZero(IndentPos) ? w / 4 : IndentPos, 0, 0, 0, pixelSize);
      return true;
    case kTextHandleFrameCorner:
      p = Place(w, h, kSideGap, kSideGap, pixelSize);
      return true;
    case kTextHandleNewTab:
      p = Place(0, 0, 0, -kTabGap, pixelSize);
      return true;
    default:
      break;
  }
  if (code >= kTextHandleFirstTab && code <= kTextHandleLastTab) {
    const int32_t i = code - kTextHandleFirstTab;
    // A tab stop beyond the frame's width has no position, so it is neither drawn nor hit until
    // the frame is wide enough again.
    if (!TabInside(i)) return false;
    p = Place(GetTabPos(i), 0, 0, -kTabGap, pixelSize);
    return true;
  }
  if (code >= kTextHandleFirstMark && code < kTextHandleMarkEnd)
    return MarkPos(code - kTextHandleFirstMark, p, pixelSize);
  if (code >= kTextHandleFirstNode && code < kTextHandleFirstMark)
    return NodePos(code - kTextHandleFirstNode, p, pixelSize);
  return false;
}

void TTextLayerMan_Textbox::DrawHandle(TCanvasEx& canvas, const IMatrix& view, int32_t code,
                                       bool highlighted) const {
  const float pixel = view.GetInvScale();
  TPoint2D p;
  // The indent has a position for hit tests but is drawn by DrawIndentGuide, so this method leaves
  // it out.
  if (code == kTextHandleIndent || !GetHandlePos(code, p, pixel)) return;
  const TPoint2D at = view.TransformPt(p);
  switch (code) {
    case kTextHandleOrigin:
      Cross(canvas, at, highlighted);
      return;
    case kTextHandleFrameLeft:
    case kTextHandleFrameRight:
    case kTextHandleFrameTop:
    case kTextHandleFrameBottom: {
      // The frame edges appear just while highlighted; otherwise the dotted lines of DrawFrame
      // stand for them.
      if (!highlighted) return;
      // A bracket open towards the frame with a triangle pointing away.
      const float s = code == kTextHandleFrameLeft || code == kTextHandleFrameTop ? -1.0f : 1.0f;
      // Relies on the codes for left and right lying below those for top and bottom. For the left
      // edge s is -1, which puts the triangle's base 2 pixels and its tip 5 pixels to the left of
      // the bracket.
      if (code <= kTextHandleFrameRight) {
        Segment(canvas, {at.X, at.Y - 5}, {at.X, at.Y + 6}, clBlack, false);
        FillShape(canvas, at, {{s * 2, -3}, {s * 2, 4}, {s * 5, 0.5}}, clBlack);
      } else {
        Segment(canvas, {at.X - 5, at.Y}, {at.X + 6, at.Y}, clBlack, false);
        FillShape(canvas, at, {{-3, s * 2}, {4, s * 2}, {0.5, s * 5}}, clBlack);
      }
      return;
    }
    case kTextHandleLineSpacing:
    case kTextHandleCharSpacing:
      SpacingIcon(canvas, at, code == kTextHandleLineSpacing, highlighted);
      return;
    case kTextHandleFrameCorner: {
      const TPoint2D c{at.X + (highlighted ? 1.0f : 0.0f), at.Y};
      Segment(canvas, {c.X - 3, c.Y - 4}, {c.X - 3, c.Y + 4}, highlighted ? clBlack : clSilver, false);
      FillShape(canvas, c, {{0, 4}, {5, 4}, {5, -1}}, highlighted ? clBlack : clNavy);
      return;
    }
    default:
      break;
  }
  if (code == kTextHandleNewTab || (code >= kTextHandleFirstTab && code <= kTextHandleLastTab)) {
    const float s = highlighted ? 6.0f : 4.0f;
    const TColor32 colour = code == kTextHandleNewTab ? (highlighted ? clRed : kLightBlue) : clNavy;
    // The new-tab handle borrows the shape of kind 0. Kinds 0 and 2 are the same triangle
    // mirrored, kind 1 is a square and kinds 3 and 4 share a dot; another value draws no shape. At
    // the plain size of 4, kind 0 has the corners (0, -4), (0, 2) and (4, 2) around the handle.
    const int32_t kind = code == kTextHandleNewTab ? 0 : GetTabKind(code - kTextHandleFirstTab);
    if (kind == 0 || kind == 2) {
      const float d = kind == 0 ? s : -s;
      FillShape(canvas, at, {{0, -s}, {0, s / 2}, {d, s / 2}}, colour);
    } else if (kind == 1) {
      FillShape(canvas, at, {{-s / 2, -s / 2}, {s / 2, -s / 2}, {s / 2, s / 2}, {-s / 2, s / 2}}, colour);
    } else if (kind == 3 || kind == 4) {
      canvas.SetPenMode(pmCopy, false, colour);
      canvas.FillCircleF(at, highlighted ? 3 : 2);
      Include(canvas, at);
    }
    const int32_t i = code - kTextHandleFirstTab;
    // The dotted line down the frame belongs to the plain drawing of a tab stop. Its colour
    // follows the Level given to Setup, because DrawHandle is passed no level of its own.
    if (!highlighted && code != kTextHandleNewTab && TabInside(i)) {
      const TPoint2D a = view.TransformPt(Place(GetTabPos(i), 0, 0, 0, pixel));
      const TPoint2D b = view.TransformPt(Place(GetTabPos(i), Height(), 0, 0, pixel));
      Segment(canvas, a, b, Level >= 3 ? kTabGuideNodeEdit : kTabGuideText, true);
    }
    return;
  }
  if (code >= kTextHandleFirstMark) {
    // In a frame a paragraph mark shows up just when highlighted, together with a guide across the
    // frame at its baseline.
    if (!highlighted) return;
    canvas.DrawInvertedSquareF(at, SquareSide(7));
    Include(canvas, at);
    const int32_t i = code - kTextHandleFirstMark;
    TPoint2D origin;
    // The stream needs no null test here, since GetHandlePos found a position for this mark and
    // that takes a stream.
    if (const TTextChar* c = Stream()->GetChar(i); c && c->GetOrigin(origin)) {
      const TPoint2D a = view.TransformPt(AffineTransformPt(Frame, {0, origin.Y}));
      const TPoint2D b = view.TransformPt(AffineTransformPt(Frame, {Width(), origin.Y}));
      Segment(canvas, a, b, clBlue, true);
      const float dx = b.X - a.X, dy = b.Y - a.Y, length = std::hypot(dx, dy);
      if (Units && length > 0) {
        // The text is placed 20 pixels past the guide's right end, along the guide's own direction
        // so that it follows a turned frame. A guide from (0, 100) to (300, 100) puts it at (320,
        // 100).
        const TPoint2D text{b.X + dx / length * kMarkTextGap, b.Y + dy / length * kMarkTextGap};
        // The baseline is a frame coordinate, so it is scaled by the length of the frame's y axis:
        // 40 in a frame stretched to twice its height is shown as 80. Without Units there is
        // nothing to format it with, and the guide stays unlabelled.
        const float depth = origin.Y * std::hypot(Frame.M21, Frame.M22);
        canvas.XorTextOutF(text, Units->FormatLength(kFormatAddSuffix, depth), clBlue);
      }
    }
    return;
  }
  if (highlighted) NodeSquare(canvas, at, 5, kNodeColour);
}

void TTextLayerMan_Textbox::DrawIndentGuide(TCanvasEx& canvas, const IMatrix& view, int32_t level,
                                            bool highlighted) const {
  const float x = IndentX();
  const TPoint2D a = view.TransformPt(AffineTransformPt(Frame, {x, 0}));
  const TPoint2D b = view.TransformPt(AffineTransformPt(Frame, {x, Height()}));
  // The marker's tip touches the top edge at the indent. Below level 3 a plain indent shows this
  // marker alone, without the line down the frame.
  FillShape(canvas, a, {{-2.5, -5}, {2.5, -5}, {0, 0}}, highlighted ? clBlue : kLightBlue);
  if (highlighted)
    Segment(canvas, a, b, kIndentHotColour, true);
  else if (level >= 3)
    Segment(canvas, a, b, kIndentGuideColour, true);
}

void TTextLayerMan_Textbox::DrawHandles(TCanvasEx& canvas, const IMatrix& view, int32_t level,
                                        int32_t hotCode) const {
  if (level <= 0) return;
  for (int32_t code : {kTextHandleOrigin, kTextHandleFrameLeft, kTextHandleFrameRight, kTextHandleFrameTop,
                       kTextHandleFrameBottom, kTextHandleFrameCorner, kTextHandleLineSpacing,
                       kTextHandleCharSpacing})
    if (level >= GetHandleLevel(code)) DrawHandle(canvas, view, code, code == hotCode);
  // The indent, the tab origin and the tab stops are edited from text mode on.
  if (level < GetHandleLevel(kTextHandleNewTab)) return;
  DrawIndentGuide(canvas, view, level, hotCode == kTextHandleIndent);
  DrawHandle(canvas, view, kTextHandleNewTab, hotCode == kTextHandleNewTab);
  // The second condition keeps the codes inside the tab range; more stops than the range holds
  // would otherwise run into codes with another meaning.
  for (int32_t i = 0; i < GetTabCount() && i <= kTextHandleLastTab - kTextHandleFirstTab; ++i)
    DrawHandle(canvas, view, kTextHandleFirstTab + i, false);
  if (level < 3) return;
  const int32_t last = LastPlaced();
  for (int32_t i = 0; i <= last; ++i)
    DrawHandle(canvas, view, kTextHandleFirstMark + i, kTextHandleFirstMark + i == hotCode);
  for (int32_t i = 0; i <= last; ++i) DrawHandle(canvas, view, kTextHandleFirstNode + i, false);
}

float TTextLayerMan_Textbox::TabLineDistance(int32_t i, const TPoint2D& p) const {
  const float w = Width(), h = Height();
  if (i < 0 || i >= GetTabCount() || AlmostZero(w) || AlmostZero(h) || !TabInside(i)) return kNoDistance;
  // The point is taken back into the frame, so the test also works for turned and skewed text. Its
  // y plays no part. With the frame stretched to twice its width, a point at local x 53 and a tab
  // at 50 are 3 * 2 = 6 apart, and the answer is 36.
  const TPoint2D local = AffineTransformPt(AffineInvert(Frame), p);
  // Measured along the frame's x axis, in document units.
  const float d = (local.X - GetTabPos(i)) * std::hypot(Frame.M11, Frame.M12);
  return d * d;
}

// Candidates are tried from the most exact to the broadest: fixed handles, the tab row,
// characters, tab guide lines and at last the frame edges. Lines are tried only when no handle was
// hit, because they pass close to many handles and would otherwise take their place.
int32_t TTextLayerMan_Textbox::HitTest(const TPoint2D& p, int32_t level, float pixelSize) const {
  if (level <= 0) return kTextHandleNone;
  int32_t best = kTextHandleNone;
  float bestDistance = Reach(pixelSize);
  TPoint2D at;
  for (int32_t code : {kTextHandleOrigin, kTextHandleLineSpacing, kTextHandleCharSpacing, kTextHandleIndent,
                       kTextHandleFrameCorner})
    if (level >= GetHandleLevel(code) && GetHandlePos(code, at, pixelSize) &&
        TakeIfNearer(at, p, code, best, bestDistance))
      return best;
  if (level < GetHandleLevel(kTextHandleNewTab)) return best;
  // No early return here: the new-tab handle stands in the same row as the tab stops, so a nearer
  // stop must still be able to take over.
  if (GetHandlePos(kTextHandleNewTab, at, pixelSize)) TakeIfNearer(at, p, kTextHandleNewTab, best, bestDistance);
  for (int32_t i = 0; i < GetTabCount() && i <= kTextHandleLastTab - kTextHandleFirstTab; ++i)
    if (GetHandlePos(kTextHandleFirstTab + i, at, pixelSize))
      TakeIfNearer(at, p, kTextHandleFirstTab + i, best, bestDistance);
  if (level >= 3) HitNodesAndMarks(p, pixelSize, best, bestDistance);
  // Past this point nothing has been taken, so bestDistance still holds the full reach for the
  // lines below.
  if (best != kTextHandleNone || level < 3) return best;
  for (int32_t i = 0; i < GetTabCount() && i <= kTextHandleLastTab - kTextHandleFirstTab; ++i)
    if (TabLineDistance(i, p) < bestDistance) return kTextHandleFirstTab + i;
  // The frame edges, by the distance across them.
  const TPoint2D local = AffineTransformPt(AffineInvert(Frame), p);
  const float sx = std::hypot(Frame.M11, Frame.M12), sy = std::hypot(Frame.M21, Frame.M22);
  // The order left, right, top, bottom must match the consecutive codes from kTextHandleFrameLeft,
  // because the loop adds its index to that code. In an unscaled frame of 200 by 100, the point
  // (198, 97) is 2 from the right edge and 3 from the bottom; the squares are 4 and 9, so the
  // right edge wins if 4 is within reach.
  const float across[] = {std::fabs(local.X) * sx, std::fabs(local.X - Width()) * sx, std::fabs(local.Y) * sy,
                          std::fabs(local.Y - Height()) * sy};
  for (int32_t e = 0; e < 4; ++e)
    if (across[e] * across[e] < bestDistance) {
      best = kTextHandleFrameLeft + e;
      bestDistance = across[e] * across[e];
    }
  return best;
}

void TTextLayerMan_Textbox::DrawFrame(TCanvasEx& canvas, const IMatrix& view) const {
  const float w = Width(), h = Height();
  if (AlmostZero(w) || AlmostZero(h)) return;
  const auto at = [&](float x, float y) { return view.TransformPt(AffineTransformPt(Frame, {x, y})); };
  const TPoint2D corners[] = {at(0, 0), at(w, 0), at(w, h), at(0, h)};
  for (int32_t i = 0; i < 4; ++i) Segment(canvas, corners[i], corners[(i + 1) % 4], kFrameGrey, true);
  float columnWidth, gap;
  if (Columns > 1 && GetColumnLayout(columnWidth, gap)) {
    QPainter& painter = canvas.Canvas().Painter();
    for (int32_t c = 1; c < Columns; ++c) {
      // The gutter after column c starts at that column's right edge. With columns and gaps of 60
      // each, the gutters run from 60 to 120 and from 180 to 240.
      const float x0 = c * columnWidth + (c - 1) * gap, x1 = x0 + gap;
      const TPoint2D q[] = {at(x0, 0), at(x1, 0), at(x1, h), at(x0, h)};
      painter.save();
      painter.setPen(QColor::fromRgba(kGutterLine));
      painter.setBrush(QColor::fromRgba(kGutterFill));
      painter.drawPolygon(QPolygonF({QPointF(q[0].X, q[0].Y), QPointF(q[1].X, q[1].Y), QPointF(q[2].X, q[2].Y),
                                     QPointF(q[3].X, q[3].Y)}));
      painter.restore();
      Segment(canvas, q[0], q[3], clSilver, true);
      Segment(canvas, q[1], q[2], clSilver, true);
    }
  }
  // Text that did not fit: a small circle inside the bottom-right corner.
  if (Stream() && LastPlaced() + 1 < Stream()->GetCharCount()) {
    canvas.SetPenMode(pmCopy, false, clBlack);
    const TPoint2D centre{corners[2].X - 4, corners[2].Y - 4};
    canvas.DrawCircleF(centre, 4);
    Include(canvas, centre, 4);
  }
}

bool TTextLayerMan_Textbox::GetColumnLayout(float& columnWidth, float& gapWidth) const {
  columnWidth = gapWidth = 0;
  const float w = Width();
  if (AlmostZero(w) || Columns <= 0) return false;
  if (Columns == 1) {
    columnWidth = w;
    return true;
  }
  // The upper limit keeps a column from vanishing, and with two or more columns the divisor below
  // stays above 1.
  const float g = std::clamp(ColumnGap, 0.0f, 0.99f);
  const float unit = w / (Columns - g);
  gapWidth = g * unit;
  columnWidth = (1 - g) * unit;
  return true;
}

// ---- Text on an arc ----

void TTextLayerMan_TextArc::Setup(TZNTextStream* stream, const TAffineMatrix& frame, float radius, float angle) {
  SetStream(stream);
  Frame = frame;
  Radius = radius;
  Angle = angle;
}

int32_t TTextLayerMan_TextArc::GetHandleLevel(int32_t code) const {
  // Relies on the centre, radius and angle codes following one another.
  return code >= kTextHandleArcCentre && code <= kTextHandleArcAngle ? 1 : kTextHandleNever;
}

bool TTextLayerMan_TextArc::GetHandlePos(int32_t code, TPoint2D& p, float pixelSize) const {
  const float c = std::cos(Angle), s = std::sin(Angle);
  switch (code) {
    case kTextHandleArcCentre:
      p = Place(0, 0, 0, 0, pixelSize);
      return true;
    case kTextHandleArcRadius:
      // The radius handle has a nominal position at angle zero, although drawing and hit testing
      // treat the whole circle as the handle.
      p = Place(Radius, 0, 0, 0, pixelSize);
      return true;
    case kTextHandleArcAngle:
      // The pixel shift points outwards along the same angle. At angle 0 the handle stands 6
      // pixels beyond (Radius, 0), clear of the circle itself.
      p = Place(Radius * c, Radius * s, kSideGap * c, kSideGap * s, pixelSize);
      return true;
    default:
      return false;
  }
}

void TTextLayerMan_TextArc::DrawHandle(TCanvasEx& canvas, const IMatrix& view, int32_t code,
                                       bool highlighted) const {
  const TColor32 colour = highlighted ? kLightBlue : clSilver;
  const auto at = [&](float x, float y) { return view.TransformPt(AffineTransformPt(Frame, {x, y})); };
  TPoint2D p;
  if (!GetHandlePos(code, p, view.GetInvScale())) return;
  if (code == kTextHandleArcCentre) {
    Cross(canvas, view.TransformPt(p), highlighted);
  } else if (code == kTextHandleArcRadius) {
    // Four Bézier quarters from the top, as the circle through the text.
    const float r = Radius, k = kBezierCircle * Radius;
    // One start point and three points for each quarter make 13, the last repeating the first, and
    // the loop below starts its quarters at 1, 4, 7 and 10. The points pass through the frame
    // before the curve is built, so a stretched frame turns the circle into the matching ellipse.
    const TPoint2D q[] = {at(0, -r), at(k, -r), at(r, -k), at(r, 0), at(r, k), at(k, r), at(0, r),
                          at(-k, r), at(-r, k), at(-r, 0), at(-r, -k), at(-k, -r), at(0, -r)};
    QPainterPath path(QPointF(q[0].X, q[0].Y));
    for (int32_t i = 1; i + 2 < 13; i += 3)
      path.cubicTo(QPointF(q[i].X, q[i].Y), QPointF(q[i + 1].X, q[i + 1].Y), QPointF(q[i + 2].X, q[i + 2].Y));
    QPainter& painter = canvas.Canvas().Painter();
    painter.save();
    painter.setPen(QPen(QColor::fromRgba(colour), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
    for (const TPoint2D& corner : {q[0], q[3], q[6], q[9]}) Include(canvas, corner);
  } else {
    // The line ends on the circle itself, without the pixel shift, so the square drawn next stands
    // just beyond its end.
    Segment(canvas, at(0, 0), at(Radius * std::cos(Angle), Radius * std::sin(Angle)), colour, true);
    const TPoint2D square = view.TransformPt(p);
    canvas.SetPenMode(pmCopy, false, highlighted ? kLightBlue : clSilver);
    canvas.DrawSquareF(square, SquareSide(highlighted ? 7 : 5));
    Include(canvas, square);
  }
}

void TTextLayerMan_TextArc::DrawHandles(TCanvasEx& canvas, const IMatrix& view, int32_t level) const {
  if (level <= 0) return;
  for (int32_t code : {kTextHandleArcCentre, kTextHandleArcRadius, kTextHandleArcAngle})
    DrawHandle(canvas, view, code, false);
}

int32_t TTextLayerMan_TextArc::HitTest(const TPoint2D& p, int32_t level, float pixelSize) const {
  if (level <= 0) return kTextHandleNone;
  int32_t best = kTextHandleNone;
  float bestDistance = Reach(pixelSize);
  TPoint2D at;
  // Centre and angle come before the circle, because the angle handle stands close to the circle
  // and would be hard to grab if the circle were tried first.
  for (int32_t code : {kTextHandleArcCentre, kTextHandleArcAngle})
    if (GetHandlePos(code, at, pixelSize) && TakeIfNearer(at, p, code, best, bestDistance)) return best;
  // The circle: the nearest point of it to P.
  const TPoint2D local = AffineTransformPt(AffineInvert(Frame), p);
  const float length = std::hypot(local.X, local.Y);
  // A point at the very centre has no direction to project along, and dividing by its length would
  // fail.
  if (AlmostZero(length)) return best;
  // The point is moved along its ray from the centre onto the circle: with a radius of 50, local
  // (60, 80) has length 100 and becomes (30, 40). The distance is then measured in document units,
  // like the reach.
  const TPoint2D onCircle =
      AffineTransformPt(Frame, {local.X / length * Radius, local.Y / length * Radius});
  TakeIfNearer(onCircle, p, kTextHandleArcRadius, best, bestDistance);
  return best;
}

// ---- Text on a path ----

void TTextLayerMan_TextPath::Setup(TZNTextStream* stream, const TAffineMatrix& frame, const TGeoCurve* path) {
  SetStream(stream);
  Frame = frame;
  // Cleared first, so that a null or empty path does not leave the curve of an earlier Setup in
  // use.
  placed_ = nullptr;
  if (!path || path->GetContourCount() == 0) return;
  // The matrix is set on a copy, which leaves the caller's curve unplaced.
  placed_ = path->Clone();
  placed_->SetMatrix(frame);
}

int32_t TTextLayerMan_TextPath::GetHandleLevel(int32_t code) const {
  return code == kTextHandlePathStart || code == kTextHandlePathDistance ? 1 : kTextHandleNever;
}

bool TTextLayerMan_TextPath::GetHandlePos(int32_t code, TPoint2D& p, float) const {
  // The distance handle is the whole curve and has no single point, so DrawHandle and HitTest deal
  // with it through placed_ instead.
  if (code != kTextHandlePathStart) return false;
  const TTextChar* first = Stream() ? Stream()->GetChar(0) : nullptr;
  TPoint2D origin;
  if (!first || !first->GetOrigin(origin)) {
    // Without a first character the answer is still true, with kNoHandlePos in both coordinates. A
    // caller that draws must test for that value, as DrawHandle does.
    p = {kNoHandlePos, kNoHandlePos};
    return true;
  }
  p = AffineTransformPt(Frame, origin);
  return true;
}

void TTextLayerMan_TextPath::DrawHandle(TCanvasEx& canvas, const IMatrix& view, int32_t code, bool highlighted) const {
  if (code == kTextHandlePathDistance) {
    if (!placed_) return;
    QPainter& painter = canvas.Canvas().Painter();
    painter.save();
    painter.setPen(QPen(QColor::fromRgba(highlighted ? 0xFFFF0000 : kLightBlue), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    const QPainterPath path = GeoCurveToPath(*placed_, &view, 0.25f);
    painter.drawPath(path);
    painter.restore();
    // The bounds are taken from the path in device space, and its two opposite corners are enough
    // to widen the drawn area over the whole curve.
    const QRectF r = path.boundingRect();
    Include(canvas, {float(r.left()), float(r.top())});
    Include(canvas, {float(r.right()), float(r.bottom())});
    return;
  }
  TPoint2D p;
  if (code != kTextHandlePathStart || !GetHandlePos(code, p, view.GetInvScale()) || p.X == kNoHandlePos) return;
  const TPoint2D at = view.TransformPt(p);
  // Three nested triangles pointing along the text.
  const float sizes[] = {highlighted ? 6.0f : 5.0f, highlighted ? 5.0f : 4.0f, highlighted ? 3.0f : 2.0f};
  for (const float s : sizes)
    FillShape(canvas, at, {QPointF(0, -s), QPointF(s, 0), QPointF(0, s)}, highlighted ? 0xFF0000FF : kLightBlue);
}

void TTextLayerMan_TextPath::DrawHandles(TCanvasEx& canvas, const IMatrix& view, int32_t level) const {
  if (level <= 0) return;
  DrawHandle(canvas, view, kTextHandlePathStart, false);
  DrawHandle(canvas, view, kTextHandlePathDistance, false);
}

int32_t TTextLayerMan_TextPath::HitTest(const TPoint2D& p, int32_t level, float pixelSize) const {
  if (level <= 0) return kTextHandleNone;
  int32_t best = kTextHandleNone;
  float bestDistance = Reach(pixelSize);
  TPoint2D at;
  // The start handle lies near the path, so it is tried first and returned at once; otherwise the
  // path could take its place.
  if (GetHandlePos(kTextHandlePathStart, at, pixelSize) && TakeIfNearer(at, p, kTextHandlePathStart, best, bestDistance))
    return best;
  if (!placed_) return best;
  float param = 0, nearX = 0, nearY = 0;
  float distance = bestDistance;
  // Just the first contour is searched. It can be asked for without a check because Setup leaves
  // placed_ null for a path that has no contours.
  if (placed_->GetContour(0)->FindNearest(p, param, distance, nearX, nearY) && distance < bestDistance)
    best = kTextHandlePathDistance;
  return best;
}

}  // namespace zn
