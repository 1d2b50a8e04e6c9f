#pragma once
// TAIStream: the text of a PostScript-based Illustrator, EPS or PostScript
// file with an index of its lines, and the queries the loader asks of single
// lines without copying them (starts with, ends with, the operator word at
// the end, the whole text, the atoms or the hexadecimal bytes of a stretch).
//
// A line is a maximal run of characters other than CR and LF; empty lines
// get no number. The range of a line runs from its start up to the start of
// the next line, line breaks included, so the last line has no range: the
// queries that need a range answer false for it. A DOS EPS binary header
// (C5 D0 D3 C6) limits the index to the PostScript section it names, cut to
// the bytes that are really there. Text shorter than 18 characters has no
// lines. No query throws; lines out of range answer false, -1 or empty.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "import/ai/ai_atoms.h"

namespace zn {

inline constexpr uint32_t kDosEpsMagic = 0xC6D3D0C5;
inline constexpr int32_t kAiLastLine = 2147483647;

class TAIStream {
 public:
  explicit TAIStream(std::string text);

  int32_t LineCount() const { return static_cast<int32_t>(lineStarts_.size()); }
  // The character offset of Line, or -1.
  int32_t LineStart(int32_t line) const;
  bool GetLineRange(int32_t line, int32_t& first, int32_t& last) const;
  // Up to the first line break; empty for a line out of range.
  std::string GetLineText(int32_t line) const;
  bool LineStartsWith(int32_t line, std::string_view text) const;
  // The first line in From .. Min(To, LineCount - 1) starting with Prefix, or -1.
  int32_t FindLine(int32_t from, int32_t to, std::string_view prefix) const;
  // The range without its trailing line breaks and blanks ends with Text.
  bool LineEndsWith(int32_t line, std::string_view text) const;
  // The word at the end of the line, looked for within Window characters
  // before the line's last character; a word longer than three characters
  // reads "???"; empty when the line has no range.
  std::string GetLineOperator(int32_t line, int32_t window = 10) const;
  // The atoms of the characters First .. Last (inclusive, cut to the text);
  // null when the text is empty.
  std::unique_ptr<TaiAtomList> ParseRange(int32_t first, int32_t last) const;
  // The atoms of a line's range; null when it has none.
  std::unique_ptr<TaiAtomList> ParseLine(int32_t line) const;
  // Fills Bytes (sized by the caller) from the upper-case hexadecimal digits
  // in First .. Last; every other character is skipped. False when the
  // digits run out first.
  bool ReadHexBytes(int32_t first, int32_t last, std::vector<uint8_t>& bytes) const;

  const std::string& Text() const { return text_; }

 private:
  void BuildLineIndex();

  std::string text_;
  std::vector<int32_t> lineStarts_;
  size_t end_ = 0;  // end of the indexed stretch
};

}  // namespace zn
