#pragma once
// The page shown full screen: scaled to fit the desktop less a margin,
// centred on a light grey ground, its master page drawn under it.
#include <cstdint>
#include <memory>
#include <optional>

#include "foundation/bitmap/bitmap32.h"
#include "platform/point_rect.h"

namespace zn {

class TznPageObj;

inline constexpr int32_t kFullScreenMargin = 60;
inline constexpr TColor32 kFullScreenGround = 0xFFF0F0F0;
inline constexpr TColor32 kFullScreenPaper = 0xFFFFFFFF;
inline constexpr TColor32 kFullScreenFrame = 0xFF000000;

struct TFullScreenLayout {
  float Scale = 0;  // pixels per millimetre
  float Left = 0;   // page origin on the desktop
  float Top = 0;
};

// The layout of a Width x Height mm page on a desktop of Desktop pixels;
// nothing when a page side is almost zero, negative or not a finite number,
// or the desktop leaves no room.
std::optional<TFullScreenLayout> FullScreenLayout(TPoint desktop, float width, float height);

// The desktop-sized picture of Page; null when the page cannot be laid out.
std::unique_ptr<TBitmap32> RenderFullScreenPage(TznPageObj& page, TPoint desktop);

}  // namespace zn
