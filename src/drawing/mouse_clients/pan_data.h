#pragma once
// TPanData: the payload of a pan command. The pan band and auto-scroll ask
// the command processor to move the view's centre by submitting it, packed
// into a binary string value.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/data/data_mouse.h"

namespace zn {

inline constexpr int32_t kPanDataMarker = 0x1234;
// The data ID of the binary string that carries it.
inline constexpr int32_t kPanDataID = 120;

struct TPanData {
  int32_t Marker = kPanDataMarker;
  // The new view centre, document units.
  float CenterX = 0;
  float CenterY = 0;
  // The pointer, document units.
  float PointerX = 0;
  float PointerY = 0;
  // The keyboard shift state at the time.
  TShiftState Shift = 0;
  friend bool operator==(const TPanData&, const TPanData&) = default;
};

// Stored form: the fields in order, packed, little-endian.
inline constexpr int32_t kPanDataSize = 21;
static_assert(sizeof(int32_t) + 4 * sizeof(float) + sizeof(TShiftState) == kPanDataSize);

std::string EncodePanData(const TPanData& data);
// The record in Bytes; nothing unless they are exactly kPanDataSize long and
// begin with kPanDataMarker.
std::optional<TPanData> DecodePanData(std::string_view bytes);

}  // namespace zn
