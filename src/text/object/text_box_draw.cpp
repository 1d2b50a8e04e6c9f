// Drawing of a text object: every character in its own fill and outline,
// the flat-coloured preview of an edit in progress, the frame of box text,
// underlines, the selection highlight, the characters of the typing overlay
// and the paint job of the background preview. Painters run on worker
// threads too, so each entry point reads the object under the document's
// read lock and polls the surface's abort flag between characters.
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "document/fill_ref_names.h"
#include "document/shapes/app_draw_options.h"
#include "document/shapes/shape_draw.h"
#include "drawing/paint_job.h"
#include "drawing/preview/drawable_preview_job.h"
#include "drawing/qt_bridge.h"
#include "drawing/preview/preview_obj.h"
#include "foundation/assertion.h"
#include "foundation/document_lock.h"
#include "text/object/text_box.h"
#include "text/underline_paths.h"

namespace zn {
namespace {

// Antialiasing off while the frame is drawn, as the frame's pixels line up
// with the screen grid.
class TAntialiasScope {
 public:
  // The old state is read before the body changes the hint, so the destructor puts back whatever
  // the caller had set, on an early return too.
  TAntialiasScope(QPainter& graphics, bool on)
      : graphics_(graphics), was_(graphics.testRenderHint(QPainter::Antialiasing)) {
    graphics_.setRenderHint(QPainter::Antialiasing, on);
  }
  ~TAntialiasScope() { graphics_.setRenderHint(QPainter::Antialiasing, was_); }

