/*
 * Turns a tool's icon number into the pictures of an on-screen icon and wraps them in a TWetIcon
 * control. A TWetIconSource maps icon, hot and checked state to a variant number and that number
 * to a bitmap. GetIconImages picks the variants, MakeIconBitmap puts each on a taller transparent
 * bitmap, and AddReflection fills the rows below with a fading mirror image.
 */
#include "framework/onscreen/wet_icon.h"

#include <cmath>

#include "controls/core/bitmap_image.h"
#include "controls/core/global_images.h"
#include "framework/tools/tool_hosts.h"

namespace zn {
namespace {

// Row 48 mirrors row 45: source row = 93 - y.
constexpr int32_t kMirrorSum = 93;
constexpr float kReflectionStrength = 0.666f;
constexpr float kReflectionRows = 40.0f;

}  // namespace

// The functions returned capture the image lists by reference, so the lists must outlive the
// source.
TWetIconSource GlobalWetIconSource(const TGlobalImages& images) {
  const int32_t code = ImageSizeCode(kWetIconSize);
  // Variants count from 1, so that 0 can mean none; list indexes from 0.
  return TWetIconSource{[&images](int32_t iconIndex, bool hot, bool on) {
                          return images.GetGlobalIconIndex(iconIndex, kWetIconSize, hot, false, on) + 1;
                        },
                        [&images, code](int32_t variant) -> std::unique_ptr<TBitmap32> {
                          const QImage image = images.List(code).Image(variant - 1);
                          if (image.isNull()) return nullptr;
                          return std::make_unique<TBitmap32>(BitmapFromImage(image));
                        }};
}

void AddReflection(TBitmap32& bitmap) {
  if (bitmap.Height() < kWetIconSize + 1) return;
  const int32_t width = std::min(bitmap.Width(), kWetIconSize);
  for (int32_t y = kWetIconSize; y < bitmap.Height(); ++y) {
    // Rows 48 to 71 read rows 45 down to 22, above the rows written, so no mirrored pixel is read
    // again.
    const int32_t source = kMirrorSum - y;
    if (source < 0) break;
    const float t = 1.0f - static_cast<float>(y - kWetIconSize) / kReflectionRows;
    // Squaring makes the fade steep at first: an opaque pixel gets alpha 170 in row 48, 42 in row
    // 68 and 31 in row 71.
    const float f = kReflectionStrength * t * t;
    for (int32_t x = 0; x < width; ++x) {
      const TColor32 pixel = bitmap.Pixel(x, source);
      // Round half to even, the default rounding mode.
      const auto alpha = static_cast<uint32_t>(std::nearbyint(f * static_cast<float>(AlphaComponent(pixel))));
      bitmap.SetPixel(x, y, (pixel & 0xFFFFFF) | (alpha << 24));
    }
  }
}

std::unique_ptr<TBitmap32> MakeIconBitmap(const TWetIconSource& source, int32_t variant) {
  if (variant <= 0 || !source.Picture) return nullptr;
  std::unique_ptr<TBitmap32> picture = source.Picture(variant);
  if (!picture) return nullptr;
  picture->SetDrawMode(dmBlend);
  auto result = std::make_unique<TBitmap32>(kWetIconSize, kWetIconHeight);
  // The rows under the picture must start transparent, as the picture does not cover them.
  result->Clear(0);
  picture->DrawTo(*result, 0, 0);
  AddReflection(*result);
  result->SetDrawMode(dmBlend);
  return result;
}

TWetIconImages GetIconImages(const TWetIconSource& source, int32_t iconIndex, bool on) {
  TWetIconImages images;
  if (iconIndex <= 0 || !source.Variant) return images;
  const int32_t hot = source.Variant(iconIndex, true, on);
  int32_t normal = source.Variant(iconIndex, false, on);
  // The hot picture stands in for a missing resting one: hot 7 and normal 0 give 7 for both. The
  // reverse leaves Hot null.
  if (hot > 0 && normal <= 0) normal = hot;
  if (hot == normal && normal <= 0) return images;
  images.Normal = MakeIconBitmap(source, normal);
  images.Hot = MakeIconBitmap(source, hot);
  // Each state has its own bitmap even for the same variant, so this alpha dims only the resting
  // icon.
  if (images.Normal) images.Normal->SetMasterAlpha(kWetIconRestAlpha);
  return images;
}

// Copies caption, hint and position as they are now and picks the picture by the checked state at
// this moment. The icon is returned even when no picture was found.
TToolControl* TWetIcon_ControlFactory::CreateControl(ITool* tool) {
  if (!tool) return nullptr;
  auto* icon = new TWetIcon;
  icon->ToolID = tool->GetToolID();
  icon->Caption = tool->GetCaption();
  if (toolTexts_) icon->Hint = toolTexts_(icon->ToolID);
  icon->PosNo = tool->GetToolParam1();
  TWetIconImages images = GetIconImages(source_, tool->GetToolParam3(), (tool->GetState() & kToolChecked) != 0);
  if (images.Hot) icon->HotImage = MakeRef<TSharedBM32>(std::move(images.Hot));
  if (images.Normal) icon->Image = MakeRef<TSharedBM32>(std::move(images.Normal));
  return icon;
}

void TWetIcon_ControlFactory::FreeControl(ITool* tool) {
  // A tool without a control is fine here, since deleting null does nothing.
  if (tool) delete tool->GetControl();
}

}  // namespace zn
