// The screen layers of a text in edit: the blinking caret, the selection
// highlight, the zigzag under misspelled words and the handles; while a new
// text is placed, guide lines through the caret.
// Each layer is built anew in view pixels and handed to the edit mode's
// view, which owns it from then on.
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

#include "text/object/spelling_zigzag.h"
#include "text/object/text_box.h"
#include "text/object/text_edit_codes.h"

namespace zn {
namespace {

// QRgb values read 0xAARRGGBB, so the caret is opaque blue.
constexpr QRgb kCaretColour = 0xFF0000FF;
constexpr QRgb kGuideColour = 0xFFC0C0C0;
constexpr QRgb kGuideCrossColour = 0xFF0080FF;
// The caret rests this long at each end of its blink.
constexpr int32_t kCaretBlinkMs = 666;
// Margins of the layers' bounds around what they show, in pixels.
constexpr int32_t kCaretMargin = 20;
constexpr int32_t kSelectionMargin = 3;
// Caret layer level: drawn on the view over everything.
constexpr uint8_t kCaretLevel = 4;
constexpr uint8_t kSelectionLevel = 3;
// Composed over the view, so that marks of a changed text go at once.
constexpr uint8_t kSpellingLevel = kLayerComposedTop;
constexpr int32_t kSpellingMargin = 5;
constexpr QRgb kSpellingColour = 0xFFFF0000;

// The four corners of a bar two pixels wide along A-B (device points).
QPolygonF CaretQuad(const TPoint2D& a, const TPoint2D& b) {
  // The unit normal (nx, ny) is added on one side and taken off on the other, which gives the two
  // pixels. For A (10, 20) and B (10, 0) the length is 20 and the normal (1, 0), so the bar runs
  // from x 9 to x 11.
  const float dx = b.X - a.X, dy = b.Y - a.Y;
  const float length = std::hypot(dx, dy);
  // When both points coincide there is no direction; the fixed normal (1, 0) avoids a division by
  // zero.
  const float nx = length > 0 ? -dy / length : 1.0f, ny = length > 0 ? dx / length : 0.0f;
  return QPolygonF({QPointF(std::round(a.X + nx), std::round(a.Y + ny)), QPointF(std::round(b.X + nx), std::round(b.Y + ny)),
                    QPointF(std::round(b.X - nx), std::round(b.Y - ny)), QPointF(std::round(a.X - nx), std::round(a.Y - ny))});
}

// Rounds outwards before adding the margin, so no partly covered pixel is lost: 10.4 to 12.2 with
// a margin of 20 becomes -10 to 33.
TRect GrownBounds(const QRectF& r, int32_t margin) {
  return {static_cast<int32_t>(std::floor(r.left())) - margin, static_cast<int32_t>(std::floor(r.top())) - margin,
          static_cast<int32_t>(std::ceil(r.right())) + margin, static_cast<int32_t>(std::ceil(r.bottom())) + margin};
}

}  // namespace

// Gives the caret's ends in document coordinates. It fails while anything is selected, so caret
// and highlight do not show together, and when the caret stands past the last placed character.
// After a false result a and b must not be used.
bool TznTextBox::CaretLine(TPoint2D& a, TPoint2D& b) const {
  if (!TextStream || TextStream->SelectionCount() > 0) return false;
  const int32_t caret = TextStream->Caret();
  if (caret < 0 || caret > TextStream->GetLastPlacedIndex()) return false;
  const TTextChar* c = TextStream->GetChar(caret);
  if (!c || !c->GetCaretLine(a, b)) return false;
  const TAffineMatrix placement = GetPlacement();
  a = AffineTransformPt(placement, a);
  b = AffineTransformPt(placement, b);
  return true;
}

std::unique_ptr<TLayerObject> TznTextBox::CreateCaretLayer(const IMatrix& view) {
  TPoint2D a, b;
  if (!CaretLine(a, b)) return nullptr;
  const QPolygonF quad = CaretQuad(view.TransformPt(a), view.TransformPt(b));
  // While a new text is being placed, the layer carries the guides and does not blink.
  const bool placing = DragState && DragState->Kind == kTextDragCreation;
  const TRef<IViewLayer> viewLayer = EditView();
  const TRect client = viewLayer ? viewLayer->GetClientRect() : TRect{};
  auto layer = std::make_unique<TVectorLayer>(kTextCaretLayer, kCaretLevel);
  // The guides run across the whole view, so the layer must cover it; otherwise the surroundings
  // of the caret are enough.
  const TRect bounds = placing && viewLayer ? client : GrownBounds(quad.boundingRect(), kCaretMargin);
  QPainter& painter = layer->BeginPaint(bounds).Painter();
  if (placing) {
    // Guides across the view through the foot of the caret show where the
    // new text's baseline starts.
    const TPoint2D foot = view.TransformPt(b);
    painter.setPen(QColor::fromRgba(kGuideColour));
    painter.drawLine(QPointF(foot.X, client.Top), QPointF(foot.X, client.Bottom));
    painter.setPen(QColor::fromRgba(kGuideCrossColour));
    painter.drawLine(QPointF(client.Left, foot.Y), QPointF(client.Right, foot.Y));
  }
  // An outline pen would make the bar wider than its two pixels.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(kCaretColour));
  painter.drawPolygon(quad);
  layer->EndPaint();
  // The fade starts on the finished picture, after EndPaint.
  if (!placing) layer->StartFade(kCaretBlinkMs, 1, 0, 1, true);
  return layer;
}

std::unique_ptr<TLayerObject> TznTextBox::CreateSelectionLayer(const IMatrix& view) {
  if ((DragState && DragState->Kind == kTextDragCreation) || !TextStream || TextStream->SelectionCount() <= 0 ||
      !TextStream->BoundsValid())
    return nullptr;
  // The bounds take in the cells of the whole text, not just the selected ones, so the layer can
  // be larger than the highlight.
  const TRect2D local = TextStream->CellBounds();
  const TAffineMatrix placement = GetPlacement();
  QRectF area;
  // All four corners are needed: under a rotation any of them can be the outermost.
  for (const TPoint2D& corner : {TPoint2D{local.Left, local.Top}, TPoint2D{local.Right, local.Top},
                                 TPoint2D{local.Right, local.Bottom}, TPoint2D{local.Left, local.Bottom}}) {
    const TPoint2D p = view.TransformPt(AffineTransformPt(placement, corner));
    // United ignores a rectangle of zero width and height, so each corner is given a tiny size to
    // make it count.
    area = area.united(QRectF(p.X, p.Y, 0.001, 0.001));
  }
  auto layer = std::make_unique<TVectorLayer>(kTextSelectionLayer, kSelectionLevel);
  // DrawSelection applies the placement itself, so it gets the view matrix alone.
  DrawSelection(layer->BeginPaint(GrownBounds(area, kSelectionMargin)).Painter(), &view);
  layer->EndPaint();
  return layer;
}

// One switch shared by all text objects. It is returned by reference so that callers can set it;
// the change shows when the spelling layer is next built.
bool& TznTextBox::SpellingMarksShown() {
  static bool shown = true;
  return shown;
}

std::unique_ptr<TLayerObject> TznTextBox::CreateSpellingLayer(const IMatrix& view) {
  if (!SpellingMarksShown() || (DragState && DragState->Kind == kTextDragCreation)) return nullptr;
  TZNTextStream* stream;
  TTextData* data;
  TAffineMatrix placement;
  GetCurrentData(stream, data, placement);
  if (!stream) return nullptr;
  std::vector<TUnderlineRun> segments;
  for (int32_t i = 0; i < stream->GetCharCount(); ++i) {
    const TTextChar* c = stream->GetChar(i);
    float ascent = 0, descent = 0, advance = 0;
    c->GetCellMetrics(ascent, descent, advance);
    TPoint2D a, b;
    // The line's offset is a quarter of the character's descent: 2 for a descent of 8. Characters
    // that are not marked or have no segment are skipped.
    if (!c->GetState(ccMisspelled) || !c->GetUnderlineSegment(a, b, descent / 4)) continue;
    // Segments go to view pixels before they are joined, so the zigzag is worked out in pixels and
    // not in text units.
    segments.push_back({view.TransformPt(AffineTransformPt(placement, a)), view.TransformPt(AffineTransformPt(placement, b))});
  }
  // Gathers the points of all lines just to find the layer's bounds. The lines are drawn one by
  // one, as a single polyline would also connect separate runs.
  QPolygonF all;
  std::vector<QPolygonF> lines;
  for (const TUnderlineRun& run : JoinUnderlineRuns(segments)) {
    QPolygonF line;
    for (const TPoint2D& p : ZigzagPoints(run)) line << QPointF(p.X, p.Y);
    if (line.isEmpty()) continue;
    all << line;
    lines.push_back(std::move(line));
  }
  // Without marks there is no layer at all, rather than an empty one.
  if (lines.empty()) return nullptr;
  auto layer = std::make_unique<TVectorLayer>(kTextSpellingLayer, kSpellingLevel);
  QPainter& painter = layer->BeginPaint(GrownBounds(all.boundingRect(), kSpellingMargin)).Painter();
  painter.setPen(QColor::fromRgba(kSpellingColour));
  for (const QPolygonF& line : lines) painter.drawPolyline(line);
  layer->EndPaint();
  return layer;
}

void TznTextBox::RefreshEditLayers() {
  const TRef<IViewLayer> view = EditView();
  if (!view || EditModeID() != kTextEditTextMode) return;
  const TRef<IMatrix> matrix = view->GetMatrix();
  if (!matrix) return;
  // The four replacements are bracketed as one update of the view. A builder's null result is
  // passed on like any other, so a caret or highlight that no longer applies does not keep its old
  // layer.
  view->BeginUpdate();
  view->SetLayer(kTextCaretLayer, CreateCaretLayer(*matrix));
  view->SetLayer(kTextSelectionLayer, CreateSelectionLayer(*matrix));
  view->SetLayer(kTextSpellingLayer, CreateSpellingLayer(*matrix));
  view->SetLayer(kTextHandleLayer, CreateHandleLayer(*matrix));
  view->EndUpdate();
}

// Hands the layers to the callback instead of setting them on the view. Text mode gets all four;
// node and object mode get just the handles.
void TznTextBox::ExecuteEditCommand(int32_t mode, int32_t, IInterface*, int32_t, const TEditLayerCallback& callback) {
  if (!TextStream || (mode != kTextEditTextMode && mode != kTextEditNodeMode && mode != kTextEditObjectMode)) return;
  const TRef<IViewLayer> view = EditView();
  const TRef<IMatrix> matrix = view ? view->GetMatrix() : nullptr;
  if (!matrix) return;
  if (mode == kTextEditTextMode) {
    callback(kTextCaretLayer, CreateCaretLayer(*matrix));
    callback(kTextSpellingLayer, CreateSpellingLayer(*matrix));
    callback(kTextSelectionLayer, CreateSelectionLayer(*matrix));
  }
  callback(kTextHandleLayer, CreateHandleLayer(*matrix));
}

// Builds nothing: it passes null for each of the four ids that ExecuteEditCommand can hand out.
void TznTextBox::RefreshEditState(const TEditLayerCallback& callback, IInterface*) {
  for (const int32_t id : {kTextCaretLayer, kTextSpellingLayer, kTextSelectionLayer, kTextHandleLayer})
    callback(id, nullptr);
}

}  // namespace zn
