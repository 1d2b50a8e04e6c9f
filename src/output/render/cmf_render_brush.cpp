// The brushes and colours of output nodes: fills of every kind, outline
// shapes and hairlines, in preview and in print mode.
#include <algorithm>
#include <cmath>

#include "document/fill_brush.h"
#include "document/fill_ref_names.h"
#include "foundation/checked_int.h"
#include "drawing/qt_bridge.h"
#include "geometry/fill/base_fill_style.h"
#include "geometry/fill/fill_kinds.h"
#include "geometry/fill/fill_placement.h"
#include "geometry/transformed_bounds.h"
#include "output/render/clamped_texture.h"
#include "output/render/cmf_render.h"
#include "resources/colour/colour_item.h"
#include "resources/gradient/grad_brush.h"
#include "resources/gradient/stored_gradient.h"
#include "resources/texture/stored_texture.h"

namespace zn {
namespace {

// Colours are 0xAARRGGBB; those starting with 0x80 are about half transparent.
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr uint32_t kCutHatchFore = 0x800080FF;
constexpr uint32_t kUnderBaseHatchFore = 0x80C0C0C0;
// Alpha 0 leaves what lies beneath visible between the hatch marks.
constexpr uint32_t kHatchClearBack = 0x00FFFFFF;
constexpr uint32_t kRegistrationPreview = 0xFF808080;
constexpr uint32_t kRegistrationPrint = 0xFF000000;
constexpr uint32_t kOtherSystemColor = 0xFFC0C0C0;
constexpr uint32_t kMaskFore = 0x80C0C0C0;
constexpr uint32_t kMaskBack = 0x80FFFFFF;
// Fill flag bits the renderer reads.
constexpr int32_t kFlagTiled = 0x01;
// Overrides whatever the fill reference names.
constexpr int32_t kFlagWhite = 0x20;

// The item at the index a gradient or texture reference names, of class
// Item; null when out of range or of another class.
template <class Item>
Item* ListItem(const std::vector<TRef<TStorageItem>>& list, int32_t index) {
  // The sign is tested before the cast, which would turn -1 into a huge index. An empty list entry
  // passes this test and comes out null from the cast below.
  if (index < 0 || index >= static_cast<int32_t>(list.size())) return nullptr;
  return dynamic_cast<Item*>(list[static_cast<size_t>(index)].get());
}

// 0.5 gives 127.5 and rounds to 128; 1.2 gives 306 and is held at 255.
uint8_t ToByte(float channel) { return ClampedToInt<uint8_t>(channel * 255.0f, 0, TIntRounding::HalfAway); }

}  // namespace

// Transparency runs opposite to alpha: 0 gives 255, 64 gives 191, and 300 is cut to 255 and gives
// 0. The top byte of the colour is dropped, so callers can pass a whole fill reference.
TRef<TcmfBrush> CreateCmfSolidBrush(uint32_t color, int32_t transparency) {
  const uint32_t alpha = static_cast<uint32_t>(255 - std::clamp(transparency, 0, 255));
  return TBorrowedFillBrush::CreateSolid((alpha << 24) | (color & 0xFFFFFF));
}

uint32_t TcmfRender::ColorOf(int32_t index) const {
  const auto* item = File ? ListItem<TuniColorObj>(File->Colors, index) : nullptr;
  if (item == nullptr) return 0;
  TRGBFloat rgb;
  converter_->ColorToRGB(item->Color, rgb);
  // Channels of 255, 128 and 0 pack to 0x00FF8000. The alpha byte stays 0 and is left to the
  // callers to fill in.
  return uint32_t{ToByte(rgb.R)} << 16 | uint32_t{ToByte(rgb.G)} << 8 | ToByte(rgb.B);
}

// The result is the entry's own ID, not its position in the list, and FillIndexMap writes only its
// low byte. A negative ID sends the caller to ordinary painting, while 0 is a valid spot.
int32_t TcmfRender::SpotIndexOf(int32_t ref) const {
  if (GetFillKind(ref) != fkDocumentColor || File == nullptr) return -1;
  const auto* item = ListItem<TuniColorObj>(File->Colors, ref & 0xFFFFFF);
  return item ? item->ID : -1;
}

// PrintMode changes fills only: contour-cut and under-base fills then return null, which the
// caller skips, and registration turns black. Outlines keep their preview look in both modes.
TRef<TcmfBrush> TcmfRender::SystemColorBrush(int32_t code, bool forOutline) const {
  switch (code) {
    case kContourCutColor:
      if (PrintMode && !forOutline) return nullptr;
      return TBorrowedFillBrush::CreateHatch(kHatchDiagonalCross, kCutHatchFore, kHatchClearBack);
    case kRegistrationColor:
      return TBorrowedFillBrush::CreateSolid(PrintMode && !forOutline ? kRegistrationPrint : kRegistrationPreview);
    case kUnderBaseColor:
      if (PrintMode && !forOutline) return nullptr;
      return TBorrowedFillBrush::CreateHatch(kHatchPercent50, kUnderBaseHatchFore, kHatchClearBack);
    default:
      return TBorrowedFillBrush::CreateSolid(kOtherSystemColor);
  }
}

// File and Matrix must be set; MakeFillBrush tests only File before calling.
TRef<TcmfBrush> TcmfRender::GradientBrush(const TcmfNodeAttrs& attrs, const TRect2D& area) const {
  const auto* item = ListItem<TStoredGradient>(File->Gradients, attrs.FillRef & kFillIndexMask);
  if (item == nullptr || item->Gradient() == nullptr) return nullptr;
  // The placement acts first and the page-to-pixel matrix second; swapping them would scale the
  // placement's offsets wrongly.
  const TAffineMatrix m = AffineConcat(attrs.Placement, IMatrixToAffine(*Matrix));
  TGradBrush out;
  if (!CreateGradBrush(*item->Gradient(), attrs.GradientRect, FillMatrixToTriPoints(attrs.FillMatrix), m, area,
                       attrs.Transparency, out))
    return nullptr;
  return MakeRef<TBorrowedFillBrush>(out.Brush, out.Bitmap);
}

TRef<TcmfBrush> TcmfRender::TextureBrush(const TcmfNodeAttrs& attrs, const TRect2D& area) const {
  const auto* item = ListItem<TStoredTexture32>(File->Textures, attrs.FillRef & kFillIndexMask);
  TFileTexture32* texture = item ? item->Texture() : nullptr;
  // The image is loaded only when a node needs it, and a failed load leaves the fill unpainted.
  if (texture == nullptr || !texture->LoadImage()) return nullptr;
  TTextureBitmap image = texture->Image();
  if (!image || image->Width() <= 0 || image->Height() <= 0) return nullptr;
  const TAffineMatrix m = AffineConcat(attrs.Placement, IMatrixToAffine(*Matrix));
  // The texture's three corner points go from its rectangle to the page and then to target pixels.
  const TTriPoints device =
      AffineTransformTriPoints(m, MapPointsToRect(attrs.TextureRect, FillMatrixToTriPoints(attrs.FillMatrix)));
  if ((attrs.FillFlags & kFlagTiled) != 0) {
    // Bits 1 and 2 hold the wrap mode: flags of 0x05 mean tiled with wrap (5 >> 1) & 3 = 2.
    const auto wrap = static_cast<TTextureWrap>((attrs.FillFlags >> 1) & 3);
    return TBorrowedFillBrush::CreateTexture(std::move(image), device, wrap);
  }
  // Rounded outwards so that partly covered edge pixels have a source too: 10.3 to 20.2 becomes 10
  // to 21.
  const TRect cover{ClampedToInt(area.Left, 0, TIntRounding::Floor), ClampedToInt(area.Top, 0, TIntRounding::Floor),
                    ClampedToInt(area.Right, 0, TIntRounding::Ceil), ClampedToInt(area.Bottom, 0, TIntRounding::Ceil)};
  QImage pixels = ClampedTextureImage(*image, device, cover);
  // An area without size ends here, as when the path lies outside the target.
  if (pixels.isNull()) return nullptr;
  return MakeRef<TBorrowedFillBrush>(ClampedTextureBrush(pixels, cover), pixels);
}

// Transparency reaches plain colours and gradients only; white, textures, the mask hatch and
// system colours are painted without it.
TRef<TcmfBrush> TcmfRender::MakeFillBrush(const TcmfNodeAttrs& attrs, const TRect2D& area) const {
  if ((attrs.FillFlags & kFlagWhite) != 0) return TBorrowedFillBrush::CreateSolid(kOpaqueWhite);
  const int32_t ref = attrs.FillRef;
  switch (GetFillKind(ref)) {
    case fkBuiltInColor:
      // The reference carries the RGB in its low 24 bits, so it doubles as the colour.
      return CreateCmfSolidBrush(static_cast<uint32_t>(ref), attrs.Transparency);
    case fkDocumentColor:
      return CreateCmfSolidBrush(ColorOf(ref & 0xFFFFFF), attrs.Transparency);
    case fkGradient:
      return File ? GradientBrush(attrs, area) : nullptr;
    case fkTexture:
      return File ? TextureBrush(attrs, area) : nullptr;
    case fkMask:
      return TBorrowedFillBrush::CreateHatch(kHatchDiagonalCross, kMaskFore, kMaskBack);
    case fkSystemColor:
      return SystemColorBrush(ref & 0xFFFFFF, false);
    default:
      return nullptr;
  }
}

// Outline colours are opaque, since no transparency is passed in. Gradient, texture and mask
// references yield no brush, so the outline is skipped.
TRef<TcmfBrush> TcmfRender::MakeOutlineBrush(int32_t ref) const {
  if (ref < 0) return nullptr;
  switch (GetFillKind(ref)) {
    case fkBuiltInColor:
      return CreateCmfSolidBrush(static_cast<uint32_t>(ref), 0);
    case fkDocumentColor:
      return CreateCmfSolidBrush(ColorOf(ref & 0xFFFFFF), 0);
    case fkSystemColor:
      return SystemColorBrush(ref & 0xFFFFFF, true);
    default:
      return nullptr;
  }
}

// List and built-in colours are made opaque here because ColorOf returns alpha 0.
uint32_t TcmfRender::LineColorOf(int32_t ref) const {
  if (ref < 0) return 0;
  switch (GetFillKind(ref)) {
    case fkBuiltInColor:
      return 0xFF000000 | (static_cast<uint32_t>(ref) & 0xFFFFFF);
    case fkDocumentColor:
      return 0xFF000000 | ColorOf(ref & 0xFFFFFF);
    // A hairline cannot show a hatch, so it takes the hatch's fore colour with its alpha.
    // Registration is black here in preview too, unlike in SystemColorBrush.
    case fkSystemColor:
      switch (ref & 0xFFFFFF) {
        case kContourCutColor:
          return kCutHatchFore;
        case kRegistrationColor:
          return kRegistrationPrint;
        case kUnderBaseColor:
          return kUnderBaseHatchFore;
        default:
          return kOtherSystemColor;
      }
    default:
      return 0;
  }
}

}  // namespace zn
