#pragma once
// The stored forms of a file's embedded resources: the 66-byte font record
// of the FontTbl section and the texture reference of the Tx32Tbl section,
// with the limits a reader applies to their counts.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/release_obj.h"
#include "foundation/resources/storage_item.h"

namespace zn {

class TDataStream;

// Data block kinds of the FontDat and Tx32Dat sections.
inline constexpr int32_t kBlockKindGlyphCache = 100;
inline constexpr int32_t kBlockKindTexture = 101;

// Counts a reader accepts; a section outside its range is dropped whole.
inline constexpr int32_t kMaxResourceItems = 10000;
inline constexpr int32_t kMaxFontRecords = 1000;

// Textures of these ids and up are always embedded: in a document (user
// textures, which no other installation has) and in a project doc file.
inline constexpr int32_t kEmbeddedTextureFirstID = 0x3000000;
inline constexpr int32_t kProjectEmbeddedTextureFirstID = 0x4000000;

// One FontTbl record: the face name (cut to kMaxStoredFaceName characters
// of Windows-1252), the family kind, the font id the objects' text uses and
// the glyph-cache blocks of the font and its three companion faces (0 none).
struct TznFontListRec {
  static constexpr size_t kMaxStoredFaceName = 32;
  static constexpr size_t kStoredSize = 66;
  using TStoredBytes = std::array<uint8_t, kStoredSize>;

  std::string FaceName;  // UTF-8
  uint8_t FamilyKind = 0;
  int32_t FontID = 0;
  std::array<int32_t, 4> CacheBlocks{};

  TStoredBytes ToBytes() const;
  static TznFontListRec FromBytes(const TStoredBytes& bytes);
};
static_assert(TznFontListRec::kStoredSize == 1 + 32 + 1 + 4 + 4 + 8 + 4 * 4);

// One Tx32Tbl entry. While writing it holds a reference to the texture's
// item; its ID is the ResourceID.
class TznTextureRef : public TRefObj {
 public:
  std::string FileName;  // UTF-8
  uint8_t Embed = 0;
  int32_t TextureID = 0;
  int32_t Block = 0;
  int32_t ResourceID = -1;
  TRef<TStorageItem> Item;

  // File name (int32 length and Windows-1252 bytes), Embed, TextureID,
  // Block, ResourceID; false when a write fell short.
  bool SaveToStream(TDataStream& stream) const;
  // Null when the entry is cut short or its name length is impossible;
  // never throws.
  static TRef<TznTextureRef> LoadFromStream(TDataStream& stream);

 protected:
  ~TznTextureRef() override = default;
};

// UTF-8 text as Windows-1252 bytes (characters it lacks become '?') and back.
std::string Utf8ToStoredAnsi(const std::string& text);
std::string StoredAnsiToUtf8(const std::string& bytes);

}  // namespace zn
