#pragma once
// The gradient palette file: palettes of gradients, one record a line.
//   <"Name">        starts a palette (an empty name starts none)
//   <$hex...$>      one gradient, its stream form as hexadecimal bytes
// Other lines are ignored. Gradients before any palette line go into a
// palette "Standard". A gradient line with fewer than two hex digits, a
// character that is no hex digit, or bytes that do not load is skipped.
#include <string>
#include <vector>

#include "foundation/release_obj.h"
#include "resources/gradient/grad_range.h"

namespace zn {

inline constexpr char kStandardGradPalName[] = "Standard";

class TGradPal : public TRefObj {
 public:
  std::vector<TRef<TGradRange>> Gradients;
  std::string Name;  // UTF-8
};

std::vector<TRef<TGradPal>> ReadGradPalLines(const std::vector<std::string>& lines);

// The gradient of one "<$...$>" line; null when it does not load.
TRef<TGradRange> ReadGradientLine(const std::string& line);

// The "<$...$>" line of a gradient, as the palette file keeps it.
std::string GradientLine(const TGradRange& gradient);

}  // namespace zn
