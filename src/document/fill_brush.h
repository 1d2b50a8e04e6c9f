#pragma once
// TBorrowedFillBrush: a brush that paints a fill reference, with whatever
// it borrows kept alive while it lives (the bitmap a gradient was rendered
// into, the shared texture image). Brushes are made per drawing in device
// space and released by the caller afterwards.
//
// Hatch brushes fill their back colour, then the pattern in the fore
// colour. Texture brushes tile the image, tile mirrored copies, or (clamp)
// paint the image once, clipped to the filled area.
#include <cstdint>
#include <vector>

#include <QBrush>
#include <QImage>
#include <QTransform>

#include "drawing/link_interfaces.h"
#include "foundation/release_obj.h"
#include "geometry/affine_matrix.h"
#include "geometry/fill/fill_placement.h"
#include "geometry/matrix_obj.h"
#include "resources/texture/texture_image.h"

class QPainter;
class QPainterPath;

namespace zn {

class TBaseFillStyle;

// The look of a fill shown as a pale wash, and of a mask.
inline constexpr uint32_t kPaleWashColor = 0xF0F0F0F0;
inline constexpr uint32_t kMaskHatchFore = 0x80FFFFFF;
inline constexpr uint32_t kMaskHatchBack = 0x80C0C0C0;

// How a texture repeats: tiles, tiles mirrored in x, in y or both, or one
// image with nothing around it.
enum TTextureWrap : int32_t { twTile = 0, twTileFlipX = 1, twTileFlipY = 2, twTileFlipXY = 3, twClamp = 4 };

class TBorrowedFillBrush final : public TRefObj {
 public:
  // Takes over Brush and Bitmap (null for none).
  TBorrowedFillBrush(QBrush brush, QImage bitmap);

  // Solid Color; translucent when its alpha is below $FF.
  static TRef<TBorrowedFillBrush> CreateSolid(uint32_t color);
  // Style 5 diagonal cross, 12 fifty percent.
  static TRef<TBorrowedFillBrush> CreateHatch(int32_t style, uint32_t fore, uint32_t back);
  // Image (not null) mapped so that its corners (0, 0), (width, 0) and
  // (0, height) land on the three device points.
  static TRef<TBorrowedFillBrush> CreateTexture(TTextureBitmap image, const TTriPoints& device, TTextureWrap wrap);

  // Nothing when Graphics or Path is missing.
  void FillPath(QPainter* graphics, const QPainterPath* path) const;
  // Draws Path with a pen of Color and Width (dashed by Dashes, in pen
  // widths, when given); nothing when Graphics or Path is missing.
  void StrokePath(QPainter* graphics, const QPainterPath* path, uint32_t color, float width,
                  const std::vector<float>* dashes) const;

  // The bitmap a gradient brush was rendered into; null for other brushes.
  QImage Bitmap;
  QBrush Brush;
  // The texture image the brush paints, shared while the brush lives.
  TTextureBitmap ImageHolder;
  // Alpha below 255 somewhere.
  bool Translucent = false;
  // A hatch fills this colour under its pattern.
  bool HasHatchBack = false;
  uint32_t HatchBack = 0;
  // A clamped texture: ImageHolder painted once through ClampTransform.
  bool Clamped = false;
  QTransform ClampTransform;

 protected:
  ~TBorrowedFillBrush() override = default;
};

// The brush that paints Link's effective fill over Rect (device space),
// Matrix mapping the page to the device; null for fills that paint
// nothing, missing resources or a link without a fill source.
TRef<TBorrowedFillBrush> CreateFillBrush(IznLinkObj* link, bool preview, const TRect2D& rect, const IMatrix* matrix);
// The same for a fill described by Attrs and drawn with the resources of
// Source's document (a fill being edited that no object holds yet).
TRef<TBorrowedFillBrush> CreateFillBrushOf(IznLinkObj* source, const TFillPosInfo& attrs, const TRect2D& rect,
                                           const IMatrix* matrix);
// A brush for the solid kinds of Ref with the transparency of Style:
// colours, masks and system colours (the pale wash when Style shows one);
// null for other kinds, a null Link or a null Style.
TRef<TBorrowedFillBrush> CreateStyleBrush(int32_t ref, const TBaseFillStyle* style, IznLinkObj* link);
// The brush of system colour Code.
TRef<TBorrowedFillBrush> CreateSystemColorBrush(int32_t code);

}  // namespace zn
