/*
 * Converts colour records to and from their fixed stored bytes and passes the 28-byte form through
 * streams. ToBytes and FromBytes mirror each other offset by offset, so a change to one must be
 * made in the other, or stored files stop reading back. The small helpers below them fix the byte
 * order of floats.
 */
#include "resources/colour/colour_types.h"

#include <algorithm>
#include <bit>

#include "foundation/stream/byte_order.h"
#include "foundation/stream/data_stream.h"
#include "foundation/text/utf_text.h"
#include "platform/code_page.h"

namespace zn {
namespace {

// The bit pattern is stored, not a converted value, so a float comes back exactly as it was
// written.
void StoreSingle(uint8_t* p, float v) { StoreLE32(p, std::bit_cast<uint32_t>(v)); }
float LoadSingle(const uint8_t* p) { return std::bit_cast<float>(LoadLE32(p)); }

void StoreTriple(uint8_t* p, const TRGBFloat& c) {
  StoreSingle(p, c.R);
  StoreSingle(p + 4, c.G);
  StoreSingle(p + 8, c.B);
}
TRGBFloat LoadTriple(const uint8_t* p) { return {LoadSingle(p), LoadSingle(p + 4), LoadSingle(p + 8)}; }

}  // namespace

// Cyan, magenta and yellow densities of the extra inks, by ink number.
const TExtraInkTable kExtraInks = {{
    {0, 0, 0},       {0.6f, 0.6f, 0.6f}, {0.3f, 0.3f, 0.3f}, {0.2f, 0.2f, 0.2f},
    {0.5f, 0, 0},    {0.6f, 0, 0},       {0.3f, 0, 0},       {0, 0.6f, 0},
    {0, 0.3f, 0},    {0, 0.2f, 0},       {0, 0.5f, 1},       {1, 0, 1},
    {0, 1, 1},       {1, 1, 0},          {0, 0, 0},          {0.5f, 0.5f, 0.5f},
}};

TUniColorRec::TStoredBytes TUniColorRec::ToBytes() const {
  TStoredBytes bytes{};
  bytes[0] = Model;
  bytes[1] = Index;
  // Low byte first: 0x1234 is stored as 0x34, 0x12.
  bytes[2] = static_cast<uint8_t>(Reserved);
  bytes[3] = static_cast<uint8_t>(Reserved >> 8);
  // Channel i starts at 4 + 4 * i, so the last one, channel 5, fills bytes 24 to 27.
  for (int32_t i = 0; i < kColorChannelCount; ++i) StoreSingle(&bytes[4 + 4 * i], Channels[i]);
  return bytes;
}

TUniColorRec TUniColorRec::FromBytes(const TStoredBytes& bytes) {
  TUniColorRec color;
  color.Model = bytes[0];
  color.Index = bytes[1];
  color.Reserved = static_cast<uint16_t>(bytes[2] | bytes[3] << 8);
  for (int32_t i = 0; i < kColorChannelCount; ++i) color.Channels[i] = LoadSingle(&bytes[4 + 4 * i]);
  return color;
}

bool ReadUniColorRec(TDataStream& stream, TUniColorRec& color) {
  // Read into a local buffer first, so a short read leaves the caller's colour as it was.
  TUniColorRec::TStoredBytes bytes;
  if (!stream.ReadBuffer(bytes.data(), bytes.size())) return false;
  color = TUniColorRec::FromBytes(bytes);
  return true;
}

bool WriteUniColorRec(TDataStream& stream, const TUniColorRec& color) {
  const auto bytes = color.ToBytes();
  return stream.WriteBuffer(bytes.data(), bytes.size());
}

TSpotColorRec::TStoredBytes TSpotColorRec::ToBytes() const {
  TStoredBytes bytes{};
  // Each offset is the sum of the sizes before it: 4 + 256 = 260, + 96 = 356, + 12 = 368, + 12 =
  // 380.
  StoreLE32(&bytes[0], static_cast<uint32_t>(ID));
  std::copy(Name.begin(), Name.end(), bytes.begin() + 4);
  std::copy(Data1.begin(), Data1.end(), bytes.begin() + 260);
  StoreTriple(&bytes[356], DisplayColor);
  std::copy(Data2.begin(), Data2.end(), bytes.begin() + 368);
  return bytes;
}

TSpotColorRec TSpotColorRec::FromBytes(const TStoredBytes& bytes) {
  TSpotColorRec rec;
  rec.ID = static_cast<int32_t>(LoadLE32(&bytes[0]));
  std::copy(bytes.begin() + 4, bytes.begin() + 260, rec.Name.begin());
  std::copy(bytes.begin() + 260, bytes.begin() + 356, rec.Data1.begin());
  rec.DisplayColor = LoadTriple(&bytes[356]);
  std::copy(bytes.begin() + 368, bytes.end(), rec.Data2.begin());
  return rec;
}

std::string TSpotColorRec::GetName() const {
  // Name[0] is the length and the text starts at Name[1]. A length byte is at most 255, so the
  // view cannot run past the 256-byte array.
  const std::string_view bytes(reinterpret_cast<const char*>(Name.data()) + 1, Name[0]);
  return Utf16ToUtf8(Cp1252ToUtf16(bytes));
}

}  // namespace zn
