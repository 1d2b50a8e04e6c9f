#pragma once
// Stretching a 32-bit bitmap to a new pixel size with a choice of
// reconstruction filters. Every filter but the nearest neighbour is applied
// separably, rows first, with weights normalised per output pixel (so a
// constant picture stays constant) and widened by the reduction factor when
// shrinking (so every source pixel contributes). All four channels are
// resampled alike; overshooting filters are clamped to 0..255.
#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/bitmap/bitmap32.h"

namespace zn {

// In the order of the resampling page's filter list.
enum class TStretchFilter : uint8_t { Nearest, Draft, Linear, Cosine, Spline, Lanczos, Mitchell };
inline constexpr int32_t kStretchFilterCount = 7;
inline constexpr TStretchFilter kDefaultStretchFilter = TStretchFilter::Mitchell;

std::string_view StretchFilterCaption(TStretchFilter filter);

// Source stretched over a Width x Height bitmap; null for a size that is not
// positive, an empty source or memory that cannot be had.
std::unique_ptr<TBitmap32> StretchBitmap(const TBitmap32& source, int32_t width, int32_t height,
                                         TStretchFilter filter);

}  // namespace zn
