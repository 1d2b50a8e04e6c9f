#pragma once
// Cross-reference streams and object streams (PDF 1.5 and later). A
// cross-reference stream holds fixed-width binary rows: a type (0 free,
// 1 at a byte offset, 2 inside an object stream) and two fields whose
// widths "W" gives, for the object numbers of the "Index" subsections. An
// object stream ("Type" "ObjStm") starts with "N" pairs of object number and
// offset (relative to "First") followed by the objects' text.
//
// Every width, count and offset is checked against the data: a row or a
// pair that does not fit ends the reading with what was read.
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "import/pdf/pdf_atoms.h"
#include "import/pdf/pdf_file.h"

namespace zn {

// The widest field of a cross-reference stream row, in bytes.
inline constexpr int32_t kMaxXRefFieldWidth = 8;

struct TPdfXRefStreamLayout {
  int32_t W[3] = {0, 0, 0};
  // Subsections as (first object number, count).
  std::vector<std::pair<int32_t, int32_t>> Index;
};

// The layout of a cross-reference stream's dictionary; false when "Type" is
// not "XRef", "W" is not three widths 0..8 with a positive sum, or "Size" or
// "Index" are missing, negative or beyond the highest object number.
bool ReadXRefStreamLayout(const TPDFDic& dic, TPdfXRefStreamLayout& layout);

// Appends the rows of the decoded data as entries of section Level; rows of
// an unknown type are skipped.
void ReadXRefStreamEntries(std::string_view data, const TPdfXRefStreamLayout& layout, int32_t level,
                           std::vector<TPDFXRef>& entries);

// The (object number, absolute offset in Data) pairs of an object stream
// whose header names N objects and whose objects start at First. Pairs that
// do not read end the list; offsets beyond the data are dropped.
std::vector<std::pair<int32_t, size_t>> ReadObjectStreamHeader(std::string_view data, int32_t n, int32_t first);

}  // namespace zn
