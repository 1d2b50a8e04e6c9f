/*
 * Converts a pan command's payload between TPanData and the 21-byte string the command carries.
 * Both functions write out the same offsets by hand (0, 4, 8, 12, 16, 20), so a layout change has
 * to be made in both and in kPanDataSize.
 */
#include "drawing/mouse_clients/pan_data.h"

#include <bit>

#include "foundation/stream/byte_order.h"

namespace zn {

std::string EncodePanData(const TPanData& data) {
  uint8_t bytes[kPanDataSize];
  StoreLE32(bytes, static_cast<uint32_t>(data.Marker));
  StoreLE32(bytes + 4, std::bit_cast<uint32_t>(data.CenterX));
  StoreLE32(bytes + 8, std::bit_cast<uint32_t>(data.CenterY));
  StoreLE32(bytes + 12, std::bit_cast<uint32_t>(data.PointerX));
  StoreLE32(bytes + 16, std::bit_cast<uint32_t>(data.PointerY));
  bytes[20] = data.Shift;
  return std::string(reinterpret_cast<const char*>(bytes), kPanDataSize);
}

std::optional<TPanData> DecodePanData(std::string_view bytes) {
  // The size test comes first, so the loads at fixed offsets below stay inside Bytes.
  if (bytes.size() != kPanDataSize) return std::nullopt;
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  TPanData data;
  data.Marker = static_cast<int32_t>(LoadLE32(p));
  if (data.Marker != kPanDataMarker) return std::nullopt;
  data.CenterX = std::bit_cast<float>(LoadLE32(p + 4));
  data.CenterY = std::bit_cast<float>(LoadLE32(p + 8));
  data.PointerX = std::bit_cast<float>(LoadLE32(p + 12));
  data.PointerY = std::bit_cast<float>(LoadLE32(p + 16));
  data.Shift = p[20];
  return data;
}

}  // namespace zn
