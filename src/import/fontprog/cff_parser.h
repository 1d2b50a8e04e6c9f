#pragma once
// TType1CParser reads a CFF font program (the "Type1C" and "CIDFontType0C"
// programs of PDF files) in place through a TBaseParser: its INDEX tables,
// top and private dictionaries, charset, encoding and FDSelect, and runs a
// glyph's Type 2 charstring into an outline in em units with its advance.
//
// The program is untrusted: every offset, count and INDEX entry is checked,
// the charstring operand stack holds at most 48 values and subroutines nest
// at most 10 deep. A malformed structure clears Ok; nothing throws.
#include <cstdint>
#include <string>
#include <vector>

#include "import/fontprog/base_parser.h"
#include "import/fontprog/charstring_ops.h"
#include "import/model/vector_path.h"

namespace zn {

struct TCffIndex {
  int64_t Pos = 0;
  int32_t Count = 0;
  int32_t OffSize = 0;
  int64_t StartPos = 0;  // just before the object data
  int64_t EndPos = 0;    // the end of the object data
};

struct TCffPrivateDict {
  int64_t Subrs = 0;  // absolute offset of the local Subrs INDEX, 0 none
  float DefaultWidthX = 0;
  float NominalWidthX = 0;
};

// Operators as the DICT and charstring readers report them: one-byte
// operators by value, two-byte ones (12 x) as 3072 + x.
inline constexpr int32_t kCffEscape = kCharStringEscape;
inline constexpr int32_t kCffOpRos = kCffEscape + 30;
inline constexpr int32_t kCffOpSyntheticBase = kCffEscape + 20;

class TType1CParser {
 public:
  explicit TType1CParser(TBaseParser& reader) : reader_(reader) {}

  // Reads the tables; false when the program is malformed. Error() tells
  // "not at start of file" for a major version other than 1.
  bool Parse();
  const std::string& Error() const { return error_; }

  // The glyph's outline in em units (y up) and its advance in thousandths
  // of an em; false for an invalid glyph or a charstring that fails its
  // operand checks.
  bool GetGlyphPath(int32_t glyph, TVectorPath& path, float& width);
  // The standard string for SID <= 390, else String INDEX entry SID - 391;
  // empty when absent.
  std::string GetString(int32_t sid);
  // The first code whose encoding name is Name; 0 when none or no encoding.
  int32_t CodeOfName(const std::string& name) const;

  bool Ok() const { return ok_ && reader_.Ok(); }
  int32_t GlyphCount() const { return glyphCount_; }
  const std::vector<uint16_t>& Charset() const { return charset_; }
  bool HasEncoding() const { return !encoding_.empty(); }
  const std::vector<std::string>& Encoding() const { return encoding_; }
  float ItalicAngle() const { return italicAngle_; }
  const std::string& FontName() const { return fontName_; }
  bool IsCidKeyed() const { return firstOp_ == kCffOpRos; }

  // One DICT or charstring number at Pos (b0 its first byte); Pos moves past
  // it. False for an operator byte or a read outside the data.
  bool ReadDictNumber(int64_t& pos, double& value);

 private:
  friend class TCffCharStringRun;
  bool ReadIndex(int64_t pos, TCffIndex& index);
  bool IndexEntry(const TCffIndex& index, int32_t i, int64_t& start, int64_t& end);
  // Walks a DICT; Handle(op, operands) at every operator.
  template <class F>
  void ReadDict(int64_t start, int64_t end, F&& handle);
  TCffPrivateDict ReadPrivate(int64_t size, int64_t offset);
  void ReadFdSelect(int64_t offset);
  void ReadCharset(int64_t offset);
  void ReadEncoding(int64_t offset);

  TBaseParser& reader_;
  bool ok_ = true;
  std::string error_;
  std::string fontName_;
  TCffIndex names_, topDicts_, strings_, globalSubrs_, charStrings_;
  int32_t globalBias_ = 107;
  int32_t firstOp_ = -1;
  float italicAngle_ = 0;
  double fontScale_ = 0.001;  // FontMatrix a: font units to em
  int64_t charsetOffset_ = 0, encodingOffset_ = 0, charStringsOffset_ = 0;
  int64_t privateSize_ = 0, privateOffset_ = 0, fdArrayOffset_ = 0, fdSelectOffset_ = 0;
  int32_t glyphCount_ = 0;
  // Operators all glyph runs of the font may still take: a hostile font
  // cannot make every one of its glyphs run the per-glyph maximum.
  int64_t operatorBudget_ = 20'000'000;
  std::vector<TCffPrivateDict> privates_;
  std::vector<uint8_t> fdSelect_;
  std::vector<uint16_t> charset_;
  std::vector<std::string> encoding_;
};

// The subroutine bias of an INDEX of Count entries.
int32_t CffSubrBias(int32_t count);

}  // namespace zn
