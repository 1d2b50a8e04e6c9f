/*
 * Keeps a new pixel size in step with the scales and resolutions it stands for. The setters work
 * out NewWidth and NewHeight first, then UpdateInfo derives everything else from those whole
 * pixels, so a typed scale or dpi comes back as what the rounded size really gives. Init has to
 * run first, because the setters calculate from the source and physical sizes it stores. Resample
 * finally builds a bitmap of the chosen size.
 */
#include "images/filters/resample_sizes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>

#include "foundation/checked_int.h"
#include "foundation/general_utils.h"

namespace zn {
namespace {

constexpr float kInchesPerMm = 0.0393700787f;
constexpr int32_t kPresetDpi[] = {0, 72, 96, 150, 300};

// Rounded half to even; sizes beyond the int32 range (a scale typed in by
// mistake) end at its limits and are refused when resampling, as is 0 for
// one that is not a number.
int32_t RoundInt(double v) { return ClampedToInt(v, 0, TIntRounding::Nearest); }

}  // namespace

float TResampleSizes::InchesWide() const { return PhysWidth * kInchesPerMm; }
float TResampleSizes::InchesHigh() const { return PhysHeight * kInchesPerMm; }

void TResampleSizes::Init(int32_t sourceWidth, int32_t sourceHeight, float physWidthMm, float physHeightMm) {
  SourceWidth = sourceWidth;
  SourceHeight = sourceHeight;
  PhysWidth = physWidthMm;
  PhysHeight = physHeightMm;
  NewWidth = sourceWidth;
  NewHeight = sourceHeight;
  LockAspect = true;
  UpdateInfo();
}

void TResampleSizes::SetNewWidth(int32_t w) {
  // The ratio comes from the current new size, so it is read before NewWidth is overwritten: 300 x
  // 200 set to 150 wide becomes 150 x 100. A width of 0 gives no ratio, and the height stays.
  if (LockAspect && NewWidth > 0) NewHeight = RoundInt(double(w) * NewHeight / NewWidth);
  NewWidth = w;
  UpdateInfo();
}

void TResampleSizes::SetNewHeight(int32_t h) {
  if (LockAspect && NewHeight > 0) NewWidth = RoundInt(double(h) * NewWidth / NewHeight);
  NewHeight = h;
  UpdateInfo();
}

void TResampleSizes::SetScaleX(float s) {
  NewWidth = RoundInt(double(SourceWidth) * s);
  // Works from the source size, so a locked scale brings back the source's proportions.
  if (LockAspect) NewHeight = RoundInt(double(SourceHeight) * s);
  UpdateInfo();
}

void TResampleSizes::SetScaleY(float s) {
  NewHeight = RoundInt(double(SourceHeight) * s);
  if (LockAspect) NewWidth = RoundInt(double(SourceWidth) * s);
  UpdateInfo();
}

void TResampleSizes::SetResolutionPreset(int32_t preset) {
  if (preset <= 0 || preset > 4) return;
  const auto d = float(kPresetDpi[preset]);
  // Both sides change whatever the lock says: 254 mm at 300 dpi is 10 inches, or 3000 pixels.
  NewWidth = RoundInt(double(InchesWide()) * d);
  NewHeight = RoundInt(double(InchesHigh()) * d);
  DpiX = DpiY = d;
  UpdateInfo();
}

void TResampleSizes::SetDpiX(float d) {
  NewWidth = RoundInt(double(InchesWide()) * d);
  DpiX = d;
  if (LockAspect) {
    NewHeight = RoundInt(double(InchesHigh()) * d);
    DpiY = d;
  }
  UpdateInfo();
}

void TResampleSizes::SetDpiY(float d) {
  NewHeight = RoundInt(double(InchesHigh()) * d);
  DpiY = d;
  if (LockAspect) {
    NewWidth = RoundInt(double(InchesWide()) * d);
    DpiX = d;
  }
  UpdateInfo();
}

void TResampleSizes::SetScalePercent(const std::string& entry) {
  if (entry.size() <= 2) return;
  // The last two characters are cut off, so "150 %" leaves "150". Text without a number reads as
  // 0, giving sides that Resample refuses.
  const double p = std::atof(entry.substr(0, entry.size() - 2).c_str());
  NewWidth = RoundInt(SourceWidth * p / 100);
  NewHeight = RoundInt(SourceHeight * p / 100);
  UpdateInfo();
}

void TResampleSizes::ResetSize() {
  NewWidth = SourceWidth;
  NewHeight = SourceHeight;
  UpdateInfo();
}

void TResampleSizes::UpdateInfo() {
  Resolution = 0;
  if (SourceWidth <= 0 || SourceHeight <= 0) {
    ScaleX = ScaleY = DpiX = DpiY = 0;
    return;
  }
  ScaleX = SafeDivide(float(NewWidth), float(SourceWidth));
  ScaleY = SafeDivide(float(NewHeight), float(SourceHeight));
  DpiX = SafeDivide(float(NewWidth), InchesWide());
  DpiY = SafeDivide(float(NewHeight), InchesHigh());
  // A preset matches only when both directions round to it: 299.6 by 300.2 dpi counts as 300.
  for (int32_t preset = 1; preset <= 4; ++preset)
    if (std::llround(DpiX) == kPresetDpi[preset] && std::llround(DpiY) == kPresetDpi[preset]) Resolution = preset;
}

std::string TResampleSizes::SizeOnDiscText() const {
  // The largest product, 2^62, prints as 4398046511104.00 Mb, which fits.
  char text[48];
  std::snprintf(text, sizeof text, "%.2f Mb", double(NewWidth) * double(NewHeight) / 1048576.0);
  return text;
}

std::unique_ptr<TBitmap32> TResampleSizes::Resample(const TBitmap32& source, TStretchFilter filter) const {
  if (NewWidth <= 0 || NewWidth > kMaxResampleSide || NewHeight <= 0 || NewHeight > kMaxResampleSide) return nullptr;
  return StretchBitmap(source, NewWidth, NewHeight, filter);
}

}  // namespace zn
