#pragma once
// The sizes of the resampling page: a new pixel size for a picture, set by
// pixels, by scale or by resolution against the picture's physical size,
// with the aspect ratio optionally locked. Every setter brings the derived
// values (scales, resolutions, the matching resolution preset) up to date.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/bitmap/bitmap32.h"
#include "images/filters/bitmap_resample.h"

namespace zn {

// Sides beyond this are never resampled to.
inline constexpr int32_t kMaxResampleSide = 16000;
// Results of more pixels are built only after the user confirms.
inline constexpr int64_t kLargeResamplePixels = 25'000'000;
inline constexpr char kLargeResampleWarning[] =
    "The resulting image will be very large, do you wish to continue?";

class TResampleSizes {
 public:
  // The picture's pixel size and its physical size in millimetres: the new
  // size starts as the picture's, locked, at scale 1.
  void Init(int32_t sourceWidth, int32_t sourceHeight, float physWidthMm, float physHeightMm);

  void SetNewWidth(int32_t w);
  void SetNewHeight(int32_t h);
  void SetScaleX(float s);
  void SetScaleY(float s);
  // Preset 1 to 4: 72, 96, 150 or 300 dpi in both directions; 0 (custom)
  // changes nothing.
  void SetResolutionPreset(int32_t preset);
  void SetDpiX(float d);
  void SetDpiY(float d);
  // An entry of the scale list such as "150 %": both sides by that percentage.
  void SetScalePercent(const std::string& entry);
  void ResetSize();
  void ToggleLockAspect() { LockAspect = !LockAspect; }

  bool IsLargeResult() const { return int64_t(NewWidth) * int64_t(NewHeight) > kLargeResamplePixels; }
  // "Size on Disc": the pixel count in mebipixels with two decimals, " Mb".
  std::string SizeOnDiscText() const;
  // Source stretched to the new size; null unless both sides lie in
  // 1..16000 (or when memory runs out).
  std::unique_ptr<TBitmap32> Resample(const TBitmap32& source, TStretchFilter filter) const;

  int32_t SourceWidth = 0, SourceHeight = 0;
  int32_t NewWidth = 0, NewHeight = 0;
  float ScaleX = 0, ScaleY = 0;
  int32_t Resolution = 0;  // 0 custom, 1 to 4 the presets
  float DpiX = 0, DpiY = 0;
  bool LockAspect = true;
  float PhysWidth = 0, PhysHeight = 0;  // millimetres

 private:
  float InchesWide() const;
  float InchesHigh() const;
  void UpdateInfo();
};

}  // namespace zn
