#pragma once
// The on-screen icons' controls: TWetIcon holds a tool's 48-pixel picture
// with a fading mirror image below it (48 x 72 in all), half transparent
// normally and opaque while the pointer rests on it. TWetIcon_ControlFactory
// makes them (control kind 14).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "drawing/overlay/layer_object.h"
#include "foundation/commands/tool_interface.h"

namespace zn {

class TGlobalImages;

inline constexpr int32_t kWetIconControlKind = 14;
inline constexpr int32_t kWetIconSize = 48;
inline constexpr int32_t kWetIconHeight = 72;  // with the mirror image
// Alpha of the normal picture: half transparent.
inline constexpr uint8_t kWetIconRestAlpha = 128;

class TWetIcon final : public TToolControl {
 public:
  TRef<ISharedBM32> HotImage;  // may be null
  TRef<ISharedBM32> Image;     // may be null
  int32_t ToolID = 0;
  std::string Caption;
  std::string Hint;
  int32_t PosNo = 0;
};

// Where the icon pictures come from. Variant: the 48-pixel picture of an
// icon for the hot and on looks, a number above 0, or 0 or less for none.
// Picture: that picture as a bitmap, or null.
struct TWetIconSource {
  std::function<int32_t(int32_t iconIndex, bool hot, bool on)> Variant;
  std::function<std::unique_ptr<TBitmap32>(int32_t variant)> Picture;
};
// The pictures of the program's 48-pixel image list; Images (borrowed) must
// outlive the source.
TWetIconSource GlobalWetIconSource(const TGlobalImages& images);

// Rows 48 and below mirror the rows above row 46, fading out over 40 rows
// from two thirds of the source alpha; nothing for bitmaps of 48 rows or
// fewer.
void AddReflection(TBitmap32& bitmap);
// The 48 x 72 picture of Variant with its mirror image; null without one.
std::unique_ptr<TBitmap32> MakeIconBitmap(const TWetIconSource& source, int32_t variant);

struct TWetIconImages {
  std::unique_ptr<TBitmap32> Hot;
  std::unique_ptr<TBitmap32> Normal;  // half transparent
};
// The hot and normal pictures of IconIndex; a missing normal picture takes
// the hot one.
TWetIconImages GetIconImages(const TWetIconSource& source, int32_t iconIndex, bool on);

class TWetIcon_ControlFactory final : public TInterfacedObj, public IControlFactory {
 public:
  // ToolTexts gives a tool's hint texts joined by "|" (unset: none).
  TWetIcon_ControlFactory(TWetIconSource source, std::function<std::string(int32_t toolID)> toolTexts = {})
      : source_(std::move(source)), toolTexts_(std::move(toolTexts)) {}

  TToolControl* CreateControl(ITool* tool) override;
  void FreeControl(ITool* tool) override;
  void UpdateControl(ITool*) override {}
  bool GetCtrlRect(int32_t, int32_t, TRect&) override { return false; }

 private:
  TWetIconSource source_;
  std::function<std::string(int32_t)> toolTexts_;
};

}  // namespace zn
