#pragma once
// The stored object record: what the file keeps of every persistent document
// object besides its data blocks. Each object writes its state as up to six
// numbered streams (stream kinds 1 to 6), each one data block of the file;
// the record names the object's class by a type code, numbers the object
// and its parent within the file, and lists the block number of each stream.
//
// The ObjList section of a file holds one entry per object: the 36-byte
// record, then the object's link number and the link number of the object it
// refers to (a clone's source, a dimensioned object); 0 means none.
#include <array>
#include <cstddef>
#include <cstdint>

#include "foundation/release_obj.h"

namespace zn {

class TDataStream;

// Type codes of the persistent classes. They exist only in files and are not
// the object kinds of the link tree (a group is kind 150 but type 200).
inline constexpr int32_t kTypeCodeCurve = 100;
inline constexpr int32_t kTypeCodeImage = 101;
inline constexpr int32_t kTypeCodeTextBox = 102;
inline constexpr int32_t kTypeCodeSimpleShape = 103;
inline constexpr int32_t kTypeCodeEffectObj = 104;
inline constexpr int32_t kTypeCodeLogoShape = 105;
inline constexpr int32_t kTypeCodeGroup = 200;
inline constexpr int32_t kTypeCodeEffectGroup = 201;
inline constexpr int32_t kTypeCodeWarpGroup = 202;
inline constexpr int32_t kTypeCodePage = 203;
inline constexpr int32_t kTypeCodeClone = 300;
inline constexpr int32_t kTypeCodeDimension = 301;

// Stream kinds run from 1 to 6.
inline constexpr int32_t kFirstStreamKind = 1;
inline constexpr int32_t kLastStreamKind = 6;

// A set of stream kinds in one byte: bit k set means kind k is written.
using TStreamKinds = uint8_t;

constexpr TStreamKinds StreamKindBit(int32_t kind) {
  return kind >= kFirstStreamKind && kind <= kLastStreamKind ? static_cast<TStreamKinds>(1u << kind) : 0;
}
constexpr bool HasStreamKind(TStreamKinds kinds, int32_t kind) { return (kinds & StreamKindBit(kind)) != 0; }
// The set of the listed kinds: StreamKinds({1, 3}).
constexpr TStreamKinds StreamKinds(std::initializer_list<int32_t> kinds) {
  TStreamKinds set = 0;
  for (int32_t kind : kinds) set = static_cast<TStreamKinds>(set | StreamKindBit(kind));
  return set;
}

struct TObjDataRec {
  int32_t TypeCode = 0;  // the class's registered type code
  int32_t Id = 0;        // 1 and up, unique within one file
  int32_t ParentId = 0;  // the parent's Id in the same file; 0 or less at the top
  std::array<int32_t, kLastStreamKind> Blocks{};  // block number of kinds 1..6; 0 for none

  // Block number of stream kind 1..6 (an assertion failure for another kind).
  int32_t& Block(int32_t kind);
  int32_t Block(int32_t kind) const;

  static constexpr size_t kStoredSize = 36;
  using TStoredBytes = std::array<uint8_t, kStoredSize>;
  TStoredBytes ToBytes() const;
  static TObjDataRec FromBytes(const TStoredBytes& bytes);

  friend bool operator==(const TObjDataRec&, const TObjDataRec&) = default;
};
static_assert(TObjDataRec::kStoredSize == 3 * sizeof(int32_t) + kLastStreamKind * sizeof(int32_t));

// One ObjList entry in memory. Its ID is the record's Id.
class TObjDataRef : public TRefObj {
 public:
  TObjDataRef() = default;
  TObjDataRef(const TObjDataRec& rec, int32_t linkNumber, int32_t srcLinkNumber);

  TObjDataRec Rec;
  int32_t LinkNumber = 0;
  int32_t SrcLinkNumber = 0;

  // The record, LinkNumber and SrcLinkNumber.
  static constexpr size_t kStoredSize = TObjDataRec::kStoredSize + 2 * sizeof(int32_t);

  // The 44 entry bytes as raw buffer operations (inside a CRC block they count
  // towards its CRC). Read fills the entry and sets the ID only when all 44
  // bytes came; both answer False on a short transfer and never throw.
  bool ReadEntry(TDataStream& stream);
  bool WriteEntry(TDataStream& stream) const;

 protected:
  ~TObjDataRef() override = default;
};
static_assert(TObjDataRef::kStoredSize == 44);

}  // namespace zn
