/*
 * Converts font records and texture references to and from their stored form. Text is UTF-8 in
 * memory but one byte per character in code page 1252 in the file, so characters outside that page
 * are lost in a save. A font record has fixed offsets; a texture reference is a run of typed
 * values that must be read in the order written.
 */
#include "document/file/resource_records.h"

#include <algorithm>

#include "foundation/assertion.h"
#include "foundation/read_error.h"
#include "foundation/stream/byte_order.h"
#include "foundation/stream/data_stream.h"
#include "foundation/text/utf_text.h"
#include "platform/code_page.h"

namespace zn {

std::string Utf8ToStoredAnsi(const std::string& text) {
  std::string bytes;
  // Works by UTF-16 unit, so a character stored as a surrogate pair becomes two question marks.
  for (const char16_t unit : Utf8ToUtf16(text)) {
    uint8_t byte = '?';
    if (!Utf16ToCp1252(unit, byte)) byte = '?';
    bytes += static_cast<char>(byte);
  }
  return bytes;
}

std::string StoredAnsiToUtf8(const std::string& bytes) { return Utf16ToUtf8(Cp1252ToUtf16(bytes)); }

// Offsets of the fields in the 66 bytes.
namespace {
constexpr size_t kFamilyKindAt = 33;
constexpr size_t kFontIDAt = 38;
constexpr size_t kCacheBlocksAt = 50;
}  // namespace

TznFontListRec::TStoredBytes TznFontListRec::ToBytes() const {
  // Zeroed first, so the bytes between the fields, such as 34 to 37, are stored as zeros.
  TStoredBytes bytes{};
  std::string name = Utf8ToStoredAnsi(FaceName);
  // Cut after the conversion, when one byte is one character and none can be split.
  if (name.size() > kMaxStoredFaceName) name.resize(kMaxStoredFaceName);
  bytes[0] = static_cast<uint8_t>(name.size());
  std::copy(name.begin(), name.end(), bytes.begin() + 1);
  bytes[kFamilyKindAt] = FamilyKind;
  StoreLE32(&bytes[kFontIDAt], static_cast<uint32_t>(FontID));
  StoreLE32Array(&bytes[kCacheBlocksAt], CacheBlocks.data(), CacheBlocks.size());
  return bytes;
}

TznFontListRec TznFontListRec::FromBytes(const TStoredBytes& bytes) {
  TznFontListRec rec;
  // A damaged length byte can say up to 255; the limit keeps the read inside the name field.
  const size_t length = std::min<size_t>(bytes[0], kMaxStoredFaceName);
  rec.FaceName = StoredAnsiToUtf8(std::string(reinterpret_cast<const char*>(&bytes[1]), length));
  rec.FamilyKind = bytes[kFamilyKindAt];
  rec.FontID = static_cast<int32_t>(LoadLE32(&bytes[kFontIDAt]));
  LoadLE32Array(&bytes[kCacheBlocksAt], rec.CacheBlocks.data(), rec.CacheBlocks.size());
  return rec;
}

bool TznTextureRef::SaveToStream(TDataStream& stream) const {
  return stream.WriteAnsiString(Utf8ToStoredAnsi(FileName)) && stream.WriteByte(Embed) &&
         stream.WriteInteger(TextureID) && stream.WriteInteger(Block) && stream.WriteInteger(ResourceID);
}

TRef<TznTextureRef> TznTextureRef::LoadFromStream(TDataStream& stream) {
  auto ref = MakeRef<TznTextureRef>();
  try {
    std::string name;
    stream.ReadAnsiString(name);
    ref->FileName = StoredAnsiToUtf8(name);
    stream.ReadByte(ref->Embed);
    stream.ReadInteger(ref->TextureID);
    stream.ReadInteger(ref->Block);
    stream.ReadInteger(ref->ResourceID);
  } catch (const EAssertionFailed&) {
    return nullptr;
  } catch (const EReadError&) {
    return nullptr;
  }
  // The reference's own id is not stored; it is the resource id, as in BuildRefs.
  ref->SetID(ref->ResourceID);
  return ref;
}

}  // namespace zn
