/*
 * Answers from the sfnt header and table directory without copying: a found table is a view into
 * the caller's bytes, so those must outlive it.
 */
#include "import/fontprog/sfnt_tables.h"

#include "import/fontprog/base_parser.h"

namespace zn {
namespace {

constexpr int64_t kDirectoryHeaderSize = 12;
constexpr int64_t kTableRecordSize = 16;

}  // namespace

bool IsSfnt(std::string_view data) {
  TBaseParser reader(data);
  const uint32_t version = reader.ReadBytes(0, 4);
  return reader.Ok() && (version == 0x00010000u || version == SfntTag("true") || version == SfntTag("OTTO"));
}

std::optional<std::string_view> FindSfntTable(std::string_view data, uint32_t tag) {
  TBaseParser reader(data);
  const int32_t tables = static_cast<int32_t>(reader.ReadWord(4));
  for (int32_t i = 0; i < tables && reader.Ok(); ++i) {
    // Record 2 starts at 12 + 2 * 16 = 44, with its tag there, its offset at 52 and its length at
    // 56.
    const int64_t record = kDirectoryHeaderSize + static_cast<int64_t>(i) * kTableRecordSize;
    if (reader.ReadBytes(record, 4) != tag) continue;
    const int64_t offset = reader.ReadBytes(record + 8, 4);
    const int64_t length = reader.ReadBytes(record + 12, 4);
    // The range is checked before substr, which throws for a start past the end.
    if (!reader.Ok() || !reader.InRange(offset, length)) return std::nullopt;
    return data.substr(static_cast<size_t>(offset), static_cast<size_t>(length));
  }
  return std::nullopt;
}

}  // namespace zn
