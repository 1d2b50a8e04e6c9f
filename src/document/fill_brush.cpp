/*
 * Builds brushes for fill references and paints paths with them. CreateFillBrush finds the object
 * that supplies a link's fill and asks it for the fill's attributes; CreateFillBrushOf then
 * chooses by fill kind between a solid colour, a hatch, a gradient and a texture. Gradients and
 * textures are looked up in the servers of the source's document and placed in device space
 * through the object and view matrices. The resulting brush carries flags that FillPath reads to
 * decide how to paint, so a brush must be used through FillPath and not through its Brush field
 * alone.
 */
#include "document/fill_brush.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPath>
#include <QPen>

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

QColor ToQColor(uint32_t argb) { return QColor::fromRgba(argb); }

// Replaces the top byte and keeps the RGB part: 0xFF112233 with alpha 155 becomes 0x9B112233.
// Alpha outside 0..255 is clamped, so it cannot spill over the other bits.
uint32_t WithAlpha(uint32_t color, int32_t alpha) {
  return (color & 0xFFFFFF) | (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24);
}

// Styles other than fifty percent are drawn as the diagonal cross.
Qt::BrushStyle HatchPattern(int32_t style) {
  return style == kHatchPercent50 ? Qt::Dense4Pattern : Qt::DiagCrossPattern;
}

// The image repeated as Wrap asks: mirrored copies to the right and/or
// below, so that plain tiling of the result mirrors every other tile.
QImage MirroredTile(const QImage& image, TTextureWrap wrap) {
  // The both-ways mode sets both flags, so a 4 x 3 image grows to 8 x 6 with four differently
  // mirrored quarters; with one flag only that side doubles.
  const bool flipX = wrap == twTileFlipX || wrap == twTileFlipXY;
  const bool flipY = wrap == twTileFlipY || wrap == twTileFlipXY;
  if (!flipX && !flipY) return image;
  const int w = image.width();
  const int h = image.height();
  QImage tile(flipX ? 2 * w : w, flipY ? 2 * h : h, QImage::Format_ARGB32);
  // A new QImage has undefined pixels, so it is cleared before painting.
  tile.fill(Qt::transparent);
  QPainter p(&tile);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(0, 0, image);
  if (flipX) p.drawImage(w, 0, image.mirrored(true, false));
  if (flipY) p.drawImage(0, h, image.mirrored(false, true));
  if (flipX && flipY) p.drawImage(w, h, image.mirrored(true, true));
  return tile;
}

TAffineMatrix ViewMatrixOf(const IMatrix* matrix) { return matrix ? IMatrixToAffine(*matrix) : TAffineMatrix{}; }

// Null when the document has no such gradient or no brush can be made for the rectangle. The
// rendered bitmap is handed on with the brush so that both live equally long.
TRef<TBorrowedFillBrush> GradientBrush(IznLinkObj* link, const TGroupAttrs& attrs, const TRect2D& rect,
                                       const TAffineMatrix& m) {
  const TRef<TLocalGradientServer> gradients = GetLinkGradientServer(link);
  const TStoredGradient* item = gradients ? gradients->GetGradient(attrs.FillRef & kFillIndexMask) : nullptr;
  if (!item) return nullptr;
  const TGradRange& gradient = *item->Gradient();
  TGradBrush out;
  if (!CreateGradBrush(gradient, attrs.Bounds, FillMatrixToTriPoints(attrs.FillMatrix), m, rect, attrs.Transparency,
                       out))
    return nullptr;
  auto brush = MakeRef<TBorrowedFillBrush>(out.Brush, out.Bitmap);
  brush->Translucent = gradient.HasAlpha || attrs.Transparency > 0;
  return brush;
}

