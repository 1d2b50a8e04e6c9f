/*
 * Decodes the rows of cross-reference streams and the headers of object streams. For the rows the
 * dictionary comes first: ReadXRefStreamLayout checks it and fills the layout, and
 * ReadXRefStreamEntries relies on those checks for field widths and object numbers while it walks
 * the rows, subsection by subsection. Entries are appended as they come, with no search for
 * duplicates. ReadObjectStreamHeader stands apart and runs the tokenizer over the text before the
 * first object.
 */
#include "import/pdf/pdf_xref_stream.h"

#include <charconv>

#include "import/pdf/pdf_tokenizer.h"

namespace zn {
namespace {

constexpr int32_t kTypeFree = 0;
constexpr int32_t kTypeOffset = 1;
constexpr int32_t kTypeCompressed = 2;

// Big-endian field of Width bytes at Pos; Default when the width is 0.
uint64_t Field(std::string_view data, size_t pos, int32_t width, uint64_t fallback) {
  if (width == 0) return fallback;
  uint64_t value = 0;
  // The caller has checked that the whole row lies in the data. Bytes 01 2C give 1 * 256 + 44 =
  // 300; eight bytes just fill the result.
  for (int32_t i = 0; i < width; ++i) value = value << 8 | static_cast<uint8_t>(data[pos + static_cast<size_t>(i)]);
  return value;
}

bool ReadCount(const TPDFAtom* atom, int32_t& value) {
  const auto* number = PdfAs<TPDFNumber>(atom);
  return number && number->AsInteger(value) && value >= 0 && value <= kMaxPdfObjNum + 1;
}

}  // namespace

bool ReadXRefStreamLayout(const TPDFDic& dic, TPdfXRefStreamLayout& layout) {
  std::string type;
  if (!dic.GetText("Type", type) || type != "XRef") return false;
  const auto* widths = PdfAs<TPDFArray>(dic.Find("W"));
  if (!widths || widths->Count() != 3) return false;
  int32_t sum = 0;
  for (int32_t i = 0; i < 3; ++i) {
    if (!PdfAs<TPDFNumber>(widths->Get(i)) || !widths->GetIntegerAt(i, layout.W[i]) || layout.W[i] < 0 ||
        layout.W[i] > kMaxXRefFieldWidth)
      return false;
    sum += layout.W[i];
  }
  int32_t size = 0;
  // With a row size of 0 the row loop would never run out of data, so widths that are all 0 are
  // refused. "Size" is required even when "Index" is given.
  if (sum == 0 || !ReadCount(dic.Find("Size"), size)) return false;
  layout.Index.clear();
  const auto* index = PdfAs<TPDFArray>(dic.Find("Index"));
  // Without an array here, one subsection covers the objects 0 to Size - 1.
  if (!index) {
    layout.Index.emplace_back(0, size);
    return true;
  }
  if (index->Count() % 2 != 0) return false;
  for (int32_t i = 0; i < index->Count(); i += 2) {
    int32_t first = 0, count = 0;
    if (!ReadCount(index->Get(i), first) || !ReadCount(index->Get(i + 1), count) ||
        first > kMaxPdfObjNum - count + 1)
      return false;
    layout.Index.emplace_back(first, count);
  }
  return true;
}

void ReadXRefStreamEntries(std::string_view data, const TPdfXRefStreamLayout& layout, int32_t level,
                           std::vector<TPDFXRef>& entries) {
  const size_t rowSize = static_cast<size_t>(layout.W[0] + layout.W[1] + layout.W[2]);
  size_t pos = 0;
  for (const auto& [first, count] : layout.Index)
    for (int32_t i = 0; i < count; ++i, pos += rowSize) {
      if (pos + rowSize > data.size()) return;
      // With widths 1 2 1 the row 01 01 2C 00 is type 1, offset 300, generation 0. A type width of
      // 0 makes each row type 1.
      const uint64_t type = Field(data, pos, layout.W[0], kTypeOffset);
      const uint64_t a = Field(data, pos + static_cast<size_t>(layout.W[0]), layout.W[1], 0);
      const uint64_t b = Field(data, pos + static_cast<size_t>(layout.W[0] + layout.W[1]), layout.W[2], 0);
      TPDFXRef entry{first + i, 0, level, 0, false};
      if (type == kTypeFree) {
        entry.Free = true;
      } else if (type == kTypeOffset) {
        // A continue still runs the loop's step, so the rows after a rejected one keep their
        // object numbers.
        if (a > static_cast<uint64_t>(INT64_MAX) || b > static_cast<uint64_t>(INT32_MAX)) continue;
        entry.Offset = static_cast<int64_t>(a);
        entry.GenNum = static_cast<int32_t>(b);
      } else if (type == kTypeCompressed) {
        if (a == 0 || a > static_cast<uint64_t>(kMaxPdfObjNum) || b > static_cast<uint64_t>(INT32_MAX)) continue;
        entry.StreamNum = static_cast<int32_t>(a);
        // Here Offset is no byte position but the object's index within the object stream.
        entry.Offset = static_cast<int64_t>(b);
      } else {
        continue;  // reserved types are read as null references
      }
      entries.push_back(entry);
    }
}

std::vector<std::pair<int32_t, size_t>> ReadObjectStreamHeader(std::string_view data, int32_t n, int32_t first) {
  std::vector<std::pair<int32_t, size_t>> pairs;
  if (n <= 0 || first <= 0 || static_cast<size_t>(first) > data.size()) return pairs;
  // Each pair takes at least four characters: a bound on N before reading.
  if (static_cast<size_t>(n) > static_cast<size_t>(first) / 4 + 1) return pairs;
  // The parser sees the header alone, so the objects' text cannot supply further pairs.
  TPDF_Parser parser(data.substr(0, static_cast<size_t>(first)), 0);
  const std::vector<TPDFToken> tokens = parser.Tokenize("");
  for (size_t i = 0; i + 1 < tokens.size() && pairs.size() < static_cast<size_t>(n); i += 2) {
    int64_t objNum = 0, offset = 0;
    const std::string& a = tokens[i].Text;
    const std::string& b = tokens[i + 1].Text;
    if (tokens[i].Kind != kTokWord || tokens[i + 1].Kind != kTokWord ||
        std::from_chars(a.data(), a.data() + a.size(), objNum).ptr != a.data() + a.size() ||
        std::from_chars(b.data(), b.data() + b.size(), offset).ptr != b.data() + b.size() || objNum <= 0 ||
        objNum > kMaxPdfObjNum || offset < 0)
      break;
    // With First 20 and 100 bytes of data, offset 15 gives 35, while 80 or more is left out.
    if (offset >= static_cast<int64_t>(data.size()) - first) continue;
    pairs.emplace_back(static_cast<int32_t>(objNum), static_cast<size_t>(first + offset));
  }
  return pairs;
}

}  // namespace zn
