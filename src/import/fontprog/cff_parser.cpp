/*
 * Reads the tables of a CFF font program, so that glyphs can later be drawn and named. Parse walks
 * the header and four consecutive INDEXes, takes offsets from the first top DICT, then follows
 * them to the private DICTs, charstrings, charset and encoding. The order matters: the glyph count
 * sizes the FD selection and charset, and the encoding finds its names through the charset.
 * Failure is kept in two flags, the reader's for reads outside the data and the parser's own for
 * bad structure, and code that tolerates damage has to reset the reader's flag.
 */
#include "import/fontprog/cff_parser.h"

#include <charconv>
#include <cmath>

#include "import/fontprog/font_name_tables.h"
#include "import/fontprog/glyph_names.h"

namespace zn {
namespace {

constexpr int32_t kMaxDictOperands = 48;
constexpr int32_t kMaxRealChars = 64;
// More glyphs than a CFF INDEX can count is not a font.
constexpr int32_t kMaxGlyphs = 65535;

enum : int32_t {
  kOpCharset = 15,
  kOpEncoding = 16,
  kOpCharStrings = 17,
  kOpPrivate = 18,
  kOpSubrs = 19,
  kOpDefaultWidthX = 20,
  kOpNominalWidthX = 21,
  kOpItalicAngle = kCffEscape + 2,
  kOpFontMatrix = kCffEscape + 7,
  kOpFdArray = kCffEscape + 36,
  kOpFdSelect = kCffEscape + 37,
};

// The range is tested before the cast because converting an out-of-range double to an integer is
// undefined. The answer -1 marks an unusable offset, and a fraction is cut off.
int64_t ToOffset(double v) { return std::isfinite(v) && v >= 0 && v < 2147483648.0 ? static_cast<int64_t>(v) : -1; }

}  // namespace

// The bias depends only on the number of subroutines: 1239 gives 107, 1240 gives 1131 and 33900
// gives 32768. The same rule serves local and global subroutines.
int32_t CffSubrBias(int32_t count) { return count < 1240 ? 107 : count < 33900 ? 1131 : 32768; }

// Reads one operand and moves pos past it. False with the reader still good means that the byte at
// pos starts no number, and pos has not moved, so ReadDict can take the same byte as an operator.
bool TType1CParser::ReadDictNumber(int64_t& pos, double& value) {
  const uint32_t b0 = reader_.ReadByte(pos);
  if (!reader_.Ok()) return false;
  if (b0 == 28) {
    // The cast to int16_t restores the sign: FF FE is -2, not 65534.
    value = static_cast<int16_t>(reader_.ReadWord(pos + 1));
    pos += 3;
  } else if (b0 == 29) {
    value = static_cast<int32_t>(reader_.ReadBytes(pos + 1, 4));
    pos += 5;
  } else if (b0 == 30) {
    // A real number is packed as two characters per byte, and nibble 15 ends it. The bytes 0A 5F
    // after the prefix spell "0.5".
    static constexpr const char* kNibbles[16] = {"0", "1", "2", "3", "4", "5", "6", "7",
                                                 "8", "9", ".", "e", "e-", "", "-", ""};
    std::string text;
    ++pos;
    for (bool done = false; !done && reader_.Ok();) {
      const uint32_t b = reader_.ReadByte(pos++);
      for (const uint32_t nibble : {b >> 4, b & 15u}) {
        if (nibble == 15) {
          done = true;
          break;
        }
        // Past the limit characters are dropped but bytes are still consumed up to the end mark,
        // so pos lands on the next item.
        if (static_cast<int32_t>(text.size()) < kMaxRealChars) text += kNibbles[nibble];
      }
    }
    value = 0;
    double parsed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // Text that does not parse completely counts as 0 and the operand is still accepted, which
    // keeps later operands in their places.
    if (result.ec == std::errc() && result.ptr == text.data() + text.size()) value = parsed;
  } else if (b0 >= 32 && b0 <= 246) {
    // One byte covers -107 (32) to 107 (246).
    value = static_cast<double>(b0) - 139;
    pos += 1;
  } else if (b0 >= 247 && b0 <= 250) {
    // Two bytes carry on where one stops: 247 0 is 108 and 250 255 is 768 + 255 + 108 = 1131. The
    // next branch mirrors this for -108 to -1131.
    value = (static_cast<double>(b0) - 247) * 256 + reader_.ReadByte(pos + 1) + 108;
    pos += 2;
  } else if (b0 >= 251 && b0 <= 254) {
    value = -(static_cast<double>(b0) - 251) * 256 - reader_.ReadByte(pos + 1) - 108;
    pos += 2;
  } else {
    return false;
  }
  return reader_.Ok();
}

// An INDEX is a two-byte count, an offset size, count + 1 offsets and then the data. Failure
// clears ok_, so a caller that can do without the INDEX must set it again.
bool TType1CParser::ReadIndex(int64_t pos, TCffIndex& index) {
  index = {};
  index.Pos = pos;
  index.Count = static_cast<int32_t>(reader_.ReadWord(pos));
  if (!reader_.Ok()) return ok_ = false;
  // An empty INDEX is its count alone, with no offset size or offsets, so the next structure
  // starts two bytes on.
  if (index.Count == 0) {
    index.StartPos = index.EndPos = pos + 2;
    return true;
  }
  index.OffSize = static_cast<int32_t>(reader_.ReadByte(pos + 2));
  if (index.OffSize < 1 || index.OffSize > 4) return ok_ = false;
  // Offsets count from 1, so StartPos is one less than the first data byte. With pos 0, two
  // entries and one-byte offsets, the offsets fill bytes 3 to 5, the data starts at 6 and StartPos
  // is 5.
  index.StartPos = pos + 2 + static_cast<int64_t>(index.Count + 1) * index.OffSize;
  if (!reader_.InRange(index.StartPos, 0)) return ok_ = false;
  const int64_t last = reader_.ReadBytes(pos + 3 + static_cast<int64_t>(index.Count) * index.OffSize, index.OffSize);
  // The last offset points just past the data, so EndPos is also where a following INDEX begins.
  index.EndPos = index.StartPos + last;
  if (!reader_.Ok() || last < 0 || !reader_.InRange(index.StartPos, last)) return ok_ = false;
  return true;
}

// ReadIndex checked the last offset only, so the two offsets of an entry are checked here at each
// use. An entry may be empty. Failure leaves ok_ alone but may clear the reader's flag.
bool TType1CParser::IndexEntry(const TCffIndex& index, int32_t i, int64_t& start, int64_t& end) {
  if (i < 0 || i >= index.Count) return false;
  const int64_t offsets = index.Pos + 3;
  start = index.StartPos + reader_.ReadBytes(offsets + static_cast<int64_t>(i) * index.OffSize, index.OffSize);
  end = index.StartPos + reader_.ReadBytes(offsets + static_cast<int64_t>(i + 1) * index.OffSize, index.OffSize);
  // Offsets count from 1: StartPos is the byte before the first object.
  return reader_.Ok() && start >= index.StartPos && start <= index.EndPos && end > index.StartPos &&
         end <= index.EndPos && end >= start;
}

// In a DICT the operands come before their operator. They are collected until an operator byte
// appears, handed over together and cleared, so handle runs once per operator, possibly with an
// empty list.
template <class F>
void TType1CParser::ReadDict(int64_t start, int64_t end, F&& handle) {
  std::vector<double> operands;
  for (int64_t pos = start; pos < end && reader_.Ok();) {
    double value = 0;
    if (ReadDictNumber(pos, value)) {
      if (static_cast<int32_t>(operands.size()) < kMaxDictOperands) operands.push_back(value);
      continue;
    }
    // Tells a number cut off by the end of the data from an operator byte; without it, the failed
    // position would be read as an operator.
    if (!reader_.Ok()) break;
    int32_t op = static_cast<int32_t>(reader_.ReadByte(pos++));
    if (op == 12) op = kCffEscape + static_cast<int32_t>(reader_.ReadByte(pos++));
    handle(op, operands);
    operands.clear();
  }
}

// A missing or out-of-range DICT is no error and gives the defaults.
TCffPrivateDict TType1CParser::ReadPrivate(int64_t size, int64_t offset) {
  TCffPrivateDict dict;
  if (size <= 0 || offset <= 0 || !reader_.InRange(offset, size)) return dict;
  ReadDict(offset, offset + size, [&](int32_t op, const std::vector<double>& v) {
    if (v.empty()) return;
    // The subroutine offset is relative to the private DICT: with the DICT at 1000, an operand of
    // 50 means 1050.
    if (op == kOpSubrs && ToOffset(v.back()) > 0) dict.Subrs = offset + ToOffset(v.back());
    if (op == kOpDefaultWidthX) dict.DefaultWidthX = static_cast<float>(v.back());
    if (op == kOpNominalWidthX) dict.NominalWidthX = static_cast<float>(v.back());
  });
  return dict;
}

// Fills in one font DICT number per glyph, so glyphCount_ must be set first. With offset 0, or a
// format other than 0 and 3, every glyph stays with DICT 0.
void TType1CParser::ReadFdSelect(int64_t offset) {
  fdSelect_.assign(static_cast<size_t>(glyphCount_), 0);
  if (offset == 0) return;
  const uint32_t format = reader_.ReadByte(offset);
  if (format == 0) {
    if (!reader_.InRange(offset + 1, glyphCount_)) {
      ok_ = false;
      return;
    }
    for (int32_t g = 0; g < glyphCount_; ++g) fdSelect_[static_cast<size_t>(g)] = static_cast<uint8_t>(reader_.ReadByte(offset + 1 + g));
  } else if (format == 3) {
    const int32_t ranges = static_cast<int32_t>(reader_.ReadWord(offset + 1));
    int64_t pos = offset + 3;
    for (int32_t r = 0; r < ranges && Ok(); ++r, pos += 3) {
      const int32_t first = static_cast<int32_t>(reader_.ReadWord(pos));
      const uint8_t fd = static_cast<uint8_t>(reader_.ReadByte(pos + 2));
      // A range stores only its first glyph, so its end is the start of the next one. Starts 0 and
      // 5 with sentinel 9 cover glyphs 0 to 4 and 5 to 8.
      const int32_t next = static_cast<int32_t>(reader_.ReadWord(pos + 3));  // the next range or the sentinel
      // The upper bound keeps the loop below from writing past fdSelect_.
      if (next < first || next > glyphCount_) {
        ok_ = false;
        return;
      }
      for (int32_t g = first; g < next; ++g) fdSelect_[static_cast<size_t>(g)] = fd;
    }
  }
}

void TType1CParser::ReadCharset(int64_t offset) {
  charset_.clear();
  // Offsets 0 to 2 are not positions but name predefined charsets. These are copied whole, so
  // charset_ need not have glyphCount_ entries and lookups must check its size.
  if (offset <= 2) {
    const int32_t count = offset == 0 ? kCffIsoAdobeCharsetCount
                          : offset == 1 ? kCffExpertCharsetCount
                                        : kCffExpertSubsetCharsetCount;
    for (int32_t i = 0; i < count; ++i)
      charset_.push_back(offset == 0   ? static_cast<uint16_t>(i)
                         : offset == 1 ? kCffExpertCharset[i]
                                       : kCffExpertSubsetCharset[i]);
    return;
  }
  // Glyph 0 is not stored in the table, so its entry is put in by hand and reading goes on with
  // glyph 1.
  std::vector<uint16_t> values{0};
  values.reserve(static_cast<size_t>(glyphCount_));
  const uint32_t format = reader_.ReadByte(offset);
  int64_t pos = offset + 1;
  while (static_cast<int32_t>(values.size()) < glyphCount_ && reader_.Ok()) {
    if (format == 0) {
      values.push_back(static_cast<uint16_t>(reader_.ReadWord(pos)));
      pos += 2;
    } else if (format == 1 || format == 2) {
      const uint32_t first = reader_.ReadWord(pos);
      // Left counts the glyphs after the first: first 10 with left 2 gives 10, 11 and 12. Formats
      // 1 and 2 differ only in the width of this count.
      const uint32_t left = format == 1 ? reader_.ReadByte(pos + 2) : reader_.ReadWord(pos + 2);
      pos += format == 1 ? 3 : 4;
      for (uint32_t k = 0; k <= left && static_cast<int32_t>(values.size()) < glyphCount_; ++k)
        values.push_back(static_cast<uint16_t>(first + k));
    } else {
      ok_ = false;
      return;
    }
  }
  if (!reader_.Ok()) {
    ok_ = false;
    return;
  }
  // Assigned only after a complete read, so a damaged table leaves charset_ empty and not half
  // filled.
  charset_ = std::move(values);
}

// Builds a table from character code to glyph name, where an empty string means that the code is
// unused. Custom tables list glyphs, not names, so charset_ must already be read.
void TType1CParser::ReadEncoding(int64_t offset) {
  encoding_.assign(256, std::string());
  if (offset <= 1) {
    const uint16_t* sids = offset == 0 ? kCffStandardEncoding : kCffExpertEncoding;
    for (int32_t code = 0; code < 256; ++code)
      if (sids[code]) encoding_[static_cast<size_t>(code)] = CffStandardString(sids[code]);
    return;
  }
  auto nameOfGlyph = [&](int32_t glyph) {
    return glyph < static_cast<int32_t>(charset_.size()) ? GetString(charset_[static_cast<size_t>(glyph)])
                                                         : std::string();
  };
  const uint32_t format = reader_.ReadByte(offset);
  int64_t pos = offset + 2;
  const uint32_t count = reader_.ReadByte(offset + 1);
  if (!reader_.Ok()) return;
  // The top bit only announces supplements and is masked off to get the table format.
  if ((format & 0x7F) == 0) {
    for (uint32_t i = 0; i < count && static_cast<int32_t>(i + 1) < glyphCount_; ++i, ++pos) {
      const uint32_t code = reader_.ReadByte(pos);
      if (!reader_.Ok()) return;
      // Glyph 0 has no code, so entry i belongs to glyph i + 1.
      encoding_[code] = nameOfGlyph(static_cast<int32_t>(i + 1));
    }
  } else if ((format & 0x7F) == 1) {
    int32_t glyph = 1;
    for (uint32_t r = 0; r < count; ++r, pos += 2) {
      const uint32_t first = reader_.ReadByte(pos);
      const uint32_t left = reader_.ReadByte(pos + 1);
      if (!reader_.Ok()) return;
      for (uint32_t k = 0; k <= left && glyph < glyphCount_; ++k, ++glyph)
        if (first + k < 256) encoding_[first + k] = nameOfGlyph(glyph);
    }
  } else {
    return;
  }
  if (format & 0x80) {
    // Supplements give further codes to glyphs and name them by string number, without going
    // through the charset.
    const uint32_t supplements = reader_.ReadByte(pos++);
    for (uint32_t s = 0; s < supplements && reader_.Ok(); ++s, pos += 3) {
      const uint32_t code = reader_.ReadByte(pos);
      const uint32_t sid = reader_.ReadWord(pos + 1);
      if (reader_.Ok()) encoding_[code] = GetString(static_cast<int32_t>(sid));
    }
  }
  reader_.ResetOk();  // a short table stops where it is
}

bool TType1CParser::Parse() {
  ok_ = true;
  reader_.ResetOk();
  if (reader_.ReadByte(0) != 1) {
    error_ = "not at start of file";
    return ok_ = false;
  }
  const int64_t headerSize = reader_.ReadByte(2);
  // Each INDEX starts where the previous one ends, so the first that fails leaves no position for
  // the rest.
  if (!ReadIndex(headerSize, names_) || !ReadIndex(names_.EndPos, topDicts_) ||
      !ReadIndex(topDicts_.EndPos, strings_) || !ReadIndex(strings_.EndPos, globalSubrs_))
    return ok_ = false;
  globalBias_ = CffSubrBias(globalSubrs_.Count);
  int64_t start = 0, end = 0;
  if (IndexEntry(names_, 0, start, end)) fontName_.assign(reader_.Data().substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
  if (!IndexEntry(topDicts_, 0, start, end)) return ok_ = false;
  ReadDict(start, end, [&](int32_t op, const std::vector<double>& v) {
    // Recorded before the empty-operand test, since the first operator decides below whether an
    // encoding is read, whatever operands it has.
    if (firstOp_ < 0) firstOp_ = op;
    if (v.empty()) return;
    if (op == kOpCharset) charsetOffset_ = ToOffset(v.back());
    if (op == kOpEncoding) encodingOffset_ = ToOffset(v.back());
    if (op == kOpCharStrings) charStringsOffset_ = ToOffset(v.back());
    if (op == kOpPrivate && v.size() >= 2) {
      // The Private operator has two operands, size first and offset second.
      privateSize_ = ToOffset(v[v.size() - 2]);
      privateOffset_ = ToOffset(v.back());
    }
    if (op == kOpItalicAngle) italicAngle_ = static_cast<float>(v.back());
    // Only the first matrix element is used, as a uniform scale. A value that is not finite, is
    // close to zero or reaches 1 in size is ignored, and fontScale_ keeps what it had.
    if (op == kOpFontMatrix && v.size() >= 6 && std::isfinite(v[0]) && std::abs(v[0]) > 1e-7 && std::abs(v[0]) < 1)
      fontScale_ = v[0];
    if (op == kOpFdArray) fdArrayOffset_ = ToOffset(v.back());
    if (op == kOpFdSelect) fdSelectOffset_ = ToOffset(v.back());
  });
  // A negative value here is the -1 of ToOffset.
  if (!reader_.Ok() || charsetOffset_ < 0 || encodingOffset_ < 0 || fdSelectOffset_ < 0) return ok_ = false;

  privates_.clear();
  if (IsCidKeyed() && fdArrayOffset_ > 0) {
    TCffIndex fdArray;
    if (!ReadIndex(fdArrayOffset_, fdArray)) return false;
    // FD numbers are stored as single bytes, so entries beyond 256 could not be selected.
    for (int32_t i = 0; i < fdArray.Count && i < 256; ++i) {
      int64_t size = 0, offset = 0;
      if (IndexEntry(fdArray, i, start, end))
        ReadDict(start, end, [&](int32_t op, const std::vector<double>& v) {
          if (op == kOpPrivate && v.size() >= 2) {
            size = ToOffset(v[v.size() - 2]);
            offset = ToOffset(v.back());
          }
        });
      // Pushed even when the entry could not be read, with defaults, so that positions in
      // privates_ still match the FD numbers.
      privates_.push_back(ReadPrivate(size, offset));
    }
  } else if (IsCidKeyed()) {
    privates_.emplace_back();
  } else {
    privates_.push_back(ReadPrivate(privateSize_, privateOffset_));
  }
  if (charStringsOffset_ <= 0 || !ReadIndex(charStringsOffset_, charStrings_)) return ok_ = false;
  glyphCount_ = std::min(charStrings_.Count, kMaxGlyphs);
  if (IsCidKeyed()) ReadFdSelect(fdSelectOffset_);
  else fdSelect_.assign(static_cast<size_t>(glyphCount_), 0);
  if (!Ok()) return false;
  ReadCharset(charsetOffset_);
  if (!Ok()) return false;
  encoding_.clear();
  // Fonts that open with either of these operators get no encoding; encoding_ stays empty and
  // CodeOfName answers 0 for them.
  if (firstOp_ != kCffOpSyntheticBase && firstOp_ != kCffOpRos) ReadEncoding(encodingOffset_);
  return Ok();
}

// Low numbers are built-in names, and the rest index the font's own strings after subtracting the
// built-in count. An unknown number gives an empty string and resets the reader, so one bad name
// does not spoil later reads.
std::string TType1CParser::GetString(int32_t sid) {
  if (sid < kCffStandardStringCount) return std::string(CffStandardString(sid));
  int64_t start = 0, end = 0;
  if (!IndexEntry(strings_, sid - kCffStandardStringCount, start, end)) {
    reader_.ResetOk();
    return {};
  }
  return std::string(reader_.Data().substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
}

// Returns the lowest code with this name. An answer of 0 can mean code 0 or no match, and an empty
// name is never matched because unused codes hold empty strings.
int32_t TType1CParser::CodeOfName(const std::string& name) const {
  for (size_t code = 0; code < encoding_.size(); ++code)
    if (!name.empty() && encoding_[code] == name) return static_cast<int32_t>(code);
  return 0;
}

}  // namespace zn
