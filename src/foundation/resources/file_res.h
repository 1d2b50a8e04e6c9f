#pragma once
// Resource files (textures, vector palettes, colour libraries ...) begin with
// a common 48-byte header naming their ID and kind; a catalogue entry is such
// a header with the folder and name of its file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/resources/sort_objects.h"
#include "foundation/stream/stream.h"

namespace zn {

inline constexpr uint32_t kFileResMagic1 = 0xE89FB852;
inline constexpr uint32_t kFileResMagic2 = 0x02D3A7EC;
inline constexpr int32_t kFileResVersion = 1;

// Stored little-endian, field by field, in 48 bytes.
struct TFileResHeader {
  uint32_t Magic1 = 0;
  uint32_t Magic2 = 0;
  int32_t Version = 0;
  int32_t ResID = 0;
  int32_t ResKind = 0;
  // Zero when created; a resource kind may keep marks of its own here.
  std::array<uint8_t, 28> Reserved{};

  static constexpr size_t kStoredSize = 48;
  using TStoredBytes = std::array<uint8_t, kStoredSize>;

  TStoredBytes ToBytes() const;
  static TFileResHeader FromBytes(const TStoredBytes& bytes);
  // Both magic numbers match (version and the rest are not looked at).
  bool HasMagic() const { return Magic1 == kFileResMagic1 && Magic2 == kFileResMagic2; }

  friend bool operator==(const TFileResHeader&, const TFileResHeader&) = default;
};
static_assert(TFileResHeader::kStoredSize == 5 * sizeof(int32_t) + sizeof(TFileResHeader::Reserved));

// A zeroed header with the two magic numbers, version 1, ID and Kind.
void InitFileResHeader(int32_t id, int32_t kind, TFileResHeader& header);

// One catalogued resource file.
class TFileRes : public TSortObject {
 public:
  explicit TFileRes(const TFileResHeader& header) : Header(header) {}

  int32_t GetID() const override { return Header.ResID; }

  TFileResHeader Header;
  // Position of the file's folder in the catalogue's folder tree; -1 = none.
  int32_t FolderIndex = -1;
  // The bare name inside that folder.
  std::string FileName;
};

// A new entry (no folder, no name) when 48 bytes can be read from Stream and
// carry both magic numbers; null otherwise, also when reading fails.
std::unique_ptr<TFileRes> ReadFileRes(TStream& stream);
// The entry of the resource file FileName, named FileName; null when it cannot
// be read or is no resource file. Only the first 48 bytes are read.
std::unique_ptr<TFileRes> LoadFileRes(const std::string& fileName);

}  // namespace zn
