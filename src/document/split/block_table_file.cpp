/*
 * Writes the block-table sections and reads them back. The writer puts the records between an
 * opening and a closing tag; the scan walks a buffer from the front, asks at each position for the
 * length of a whole section, and either takes its records into the map or searches on for the next
 * opening tag. Both directions keep no state between calls and must agree on the layout.
 */
#include "document/split/block_table_file.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "document/file/file_layout.h"
#include "foundation/stream/byte_order.h"

namespace zn {

bool WriteBlockTableSection(TDataStream& stream, const std::vector<TDataBlockRef*>& blocks) {
  // A section with count 0 would be refused by the scan and counted as damage, so none is written.
  if (blocks.empty()) return true;
  const std::string opening = OpeningTag(kSecDataRef);
  const std::string closing = ClosingTag(kSecDataRef);
  return stream.WriteBuffer(opening.data(), opening.size()) && WriteBlockRecs(stream, blocks) &&
         stream.WriteBuffer(closing.data(), closing.size());
}

namespace {

bool TagAt(const uint8_t* data, size_t size, size_t at, const std::string& tag) {
  // The test of at comes first, so that size - at cannot wrap around.
  return at <= size && size - at >= tag.size() && std::memcmp(data + at, tag.data(), tag.size()) == 0;
}

// The length of the whole section at At, or 0 when none stands there.
size_t WholeSectionAt(const uint8_t* data, size_t size, size_t at, const std::string& opening,
                      const std::string& closing) {
  if (!TagAt(data, size, at, opening)) return 0;
  const size_t countAt = at + opening.size();
  if (size - countAt < 4) return 0;
  const auto count = static_cast<int32_t>(LoadLE32(data + countAt));
  if (count <= 0) return 0;
  const size_t recordsAt = countAt + 4;
  // Dividing the room keeps a huge count from overflowing a product: with 100 bytes left, two
  // 36-byte records fit and a count of 3 is refused.
  const size_t room = (size - recordsAt) / TDataBlockRec::kStoredSize;
  if (static_cast<uint64_t>(count) > room) return 0;
  const size_t closingAt = recordsAt + static_cast<size_t>(count) * TDataBlockRec::kStoredSize;
  if (!TagAt(data, size, closingAt, closing)) return 0;
  return closingAt + closing.size() - at;
}

}  // namespace

TBlockTableScan ScanBlockTable(const uint8_t* data, size_t size) {
  TBlockTableScan scan;
  const std::string opening = OpeningTag(kSecDataRef);
  const std::string closing = ClosingTag(kSecDataRef);
  size_t at = 0;
  while (at < size) {
    const size_t length = WholeSectionAt(data, size, at, opening, closing);
    if (length == 0) {
      ++scan.DamagedStretches;
      // Searching from at + 1 guarantees progress; with no further tag the result is the end of
      // the data, which ends the loop.
      const uint8_t* next = std::search(data + at + 1, data + size, opening.begin(), opening.end());
      at = static_cast<size_t>(next - data);
      continue;
    }
    const size_t recordsAt = at + opening.size() + 4;
    const size_t count = (length - opening.size() - 4 - closing.size()) / TDataBlockRec::kStoredSize;
    for (size_t k = 0; k < count; ++k) {
      TDataBlockRec::TStoredBytes bytes;
      std::memcpy(bytes.data(), data + recordsAt + k * bytes.size(), bytes.size());
      const TDataBlockRec rec = TDataBlockRec::FromBytes(bytes);
      // Assigning over an existing entry is what lets a later section win; a plain insert would
      // keep the older record.
      scan.Blocks.insert_or_assign(rec.BlockID, rec);
    }
    ++scan.Sections;
    at += length;
  }
  return scan;
}

}  // namespace zn
