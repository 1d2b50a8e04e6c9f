// Dragging the handles of a text: the origin, the frame's edges and corner,
// line and character spacing, the bullet indent, tab stops, the arc's
// radius and angle, the kerning after a character and the space before a
// paragraph. Every move starts the preview afresh from the committed state
// and sets absolute values from the drag's start, so the drag shows live
// and its release is one undo step named after the handle.
#include <algorithm>
#include <cmath>

#include "document/undo/preview_undo.h"
#include "drawing/overlay/canvas_ex.h"
#include "drawing/preview/preview_obj.h"
#include "foundation/general_utils.h"
#include "text/object/text_box.h"
#include "text/object/text_edit_codes.h"
#include "text/object/text_handle_visit.h"
#include "text/object/text_handles.h"

namespace zn {
namespace {

// Preview mode of a handle drag.
constexpr int32_t kHandlePreviewMode = 11;
// Margins around what the layers show and around the preview area, pixels.
constexpr int32_t kHandleLayerMargin = 8;
constexpr float kPreviewMargin = 10;
// Spacing handles: document units of drag per step of the factor, per pixel.
constexpr float kLineSpacingPerPixel = 100;
constexpr float kCharSpacingPerPixel = 300;
// The lower limits stop a long drag from collapsing the lines or pushing the characters too far
// over each other.
constexpr float kMinLineSpacing = 0.1f;
constexpr float kMinCharSpacing = -0.25f;
constexpr float kMinHandleFrameSide = 0.0001f;
// The handles are composed over the view, not painted into its base, so
// that the layer of the last move goes without a trace.
constexpr uint8_t kTextHandleLevel = kLayerComposedTop;
// Mouse-up result: an undo step waits.
constexpr uint8_t kHandleDragCommitted = 4;

bool IsTabCode(int32_t code) { return code >= kTextHandleFirstTab && code <= kTextHandleLastTab; }
// Relies on the codes from the left to the bottom edge being consecutive; the corner has a code
// outside that run and is tested by itself.
bool IsFrameSizeCode(int32_t code) {
  return (code >= kTextHandleFrameLeft && code <= kTextHandleFrameBottom) || code == kTextHandleFrameCorner;
}

// One side of a frame dragged by D along its axis (AX, AY): the near edge
// (left or top) moves the frame's corner with it, the far one only sizes.
// An edge dragged across the opposite one turns that axis over, so the
// frame keeps a positive size.
void ResizeFrameSide(float& size, float d, bool nearEdge, float& ax, float& ay, TAffineMatrix& frame) {
  // For a near edge the size shrinks as the corner moves, which holds the opposite edge still: at
  // size 100 and d 30 the corner moves by 30 and the size becomes 70. The corner must move before
  // the axis is turned over below, because ax and ay refer to the frame's own axis.
  if (nearEdge) {
    size -= d;
    frame.DX += ax * d;
    frame.DY += ay * d;
  } else {
    size += d;
  }
  // A near edge dragged by 130 on a size of 100 leaves -30. The size becomes 30 and the axis
  // points back from 130 to 100, where the opposite edge was.
  if (size < 0) {
    size = -size;
    ax = -ax;
    ay = -ay;
  }
  // A far edge dropped exactly on the near one would give 0; the floor keeps a tiny side that can
  // be dragged open again.
  if (!nearEdge) size = std::max(size, kMinHandleFrameSide);
}

// The undo caption of a handle family; empty for codes without a step.
const char* HandleCaption(int32_t code) {
  // The tests rely on the order of the handle codes, as DragHandle does, so a new code has to be
  // placed with both in mind. A code without a caption gets no undo step in CommitHandleDrag.
  if (code == kTextHandleOrigin || code == kTextHandleArcCentre) return "Move Origin";
  if ((code >= kTextHandleFrameLeft && code <= kTextHandleCharSpacing) || code == kTextHandleFrameCorner)
    return "Nodeedit";
  if (code == kTextHandleIndent || code == kTextHandleNewTab || IsTabCode(code)) return "Tabs";
  if (code == kTextHandleArcRadius || code == kTextHandleArcAngle) return "Radius";
  if (code == kTextHandlePathStart) return "Path StartPt";
  if (code == kTextHandlePathDistance) return "Path Offset";
  if (code >= kTextHandleFirstNode && code < kTextHandleFirstMark) return "Kern";
  if (code >= kTextHandleFirstMark && code < kTextHandleMarkEnd) return "LineSpace";
  return "";
}

}  // namespace

// Maps the edit mode to the level that selects which handles are drawn and hit. Drawing and hit
// testing have to use the same level, or a visible handle couldn't be grabbed. 0 means no handles.
int32_t TznTextBox::GetOverlayMode() const {
  switch (EditModeID()) {
    case kTextEditObjectMode:
      return 1;
    case kTextEditNodeMode:
      return 3;
    case kTextEditTextMode:
      return 2;
    default:
      return 0;
  }
}

// p and pixelSize are in document units; callers pass the mouse's scale as the size of a pixel, so
// the catch area can follow the zoom.
int32_t TznTextBox::HitHandle(const TPoint2D& p, float pixelSize, int32_t level) const {
  return VisitHandleManager(*this, level, int32_t(kTextHandleNone),
                            [&](const auto& man) { return man.HitTest(p, level, pixelSize); });
}

// Starts a drag if a handle is hit. On a miss it returns false with no drag state made, though
// DragHit is updated either way.
bool TznTextBox::BeginHandleDrag(IEditMode* mode, const TMouseData& mouse, int32_t level) {
  DragHit = HitHandle({mouse.X, mouse.Y}, mouse.Scale, level);
  if (DragHit < 0) return false;
  if (IsTabCode(DragHit)) ActiveTab = DragHit - kTextHandleFirstTab;
  // Pending typing is committed before the drag, since the moves rebuild the preview from the
  // committed text.
  CommitTyping();
  DragState = std::make_unique<TEditStateData>();
  DragState->BeginDrag(mode, mouse, false);
  DragState->Kind = kTextDragHandle;
  DragState->HandleIndex = DragHit;
  // The painter and the job factory are bound to this object, so CommitHandleDrag has to detach
  // them when the drag ends. Without a preview or a view the drag still works on the data.
  if (DragState->Preview && DragState->ViewLayer)
    DragState->Preview->Attach(kHandlePreviewMode, DragState->ViewLayer.get(),
                               TPreviewObj::TDirectPainter::Bind<&TznTextBox::PaintDragDirect>(this),
                               TPreviewObj::TJobFactory::Bind<&TznTextBox::MakeDragPreviewJob>(this));
  return true;
}

// Nothing is painted directly; the picture of the dragged text comes from the paint job of
// MakeDragPreviewJob.
bool TznTextBox::PaintDragDirect(int32_t, TCanvasEx&, const TPreviewObj::TAbortCheck&, TPreviewObj*) { return true; }

std::unique_ptr<TPaintJob> TznTextBox::MakeDragPreviewJob(int32_t level, TPreviewObj*) {
  return CreatePreviewPaintJob(level);
}

// One mouse move: start the preview, let one handler write the new value into it, lay the text out
// again, then renew the layers. The order matters, as the layers and the preview area are taken
// from the new layout.
void TznTextBox::DragHandle(const TMouseData& mouse) {
  DragState->UpdateDrag(mouse, false);
  // Until the drag has really started nothing is changed, and CommitHandleDrag tests the same
  // flag, so a mere click on a handle makes no undo step.
  if (!DragState->DragStarted) return;
  // The handlers write through PreviewData and PreviewStream, so the preview has to exist before
  // the dispatch.
  BeginPreview();
  const int32_t code = DragState->HandleIndex;
  const TRef<IViewLayer> view = DragState->ViewLayer;
  // Holds the layer changes together until EndUpdate. A return added in between would leave the
  // update open.
  if (view) view->BeginUpdate();
  if (code == kTextHandleOrigin || code == kTextHandleArcCentre)
    DragOrigin();
  else if ((code >= kTextHandleFrameLeft && code <= kTextHandleCharSpacing) || code == kTextHandleFrameCorner)
    DragFrameHandle(code, mouse);
  else if (code == kTextHandleIndent)
    DragBulletIndent(mouse);
  else if (code == kTextHandleArcRadius || code == kTextHandleArcAngle)
    DragArc(code, mouse);
  else if (code == kTextHandleNewTab)
    DragNewTab(mouse);
  else if (IsTabCode(code))
    DragTab(code, mouse);
  else if (code >= kTextHandleFirstNode && code < kTextHandleFirstMark)
    DragKerning(code - kTextHandleFirstNode, mouse);
  else if (code >= kTextHandleFirstMark && code < kTextHandleMarkEnd)
    DragParagraphSpace(code - kTextHandleFirstMark);
  else if (code == kTextHandlePathStart)
    DragPathStart(mouse);
  else if (code == kTextHandlePathDistance)
    DragPathDistance(mouse);
  // The handlers change parameters and styles but not the lines, so the layout is redone once here
  // for them.
  RepackPreview();
  UpdateDragPreview();
  if (view) {
    if (const TRef<IMatrix> matrix = view->GetMatrix()) {
      view->SetLayer(kTextHandleLayer, CreateHandleLayer(*matrix));
      // A resized frame wraps its lines anew: the spelling marks follow them.
      if (IsFrameSizeCode(code) && EditModeID() == kTextEditTextMode)
        view->SetLayer(kTextSpellingLayer, CreateSpellingLayer(*matrix));
      // The decoration layer is dropped while a path handle moves, since it was drawn for the
      // earlier position.
      if (code == kTextHandlePathStart || code == kTextHandlePathDistance) view->SetLayer(kTextDecorationLayer, nullptr);
      // The indent and tab stops show their guide and distance while they move.
      if (const int32_t shown = TabHandleShown(code); shown != kTextHandleNone)
        view->SetLayer(kTextHighlightLayer, CreateHighlightLayer(shown, *matrix));
    }
    // Stands outside the matrix test, so that the update is closed even when the view has no
    // matrix.
    view->EndUpdate();
  }
}

// Gives the handle to highlight during a tab drag. The new-tab handle has no stop of its own, so
// the last stop in the preview's list is shown: with three stops that is the first tab code plus
// 2.
int32_t TznTextBox::TabHandleShown(int32_t code) const {
  if (code == kTextHandleIndent || IsTabCode(code)) return code;
  if (code != kTextHandleNewTab || !PreviewStream || PreviewStream->TabStops.empty()) return kTextHandleNone;
  return kTextHandleFirstTab + static_cast<int32_t>(PreviewStream->TabStops.size()) - 1;
}

// ---- Handlers: each writes into the preview copies ----

TPoint2D TznTextBox::DragOffsetInText() const {
  // Subtracting the transformed zero point removes the translation and leaves a pure distance. In
  // a text scaled by 2, an offset of (20, 10) becomes (10, 5).
  const TAffineMatrix inverse = AffineInvert(GetPlacement());
  const TPoint2D a = AffineTransformPt(inverse, {0, 0});
  const TPoint2D b = AffineTransformPt(inverse, {DragState->OffsetX, DragState->OffsetY});
  return {b.X - a.X, b.Y - a.Y};
}

// Moves a point of the text by the drag: out to the document, shifted there, and back. Both ways
// use the committed placement, so a preview frame that moves under the drag doesn't feed back into
// the result.
TPoint2D TznTextBox::DraggedInText(const TPoint2D& local) const {
  const TAffineMatrix placement = GetPlacement();
  const TPoint2D p = DragState->OffsetPoint(AffineTransformPt(placement, local));
  return AffineTransformPt(AffineInvert(placement), p);
}

void TznTextBox::DragOrigin() {
  const TAffineMatrix placement = GetPlacement();
  // DX and DY of the committed placement are the old origin, so the new one depends on the whole
  // offset and not on earlier moves.
  PreviewData->Params.SetOrigin(DragState->OffsetPoint({placement.DX, placement.DY}));
}

void TznTextBox::DragFrameHandle(int32_t code, const TMouseData& mouse) {
  TTextParam& params = PreviewData->Params;
  TPoint2D d = DragOffsetInText();
  if (code == kTextHandleLineSpacing) {
    // Dividing by the mouse scale makes the step depend on pixels: at scale 1 a drag of 50 units
    // adds 0.5, and at scale 0.5 the same 50 pixels are 25 units and add 0.5 too. The step is
    // added to the committed value, as the preview is fresh on each move.
    const float step = SafeDivide(d.Y, kLineSpacingPerPixel * mouse.Scale);
    params.SetFloat(kTextLineSpacingSlot, std::max(params.GetFloat(kTextLineSpacingSlot) + step, kMinLineSpacing));
    return;
  }
  if (code == kTextHandleCharSpacing) {
    const float step = SafeDivide(d.X, kCharSpacingPerPixel * mouse.Scale);
    params.SetFloat(kTextCharSpacingSlot, std::max(params.GetFloat(kTextCharSpacingSlot) + step, kMinCharSpacing));
    return;
  }
  float w = params.GetFloat(kTextFrameWidthSlot), h = params.GetFloat(kTextFrameHeightSlot);
  TAffineMatrix frame = params.GetFrame();
  const bool left = code == kTextHandleFrameLeft, right = code == kTextHandleFrameRight;
  const bool top = code == kTextHandleFrameTop, bottom = code == kTextHandleFrameBottom;
  const bool corner = code == kTextHandleFrameCorner;
  // The corner passes false for the near edge, so it sizes the right and bottom sides and leaves
  // the frame's own corner where it is.
  if (left || right || corner) ResizeFrameSide(w, d.X, left, frame.M11, frame.M12, frame);
  if (top || bottom || corner) ResizeFrameSide(h, d.Y, top, frame.M21, frame.M22, frame);
  params.SetFloat(kTextFrameWidthSlot, w);
  params.SetFloat(kTextFrameHeightSlot, h);
  // The sides were resized on a local copy of the frame, which has to be written back together
  // with the sizes.
  params.SetFrame(frame);
}

void TznTextBox::DragBulletIndent(const TMouseData& mouse) {
  TTextParam& params = PreviewData->Params;
  float i0 = params.GetFloat(kTextBulletIndentSlot);
  // With no indent yet the handle is taken to stand at a quarter of the box width, so in a box 200
  // wide the drag starts from 50.
  if (i0 <= 0) i0 = PreviewStream->BoxWidth / 4;
  const float indent = std::max(DraggedInText({i0, 0}).X, 0.0f);
  params.SetFloat(kTextBulletIndentSlot, indent);
  // Shift takes the stops at or beyond the old indent along. From 20 to 35, a stop at 60 moves to
  // 75 and one at 10 stays. An indent dragged to 0 moves no stops.
  if (indent > 0 && (mouse.Shift & kTextShiftKey))
    for (TTabStop& tab : PreviewStream->TabStops)
      if (tab.Position >= i0) tab.Position += indent - i0;
  PreviewStream->NormalizeTabs();
  TabsChanged = true;
}

void TznTextBox::DragArc(int32_t code, const TMouseData& mouse) {
  TTextParam& params = PreviewData->Params;
  // Takes the pointer itself, not the drag offset: the arc's centre is the text's origin, so the
  // pointer's angle and distance from it are the values wanted.
  const TPoint2D q = AffineTransformPt(AffineInvert(GetPlacement()), {mouse.X, mouse.Y});
  if (code == kTextHandleArcAngle) params.SetFloat(kTextStartSlot, std::atan2(q.Y, q.X));
  // The angle handle changes the radius as well, unless Shift holds it. A pointer at (3, 4) gives
  // the radius 5.
  if (code == kTextHandleArcRadius || !(mouse.Shift & kTextShiftKey))
    params.SetFloat(kTextRadiusSlot, std::hypot(q.X, q.Y));
}

void TznTextBox::DragNewTab(const TMouseData& mouse) {
  const TPoint2D q = AffineTransformPt(AffineInvert(GetPlacement()), {mouse.X, mouse.Y});
  const float x = std::max(q.X, 0.0f);
  // The old stops are pushed on before the new one is added, so it stays at x itself: with x 40,
  // stops at 50 and 100 move to 90 and 140.
  if (x > 0 && (mouse.Shift & kTextShiftKey))
    for (TTabStop& tab : PreviewStream->TabStops) tab.Position += x;
  PreviewStream->AddTabStop(x);
  TabsChanged = true;
}

void TznTextBox::DragTab(int32_t code, const TMouseData& mouse) {
  const int32_t i = code - kTextHandleFirstTab;
  auto& tabs = PreviewStream->TabStops;
  // The list may be shorter than the handle's index suggests; the move is then ignored.
  if (i >= static_cast<int32_t>(tabs.size())) return;
  const float x0 = tabs[i].Position;
  const float x = std::max(DraggedInText({x0, 0}).X, 0.0f);
  tabs[i].Position = x;
  // Shift keeps the gaps to the later stops: of 50, 100 and 150, dragging the first to 70 gives
  // 120 and 170. This runs before NormalizeTabs, while the indexes still fit the dragged stop.
  if (x > 0 && (mouse.Shift & kTextShiftKey))
    for (size_t j = i + 1; j < tabs.size(); ++j) tabs[j].Position += x - x0;
  PreviewStream->NormalizeTabs();
  TabsChanged = true;
}

void TznTextBox::DragKerning(int32_t i, const TMouseData& mouse) {
  // The handle of character i sits between a and b, at the end of a's cell. The kerning is
  // therefore stored as spacing on a, the character before it.
  TTextChar* a = PreviewStream->GetChar(i - 1);
  TTextChar* b = PreviewStream->GetChar(i);
  if (!a || !b || !a->Cell() || !a->Measured() || !a->TextStyle()) return;
  TTextStyle& style = *a->TextStyle();
  const TPackedCell& cell = *a->Cell();
  const TPoint2D handle{cell.X + cell.Advance, cell.Y};
  const TPoint2D q = DraggedInText(handle);
  // Spacing is a fraction of the drawn font size: with size 20 and both scales 1, a drag of 2
  // units adds 0.1.
  const float unit = style.GetFloatVar(kStyleSize) * style.GetScaleVar(kStyleWidthScale) * a->Measured()->CaseScale;
  if ((mouse.Shift & kTextShiftKey) && !b->IsParagraphEnd() && b->TextStyle()) {
    // Shift lifts the character after the handle off the baseline.
    TTextStyle& lifted = *b->TextStyle();
    const float size = lifted.GetFloatVar(kStyleSize);
    lifted.SetFloatVar(kStyleBaselineShift,
                       lifted.GetFloatVar(kStyleBaselineShift) - SafeDivide(q.Y - handle.Y, size));
    PreviewStream->MeasureChar(*b);
  } else {
    style.SetFloatVar(kStyleSpacing, style.GetFloatVar(kStyleSpacing) + SafeDivide(q.X - handle.X, unit));
  }
  // Changed styles don't alter the measured widths by themselves, so a is measured again before
  // the text is repacked.
  PreviewStream->MeasureChar(*a);
  StylesChanged = true;
  // Ctrl gives every equal pair of the text the same kerning.
  if (!(mouse.Shift & kTextCtrlKey) || a->KerningPartner == -1 || a->KerningPartner == 0 || !a->GlyphBox()) return;
  const int32_t font = style.GetIntVar(kStyleFontEntry);
  const float spacing = style.GetFloatVar(kStyleSpacing);
  // Equal means the same font entry, the same glyph and the same kerning partner. The others
  // receive a's final spacing, not the step, so pairs that differed before come out alike.
  for (int32_t k = 0; k < PreviewStream->GetCharCount(); ++k) {
    TTextChar* c = PreviewStream->GetChar(k);
    if (c == a || !c->TextStyle() || !c->GlyphBox() || c->TextStyle()->GetIntVar(kStyleFontEntry) != font ||
        c->GlyphBox()->GlyphIndex != a->GlyphBox()->GlyphIndex || c->KerningPartner != a->KerningPartner)
      continue;
    c->TextStyle()->SetFloatVar(kStyleSpacing, spacing);
    PreviewStream->MeasureChar(*c);
  }
}

// The drag changes the space before the paragraph that mark i starts. It needs a paragraph before
// it, so the first mark of the text has no such space to drag.
void TznTextBox::DragParagraphSpace(int32_t i) {
  TTextChar* mark = PreviewStream->GetChar(i);
  TPoint2D origin;
  if (!mark || !mark->IsParagraphEnd() || !mark->GetOrigin(origin) || !mark->TextStyle() || i < 1) return;
  const TTextChar* before = PreviewStream->GetChar(PreviewStream->ParagraphStart(i - 1));
  if (!before || !before->Cell()) return;
  const TPoint2D q = DraggedInText(origin);
  const float ascent = mark->Cell() ? mark->Cell()->Ascent : 0;
  TTextStyle& style = *mark->TextStyle();
  // The space counts in ascents of the mark: with an ascent of 12, a drag of 6 units down adds
  // 0.5.
  style.SetFloatVar(kStyleSpaceBefore, style.GetFloatVar(kStyleSpaceBefore) + SafeDivide(q.Y - origin.Y, ascent));
  style.SetSpaceBefore(true);
  PreviewStream->MeasureChar(*mark);
  StylesChanged = true;
}

// ---- Showing and committing ----

void TznTextBox::UpdateDragPreview() {
  TPreviewObj* preview = DragState ? DragState->Preview : nullptr;
  const TRef<IViewLayer> view = DragState ? DragState->ViewLayer : nullptr;
  const TRef<IMatrix> matrix = view ? view->GetMatrix() : nullptr;
  if (!preview || !matrix) return;
  // The area comes from the bounds after repacking, widened by the margin, so this has to follow
  // RepackPreview.
  preview->RestartOver(RectInflate(GetPreviewDrawBounds(matrix.get(), 1), kPreviewMargin), *view);
}

// Ends the drag and hands out its undo step. The result is 0 with a null undo if the drag never
// started, the handle has no caption or there is no preview data to record.
uint8_t TznTextBox::CommitHandleDrag(TRef<TZnUndo>& undo) {
  undo = nullptr;
  const int32_t code = DragState->HandleIndex;
  // The drawing is ended and detached before the preview copies go away, since its callbacks reach
  // into this object.
  if (TPreviewObj* preview = DragState->Preview) {
    preview->EndPreview(false);
    preview->Detach();
  }
  const std::string caption = HandleCaption(code);
  TRef<TPreviewData> data;
  if (InPreview && DragState->DragStarted && !caption.empty()) {
    // Tab drags record the tab stops with any parameter change; the indent
    // alone is a parameter change.
    if (code == kTextHandleIndent || code == kTextHandleNewTab || IsTabCode(code)) data = CreateTabsPreviewData();
    // Tab handles fall back to the ordinary preview data if there are no tab data, so a bare
    // change of the indent is still recorded.
    if (!data) data = CreatePreviewData();
  }
  // The data must be taken before this call, which gives up the preview they are made from.
  EndPreview();
  if (!data) return 0;
  TReleaseList<TPreviewData> items;
  // Detach passes ownership to the list, and the list is then moved into the undo step.
  items.Add(data.Detach());
  undo = MakeRef<TznUndo_PreviewChanges>(caption, EditModeID(), std::move(items));
  return kHandleDragCommitted;
}

std::unique_ptr<TLayerObject> TznTextBox::CreateHandleLayer(const IMatrix& view) {
  const int32_t level = GetOverlayMode();
  if (!HasStream() || level <= 0) return nullptr;
  // A box of no size shows no frame and no handles.
  float w, h;
  if (GetKind(InPreview) == tkFrame && !GetFrameSize(InPreview, w, h)) return nullptr;
  // The handle being dragged is marked for the frame's manager, so it can stand out while it
  // moves.
  const int32_t hot = DragState && DragState->Kind == kTextDragHandle ? DragState->HandleIndex : kTextHandleNone;
  return PaintHandleLayer(kTextHandleLayer, view, [&](TCanvasEx& canvas) {
    return VisitHandleManager(*this, level, false, [&](const auto& man) {
      if constexpr (std::is_same_v<std::decay_t<decltype(man)>, TTextLayerMan_Textbox>) {
        man.DrawFrame(canvas, view);
        man.DrawHandles(canvas, view, level, hot);
      } else {
        man.DrawHandles(canvas, view, level);
      }
      return true;
    });
  });
}

std::unique_ptr<TVectorLayer> TznTextBox::PaintHandleLayer(int32_t id, const IMatrix& view,
                                                           const std::function<bool(TCanvasEx&)>& paint) {
  const TRef<IViewLayer> viewLayer = EditView();
  // Without an edit view the canvas is sized from the text's own draw bounds in view pixels.
  const TRect client = viewLayer ? viewLayer->GetClientRect() : view.TransformRectRounded(GetDrawBounds(nullptr, 0));
  auto layer = std::make_unique<TVectorLayer>(id, kTextHandleLevel);
  TCanvasEx& canvas = layer->BeginPaintEx(client);
  const bool painted = paint(canvas);
  // The drawn area is read while painting is still open, and painting is closed before the early
  // return, so a refused layer doesn't stay in the painting state.
  const TRect drawn = canvas.DrawnArea();
  layer->EndPaintEx();
  // Left beyond Right is an empty area: nothing was drawn, and no layer is made.
  if (!painted || drawn.Left > drawn.Right) return nullptr;
  // The bounds shrink to what was drawn plus the margin: a drawing from 10 to 50 gives 2 to 58.
  layer->Bounds = {drawn.Left - kHandleLayerMargin, drawn.Top - kHandleLayerMargin, drawn.Right + kHandleLayerMargin,
                   drawn.Bottom + kHandleLayerMargin};
  return layer;
}

}  // namespace zn
