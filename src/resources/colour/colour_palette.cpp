/*
 * Converts a palette to and from its stored record and manages its colour items. LoadFromStream
 * reads and checks the header, builds the palette from it, then reads the names and as many items
 * as the header announces; SaveToStream writes the same sequence. The header's ColorCount is
 * brought up to date only by loading and saving, so in between GetCount is the figure to use.
 */
#include "resources/colour/colour_palette.h"

#include <algorithm>

#include "foundation/resources/file_res.h"
#include "foundation/stream/byte_order.h"
#include "foundation/stream/data_stream.h"

namespace zn {

// Fields are placed one by one at fixed little-endian offsets, so the stored form does not depend
// on the machine's byte order or on struct padding. A ColorCount of 3 gives the bytes 3, 0, 0, 0
// at offsets 48 to 51. FromBytes must use the same offsets.
TUniColorPaletteHeader::TStoredBytes TUniColorPaletteHeader::ToBytes() const {
  TStoredBytes bytes{};
  StoreLE32(&bytes[0], Magic1);
  StoreLE32(&bytes[4], Magic2);
  StoreLE32(&bytes[8], static_cast<uint32_t>(Version));
  StoreLE32(&bytes[12], static_cast<uint32_t>(ID));
  StoreLE32(&bytes[16], Kind);
  StoreLE32(&bytes[20], static_cast<uint32_t>(Group));
  std::copy(Reserved1.begin(), Reserved1.end(), bytes.begin() + 24);
  StoreLE32(&bytes[36], static_cast<uint32_t>(UserFlag));
  std::copy(Reserved2.begin(), Reserved2.end(), bytes.begin() + 40);
  StoreLE32(&bytes[48], static_cast<uint32_t>(ColorCount));
  std::copy(Reserved3.begin(), Reserved3.end(), bytes.begin() + 52);
  return bytes;
}

TUniColorPaletteHeader TUniColorPaletteHeader::FromBytes(const TStoredBytes& bytes) {
  TUniColorPaletteHeader h;
  h.Magic1 = LoadLE32(&bytes[0]);
  h.Magic2 = LoadLE32(&bytes[4]);
  h.Version = static_cast<int32_t>(LoadLE32(&bytes[8]));
  h.ID = static_cast<int32_t>(LoadLE32(&bytes[12]));
  h.Kind = LoadLE32(&bytes[16]);
  h.Group = static_cast<int32_t>(LoadLE32(&bytes[20]));
  std::copy(bytes.begin() + 24, bytes.begin() + 36, h.Reserved1.begin());
  h.UserFlag = static_cast<int32_t>(LoadLE32(&bytes[36]));
  std::copy(bytes.begin() + 40, bytes.begin() + 48, h.Reserved2.begin());
  h.ColorCount = static_cast<int32_t>(LoadLE32(&bytes[48]));
  std::copy(bytes.begin() + 52, bytes.end(), h.Reserved3.begin());
  return h;
}

// Works on the stored form because the 48-byte limit is a byte offset: Group at 20 and UserFlag at
// 36 come along from the given header, while ColorCount at 48 and Reserved3 at 52 stay zero.
TUniColorPalette::TUniColorPalette(const TUniColorPaletteHeader* header) {
  TFileResHeader res;
  InitFileResHeader(0, static_cast<int32_t>(kColorPaletteKind), res);
  TUniColorPaletteHeader::TStoredBytes bytes{};
  const auto resBytes = res.ToBytes();
  std::copy(resBytes.begin(), resBytes.end(), bytes.begin());
  if (header) {
    const auto given = header->ToBytes();
    std::copy_n(given.begin(), TUniColorPaletteHeader::kResHeaderSize, bytes.begin());
  }
  Header = TUniColorPaletteHeader::FromBytes(bytes);
}

TuniColorObj* TUniColorPalette::GetColor(int32_t index) const {
  return index >= 0 && index < Colors.Count() ? Colors[index] : nullptr;
}

// Takes an extra reference because the list releases its items; loading detaches its own new items
// into the list instead.
void TUniColorPalette::AddColor(TuniColorObj* item) { Colors.Add(zn::AddRef(item)); }

TRef<TUniColorPalette> TUniColorPalette::LoadFromStream(TDataStream& stream) {
  TUniColorPaletteHeader::TStoredBytes bytes;
  // In a library this is also how the end is noticed: no further header can be read. A failed
  // check below leaves the stream behind the 116 bytes, not back at the start.
  if (!stream.ReadBuffer(bytes.data(), bytes.size())) return nullptr;
  const TUniColorPaletteHeader header = TUniColorPaletteHeader::FromBytes(bytes);
  if (header.Magic1 != kFileResMagic1 || header.Magic2 != kFileResMagic2 || header.Kind != kColorPaletteKind)
    return nullptr;
  // The new palette starts with a count of 0, so the loop below has to take its limit from the
  // local header. A limit of zero or less reads no items.
  auto palette = MakeRef<TUniColorPalette>(&header);
  // If an assertion fails from here on, the exception leaves this method and the palette is
  // released with the items already read. Short colour bytes, by contrast, only end the loop.
  stream.ReadWideString(palette->PaletteName);
  stream.ReadWideString(palette->Vendor);
  // Colour bytes come short only at the end of the stream, so the first item
  // that cannot be read is the last one tried: going on would only fail on
  // the next item's integers and lose the items read so far.
  for (int32_t i = 0; i < header.ColorCount; ++i) {
    TRef<TuniColorObj> item = TuniColorObj::LoadFromStream(stream);
    if (!item) break;
    palette->Colors.Add(item.Detach());
  }
  // If the header announced 10 items and 7 could be read, the count becomes 7.
  palette->Header.ColorCount = palette->GetCount();
  return palette;
}

void TUniColorPalette::SaveToStream(TDataStream& stream) {
  // Must precede ToBytes, or the record would announce an outdated number of items and a later
  // load would stop too early or run into the next palette.
  Header.ColorCount = GetCount();
  const auto bytes = Header.ToBytes();
  stream.WriteBuffer(bytes.data(), bytes.size());
  stream.WriteWideString(PaletteName);
  stream.WriteWideString(Vendor);
  for (const TuniColorObj* item : Colors) item->SaveToStream(stream);
}

}  // namespace zn