 private:
  QPainter& graphics_;
  bool was_;
};

// The order matters: m is applied first, then the view. A null view leaves m as it is, for drawing
// without a view matrix.
TAffineMatrix ThroughView(const TAffineMatrix& m, const IMatrix* view) {
  return view ? AffineConcat(m, IMatrixToAffine(*view)) : m;
}

// Em units of a character's glyph to the device: the glyph matrix, the
// placement, then the view.
bool CharToDevice(const TTextChar& c, const TAffineMatrix& placement, const IMatrix* view, TAffineMatrix& m) {
  // On false the content of m must not be used; callers skip the character. On true the glyph box
  // and the cell are both known to exist, which DrawGlyphOwnColours relies on.
  if (!c.GlyphBox() || !c.Cell() || !c.GetGlyphMatrix(m)) return false;
  m = ThroughView(AffineConcat(m, placement), view);
  return true;
}

// The glyph's outline in device coordinates; null without one.
std::unique_ptr<QPainterPath> GlyphPath(const TTextChar& c, const TAffineMatrix& toDevice) {
  const TGMFPathList* outline = c.GlyphBox() ? c.GlyphBox()->Outline() : nullptr;
  if (!outline) return nullptr;
  // The result is a transformed path of its own, so callers fill or stroke it without any
  // transform on the painter.
  return outline->GetTransformedPath(TMatrixObj::CreateFromElements(AffineToElements(toDevice)).get());
}

// Each point is mapped by itself, so a rotated or slanted text gives a turned polygon, not an
// upright box.
QPolygonF DevicePolygon(const TPoint2D* points, size_t count, const TAffineMatrix& toDevice) {
  QPolygonF polygon;
  for (size_t i = 0; i < count; ++i) {
    const TPoint2D p = AffineTransformPt(toDevice, points[i]);
    polygon << QPointF(p.X, p.Y);
  }
  return polygon;
}

// fromRgba keeps the alpha byte; building a QColor straight from the number would make every
// colour opaque.
QColor Argb(uint32_t colour) { return QColor::fromRgba(colour); }

// The display colour of a fill reference of Link; opaque black when it has
// none that shows.
uint32_t DisplayColour(IznLinkObj* link, int32_t ref) {
  uint32_t colour = 0;
  return LinkFillRefToColor(link, ref, colour) ? colour : kBlackShapeColor;
}

}  // namespace

// ---- Entry points ----------------------------------------------------------------

void TznTextBox::DrawNormal(TDrawSurface& surface) {
  // The realtime path branches off before PrepareGraphics. For the other qualities a missing
  // painter after PrepareGraphics ends the call quietly.
  if (surface.Quality <= dqRealtime) {
    DrawDraft(surface);
    return;
  }
  if (surface.IsAborted()) return;
  PrepareGraphics(surface);
  if (!surface.Graphics) return;
  surface.Graphics->setRenderHint(QPainter::Antialiasing, true);
  // DrawText takes no lock itself, so this guard has to live until it returns.
  TDocumentReadGuard lock(DocumentLock());
  DrawText(surface, surface.Matrix.get(), surface.AbortFlag);
}

void TznTextBox::DrawPreview(TDrawSurface& surface) {
  // Without a preview copy there is nothing to show, and the normal text is not drawn in its
  // place.
  if (!PreviewData || !PreviewStream || surface.IsAborted()) return;
  if (surface.Quality < dqDraft) {
    DrawDraft(surface);
    return;
  }
  PrepareGraphics(surface);
  if (!surface.Graphics) return;
  surface.Graphics->setRenderHint(QPainter::Antialiasing, true);
  TDocumentReadGuard lock(DocumentLock());
  DrawPreviewText(*surface.Graphics, surface.ClipRectF, surface.Matrix.get());
}

// Draws from back to front: frame, the glyph layers with brushes of their own, underlines, then
// each character's fill and outline. The caller must hold the document's read lock.
void TznTextBox::DrawText(TDrawSurface& surface, const IMatrix* matrix, const TAbortFlag* abortFlag) {
  QPainter* graphics = surface.Graphics.get();
  if (!TextStream || !graphics) return;
  // A null flag means the drawing cannot be aborted. Relaxed order is enough because the flag only
  // stops work and hands over no other data.
  const auto aborted = [abortFlag] { return abortFlag && abortFlag->Abort.load(std::memory_order_relaxed) != 0; };
  TRect2D clip = surface.ClipRectF;
  // This comes before the tests below, so in preview surfaces the frame shows even when the text
  // itself is skipped.
  if (surface.DrawFlags & kDrawFlagPreview) DrawFrame(*graphics, *TextStream, GetPlacement(), matrix);

  const uint8_t mode = GetShapeDrawMode(surface);
  const bool outlineOnly = (mode & kDrawModeOutline) != 0;
  // A hidden text still shows in the views that draw outlines only.
  if (TextData->Generic.GetInt(kGenericShown) == 0 && WantsFill(mode)) return;
  // The first character stands for the text: if it is missing or has no fill style, no glyph is
  // drawn. The overlap test drops the whole text at once when it lies outside the clip.
  const TTextChar* first = TextStream->GetChar(0);
  if (!first || !first->FillStyle() || !RectsOverlap(GetDrawBounds(matrix, 1.0f), clip, 0)) return;
  // The clip reaches a little further so that thick outlines at its edge
  // get their fill brush mapped over them too.
  clip = RectInflate(clip, 8.0f);
  // One brush is made for the whole object and lent to each DrawChar call as a plain pointer; this
  // reference keeps it alive through the last loop. It stays null when only outlines are drawn.
  TRef<TBorrowedFillBrush> objectBrush;
  if (!outlineOnly) objectBrush = CreateFillBrush(static_cast<IznLinkObj*>(this), false, clip, matrix);

  const int32_t count = TextStream->GetCharCount();
  // A separate pass, so that one character's own-brush layers cannot cover the fill of its
  // neighbour. It starts at 0 while the last loop starts at 1, past the leading paragraph mark:
  // with a count of 4 they visit 0 to 3 and 1 to 3.
  if (!outlineOnly)
    for (int32_t i = 0; i < count && !aborted(); ++i) DrawGlyphOwnColours(*TextStream->GetChar(i), matrix, *graphics);
  DrawUnderlines(false, *graphics, matrix);
  for (int32_t i = 1; i < count && !aborted(); ++i)
    DrawChar(surface, *TextStream->GetChar(i), matrix, mode, outlineOnly, objectBrush.get(), clip);
}

void TznTextBox::DrawPreviewText(QPainter& graphics, const TRect2D& clipRect, const IMatrix* matrix) {
  // Held for the whole drawing: an edit may replace the preview copy.
  const TRef<TZNTextStream> stream = PreviewStream;
  // DrawPreview tests the member before it takes the lock, so the reference taken here is tested
  // again.
  if (!stream) return;
  const TAffineMatrix placement = GetPreviewPlacement();
  DrawFrame(graphics, *stream, placement, matrix);
  // The test below uses a character's cell, and ink can overhang its cell; the margin keeps such
  // characters at the edge of the clip.
  const TRect2D clip = RectInflate(clipRect, 8.0f);
  DrawUnderlines(true, graphics, matrix);
  // One flat brush serves all characters, as the preview ignores their fills and outlines.
  const QBrush brush(Argb(kTextPreviewColour));
  for (int32_t i = 0; i < stream->GetCharCount(); ++i) {
    const TTextChar& c = *stream->GetChar(i);
    TAffineMatrix toDevice;
    if (!CharToDevice(c, placement, matrix, toDevice)) continue;
    TTransformedBounds quad;
    if (!c.GetCellQuad(quad)) continue;
    // The upright box around a turned cell is larger than the cell. It may let through a character
    // just outside the clip, but never drops one whose cell touches it.
    const QRectF box = DevicePolygon(quad.data(), quad.size(), ThroughView(placement, matrix)).boundingRect();
    if (!RectsOverlap({float(box.left()), float(box.top()), float(box.right()), float(box.bottom())}, clip, 0))
      continue;
    if (c.TextStyle() && c.TextStyle()->GetIntVar(kStyleUnderline) > 0)
      DrawCharLine(c, kTextPreviewColour, matrix, graphics);
    if (const auto path = GlyphPath(c, toDevice)) graphics.fillPath(*path, brush);
  }
}

// ---- Parts -----------------------------------------------------------------------

void TznTextBox::DrawFrame(QPainter& graphics, const TZNTextStream& stream, const TAffineMatrix& placement,
                           const IMatrix* matrix) {
  // Both sides must be positive. Written as a negated test, it turns away NaN sizes as well.
  const float w = stream.BoxWidth;
  const float h = stream.BoxHeight;
  if (!(w > 0 && h > 0)) return;
  const TPoint2D corners[] = {{0, 0}, {w, 0}, {w, h}, {0, h}, {0, 0}};
  // The corners are already in device coordinates, so the width is one device unit. Dash lengths
  // count in pen widths: 5 drawn, 2 left out; a pen 2 wide would give 10 and 4.
  QPen pen(Argb(kTextFrameColour), 1.0);
  pen.setDashPattern({5, 2});
  const TAntialiasScope smoothing(graphics, false);
  // The pen and brush stay set on the painter afterwards. Calls such as fillPath and strokePath
  // are not affected, since they are given their own.
  graphics.setPen(pen);
  graphics.setBrush(Qt::NoBrush);
  graphics.drawPolygon(DevicePolygon(corners, std::size(corners), ThroughView(placement, matrix)));
}

void TznTextBox::DrawUnderlines(bool preview, QPainter& graphics, const IMatrix* matrix) {
  // Stream and placement must come from the same side, both preview or both normal, or the lines
  // would part from their text.
  const TZNTextStream* stream = preview ? PreviewStream.get() : TextStream.get();
  if (!stream) return;
  const TAffineMatrix toDevice = ThroughView(preview ? GetPreviewPlacement() : GetPlacement(), matrix);
  const TUnderlinePaths& paths = stream->Underlines();
  for (int32_t i = 0; i < paths.Count(); ++i) {
    const TUnderlinePath* path = paths.GetPath(i);
    // Underlines keep the colour of their own fill reference in the preview too, where the glyphs
    // are drawn flat.
    const QBrush brush(Argb(DisplayColour(static_cast<IznLinkObj*>(this), path->FillRef)));
    for (const TTransformedBounds& quad : path->Polygons()) {
      // Each quad gets its own path: in a shared one the default odd-even rule would leave holes
      // where two quads overlap.
      QPainterPath area;
      area.addPolygon(DevicePolygon(quad.data(), quad.size(), toDevice));
      graphics.fillPath(area, brush);
    }
  }
}

void TznTextBox::DrawChar(TDrawSurface& surface, const TTextChar& c, const IMatrix* matrix, uint8_t drawMode,
                          bool outlineOnly, TBorrowedFillBrush* objectBrush, const TRect2D& clipRect) {
  TAffineMatrix toDevice;
  if (!surface.Graphics || !CharToDevice(c, GetPlacement(), matrix, toDevice)) return;
  TShapeBrushParams params;
  params.Mode = drawMode;
  params.Visible = TextData->Generic.GetInt(kGenericShown) != 0;
  params.Slot1 = TextData->Generic.GetInt(kGenericSecondFlag) != 0;
  params.FillOn = !outlineOnly;
  params.Rect = clipRect;
  params.Matrix = matrix;
  // The brush is only lent; DrawText owns it and releases it after the last character.
  params.Borrowed = objectBrush;
  TShapeBrushes brushes;
  if (!MakeShapeBrushes(c.FillStyle(), static_cast<IznLinkObj*>(this), params, brushes)) return;
  const auto path = GlyphPath(c, toDevice);
  if (!path) return;
  QPainter& graphics = *surface.Graphics;
  // Fill and outline may each be absent. Both are wrapped up here so that the pen option below can
  // choose their order.
  const auto fill = [&] {
    if (brushes.FillBrush) brushes.FillBrush->FillPath(&graphics, path.get());
  };
  const auto outline = [&] {
    if (brushes.Pen) graphics.strokePath(*path, *brushes.Pen);
  };
  // Pen option 0 puts the fill over the outline, so that only the outer
  // half of a thick outline shows.
  if (c.FillStyle()->GetPenFlag0()) {
    // With a pen 8 wide, 4 lie inside the glyph's edge and 4 outside; the fill drawn last covers
    // the inner 4.
    outline();
    fill();
  } else {
    // In this order the outline shows at its full width and covers the rim of the fill.
    fill();
    outline();
  }
}

void TznTextBox::DrawGlyphOwnColours(const TTextChar& c, const IMatrix* matrix, QPainter& graphics) {
  TAffineMatrix toDevice;
  if (!CharToDevice(c, GetPlacement(), matrix, toDevice)) return;
  const TGMFPathList* layers = c.GlyphBox()->Outline();
  if (!layers) return;
  // Saved only after the early returns, so that each save meets its restore.
  graphics.save();
  // The painter does the mapping here, unlike in DrawChar, because brush and path are both in em
  // units and must be scaled together. The second argument adds to the painter's transform instead
  // of replacing it.
  graphics.setWorldTransform(ToQTransform(toDevice), true);
  for (int32_t i = 0; i < layers->GetCount(); ++i) {
    const TGMFPath* layer = layers->GetPath(i);
    // Layers without a brush of their own are left to DrawChar, which paints with the character's
    // fill.
    if (!layer->OwnBrush()) continue;
    if (layer->Path())
      graphics.fillPath(*layer->Path(), *layer->OwnBrush());
    else
      graphics.fillRect(ToQRectF(layer->Bounds), *layer->OwnBrush());
  }
  graphics.restore();
}

// Draws with the preview placement, so it suits only characters of the preview stream. A colour of
// 0 asks for the character's own fill colour.
void TznTextBox::DrawCharLine(const TTextChar& c, uint32_t colour, const IMatrix* matrix, QPainter& graphics) {
  const TTextStyle* style = c.TextStyle();
  if (!style) return;
  TUnderlineLine first, second;
  UnderlineGeometry(style->GetIntVar(kStyleUnderline), first, second);
  TPoint2D ends[2];
  // The offset is a share of the font size: 0.1 at size 20 puts the line at 2. Only the first
  // line's geometry is used.
  if (!c.GetUnderlineSegment(ends[0], ends[1], first.Offset * style->GetFloatVar(kStyleSize))) return;
  if (colour == 0 && c.FillStyle()) colour = DisplayColour(static_cast<IznLinkObj*>(this), c.FillStyle()->GetFillRef());
  const QPolygonF line = DevicePolygon(ends, 2, ThroughView(GetPreviewPlacement(), matrix));
  // A pen of width 0 is cosmetic: one pixel wide at any zoom.
  graphics.setPen(QPen(Argb(colour), 0));
  graphics.drawLine(line[0], line[1]);
}

// Takes the read lock itself, so callers such as CreateSelectionLayer do not.
void TznTextBox::DrawSelection(QPainter& graphics, const IMatrix* matrix) {
  TDocumentReadGuard lock(DocumentLock());
  if (!TextStream) return;
  const TAffineMatrix toDevice = ThroughView(GetPlacement(), matrix);
  QPainterPath area;
  for (int32_t i = 0; i < TextStream->GetCharCount(); ++i) {
    const TTextChar& c = *TextStream->GetChar(i);
    TTransformedBounds quad;
    if (c.GetState(ccSelected) && c.GetCellQuad(quad)) area.addPolygon(DevicePolygon(quad.data(), quad.size(), toDevice));
  }
  // Cells can overlap; the default odd-even rule would leave the overlaps unpainted. Filling all
  // cells as one path also keeps a translucent colour from being laid on twice.
  area.setFillRule(Qt::WindingFill);
  graphics.fillPath(area, QBrush(Argb(kTextSelectionColour)));
}

void TznTextBox::DrawCharForOverlay(const TTextChar* c, uint32_t colour, const IMatrix* matrix,
                                    const TRect2D& /*clipRect*/, QPainter& graphics) {
  // The caller must pass a character with a fill style and a glyph outline; the code below uses
  // the fill style without a further test.
  ZN_ASSERT(c && c->FillStyle() && c->GlyphBox() && c->GlyphBox()->Outline());
  TDocumentReadGuard lock(DocumentLock());
  TAffineMatrix toDevice;
  if (!CharToDevice(*c, GetPlacement(), matrix, toDevice)) return;
  const TFillStyle& fill = *c->FillStyle();
  IznLinkObj* self = static_cast<IznLinkObj*>(this);
  if (colour == 0) colour = DisplayColour(self, fill.GetFillRef());
  const bool hasOutline = fill.GetLineStyle() > 0;
  const uint32_t outlineColour = hasOutline ? DisplayColour(self, fill.GetLineColor()) : 0;
  const auto path = GlyphPath(*c, toDevice);
  if (!path) return;
  // Wireframe views and this line mode show only a hairline in the fill's colour, whatever outline
  // the character has.
  if (GetAppDrawOptions().Wireframe || fill.GetLineMode()) {
    graphics.strokePath(*path, QPen(Argb(colour), 0));
    return;
  }
  graphics.fillPath(*path, QBrush(Argb(colour)));
  if (!hasOutline) return;
  // The path is already in device units, so the line width has to be scaled by hand: 0.5 at a
  // scale of 4 gives 2. A null matrix counts as scale 1.
  QPen pen(Argb(outlineColour), (matrix ? matrix->GetScale() : 1.0f) * fill.GetLineWidth());
  if (fill.GetLineStyle() == 2) pen.setStyle(Qt::DashLine);
  graphics.strokePath(*path, pen);
}

// ---- Background preview ----------------------------------------------------------

std::unique_ptr<TPaintJob> TznTextBox::CreatePreviewPaintJob(int32_t quality) {
  // A null result means that no drag with a preview is under way or that there is no preview text,
  // so callers must expect it.
  if (!DragState || !DragState->Preview || !PreviewStream) return nullptr;
  return MakeDrawablePreviewJob(*this, DragState->Preview->PreviewRect, DragState->GetViewMatrix().get(), quality, 1);
}

}  // namespace zn
