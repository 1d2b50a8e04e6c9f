/*
 * Holds the text of a PostScript-based file and answers questions about its lines from an index of
 * start offsets that the constructor builds once. Queries by line number find their characters
 * through LineStart or GetLineRange. ParseRange and ReadHexBytes take character offsets instead,
 * which callers can get from LineStart. The queries change nothing in the object, so they may come
 * in any order.
 */
#include "import/ai/ai_stream.h"

#include <algorithm>
#include <limits>

namespace zn {
namespace {

// Reads the lowest byte first, whatever the machine's own byte order. The caller must make sure
// that four bytes exist from at on.
uint32_t ReadU32(const std::string& text, size_t at) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value |= uint32_t(static_cast<uint8_t>(text[at + i])) << (8 * i);
  return value;
}

bool IsBreak(char c) { return c == '\r' || c == '\n'; }
// Closing brackets count as stops, so the operator in "[1 2]XG" is still read as "XG".
bool IsOperatorStop(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == ')' || c == ']'; }

}  // namespace

TAIStream::TAIStream(std::string text) : text_(std::move(text)) {
  // Line starts are 32-bit offsets; longer texts keep their first 2 GB.
  if (text_.size() > size_t(std::numeric_limits<int32_t>::max())) text_.resize(std::numeric_limits<int32_t>::max());
  BuildLineIndex();
}

void TAIStream::BuildLineIndex() {
  // The header reads below touch the first 12 bytes and rely on this minimum length.
  if (text_.size() < 18) return;
  size_t begin = 0;
  end_ = text_.size();
  if (ReadU32(text_, 0) == kDosEpsMagic) {
    const size_t offset = ReadU32(text_, 4), length = ReadU32(text_, 8);
    begin = std::min(offset, text_.size());
    // In a text of 1000 bytes, offset 900 and length 500 give begin 900 and end_ 1000.
    end_ = begin + std::min(length, text_.size() - begin);
  }
  bool open = false;
  for (size_t i = begin; i < end_; ++i) {
    if (IsBreak(text_[i])) {
      open = false;
    } else if (!open) {
      // Only the first character after a break opens a line, so a stretch "a\r\n\r\nb" gets the
      // starts 0 and 5.
      lineStarts_.push_back(static_cast<int32_t>(i));
      open = true;
    }
  }
}

int32_t TAIStream::LineStart(int32_t line) const {
  return line >= 0 && line < LineCount() ? lineStarts_[static_cast<size_t>(line)] : -1;
}

bool TAIStream::GetLineRange(int32_t line, int32_t& first, int32_t& last) const {
  const int32_t start = LineStart(line);
  // The comparison keeps line + 1 from overflowing when line is kAiLastLine.
  const int32_t next = line < kAiLastLine ? LineStart(line + 1) : -1;
  if (start < 0 || next < 0) return false;
  first = start;
  last = next - 1;
  return true;
}

std::string TAIStream::GetLineText(int32_t line) const {
  const int32_t start = LineStart(line);
  if (start < 0) return {};
  // Reading stops at end_ as well as at a break, so the last line has a text here although it has
  // no range.
  size_t stop = static_cast<size_t>(start);
  while (stop < end_ && !IsBreak(text_[stop])) ++stop;
  return text_.substr(static_cast<size_t>(start), stop - static_cast<size_t>(start));
}

bool TAIStream::LineStartsWith(int32_t line, std::string_view text) const {
  int32_t first = 0, last = 0;
  if (!GetLineRange(line, first, last)) return false;
  if (size_t(last - first + 1) < text.size()) return false;
  return std::string_view(text_).substr(static_cast<size_t>(first), text.size()) == text;
}

int32_t TAIStream::FindLine(int32_t from, int32_t to, std::string_view prefix) const {
  // Cutting to the last index also keeps the loop counter from overflowing when to is kAiLastLine.
  const int32_t stop = std::min(to, LineCount() - 1);
  for (int32_t line = std::max(from, 0); line <= stop; ++line)
    if (LineStartsWith(line, prefix)) return line;
  return -1;
}

bool TAIStream::LineEndsWith(int32_t line, std::string_view text) const {
  int32_t first = 0, last = 0;
  if (!GetLineRange(line, first, last)) return false;
  std::string_view range = std::string_view(text_).substr(static_cast<size_t>(first), size_t(last - first + 1));
  while (!range.empty() && (IsBreak(range.back()) || range.back() == ' ' || range.back() == '\t'))
    range.remove_suffix(1);
  return range.ends_with(text);
}

std::string TAIStream::GetLineOperator(int32_t line, int32_t window) const {
  int32_t first = 0, last = 0;
  if (!GetLineRange(line, first, last)) return {};
  // The window counts from the line's own last character: blank lines after
  // it belong to the range but must not push the operator out of sight.
  while (last > first && IsBreak(text_[static_cast<size_t>(last)])) --last;
  const int32_t low = std::max(first, last - window);
  int32_t i = last;
  while (i >= low && IsOperatorStop(text_[static_cast<size_t>(i)])) --i;
  const int32_t wordEnd = i;
  while (i >= low && !IsOperatorStop(text_[static_cast<size_t>(i)])) --i;
  // Here i stands just before the word: in "0 0 m" wordEnd is 4 and i is 3, which leaves "m". When
  // only stops were seen the two are equal and the result is empty.
  if (wordEnd - i > 3) return "???";
  return text_.substr(static_cast<size_t>(i + 1), static_cast<size_t>(wordEnd - i));
}

std::unique_ptr<TaiAtomList> TAIStream::ParseRange(int32_t first, int32_t last) const {
  if (text_.empty()) return nullptr;
  auto list = std::make_unique<TaiAtomList>();
  const int64_t lo = std::max<int64_t>(first, 0);
  const int64_t hi = std::min<int64_t>(last, int64_t(text_.size()) - 1);
  // A stretch that is empty after cutting gives an empty list, not null.
  if (lo <= hi) list->Parse(std::string_view(text_).substr(size_t(lo), size_t(hi - lo + 1)));
  return list;
}

std::unique_ptr<TaiAtomList> TAIStream::ParseLine(int32_t line) const {
  int32_t first = 0, last = 0;
  if (!GetLineRange(line, first, last)) return nullptr;
  return ParseRange(first, last);
}

bool TAIStream::ReadHexBytes(int32_t first, int32_t last, std::vector<uint8_t>& bytes) const {
  size_t filled = 0;
  bool high = true;
  if (bytes.empty()) return true;
  const int64_t hi = std::min<int64_t>(last, int64_t(text_.size()) - 1);
  for (int64_t i = std::max<int64_t>(first, 0); i <= hi; ++i) {
    const char c = text_[size_t(i)];
    int digit = -1;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    if (digit < 0) continue;
    if (high) {
      // The high digit overwrites the byte and the low digit is added to it: "4F" stores 0x40,
      // then 0x4F.
      bytes[filled] = static_cast<uint8_t>(digit << 4);
    } else {
      bytes[filled] |= static_cast<uint8_t>(digit);
      // Returning once the buffer is full keeps filled in range; digits left over in the stretch
      // are ignored.
      if (++filled == bytes.size()) return true;
    }
    high = !high;
  }
  return false;
}

}  // namespace zn
