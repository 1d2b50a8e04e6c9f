// What a text in edit shows about the handle under the pointer: the handle
// drawn highlighted, the cursor that tells what a drag does, and a hint
// balloon that names it; and the decorations the edit window draws around
// a selected text (its origin, its frame with the handles of its level, the
// outline it flows around).
#include <cmath>
#include <string>

#include "document/document_work_space.h"
#include "drawing/overlay/canvas_ex.h"
#include "drawing/overlay/focus_info.h"
#include "drawing/overlay/layer_factories.h"
#include "foundation/general_utils.h"
#include "foundation/text/work_space.h"
#include "text/object/text_box.h"
#include "text/object/text_edit_codes.h"
#include "text/object/text_handle_visit.h"
#include "text/object/text_handles.h"

namespace zn {
namespace {

constexpr int32_t kHintLayer = 1064;
constexpr TColor32 kMarkerColour = 0xFF0000FF;
constexpr TColor32 kFocusGuideColour = 0xFF0080FF;
// The pixels a decoration's marker takes around the origin.
constexpr int32_t kOriginMarkerReach = 8;
// The tab distance's text stands this far along the tab line.
constexpr float kTabTextOffset = 50;

// Cursors: the platform's (negative; the hand kept as its stored 16 bits)
// and the program's own; K and B are the edit modes' kerning and baseline
// cursors.
enum : int16_t {
  // Negative values are the platform's cursors. The hand's 65515 wraps to -21 in the 16-bit type,
  // so it belongs to the same negative group.
  kCursorArrow = -2,
  kCursorSizeNS = -7,
  kCursorSizeNWSE = -8,
  kCursorSizeWE = -9,
  kCursorHand = static_cast<int16_t>(65515),
  kCursorMove = 270,
  kCursorLineSpacing = 238,
  kCursorCharSpacing = 237,
  kCursorKerning = 111,
  kCursorBaseline = 160,
  kCursorK = 4,
  kCursorB = 5,
  kCursorOriginSet = 176,
};

// The tab range includes its last code, while the node and mark ranges below are half-open: the
// first mark code is where the nodes end.
bool IsTab(int32_t code) { return code >= kTextHandleFirstTab && code <= kTextHandleLastTab; }
bool IsNode(int32_t code) { return code >= kTextHandleFirstNode && code < kTextHandleFirstMark; }
bool IsMark(int32_t code) { return code >= kTextHandleFirstMark && code < kTextHandleMarkEnd; }

// The same code can mean different cursors by text kind: a character node is the K cursor on an
// arc but the kerning cursor in a frame. Codes that the kind doesn't handle give 0.
int16_t CursorOf(int32_t kind, int32_t code) {
  switch (kind) {
    case tkArc:
      if (code == kTextHandleArcCentre) return kCursorMove;
      if (code == kTextHandleArcRadius) return kCursorArrow;
      if (code == kTextHandleArcAngle) return kCursorHand;
      if (IsNode(code)) return kCursorK;
      if (IsMark(code)) return kCursorB;
      return 0;
    case tkPath:
      return code == kTextHandlePathStart ? kCursorHand : code == kTextHandlePathDistance ? kCursorK : 0;
    case tkFrame:
      switch (code) {
        case kTextHandleOrigin: return kCursorMove;
        case kTextHandleFrameLeft:
        case kTextHandleFrameRight: return kCursorSizeWE;
        case kTextHandleFrameTop:
        case kTextHandleFrameBottom: return kCursorSizeNS;
        case kTextHandleLineSpacing: return kCursorLineSpacing;
        case kTextHandleCharSpacing: return kCursorCharSpacing;
        case kTextHandleIndent: return kCursorK;
        case kTextHandleFrameCorner: return kCursorSizeNWSE;
        case kTextHandleNewTab: return kCursorArrow;
        default: break;
      }
      // The ranges are tested after the named codes of the switch, so a named handle wins over a
      // range.
      if (IsTab(code)) return kCursorK;
      if (IsNode(code)) return kCursorKerning;
      if (IsMark(code)) return kCursorBaseline;
      return 0;
    // Kinds other than arc, path and frame have an origin and spacing handles but no frame edges,
    // indent or tabs.
    default:
      if (code == kTextHandleOrigin) return kCursorMove;
      if (code == kTextHandleLineSpacing) return kCursorLineSpacing;
      if (code == kTextHandleCharSpacing) return kCursorCharSpacing;
      if (IsNode(code)) return kCursorKerning;
      if (IsMark(code)) return kCursorBaseline;
      return 0;
  }
}

// An empty result means no balloon: GetEditLayer drops it. Paragraph marks and a missed hit end up
// here too.
std::string FrameHint(int32_t code) {
  switch (code) {
    case kTextHandleOrigin: return "Origin";
    case kTextHandleFrameLeft: return "Resize Frame Left";
    case kTextHandleFrameRight: return "Resize Frame Right";
    case kTextHandleFrameTop: return "Resize Frame Top";
    case kTextHandleFrameBottom: return "Resize Frame Bottom";
    case kTextHandleLineSpacing: return "Adjust Line Spacing";
    case kTextHandleCharSpacing: return "Adjust Character spacing";
    case kTextHandleIndent: return "Adjust Bullet Indent";
    case kTextHandleFrameCorner: return "Resize Frame Size";
    case kTextHandleNewTab: return "Create a new tab";
    default: break;
  }
  // Tabs are counted from 1 for the user, so the first tab code reads "Tab #1".
  if (IsTab(code)) return "Tab #" + std::to_string(code - kTextHandleFirstTab + 1);
  if (IsNode(code)) return "Kerning";
  return {};
}

}  // namespace

// ---- The handle under the pointer -----------------------------------------------

std::unique_ptr<TVectorLayer> TznTextBox::CreateHighlightLayer(int32_t code, const IMatrix& view) {
  const int32_t level = GetOverlayMode();
  // The painter runs inside PaintHandleLayer before it returns, so capturing the locals by
  // reference is sound. If nothing gets drawn, the result is null.
  return PaintHandleLayer(kTextHighlightLayer, view, [&](TCanvasEx& canvas) {
    return VisitHandleManager(*this, level, false, [&](const auto& man) {
      using TMan = std::decay_t<decltype(man)>;
      // The branch is chosen at compile time, because the indent guide and the tab and column
      // queries are needed from the frame's manager alone.
      if constexpr (std::is_same_v<TMan, TTextLayerMan_Textbox>) {
        man.DrawHandle(canvas, view, code, true);
        if (code == kTextHandleIndent) man.DrawIndentGuide(canvas, view, level, true);
        if (IsTab(code)) {
          const float x = man.GetTabPos(code - kTextHandleFirstTab);
          float columnWidth = 0, gap = 0;
          // The distance is shown for a stop from 0 up to one column width, both included. With
          // columns 100 wide, a stop at 120 is highlighted but gets no distance line.
          if (man.GetColumnLayout(columnWidth, gap) && x >= 0 && x <= columnWidth) DrawTabDistance(canvas, view, x);
        }
      } else if constexpr (std::is_same_v<TMan, TTextLayerMan_Text>) {
        man.DrawHandles(canvas, view, level);
        man.DrawHandle(canvas, view, code, true);
      } else {
        // Here the plain handles are drawn first and the highlighted one over them; the frame
        // branch paints just the one handle with its guides.
        man.DrawHandles(canvas, view, level);
        man.DrawHandle(canvas, view, code, true);
      }
      return true;
    });
  });
}

std::unique_ptr<TFocusInfo> TznTextBox::GetFocusInfo(int32_t, uint8_t, const TMouseData& mouse, const TRect&,
                                                     const IMatrix* matrix) {
  const int32_t level = GetOverlayMode();
  // Outside the object, node and text modes the level is 0, and then no handle can take the focus.
  if (!EditContext || !matrix || level <= 0) return nullptr;
  const int32_t kind = GetKind(InPreview);
  const int32_t code = HitHandle({mouse.X, mouse.Y}, mouse.Scale, level);
  // Zero counts as no handle here, whereas BeginHandleDrag turns away negative codes alone.
  if (code <= 0) return nullptr;
  auto focus = std::make_unique<TFocusInfo>();
  focus->Hint = "Node " + std::to_string(code);
  focus->Layer = CreateHighlightLayer(code, *matrix);
  // The kind decides the cursor, so it is read from the state being shown, the preview while one
  // is active. The cursor may be 0 when the code has none.
  focus->Cursor = CursorOf(kind, code);
  return focus;
}

std::unique_ptr<TLayerObject> TznTextBox::GetEditLayer(int32_t, uint8_t, const TMouseData& mouse, const TRect& r,
                                                       const IMatrix* matrix) {
  if (!matrix || !HasStream()) return nullptr;
  std::string hint;
  // The balloon starts at the pointer in view pixels; in node mode the position is replaced by
  // that of the handle, so it stays put while the pointer wanders over it.
  TPoint at = matrix->TransformPtRounded({mouse.X, mouse.Y});
  if (GetKind(InPreview) == tkFrame) {
    // Only the handles a drag takes at this editing level are named.
    hint = FrameHint(HitHandle({mouse.X, mouse.Y}, mouse.Scale, GetOverlayMode()));
  } else if (EditModeID() == kTextEditNodeMode) {
    const int32_t code = HitHandle({mouse.X, mouse.Y}, mouse.Scale, kTextEditNodeMode);
    TPoint2D p;
    // Codes below the first character node have no balloon in this branch, and neither has a
    // handle whose character can't be placed.
    if (code < kTextHandleFirstNode || !GetHandlePosition(code, p, matrix)) return nullptr;
    at = {int32_t(std::lround(p.X)), int32_t(std::lround(p.Y))};
    switch (GetHandleKind(code)) {
      // GetHandleKind may also give -1, which leaves the hint empty and so shows nothing.
      case 0: hint = "Origin | Reposition the text origin."; break;
      case 1: hint = "Baseline | Adjust the Line spacing. Hold down Shift to set the indent"; break;
      case 2: hint = "Kerning | Adjust the kerning. Hold down Shift to move above baseline"; break;
      default: break;
    }
  }
  if (hint.empty()) return nullptr;
  return CreateHintBalloonLayer(kHintLayer, at, r, kHintPreferRight, hint);
}

// Finds a handle in view pixels, or in document coordinates when no matrix is passed. Frames ask
// their layer manager; for other kinds just the character nodes and paragraph marks can be
// located, from the origins of their characters.
bool TznTextBox::GetHandlePosition(int32_t code, TPoint2D& p, const IMatrix* matrix) const {
  TZNTextStream* stream;
  TTextData* data;
  TAffineMatrix placement;
  GetCurrentData(stream, data, placement);
  // Set before the first exit, so that a false result leaves the no-position value in p.
  p = {kNoHandlePos, kNoHandlePos};
  if (!stream) return false;
  // The reference below may point into this object, so it has to live to the end of the method.
  const TRef<IMatrix> identity = matrix ? nullptr : AffineToIMatrix(TAffineMatrix{});
  const IMatrix& view = matrix ? *matrix : *identity;
  if (data->Params.GetKind() == tkFrame) {
    TTextLayerMan_Textbox man;
    man.Setup(stream, placement, data->Params.GetInt(kTextColumnsSlot), data->Params.GetFloat(kTextColumnGapSlot),
              data->Params.GetFloat(kTextBulletIndentSlot), kTextEditNodeMode);
    TPoint2D q;
    if (!man.GetHandlePos(code, q, view.GetInvScale())) return false;
    p = view.TransformPt(q);
    return true;
  }
  // Both ranges index characters of the stream; they differ in the base code that is subtracted.
  const bool node = IsNode(code);
  if (!node && !IsMark(code)) return false;
  const TTextChar* c = stream->GetChar(code - (node ? kTextHandleFirstNode : kTextHandleFirstMark));
  TPoint2D origin;
  if (!c || !c->GetOrigin(origin)) return false;
  if (node) {
    // The node rides on the character's baseline shift.
    const TTextStyle* style = c->TextStyle();
    // The shift is stored as a fraction of the font size. A shift of 0.25 at size 20 is 5 units,
    // and an origin at Y 100 puts the node at 95, since a positive shift lowers Y.
    const float shift = style ? style->GetFloatVar(kStyleBaselineShift) * style->GetFloatVar(kStyleSize) : 0.0f;
    p = view.TransformPt(AffineTransformPt(placement, {origin.X, origin.Y - shift}));
    return true;
  }
  p = view.TransformPt(AffineTransformPt(placement, origin));
  // A second point one unit further along the baseline gives its direction in the view, with
  // rotation and zoom included.
  const TPoint2D axis = view.TransformPt(AffineTransformPt(placement, {origin.X + 1, origin.Y}));
  const float dx = axis.X - p.X, dy = axis.Y - p.Y, length = std::hypot(dx, dy);
  // The mark stands 12 pixels before the origin, against the baseline direction. With dx 3 and dy
  // 4 the length is 5, so p moves by -7.2 and -9.6. A placement that collapses the baseline to a
  // point leaves p on the origin, avoiding a division by zero.
  if (length > 0) p = {p.X - dx / length * 12, p.Y - dy / length * 12};
  return true;
}

// Sorts a code for the hints: -1 for no handle or character, 3 for a handle that belongs to no
// character, 0 for the first character, 1 for a paragraph end and 2 for other characters.
int32_t TznTextBox::GetHandleKind(int32_t code) const {
  if (code < kTextHandleOrigin) return -1;
  if (code < kTextHandleFirstNode) return 3;
  const TZNTextStream* stream = PreviewStream ? PreviewStream.get() : TextStream.get();
  const int32_t index = code - kTextHandleFirstNode;
  const TTextChar* c = stream && index < kTextHandleFirstNode ? stream->GetChar(index) : nullptr;
  if (!c) return -1;
  // This test must precede the paragraph test: the first character is itself a paragraph mark and
  // would otherwise be reported as 1.
  if (index == 0) return 0;
  return c->IsParagraphEnd() ? 1 : 2;
}

// ---- Decorations -------------------------------------------------------------

void TznTextBox::DrawEditDecoration(uint8_t kind, TCanvasEx& canvas, const IMatrix* matrix) {
  // Kind 1 marks the origin alone; kind 2 adds the frame and the wrap outline.
  if ((kind != 1 && kind != 2) || !matrix) return;
  const TPoint2D origin = matrix->TransformPt(AffineTransformPt(GetPreviewPlacement(), {0, 0}));
  canvas.SetPenMode(pmCopy, false, kMarkerColour);
  canvas.DrawSquareF(origin, kind == 1 ? -1 : -2);
  // Two opposite corners are included: an origin at (100, 50) covers 92 to 108 across and 42 to 58
  // down.
  canvas.IncludePointXY(origin.X - kOriginMarkerReach, origin.Y - kOriginMarkerReach);
  canvas.IncludePointXY(origin.X + kOriginMarkerReach, origin.Y + kOriginMarkerReach);
  if (kind != 2) return;
  DrawFrameDecoration(canvas, *matrix);
  DrawWrapShapeOutline(canvas, *matrix);
}

void TznTextBox::DrawFrameDecoration(TCanvasEx& canvas, const IMatrix& view) {
  float w, h;
  // A frame without a size has nothing to draw; other kinds go on to their handles.
  if (GetKind(InPreview) == tkFrame && !GetFrameSize(InPreview, w, h)) return;
  // Only the object mode draws the frame here; the other modes show it
  // with their handle layer.
  if (EditContext && EditModeID() != kTextEditObjectMode) return;
  // Level 2 is what GetOverlayMode gives for the text mode. Object mode itself would give 1, so
  // the level is fixed here instead of asked for.
  constexpr int32_t kDecorationLevel = 2;
  // The dragged handle is passed on to the frame's manager; a drag of another kind leaves it at
  // none.
  const int32_t hot = DragState && DragState->Kind == kTextDragHandle ? DragState->HandleIndex : kTextHandleNone;
  VisitHandleManager(*this, kDecorationLevel, false, [&](const auto& man) {
    if constexpr (std::is_same_v<std::decay_t<decltype(man)>, TTextLayerMan_Textbox>) {
      man.DrawFrame(canvas, view);
      man.DrawHandles(canvas, view, kDecorationLevel, hot);
    } else {
      man.DrawHandles(canvas, view, kDecorationLevel);
    }
    return true;
  });
}

void TznTextBox::DrawWrapShapeOutline(TCanvasEx& canvas, const IMatrix& view) {
  if (!WrapShape || !DataFor(InPreview).Params.WrapsInShape()) return;
  const TAffineMatrix placement = GetPreviewPlacement();
  canvas.SetPenMode(pmCopy, true, kFocusGuideColour);
  const auto at = [&](const TWrapPt& p) { return view.TransformPt(AffineTransformPt(placement, {p.X, p.Y})); };
  // Each segment is a polyline of its own, with no line joining it to the next. A run of one point
  // draws no line, though its point still counts towards the included area.
  for (const TWrapSegment& run : WrapShape->Segments()) {
    for (size_t i = 1; i < run.Points.size(); ++i) canvas.LineF(at(run.Points[i - 1]), at(run.Points[i]));
    for (const TWrapPt& p : run.Points) canvas.IncludePointF(at(p));
  }
}

const TWorkSpace& TznTextBox::ShownWorkSpace() const {
  // The lookup takes a non-const object, hence the cast in this const method.
  return DocumentWorkSpace(const_cast<TznTextBox*>(this));
}

void TznTextBox::DrawTabDistance(TCanvasEx& canvas, const IMatrix& view, float x) {
  float w, h;
  // A stop at 0 has no distance to show, and without a frame size the guide would have no length.
  if (AlmostZero(x) || x < 0 || !GetFrameSize(InPreview, w, h)) return;
  const TAffineMatrix placement = GetPreviewPlacement();
  const TPoint2D top = view.TransformPt(AffineTransformPt(placement, {x, 0}));
  const TPoint2D bottom = view.TransformPt(AffineTransformPt(placement, {x, h}));
  canvas.SetPenMode(pmCopy, true, kFocusGuideColour);
  canvas.LineF(top, bottom);
  canvas.IncludePointF(top);
  canvas.IncludePointF(bottom);
  // The direction from bottom to top places the text. With the top at (200, 100) and the bottom at
  // (200, 300), dy is -200 and the text stands at (200, 50).
  const float dx = top.X - bottom.X, dy = top.Y - bottom.Y, length = std::hypot(dx, dy);
  if (length <= 0) return;
  // Beyond the top end, away from the frame.
  const TPoint2D at{top.X + dx / length * kTabTextOffset, top.Y + dy / length * kTabTextOffset};
  // Measured after the placement but before the view: a stop at 30 in a text scaled by 2 reads as
  // 60 document units, whatever the zoom.
  const TPoint2D origin = AffineTransformPt(placement, {0, 0}), stop = AffineTransformPt(placement, {x, 0});
  const float distance = std::hypot(stop.X - origin.X, stop.Y - origin.Y);
  canvas.XorTextOutF(at, "   Tab: " + ShownWorkSpace().FormatLength(kFormatAddSuffix, distance), kFocusGuideColour);
}

// Tells whether a character lies wholly inside a rectangle given in document coordinates. One
// without a cell or an origin, such as one not laid out, is outside.
bool TznTextBox::CharInRect(const TTextChar& c, const TRect2D& rect, bool preview) const {
  TPoint2D origin;
  if (!c.Cell() || !c.GetOrigin(origin)) return false;
  const TAffineMatrix placement = preview ? GetPreviewPlacement() : GetPlacement();
  const TPoint2D p = AffineTransformPt(placement, origin);
  const float radius = c.Cell()->Radius;
  // The radius grows by the length of the placement's axis: 5 with an axis of length 2 becomes 10.
  const float rx = radius * std::hypot(placement.M11, placement.M12);
  const float ry = radius * std::hypot(placement.M21, placement.M22);
  // Touching counts as inside: with p.X 50 and rx 10, a left edge at 40 passes and one at 41
  // fails.
  return p.X - rx >= rect.Left && p.X + rx <= rect.Right && p.Y - ry >= rect.Top && p.Y + ry <= rect.Bottom;
}

void TznTextBox::SetOriginAt(const TMouseData& mouse) {
  // This writes the committed parameters directly, unlike DragOrigin, which changes the preview
  // copy.
  TextData->Params.SetOrigin({mouse.X, mouse.Y});
  if (DragState && DragState->ViewLayer) DragState->ViewLayer->SetCursor(kCursorOriginSet);
}

}  // namespace zn
