#pragma once
// Pieces the converters of older-version things share: the fill of a
// thing's colour, the check of its placement, and the document fonts its
// text characters name.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/release_obj.h"
#include "geometry/fill/fill_style.h"
#include "import/older/v2_document.h"

namespace zn {

class TZnDocument;
class TZnLink;

// A fill style of the COLORREF Color (0x00BBGGRR).
std::unique_ptr<TFillStyle> V2FillOf(uint32_t colorRef);
// The largest magnitude of a number a thing is built from. Coordinates,
// sizes, scales, angles and warp values of a real drawing lie far below it;
// larger ones are damage, which placed, scaled and bent overflows to
// infinities whose differences are not numbers.
inline constexpr float kV2MaxMagnitude = 1e6f;
// Whether V is finite and within kV2MaxMagnitude of 0.
bool V2Usable(float v);
// Whether every number of the placement record is usable.
bool V2Usable(const TV2Placement& p);

// A font record of the file registered in the new document's font server.
struct TV2FontEntry {
  uint8_t FontNo = 0;
  // The entry in the document's font server; -1 when not registered.
  int32_t Entry = -1;
  // The font's 1 / cap height and line height.
  float CapFactor = 1.0f;
  float LineFactor = 1.0f;
};

// The file's font records, after a record of "Arial" (font number 255)
// that stands in for unknown numbers, registered in Doc's font server.
std::vector<TV2FontEntry> RegisterV2Fonts(const std::vector<TV2RFontObj>& fonts, TZnDocument& doc);

// The text object of a text thing; null with fewer than two characters.
TRef<TZnLink> V2TextObject(const TV2TextData& thing, const std::vector<TV2FontEntry>& fonts);

}  // namespace zn
