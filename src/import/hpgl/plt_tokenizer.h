#pragma once
// Plotter (HPGL/PLT) text as command blocks. Every maximal run of characters
// of one class is a token: separators (LF, CR, ";"), blanks (blank, ","),
// numbers ("+", "-", digits), letters, and everything else (the decimal
// point among it). Letter runs name the commands understood: PU or U (pen
// up), PD or D (pen down), PA (absolute), PR (relative), SP (select pen);
// any other word is an unknown command.
//
// A command starts a block and the numbers after it join the block; blanks
// are skipped; a separator, an unknown word or any other character ends the
// block, so the numbers of an unknown command (and whatever follows a
// decimal point) are dropped. A pen change lifts the pen: select-pen blocks
// become pen-up blocks without numbers.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/vector2d.h"

namespace zn {

// Token kinds.
enum : uint8_t {
  ptkOther = 0,
  ptkSelectPen = 2,
  ptkPenUp = 3,
  ptkAbsolute = 4,
  ptkRelative = 5,
  ptkPenDown = 6,
  ptkNumber = 7,
  ptkBlank = 8,
  ptkSeparator = 9,
};

// Character classes of the runs.
enum class TPltCharClass : uint8_t { Separator, Blank, Number, Letter, Other };

struct TPltToken {
  std::string Text;
  uint8_t Kind = ptkOther;
  TPltCharClass CharClass = TPltCharClass::Other;
};

struct TPltBlock {
  // The command token first, then its number tokens.
  std::vector<TPltToken> Tokens;
  uint8_t Kind() const { return Tokens.front().Kind; }
  // The numbers in pairs (x, y); a number that is not an integer reads as
  // -1. An odd count, or fewer than two, gives no points.
  std::vector<TPoint2D> GetPoints() const;
};

class TPltFileTokenizer {
 public:
  explicit TPltFileTokenizer(std::string_view text);
  int32_t BlockCount() const { return static_cast<int32_t>(blocks_.size()); }
  const TPltBlock& GetBlock(int32_t index) const { return blocks_[static_cast<size_t>(index)]; }

 private:
  std::vector<TPltBlock> blocks_;
};

// The runs of Text as tokens, the last run included.
std::vector<TPltToken> TokenizePlt(std::string_view text);

}  // namespace zn