TRef<TBorrowedFillBrush> TextureBrush(IznLinkObj* link, const TGroupAttrs& attrs, const TAffineMatrix& m) {
  const TRef<TLocalTexture32Server> textures = GetLinkTextureServer(link);
  const TStoredTexture32* item = textures ? textures->GetTexture(attrs.FillRef & kFillIndexMask) : nullptr;
  if (!item) return nullptr;
  TFileTexture32& texture = *item->Texture();
  // The fill matrix becomes three points, these are fitted to the texture bounds, and the result
  // is taken to device space.
  const TTriPoints device =
      AffineTransformTriPoints(m, MapPointsToRect(attrs.TextureBounds, FillMatrixToTriPoints(attrs.FillMatrix)));
  // The scale is measured along the texture's longer side: P0 to P1 spans its width, P0 to P2 its
  // height. A 512 x 256 texture whose width covers 127.6 device pixels gives 128 / 512 = 0.25.
  const bool wide = texture.Height < texture.Width;
  const float side = static_cast<float>(wide ? texture.Width : texture.Height);
  const double axis = PtDist(device.P0, wide ? device.P1 : device.P2);
  const float scale = side > 0 ? static_cast<float>(std::round(axis)) / side : 1.0f;
  TTextureBitmap image = ChooseTextureImage(texture, scale);
  if (!image) return nullptr;
  // Without the tiled flag the mirror bits are ignored and the image is painted once; with it,
  // they are shifted down to serve directly as the wrap value.
  const TTextureWrap wrap = (attrs.FillFlags & kFillFlagTiled) == 0
                                ? twClamp
                                : static_cast<TTextureWrap>((attrs.FillFlags & kFillFlagMirrorMask) >> kFillFlagMirrorShift);
  return TBorrowedFillBrush::CreateTexture(std::move(image), device, wrap);
}

}  // namespace

TBorrowedFillBrush::TBorrowedFillBrush(QBrush brush, QImage bitmap) : Bitmap(std::move(bitmap)), Brush(std::move(brush)) {}

TRef<TBorrowedFillBrush> TBorrowedFillBrush::CreateSolid(uint32_t color) {
  auto brush = MakeRef<TBorrowedFillBrush>(QBrush(ToQColor(color)), QImage());
  // Alpha is the top byte, so a colour below 0xFF000000 is exactly one whose alpha is under 255.
  brush->Translucent = color < 0xFF000000u;
  return brush;
}

TRef<TBorrowedFillBrush> TBorrowedFillBrush::CreateHatch(int32_t style, uint32_t fore, uint32_t back) {
  auto brush = MakeRef<TBorrowedFillBrush>(QBrush(ToQColor(fore), HatchPattern(style)), QImage());
  brush->HasHatchBack = true;
  brush->HatchBack = back;
  brush->Translucent = fore < 0xFF000000u || back < 0xFF000000u;
  return brush;
}

TRef<TBorrowedFillBrush> TBorrowedFillBrush::CreateTexture(TTextureBitmap image, const TTriPoints& device,
                                                           TTextureWrap wrap) {
  if (!image || image->Width() <= 0 || image->Height() <= 0) return nullptr;
  const QImage pixels = WrapBitmap(*image);
  TAffineMatrix m;
  // The mapping starts from the chosen image's own size, so an image of another resolution still
  // lands on the same device points.
  AffineMapTriPoints({{0, 0}, {static_cast<float>(image->Width()), 0}, {0, static_cast<float>(image->Height())}},
                     device, m);
  const QTransform transform = ToQTransform(m);
  TRef<TBorrowedFillBrush> brush;
  if (wrap == twClamp) {
    brush = MakeRef<TBorrowedFillBrush>(QBrush(), QImage());
    brush->Clamped = true;
    brush->ClampTransform = transform;
  } else {
    // A mirrored tile keeps the transform of the single image: its first copy covers the device
    // points and the mirrored copies extend beyond them.
    QBrush tiles(MirroredTile(pixels, wrap));
    tiles.setTransform(transform);
    brush = MakeRef<TBorrowedFillBrush>(std::move(tiles), QImage());
  }
  // Moved last, because the size and pixels are read from the image above; the brush then keeps it
  // alive.
  brush->ImageHolder = std::move(image);
  return brush;
}

void TBorrowedFillBrush::FillPath(QPainter* graphics, const QPainterPath* path) const {
  if (!graphics || !path) return;
  if (Clamped) {
    if (!ImageHolder) return;
    graphics->save();
    // The clip is set before the transform is changed, since the path is in the painter's current
    // coordinates and not in image pixels. Intersecting keeps the clip the surface already had,
    // and restore brings back both clip and transform.
    graphics->setClipPath(*path, Qt::IntersectClip);
    graphics->setTransform(ClampTransform, true);
    graphics->drawImage(QPointF(0, 0), WrapBitmap(*ImageHolder));
    graphics->restore();
    return;
  }
  if (HasHatchBack) graphics->fillPath(*path, QBrush(ToQColor(HatchBack)));
  // Gradients and pictures come placed in device pixels; the surface's
  // brush origin is for the hatch patterns, which tile across its bands.
  if (Brush.gradient() || Brush.style() == Qt::TexturePattern) {
    const QPointF origin = graphics->brushOrigin();
    graphics->setBrushOrigin(0, 0);
    graphics->fillPath(*path, Brush);
    graphics->setBrushOrigin(origin);
    return;
  }
  graphics->fillPath(*path, Brush);
}

