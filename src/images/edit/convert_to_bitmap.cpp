/*
 * Works out how large a picture of some objects should be, and makes that picture. TConvertSizes
 * keeps one resolution from which both pixel sides and the size on disk are derived, so typing a
 * new width also changes the height. The conversion unites the objects' bounds, turns them into a
 * pixel size, draws the objects through a bounds-to-pixels matrix and places the loaded image with
 * the reverse mapping. Bounds without area end it early with null.
 */
#include "images/edit/convert_to_bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "drawing/draw_surface32.h"
#include "drawing/drawable.h"
#include "drawing/shapes/shape_interfaces.h"
#include "foundation/general_utils.h"
#include "geometry/matrix_obj.h"
#include "images/image_loader.h"

namespace zn {

namespace {

struct TResolutionChoice {
  const char* Caption;
  float Dpi;
};
// Row numbers are the choice numbers, so "Custom.." has to stay at index 4, the value of
// kCustomResolution.
constexpr TResolutionChoice kChoices[kResolutionChoiceCount] = {
    {"Automatic", 300}, {"Low Quality ", 150}, {"Normal Quality", 300}, {"High Quality", 600}, {"Custom..", 300}};

constexpr float kNoBoundsLeft = -99999;

float Width(const TRect2D& r) { return r.Right - r.Left; }
float Height(const TRect2D& r) { return r.Bottom - r.Top; }

}  // namespace

const char* ResolutionChoiceCaption(int32_t index) {
  return index >= 0 && index < kResolutionChoiceCount ? kChoices[index].Caption : "";
}

float ResolutionChoiceDpi(int32_t index) {
  return index >= 0 && index < kResolutionChoiceCount ? kChoices[index].Dpi : kDefaultConvertDpi;
}

TConvertSizes::TConvertSizes(const TRect2D& bounds, float scaleFactor) : bounds_(bounds), scaleFactor_(scaleFactor) {
  ChooseResolution(0);
}

// The index is clamped, so -1 acts as 0 and 9 as 4. With a scale factor of 1, choice 1 gives 150 /
// 25.4, about 5.91 pixels per unit.
void TConvertSizes::ChooseResolution(int32_t index) {
  choice_ = std::clamp(index, 0, kResolutionChoiceCount - 1);
  resolution_ = ResolutionChoiceDpi(choice_) / kMmPerInch * scaleFactor_;
  // A scale factor of 0 would otherwise give a picture of 0 x 0 pixels.
  if (resolution_ == 0) resolution_ = 1;
}

int32_t TConvertSizes::PixelWidth() const { return CeilToInt(resolution_ * Width(bounds_)); }
int32_t TConvertSizes::PixelHeight() const { return CeilToInt(resolution_ * Height(bounds_)); }

// The typed count changes the resolution, not one side alone, so the proportions stay: 1000 pixels
// over a side of 200 give 5 pixels per unit, and a side of 100 then takes 500. A refused entry
// leaves resolution and choice as they were.
bool TConvertSizes::EditSide(double pixels, float side) {
  // NaN would pass the range test below, since both of its comparisons are false for it.
  if (!std::isfinite(pixels)) return false;
  const double rounded = std::round(pixels);
  if (rounded <= 0 || rounded > kMaxConvertEntry || AlmostZero(side)) return false;
  resolution_ = float(rounded) / side;
  choice_ = kCustomResolution;
  return true;
}

bool TConvertSizes::EditWidth(double pixels) { return EditSide(pixels, Width(bounds_)); }
bool TConvertSizes::EditHeight(double pixels) { return EditSide(pixels, Height(bounds_)); }

bool TConvertSizes::EditResolutionDpi(double dpi) {
  if (!std::isfinite(dpi) || !(dpi > 0)) return false;
  resolution_ = float(dpi) / kMmPerInch;
  choice_ = kCustomResolution;
  return true;
}

std::string TConvertSizes::SizeOnDiskText() const {
  // Multiplied as doubles, because the byte count of a big picture can exceed 32 bits. 1000 x 500
  // pixels make 1953.125 Kb, printed as 1.91 Mb.
  const double kilobytes = double(PixelWidth()) * double(PixelHeight()) * 4 / 1024;
  char text[64];
  if (kilobytes > 1024)
    std::snprintf(text, sizeof text, "%.2f Mb", kilobytes / 1024);
  else
    std::snprintf(text, sizeof text, "%.2f Kb", kilobytes);
  return text;
}

void ClearFaintPixels(TBitmap32& bitmap) {
  TColor32* p = bitmap.Bits();
  for (size_t i = 0, n = size_t(bitmap.Width()) * size_t(bitmap.Height()); i < n; ++i)
    if (AlphaComponent(p[i]) < 3) p[i] = 0x00FFFFFF;
}

std::vector<TRef<IInterface>> FilterDrawables(const TInterfaceList& list) {
  std::vector<TRef<IInterface>> drawables;
  for (const TRef<IInterface>& item : list)
    if (Supports<IDrawable>(item.get())) drawables.push_back(item);
  return drawables;
}

TRect2D ObjectsBounds(const std::vector<TRef<IInterface>>& objects) {
  TRect2D bounds{};
  // The first box is taken as it is: a union with the zero rectangle would pull in the origin and
  // turn 50..80 into 0..80.
  bool any = false;
  for (const TRef<IInterface>& item : objects) {
    const TRef<ISizeable> sizeable = Supports<ISizeable>(item.get());
    if (!sizeable) continue;
    const TRect2D r = sizeable->GetBounds(nullptr);
    if (r.Left <= kNoBoundsLeft) continue;
    bounds = any ? RectUnion(bounds, r) : r;
    any = true;
  }
  return bounds;
}

void DrawObjectsToBitmap(const std::vector<TRef<IInterface>>& objects, TBitmap32& bitmap,
                         const TAffineMatrix& placement) {
  if (bitmap.Empty()) return;
  const TRef<IMatrix> matrix = AffineToIMatrix(placement);
  TznDrawSurface32 surface(bitmap.Width(), bitmap.Height(), nullptr, nullptr, matrix.get());
  // The bitmap's present content goes in first, because the surface is copied back over the bitmap
  // at the end and the background would be lost.
  bitmap.DrawTo(*surface.Bitmap, 0, surface.BandHeight);
  surface.InitGraphics();
  for (const TRef<IInterface>& item : objects)
    if (const TRef<IDrawable> drawable = Supports<IDrawable>(item.get())) drawable->Draw(surface);
  surface.FreeGraphics();
  surface.CopyDrawingArea(bitmap);
}

TPoint ConvertPixelSize(const TRect2D& bounds, float pixelsPerUnit) {
  const float w = Width(bounds), h = Height(bounds);
  if (!RectIsValid(bounds) || AlmostZero(w) || AlmostZero(h) || !(pixelsPerUnit > 0)) return {};
  // Bounds of 1000 x 200 at 10 pixels per unit: the limits are 5 and 25, so p becomes 5 and the
  // size 5000 x 1000.
  const float p = std::min({pixelsPerUnit, SafeDivide(float(kMaxConvertSide), w), SafeDivide(float(kMaxConvertSide), h)});
  // Float error before rounding up could still give 5001, hence the second limit.
  return {std::min(CeilToInt(w * p), kMaxConvertSide), std::min(CeilToInt(h * p), kMaxConvertSide)};
}

TRef<TznImageShape> ConvertObjectsToImage(const std::vector<TRef<IInterface>>& objects, const TConvertOptions& options,
                                          float defaultPixelsPerUnit) {
  const TRect2D bounds = ObjectsBounds(objects);
  const float p = options.PixelsPerUnit != 0 ? options.PixelsPerUnit : defaultPixelsPerUnit;
  const TPoint size = ConvertPixelSize(bounds, p);
  if (size.X <= 0 || size.Y <= 0) return nullptr;
  TBitmap32 bitmap(size.X, size.Y);
  // Opaque pictures get alpha 255 whatever alpha BackColor carries.
  bitmap.Clear(options.Opaque ? options.BackColor | 0xFF000000u : 0);
  TAffineMatrix toPixels;
  // The sides were rounded up, so the bounds are stretched over the whole bitmap instead of being
  // scaled by exactly p.
  AffineRectToRect(bounds, {0, 0, float(size.X), float(size.Y)}, toPixels);
  DrawObjectsToBitmap(objects, bitmap, toPixels);
  // Has to come before loading, so that picture and mask are both made from the changed pixels.
  if (!options.Opaque) ClearFaintPixels(bitmap);
  TLoadedImage loaded;
  if (!TRawImageLoader::LoadFromBitmap32(bitmap, loaded)) return nullptr;
  auto image = MakeRef<TznImageShape>();
  image->SetImageData(loaded.Image);
  image->SetMaskData(loaded.Mask);
  TAffineMatrix placement;
  // The same two rectangles swapped, which undoes the stretch and puts the image exactly on the
  // bounds.
  AffineRectToRect({0, 0, float(size.X), float(size.Y)}, bounds, placement);
  image->GetPicData().SetPlacement(placement);
  image->ResetClipCurve();
  image->GetPicData().ImageParams.SetBool(kImgUseMask, !options.Opaque);
  image->GetPicData().ClearChangeMasks();
  return image;
}

}  // namespace zn
