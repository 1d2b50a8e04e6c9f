/*
 * Paints small views of fills with Qt. DrawFillRefSwatch chooses a brush by the kind of the
 * reference and, through FillWith, lays it over one rectangle of the bitmap. DrawFillFrame instead
 * outlines the effective fill's reference square, bounds and two axes on a painter owned by the
 * caller.
 */
#include "document/fill_swatch.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include "document/fill_brush.h"
#include "document/fill_ref_names.h"
#include "document/fill_source.h"
#include "document/fill_texture.h"
#include "document/link_document.h"
#include "drawing/qt_bridge.h"
#include "geometry/fill/base_fill_style.h"
#include "geometry/fill/fill_kinds.h"
#include "geometry/transformed_bounds.h"
#include "resources/gradient/grad_brush.h"
#include "resources/gradient/gradient_local_server.h"
#include "resources/texture/texture_local_server.h"

namespace zn {
namespace {

TRect2D RectOf(const TRect& r) {
  return {static_cast<float>(r.Left), static_cast<float>(r.Top), static_cast<float>(r.Right),
          static_cast<float>(r.Bottom)};
}

// Accepts a null brush and then paints nothing, so callers can hand over a freshly created brush
// without testing it.
void FillWith(TBitmap32& bitmap, const TRect& r, const TBorrowedFillBrush* brush) {
  if (!brush) return;
  QImage image = WrapBitmap(bitmap);
  // Declared after the image, so it is destroyed first; Qt needs the paint device to outlive its
  // painter.
  QPainter painter(&image);
  QPainterPath path;
  path.addRect(ToQRectF(RectOf(r)));
  brush->FillPath(&painter, &path);
}

void GradientSwatch(IznLinkObj* link, int32_t ref, TBitmap32& bitmap, const TRect& r) {
  const TRef<TLocalGradientServer> gradients = GetLinkGradientServer(link);
  const TStoredGradient* item = gradients ? gradients->GetGradient(ref & kFillIndexMask) : nullptr;
  if (!item) return;
  const TGradRange& gradient = *item->Gradient();
  const TRect2D whole = RectOf(bitmap.BoundsRect());
  TGradBrush out;
  // The gradient is laid out in R, while the rectangle of the whole bitmap is passed separately.
  // If no brush can be made, R stays as it was.
  if (!CreateGradBrush(gradient, RectOf(r), gradient.GetDefaultTransform(), TAffineMatrix{}, whole, 0, out)) return;
  // Out is a local that outlives the temporary brush object made from its parts.
  FillWith(bitmap, r, MakeRef<TBorrowedFillBrush>(out.Brush, out.Bitmap).get());
}

void TextureSwatch(IznLinkObj* link, int32_t ref, TBitmap32& bitmap, const TRect& r) {
  const TRef<TLocalTexture32Server> textures = GetLinkTextureServer(link);
  const TStoredTexture32* item = textures ? textures->GetTexture(ref & kFillIndexMask) : nullptr;
  if (!item) return;
  // Scale 0 lies below kTexturePreviewScale, so the preview is tried first, which is enough for a
  // swatch.
  TTextureBitmap image = ChooseTextureImage(*item->Texture(), 0);
  if (!image) return;
  FillWith(bitmap, r, TBorrowedFillBrush::CreateTexture(std::move(image), RectToTriPoints(RectOf(r)), twTile).get());
}

void DrawPolyline(QPainter& painter, const QPolygonF& points, uint32_t color, float width, bool closed) {
  painter.setPen(QPen(QColor::fromRgba(color), width));
  // Without this, drawPolygon would fill the shape with whatever brush the painter holds.
  painter.setBrush(Qt::NoBrush);
  if (closed)
    painter.drawPolygon(points);
  else
    painter.drawPolyline(points);
}

// Maps each corner by itself, because a rotated or sheared rectangle has no upright rectangle to
// stand for it. The corners go round in order, so the closed outline does not cross itself.
QPolygonF RectCorners(const TRect2D& r, const TAffineMatrix& m) {
  QPolygonF corners;
  for (const TPoint2D& p : {TPoint2D{r.Left, r.Top}, TPoint2D{r.Right, r.Top}, TPoint2D{r.Right, r.Bottom},
                            TPoint2D{r.Left, r.Bottom}}) {
    const TPoint2D q = AffineTransformPt(m, p);
    corners << QPointF(q.X, q.Y);
  }
  return corners;
}

}  // namespace

bool DrawFillRefSwatch(IznLinkObj* link, int32_t ref, TBitmap32& bitmap, const TRect& r) {
  if (!link) return false;
  switch (GetFillKind(ref)) {
    case fkClear:
    case fkDefault:
      return true;
    case fkBuiltInColor:
      FillWith(bitmap, r, TBorrowedFillBrush::CreateSolid(static_cast<uint32_t>(ref & 0xFFFFFF) | 0xFF000000).get());
      return true;
    case fkDocumentColor: {
      uint32_t color;
      // Writes color before any test, so it needs no start value above.
      if (!LinkFillRefToColor(link, ref, color)) return false;
      FillWith(bitmap, r, TBorrowedFillBrush::CreateSolid(color).get());
      return true;
    }
    // Answers true even when the document lacks the gradient; R is then left unpainted. Textures
    // behave alike.
    case fkGradient:
      GradientSwatch(link, ref, bitmap, r);
      return true;
    case fkTexture:
      TextureSwatch(link, ref, bitmap, r);
      return true;
    case fkMask:
      FillWith(bitmap, r, TBorrowedFillBrush::CreateHatch(kHatchDiagonalCross, kMaskHatchFore, kMaskHatchBack).get());
      return true;
    default:
      return false;
  }
}

void DrawFillFrame(IznLinkObj* link, bool preview, QPainter* graphics, const IMatrix* matrix) {
  TGroupAttrs attrs;
  if (!graphics || !GetEffectiveFill(link, preview, attrs)) return;
  // Joins the object's placement and the caller's matrix, so each point below is mapped once. A
  // null Matrix counts as the identity.
  const TAffineMatrix m = AffineConcat(attrs.ObjectMatrix, matrix ? IMatrixToAffine(*matrix) : TAffineMatrix{});
  // DrawPolyline changes pen and brush; the restore at the end gives the caller's settings back.
  graphics->save();
  DrawPolyline(*graphics, RectCorners(attrs.TextureBounds, m), kFillFrameSquareColor, 1, true);
  DrawPolyline(*graphics, RectCorners(attrs.Bounds, m), kFillFrameBoundsColor, 1, true);
  // The fill matrix becomes three points, which are placed in the bounds and then mapped by m. P0
  // is the shared origin, P1 and P2 the ends of the axes.
  const TTriPoints axes =
      AffineTransformTriPoints(m, MapPointsToRect(attrs.Bounds, FillMatrixToTriPoints(attrs.FillMatrix)));
  const QPointF origin(axes.P0.X, axes.P0.Y);
  DrawPolyline(*graphics, QPolygonF{origin, QPointF(axes.P1.X, axes.P1.Y)}, kFillFrameFirstAxisColor, 2, false);
  DrawPolyline(*graphics, QPolygonF{origin, QPointF(axes.P2.X, axes.P2.Y)}, kFillFrameSecondAxisColor, 2, false);
  graphics->restore();
}

}  // namespace zn