void TBorrowedFillBrush::StrokePath(QPainter* graphics, const QPainterPath* path, uint32_t color, float width,
                                    const std::vector<float>* dashes) const {
  if (!graphics || !path) return;
  // The pen takes only the given colour; the brush's own fill plays no part in strokes. Qt draws a
  // width of 0 as a one-pixel line.
  QPen pen(ToQColor(color), width);
  if (dashes && !dashes->empty()) {
    QList<qreal> pattern(dashes->begin(), dashes->end());
    if (pattern.size() % 2 != 0) pattern.append(pattern);  // an odd pattern repeats once more, as dash arrays do
    pen.setDashPattern(pattern);
  }
  graphics->strokePath(*path, pen);
}

// A hatch style of 0 in the look table means a plain colour.
TRef<TBorrowedFillBrush> CreateSystemColorBrush(int32_t code) {
  const TSystemColorLook& look = SystemColorLook(code);
  return look.HatchStyle != 0 ? TBorrowedFillBrush::CreateHatch(look.HatchStyle, look.HatchFore, look.HatchBack)
                              : TBorrowedFillBrush::CreateSolid(look.BrushColor);
}

TRef<TBorrowedFillBrush> CreateFillBrush(IznLinkObj* link, bool preview, const TRect2D& rect, const IMatrix* matrix) {
  const TRef<IznLinkObj> source = FindFillSource(link);
  const TRef<IFilledObj> filled = Supports<IFilledObj>(source);
  if (!filled) return nullptr;
  TGroupAttrs attrs;
  filled->GetFillPosInfo(preview, attrs);
  // The source is passed on, not the link, so the fill's resources come from the object that
  // supplies it.
  return CreateFillBrushOf(source.get(), attrs, rect, matrix);
}

TRef<TBorrowedFillBrush> CreateFillBrushOf(IznLinkObj* source, const TGroupAttrs& attrs, const TRect2D& rect,
                                           const IMatrix* matrix) {
  if (!source) return nullptr;
  // Tested before the kind, so the wash replaces whatever fill the reference names.
  if ((attrs.FillFlags & kFillFlagPaleWash) != 0) return TBorrowedFillBrush::CreateSolid(kPaleWashColor);
  const TAffineMatrix m = AffineConcat(attrs.ObjectMatrix, ViewMatrixOf(matrix));
  switch (GetFillKind(attrs.FillRef)) {
    case fkBuiltInColor:
    case fkDocumentColor: {
      uint32_t color;
      LinkFillRefToColor(source, attrs.FillRef, color);
      // Transparency runs opposite to alpha: 100 gives an alpha of 155, and 0 an opaque colour.
      auto brush = TBorrowedFillBrush::CreateSolid(WithAlpha(color, 255 - attrs.Transparency));
      brush->Translucent = attrs.Transparency > 0;
      return brush;
    }
    case fkGradient:
      return GradientBrush(source, attrs, rect, m);
    case fkTexture:
      return TextureBrush(source, attrs, m);
    case fkMask:
      return TBorrowedFillBrush::CreateHatch(kHatchDiagonalCross, kMaskHatchFore, kMaskHatchBack);
    case fkSystemColor:
      return CreateSystemColorBrush(attrs.FillRef & 0xFFFFFF);
    default:
      return nullptr;
  }
}

// Works from a style alone, without bounds or matrices, which is why the kinds that need placing,
// gradients and textures, end in the default branch and give null. The wash flag again goes before
// the kind.
TRef<TBorrowedFillBrush> CreateStyleBrush(int32_t ref, const TBaseFillStyle* style, IznLinkObj* link) {
  if (!link || !style) return nullptr;
  if (style->GetFillFlag5()) return TBorrowedFillBrush::CreateSolid(kPaleWashColor);
  switch (GetFillKind(ref)) {
    case fkBuiltInColor:
    case fkDocumentColor: {
      uint32_t color;
      LinkFillRefToColor(link, ref, color);
      auto brush = TBorrowedFillBrush::CreateSolid(WithAlpha(color, 255 - style->GetTransparency()));
      brush->Translucent = style->GetTransparency() > 0;
      return brush;
    }
    case fkMask:
      return TBorrowedFillBrush::CreateHatch(kHatchDiagonalCross, kMaskHatchFore, kMaskHatchBack);
    case fkSystemColor:
      return CreateSystemColorBrush(ref & 0xFFFFFF);
    default:
      return nullptr;
  }
}

}  // namespace zn
