/*
 * Converts node records to and from a packed little-endian byte form, field by field at fixed
 * offsets, so the stored bytes do not depend on the machine's byte order. Both directions must
 * keep the same offsets.
 */
#include "curves/control_pt.h"

#include <bit>

#include "foundation/stream/byte_order.h"

namespace zn {

// The caller provides count * 24 bytes. Floats travel as their bit patterns, so no value is
// rounded on the way.
void StoreControlPts(const TControlPt* records, size_t count, uint8_t* bytes) {
  for (size_t i = 0; i < count; ++i, bytes += kControlPtSize) {
    const TControlPt& r = records[i];
    StoreLE32(bytes, std::bit_cast<uint32_t>(r.X));
    StoreLE32(bytes + 4, std::bit_cast<uint32_t>(r.Y));
    StoreLE32(bytes + 8, std::bit_cast<uint32_t>(r.Weight));
    StoreLE32(bytes + 12, std::bit_cast<uint32_t>(r.Slider1));
    StoreLE32(bytes + 16, std::bit_cast<uint32_t>(r.Slider2));
    StoreLE32(bytes + 20, r.Flags);
  }
}

void LoadControlPts(const uint8_t* bytes, size_t count, TControlPt* records) {
  for (size_t i = 0; i < count; ++i, bytes += kControlPtSize) {
    TControlPt& r = records[i];
    r.X = std::bit_cast<float>(LoadLE32(bytes));
    r.Y = std::bit_cast<float>(LoadLE32(bytes + 4));
    r.Weight = std::bit_cast<float>(LoadLE32(bytes + 8));
    r.Slider1 = std::bit_cast<float>(LoadLE32(bytes + 12));
    r.Slider2 = std::bit_cast<float>(LoadLE32(bytes + 16));
    r.Flags = LoadLE32(bytes + 20);
  }
}

}  // namespace zn
