#pragma once
// TAlphaButton: a pre-rendered button (face and caption) in a bitmap with
// alpha, shown by overlay layers on document views.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/bitmap/bitmap32.h"
#include "platform/point_rect.h"

namespace zn {

// The caption's extent is widened by this, and the button has this height.
inline constexpr int32_t kButtonExtraWidth = 48;
inline constexpr int32_t kButtonHeight = 25;
// Flags: drawn disabled.
inline constexpr int32_t kButtonDisabled = 0x08;
// The caption is drawn in a marker colour, which Render then turns into the
// caption's colour: black, or grey when disabled.
inline constexpr TColor32 kCaptionMarker = 0x010101;
inline constexpr TColor32 kDisabledCaptionMarker = 0x020202;
inline constexpr TColor32 kCaptionColor = 0xFF000000;
inline constexpr TColor32 kDisabledCaptionColor = 0xFF7F7F7F;

class TAlphaButton {
 public:
  // Bounds := (0, 0) to the caption's width plus kButtonExtraWidth by
  // kButtonHeight; the bitmap stays empty until Render.
  TAlphaButton(const std::string& caption, int32_t flags);

  // Sizes the bitmap to Bounds and draws the button into it.
  void Render();

  // The caller may take the bitmap over.
  std::unique_ptr<TBitmap32> Bitmap;
  TRect Bounds;
  std::string Caption;
  int32_t Flags;
};

// The caption font: "Tahoma" 8, without antialiasing (so that the caption's
// pixels keep the marker colour exactly).
inline constexpr char kButtonFontName[] = "Tahoma";
inline constexpr int32_t kButtonFontSize = 8;

}  // namespace zn
