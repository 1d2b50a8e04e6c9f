/*
 * Converts the settings record to and from its packed 217-byte stored form and holds the captions
 * of the restriction flags. Each field is placed by explicit offset in little-endian order, so the
 * stored layout does not depend on structure padding or the machine's byte order. ToBytes and
 * FromBytes mirror each other, and a change to one needs the same change in the other.
 */
#include "document/info/doc_info_rec.h"

#include <bit>
#include <cstring>

#include "foundation/stream/byte_order.h"

namespace zn {
namespace {

// Each offset is the previous one plus that field's size: 21 + 64 = 85, 85 + 4 = 89, 89 + 64 =
// 153, and 153 + 64 = 217 closes the record.
constexpr size_t kKeyOffset = 21;
constexpr size_t kRestrictionsOffset = 85;
constexpr size_t kDefaultKeyOffset = 89;
constexpr size_t kReservedOffset = 153;
static_assert(kReservedOffset + 64 == kDocInfoRecSize);

void PutU32(TDocInfoRec::TBytes& b, size_t at, uint32_t v) { StoreLE32(b.data() + at, v); }
uint32_t GetU32(const TDocInfoRec::TBytes& b, size_t at) { return LoadLE32(b.data() + at); }
// Word i lies 4 * i bytes in, so word 3 of the document key starts at 21 + 12 = 33. Odd offsets
// are fine because values go through the byte-order helpers.
void PutKey(TDocInfoRec::TBytes& b, size_t at, const TBinKey& key) {
  for (size_t i = 0; i < key.size(); ++i) PutU32(b, at + 4 * i, key[i]);
}
TBinKey GetKey(const TDocInfoRec::TBytes& b, size_t at) {
  TBinKey key;
  for (size_t i = 0; i < key.size(); ++i) key[i] = GetU32(b, at + 4 * i);
  return key;
}

}  // namespace

const std::array<TRestrictionCaption, 10> kRestrictionCaptions = {{
    {kRestrictAnyAccess, "Any Access"},
    {kRestrictLoading, "Loading this Document"},
    {kRestrictSaving, "Saving changes to this Document"},
    {kRestrictSaveCopy, "Saving a copy of this Document"},
    {kRestrictExport, "Exporting any artwork out of the Document"},
    {kRestrictCopyArtwork, "Copying any artwork from this Document"},
    {kRestrictClipboard, "Copying anything onto the Clipboard"},
    {kRestrictPrinting, "Printing out any artwork"},
    {kRestrictCutting, "Cutting out any jobs"},
    {kRestrictRip, "Sending any artwork to the RIP"},
}};

TDocInfoRec::TBytes TDocInfoRec::ToBytes() const {
  TBytes b{};
  PutU32(b, 0, static_cast<uint32_t>(Version));
  b[4] = JobOption1219;
  b[5] = JobByte5;
  b[6] = JobByte6;
  b[7] = JobOption1220;
  b[8] = JobByte8;
  PutU32(b, 9, static_cast<uint32_t>(JobOption100255));
  // Stores the float's exact bits rather than a converted number, so it reads back unchanged: 10.0
  // is 0x41200000, written as 00 00 20 41.
  PutU32(b, 13, std::bit_cast<uint32_t>(JobMeasure1221));
  PutU32(b, 17, std::bit_cast<uint32_t>(JobMeasure1222));
  PutKey(b, kKeyOffset, DocumentKey);
  PutU32(b, kRestrictionsOffset, static_cast<uint32_t>(Restrictions));
  PutKey(b, kDefaultKeyOffset, DefaultKey);
  // Carried through as they are, so loading and saving a record preserves these bytes.
  std::memcpy(b.data() + kReservedOffset, Reserved.data(), Reserved.size());
  return b;
}

// A shorter stored record arrives padded with zeros, so its absent fields come out as 0 and not as
// the values ResetDefaults gives.
TDocInfoRec TDocInfoRec::FromBytes(const TBytes& b) {
  TDocInfoRec r;
  r.Version = static_cast<int32_t>(GetU32(b, 0));
  r.JobOption1219 = b[4];
  r.JobByte5 = b[5];
  r.JobByte6 = b[6];
  r.JobOption1220 = b[7];
  r.JobByte8 = b[8];
  r.JobOption100255 = static_cast<int32_t>(GetU32(b, 9));
  r.JobMeasure1221 = std::bit_cast<float>(GetU32(b, 13));
  r.JobMeasure1222 = std::bit_cast<float>(GetU32(b, 17));
  r.DocumentKey = GetKey(b, kKeyOffset);
  r.Restrictions = static_cast<int32_t>(GetU32(b, kRestrictionsOffset));
  r.DefaultKey = GetKey(b, kDefaultKeyOffset);
  std::memcpy(r.Reserved.data(), b.data() + kReservedOffset, r.Reserved.size());
  return r;
}

}  // namespace zn
