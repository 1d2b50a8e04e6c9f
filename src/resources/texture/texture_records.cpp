/*
 * Converts the texture header and its three image records between structs and their fixed
 * little-endian bytes. Each load mirrors its store, so an offset changed on one side must change
 * on the other, or stored textures read back wrongly. Loading accepts whatever the bytes hold;
 * HasMagic and IsUsable are separate tests on the result.
 */
#include "resources/texture/texture_records.h"

#include <algorithm>

#include "foundation/stream/byte_order.h"

namespace zn {
namespace {

void StoreRec(uint8_t* p, const TTextureImageRec& rec) {
  // The three bytes after the encoding are padding that is not written here; they are 0 because
  // ToBytes starts from a zeroed array.
  p[0] = static_cast<uint8_t>(rec.Encoding);
  StoreLE32(p + 4, uint32_t(rec.Offset));
  StoreLE32(p + 8, uint32_t(rec.Size));
  StoreLE32(p + 12, uint32_t(rec.Width));
  StoreLE32(p + 16, uint32_t(rec.Height));
}

TTextureImageRec LoadRec(const uint8_t* p) {
  TTextureImageRec rec;
  rec.Encoding = TTextureCompression(p[0]);
  rec.Offset = int32_t(LoadLE32(p + 4));
  rec.Size = int32_t(LoadLE32(p + 8));
  rec.Width = int32_t(LoadLE32(p + 12));
  rec.Height = int32_t(LoadLE32(p + 16));
  return rec;
}

}  // namespace

TTextureFileHeader::TStoredBytes TTextureFileHeader::ToBytes() const {
  // The braces zero the gaps no store below touches: 48 to 51, 65 to 67 and 132 to 199.
  TStoredBytes bytes{};
  const TFileResHeader::TStoredBytes res = Res.ToBytes();
  std::copy(res.begin(), res.end(), bytes.begin());
  StoreLE32(&bytes[52], Magic);
  StoreLE32(&bytes[56], uint32_t(Width));
  StoreLE32(&bytes[60], uint32_t(Height));
  bytes[64] = PixelKind;
  StoreLE32(&bytes[68], Flags);
  StoreRec(&bytes[72], ThumbRec);
  StoreRec(&bytes[92], PreviewRec);
  StoreRec(&bytes[112], ImageRec);
  return bytes;
}

TTextureFileHeader TTextureFileHeader::FromBytes(const TStoredBytes& bytes) {
  TTextureFileHeader header;
  TFileResHeader::TStoredBytes res;
  std::copy_n(bytes.begin(), res.size(), res.begin());
  header.Res = TFileResHeader::FromBytes(res);
  header.Magic = LoadLE32(&bytes[52]);
  header.Width = int32_t(LoadLE32(&bytes[56]));
  header.Height = int32_t(LoadLE32(&bytes[60]));
  header.PixelKind = bytes[64];
  header.Flags = LoadLE32(&bytes[68]);
  header.ThumbRec = LoadRec(&bytes[72]);
  header.PreviewRec = LoadRec(&bytes[92]);
  header.ImageRec = LoadRec(&bytes[112]);
  return header;
}

}  // namespace zn
