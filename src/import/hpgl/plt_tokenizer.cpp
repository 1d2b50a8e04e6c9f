/*
 * Plotter text passes through two stages: TokenizePlt cuts it into runs of one character class,
 * and the TPltFileTokenizer constructor gathers these into blocks that each open with a command
 * token. GetPoints later reads a block's numbers in pairs. Bad input raises no error on the way:
 * stray tokens are dropped and malformed numbers become -1.
 */
#include "import/hpgl/plt_tokenizer.h"

#include <cctype>
#include <charconv>

namespace zn {
namespace {

TPltCharClass ClassOf(char c) {
  if (c == '\n' || c == '\r' || c == ';') return TPltCharClass::Separator;
  if (c == ' ' || c == ',') return TPltCharClass::Blank;
  // Signs belong to the digits' class, so "10-5" stays one token, which ReadInteger turns into -1.
  if (c == '+' || c == '-' || (c >= '0' && c <= '9')) return TPltCharClass::Number;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return TPltCharClass::Letter;
  return TPltCharClass::Other;
}

// Expects upper case, and the whole letter run must match: "PUPD" without a separator is one
// unknown word.
uint8_t CommandKind(const std::string& word) {
  if (word == "PU" || word == "U") return ptkPenUp;
  if (word == "PD" || word == "D") return ptkPenDown;
  if (word == "PA") return ptkAbsolute;
  if (word == "PR") return ptkRelative;
  if (word == "SP") return ptkSelectPen;
  return ptkOther;
}

uint8_t KindOf(TPltCharClass cls, const std::string& text) {
  switch (cls) {
    case TPltCharClass::Separator: return ptkSeparator;
    case TPltCharClass::Blank: return ptkBlank;
    case TPltCharClass::Number: return ptkNumber;
    case TPltCharClass::Letter: return CommandKind(text);
    case TPltCharClass::Other: break;
  }
  return ptkOther;
}

// Relies on the order of the token kinds: the commands must stay contiguous from ptkSelectPen to
// ptkPenDown.
bool IsCommand(uint8_t kind) { return kind >= ptkSelectPen && kind <= ptkPenDown; }

// An optional sign and digits only; anything else (a lone sign, "1-2", a
// number beyond 32 bits) reads as -1.
int32_t ReadInteger(const std::string& text) {
  std::string_view s = text;
  // std::from_chars takes a minus but no plus, so a plus is removed first, and only before a
  // digit: "+5" reads as 5, while "+-5" still fails.
  if (s.size() > 1 && s[0] == '+' && s[1] >= '0' && s[1] <= '9') s.remove_prefix(1);
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return -1;
  return value;
}

}  // namespace

std::vector<TPltToken> TokenizePlt(std::string_view text) {
  std::vector<TPltToken> tokens;
  size_t i = 0;
  while (i < text.size()) {
    const TPltCharClass cls = ClassOf(text[i]);
    // Starting one past i gives every token at least one character, so the outer loop always
    // advances.
    size_t j = i + 1;
    while (j < text.size() && ClassOf(text[j]) == cls) ++j;
    TPltToken token;
    token.Text.assign(text.substr(i, j - i));
    // Must come before KindOf, which compares the text with upper-case command names.
    if (cls == TPltCharClass::Letter)
      for (char& c : token.Text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    token.CharClass = cls;
    token.Kind = KindOf(cls, token.Text);
    tokens.push_back(std::move(token));
    i = j;
  }
  return tokens;
}

std::vector<TPoint2D> TPltBlock::GetPoints() const {
  // The command token is always there in blocks built by TPltFileTokenizer; with an empty list the
  // subtraction would wrap around.
  const size_t numbers = Tokens.size() - 1;
  if (numbers < 2 || numbers % 2 != 0) return {};
  std::vector<TPoint2D> points;
  points.reserve(numbers / 2);
  for (size_t k = 1; k + 1 < Tokens.size(); k += 2)
    points.push_back({static_cast<float>(ReadInteger(Tokens[k].Text)), static_cast<float>(ReadInteger(Tokens[k + 1].Text))});
  return points;
}

TPltFileTokenizer::TPltFileTokenizer(std::string_view text) {
  bool inBlock = false;
  for (TPltToken& token : TokenizePlt(text)) {
    if (IsCommand(token.Kind)) {
      blocks_.push_back({{std::move(token)}});
      inBlock = true;
    } else if (token.Kind == ptkNumber) {
      // Without an open block the number is dropped, as in "PD;10,10". The check also keeps back()
      // from being called while there are no blocks.
      if (inBlock) blocks_.back().Tokens.push_back(std::move(token));
    } else if (token.Kind != ptkBlank) {
      inBlock = false;
    }
  }
  // Done after the grouping, so that the pen number has joined its block and goes with it: "SP3"
  // becomes a PU without points.
  for (TPltBlock& block : blocks_)
    if (block.Kind() == ptkSelectPen) block.Tokens = {{"PU", ptkPenUp, TPltCharClass::Letter}};
}

}  // namespace zn
