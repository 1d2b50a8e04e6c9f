/*
 * Turns transparency into closed vector outlines. A picture's alpha becomes a black-on-white mask
 * inside a white frame, a vectorizer run traces it, and an affine frame places the curves in the
 * document. An image shape takes that path straight from its rendering; drawn objects are first
 * rendered with a margin, softened into a grey cut-out and halved, and their traced curves end up
 * in one compound geometry. The tracing functions return null when there is nothing to trace.
 */
#include "images/trace/contour_trace.h"

#include <algorithm>
#include <cmath>

#include "document/curve_object/zn_curve_obj.h"
#include "foundation/bitmap/bitmap_shrink.h"
#include "foundation/general_utils.h"
#include "images/edit/convert_to_bitmap.h"
#include "images/filters/alpha_map.h"
#include "images/filters/image_edit_render.h"

namespace zn {
namespace {

constexpr int32_t kMaskFrame = 2;
// The soft cut-out's flood: fully removed within colour distance 24 of
// transparent black, fading out over 6 more.
constexpr int32_t kSurroundTolerance = 24;
constexpr int32_t kSurroundRamp = 6;
constexpr float kContourBlur = 2;
constexpr uint32_t kTracedFill = 0x10000000;

uint8_t Grey(TColor32 c) { return static_cast<uint8_t>(c & 0xFF); }

}  // namespace

std::unique_ptr<TBitmap32> MaskTraceBitmap(const TBitmap32& alphaSource) {
  const int32_t w = alphaSource.Width(), h = alphaSource.Height();
  auto bitmap = std::make_unique<TBitmap32>(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      // The frame overrides the picture, so a bitmap of 4 pixels or fewer in either direction
      // comes out wholly white. Inside the frame an alpha of 200 gives grey 55.
      const bool frame = x < kMaskFrame || y < kMaskFrame || x >= w - kMaskFrame || y >= h - kMaskFrame;
      const auto v = static_cast<uint8_t>(frame ? 255 : 255 - AlphaComponent(alphaSource.Pixel(x, y)));
      bitmap->SetPixel(x, y, Color32(v, v, v));
    }
  return bitmap;
}

TRef<TZnLink> TraceMaskBitmap(const TBitmap32& maskBitmap, const TAffineMatrix& frame, const TTraceSettings& settings) {
  if (maskBitmap.Empty()) return nullptr;
  TVectorizer vectorizer;
  vectorizer.Silhouette = true;
  vectorizer.SetBitmap(&maskBitmap);
  TTraceSettings s = settings;
  // Entry 0 lies outside the picture; of the two colours the white (hidden)
  // one is the more frequent entry 1 and is not traced.
  s.BackgroundMask = 0b11;
  s.DisplayColors.clear();
  s.RawTrace = false;
  TTraceRun run(vectorizer, s);
  run.Run();
  return run.BuildResult(frame);
}

TRef<TZnLink> TraceImageMask(TznImageShape& image, const TTraceSettings& settings) {
  const std::unique_ptr<TBitmap32> shown = RenderImageShape(&image, true, true);
  if (!shown) return nullptr;
  TAffineMatrix frame;
  AffineMapTriPoints(RectToTriPoints({0, 0, float(shown->Width()), float(shown->Height())}), image.GetImageFrame(),
                     frame);
  return TraceMaskBitmap(*MaskTraceBitmap(*shown), frame, settings);
}

void AlphaToSoftMask(TBitmap32& bitmap, float blurRadius) {
  if (bitmap.Empty()) return;
  // Each pixel becomes its alpha in all four bytes, 128 giving 0x80808080, before the map is made
  // over the bitmap; the drawn colours have no say in the flood.
  for (int32_t y = 0; y < bitmap.Height(); ++y)
    for (int32_t x = 0; x < bitmap.Width(); ++x) bitmap.SetPixel(x, y, AlphaComponent(bitmap.Pixel(x, y)) * 0x01010101u);
  TAlphaMap map(&bitmap);
  map.FloodSelect(true, 0, 0, 0xFF000000u, kSurroundTolerance, kSurroundRamp, 255);
  if (blurRadius > 0) map.GaussianBlur(blurRadius, 0);
  for (int32_t y = 0; y < bitmap.Height(); ++y)
    for (int32_t x = 0; x < bitmap.Width(); ++x) {
      const double a = map.GetAlpha(x, y);
      // The smoothstep steepens the middle and flattens both ends: 0.25 becomes 0.15625 and is
      // stored as 40, while 0.5 stays 0.5 and is stored as 128.
      const auto b = static_cast<uint32_t>(std::clamp<long>(std::lround(255 * (3 * a * a - 2 * a * a * a)), 0, 255));
      bitmap.SetPixel(x, y, b * 0x01010101u);
    }
}

TRef<TCompoundGeo> TraceObjectsContour(const std::vector<TRef<IInterface>>& objects, float pixelsPerUnit) {
  const std::vector<TRef<IInterface>> drawables = FilterDrawables(objects);
  TRect2D bounds = ObjectsBounds(drawables);
  if (drawables.empty() || !RectIsValid(bounds)) return nullptr;
  bounds = RectInflate(bounds, kContourTraceMargin);
  const float w = RectWidth(bounds), h = RectHeight(bounds);
  // The resolution test is written as a negation so that NaN is refused along with zero and
  // negative values.
  if (AlmostZero(w) || AlmostZero(h) || !(pixelsPerUnit > 0)) return nullptr;
  // The longer side sets the limit: inflated bounds of 200 by 100 at 20 pixels per unit get
  // min(20, 10, 20) = 10, so 2000 by 1000 pixels.
  const float p = std::min({pixelsPerUnit, SafeDivide(float(kContourTraceMaxSide), w),
                            SafeDivide(float(kContourTraceMaxSide), h)});
  const int32_t pw = CeilToInt(w * p), ph = CeilToInt(h * p);
  TBitmap32 drawn(pw, ph);
  drawn.Clear(0);
  TAffineMatrix toPixels;
  // Rounding the size up makes the scale differ slightly from p and between the axes. Using the
  // same bounds here and for the way back in frame below cancels that.
  AffineRectToRect(bounds, {0, 0, float(pw), float(ph)}, toPixels);
  DrawObjectsToBitmap(drawables, drawn, toPixels);
  AlphaToSoftMask(drawn, kContourBlur);
  // The soft cut-out is grey b in every channel; its traced picture wants
  // what shows in the alpha.
  const TBitmap32 halved = ShrinkBy2(drawn);
  TBitmap32 shows(halved.Width(), halved.Height());
  // MaskTraceBitmap reads alpha only, hence the shift into the top byte.
  for (int32_t y = 0; y < halved.Height(); ++y)
    for (int32_t x = 0; x < halved.Width(); ++x) shows.SetPixel(x, y, uint32_t{Grey(halved.Pixel(x, y))} << 24);
  TAffineMatrix frame;
  AffineRectToRect({0, 0, float(halved.Width()), float(halved.Height())}, bounds, frame);
  const TRef<TZnLink> group = TraceMaskBitmap(*MaskTraceBitmap(shows), frame);
  if (!group) return nullptr;
  TRef<TCompoundGeo> result = TCompoundGeo::Create();
  for (int32_t i = 0; i < group->GetChildCount(); ++i) {
    auto* curve = dynamic_cast<TznCurveObj*>(group->GetChildObj(i));
    if (!curve || !curve->GetCurve()) continue;
    TGeoCurvePtr geo = curve->GetCurve()->CreateGeoCurve();
    geo->SetMatrix(curve->GetFillData().GetPlacement());
    geo->Color = kTracedFill;
    geo->Closed = geo->Filled = true;
    result->Add(std::move(geo));
  }
  // A group without usable curves counts as nothing traced, so callers never get an empty
  // compound.
  return result->GetCount() > 0 ? result : nullptr;
}

}  // namespace zn
