/*
 * Text becomes atoms in two stages: a character state machine cuts it into tokens, then a
 * recursive step turns the tokens into numbers, strings and nested arrays. TaiAtomList::Parse runs
 * both and owns the resulting tree, so pointers handed out by GetAtom and GetItem die with the
 * next Parse. Getters answer a wrong type or index with false, 0 or null and leave the output
 * argument untouched, which lets callers probe operands without checking kinds first.
 */
#include "import/ai/ai_atoms.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zn {

bool TAiAtom::GetInt(int32_t&) const { return false; }
bool TAiAtom::GetFloat(float&) const { return false; }
bool TAiAtom::GetString(std::string&) const { return false; }
uint8_t TAiAtom::GetItemKind(int32_t) const { return 0; }
const TAiAtom* TAiAtom::GetItem(int32_t) const { return nullptr; }

bool TAiAtom::GetItemInt(int32_t index, int32_t& value) const {
  const TAiAtom* item = GetItem(index);
  return item && item->GetInt(value);
}

bool TAiAtom::GetItemFloat(int32_t index, float& value) const {
  const TAiAtom* item = GetItem(index);
  return item && item->GetFloat(value);
}

bool TAiAtom::GetItemString(int32_t index, std::string& value) const {
  const TAiAtom* item = GetItem(index);
  return item && item->GetString(value);
}

bool TAiNumber::GetInt(int32_t& value) const {
  // Widening to double keeps the limits below exact: a float cannot hold 2147483647. 2.5 gives 2
  // and 3.5 gives 4.
  const double rounded = std::nearbyint(static_cast<double>(Value));  // ties to even
  // Written as a negated "inside" test so that NaN fails too. It must precede the cast, which is
  // undefined for values outside the target range.
  if (!(rounded >= std::numeric_limits<int32_t>::min() && rounded <= std::numeric_limits<int32_t>::max()))
    return false;
  value = static_cast<int32_t>(rounded);
  return true;
}

bool TAiNumber::GetFloat(float& value) const {
  value = Value;
  return true;
}

bool TAiString::GetString(std::string& value) const {
  value = Text;
  return true;
}

uint8_t TaiArray::GetItemKind(int32_t index) const {
  const TAiAtom* item = GetItem(index);
  return item ? item->Kind : 0;
}

const TAiAtom* TaiArray::GetItem(int32_t index) const {
  return index >= 0 && index < GetCount() ? Items[static_cast<size_t>(index)].get() : nullptr;
}

bool AiParseNumber(std::string_view word, float& value) {
  // Keeps out "inf" and "nan", which from_chars would accept.
  for (const char c : word)
    if (!(c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9'))) return false;
  // One optional sign, then digits with at most one point, at least one digit.
  bool negative = false;
  // The sign is taken off by hand because from_chars refuses a leading "+". "-.5" is parsed as
  // ".5" and negated at the end.
  if (!word.empty() && (word.front() == '+' || word.front() == '-')) {
    negative = word.front() == '-';
    word.remove_prefix(1);
  }
  // Without this, "+-5" would pass, since from_chars accepts the minus left after the first sign
  // is removed.
  if (word.empty() || word.find_first_of("+-") != std::string_view::npos) return false;
  if (word.find_first_of("0123456789") == std::string_view::npos) return false;
  double number = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number,
                                            std::chars_format::fixed);
  // Parsing must use up the whole word: "1.2.3" stops at the second point and is refused.
  if (error != std::errc() || end != word.data() + word.size()) return false;
  // Tested while still a double, because narrowing a value beyond the float range is undefined.
  if (!(number <= std::numeric_limits<float>::max())) return false;
  value = static_cast<float>(negative ? -number : number);
  return true;
}

namespace {

bool IsWhitespace(char c) { return c == 0 || c == '\t' || c == '\f' || c == ' '; }
bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }
bool IsDelimiter(char c) {
  return c == '(' || c == ')' || c == '/' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}';
}
bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
// Needs a character that passed IsHexDigit. Clearing bit 0x20 folds lower case to upper: 'f'
// becomes 'F', 5 past 'A', so 15.
int HexValue(char c) { return c <= '9' ? c - '0' : (c & ~0x20) - 'A' + 10; }

// One pass over the text with one character of look-ahead; the state of an
// open string or hexadecimal string is kept between characters.
class TTokenizer {
 public:
  TTokenizer(std::string_view text, std::string_view stopWord) : text_(text), stopWord_(stopWord) {}

  std::vector<TaiToken> Run() {
    for (pos_ = 0; pos_ < text_.size() && !stop_; ++pos_) {
      const char c = text_[pos_];
      if (inString_)
        StringChar(c);
      else if (inHex_)
        HexChar(c);
      else
        TopLevelChar(c);
    }
    return std::move(tokens_);
  }

 private:
  // Past the end it answers a blank, so look-ahead never reads outside the text and matches no
  // second bracket.
  char Next() const { return pos_ + 1 < text_.size() ? text_[pos_ + 1] : ' '; }
  void SkipLineBreaks() {
    while (pos_ + 1 < text_.size() && IsLineBreak(text_[pos_ + 1])) ++pos_;
  }
  void Add(std::string text, uint8_t kind) { tokens_.push_back({std::move(text), kind}); }

  void EndWord() {
    if (word_.empty()) return;
    // Compared before the word is moved away below. The stop word itself still becomes a token.
    if (!stopWord_.empty() && word_ == stopWord_) stop_ = true;
    // A "/" waits in the list as a delimiter until the next word completes, and is then replaced
    // by the name. "/12" therefore gives the name "12", not a number, while "/[" leaves the "/"
    // standing.
    if (!tokens_.empty() && tokens_.back().Kind == tkDelimiter && tokens_.back().Text == "/")
      tokens_.back() = {std::move(word_), tkName};
    else
      Add(std::move(word_), tkWord);
    // A moved-from string has no specified content, so it is emptied explicitly before the next
    // word.
    word_.clear();
  }

  void TopLevelChar(char c) {
    if (IsWhitespace(c) || IsLineBreak(c)) {
      EndWord();
    } else if (c == '\\') {
      // The current word is not ended here, so "ab", a backslash, a line break and "cd" read as
      // the single word "abcd".
      SkipLineBreaks();
    } else if (IsDelimiter(c)) {
      // Lets a delimiter close a word without a blank between them, as in "12[".
      EndWord();
      switch (c) {
        case '(':
          inString_ = true;
          depth_ = 1;
          string_.clear();
          break;
        case '<':
          // The second "<" is consumed at once; left in place, it would open a hexadecimal string.
          if (Next() == '<') {
            ++pos_;
            Add("<", tkDelimiter);
          } else {
            inHex_ = true;
            hex_.clear();
          }
          break;
        case '>':
          if (Next() == '>') {
            ++pos_;
            Add(">", tkDelimiter);
          }
          break;
        case ')':
          break;
        default:
          Add(std::string(1, c), tkDelimiter);
      }
    } else {
      word_ += c;
    }
  }

  void StringChar(char c) {
    if (c == '(') {
      ++depth_;
      string_ += c;
    } else if (c == ')') {
      // Only the parenthesis that brings the depth to 0 closes the string; inner pairs are part of
      // it. "(a(b)c)" runs through depths 1, 2, 1, 0 and yields "a(b)c".
      if (--depth_ > 0) {
        string_ += c;
      } else {
        inString_ = false;
        Add(std::move(string_), tkString);
        string_.clear();
      }
    } else if (IsLineBreak(c)) {
      // A whole run of line breaks is stored as one '\r', so CR LF counts once.
      string_ += '\r';
      SkipLineBreaks();
    } else if (c == '\\') {
      Escape();
    } else {
      string_ += c;
    }
  }

  void Escape() {
    const char e = Next();
    // Leaves pos_ on the last character used, since the loop in Run steps past it.
    ++pos_;
    if (IsLineBreak(e)) {
      SkipLineBreaks();
    } else if (e >= '0' && e <= '9') {
      // Up to three digits, each taken as octal ("8" and "9" included).
      int value = e - '0';
      // "\101" gives 1, then 8, then 65, the letter A. The mask below cuts "\777", which is 511,
      // to 255.
      for (int n = 1; n < 3 && pos_ + 1 < text_.size() && text_[pos_ + 1] >= '0' && text_[pos_ + 1] <= '9'; ++n)
        value = value * 8 + (text_[++pos_] - '0');
      string_ += static_cast<char>(value & 0xFF);
    } else if (e == 'f' || e == 'n' || e == 'r') {
      string_ += '\r';
    } else if (e == 't') {
      string_ += '\t';
    } else {
      // Escaped parentheses and backslashes land here, so they never change the nesting depth.
      string_ += e;
    }
  }

  void HexChar(char c) {
    if (IsHexDigit(c)) {
      hex_ += c;
    } else if (c == '>') {
      inHex_ = false;
      if (hex_.empty()) return;
      // An odd last digit counts as the high half of its byte: "<ABC>" gives the bytes AB and C0.
      if (hex_.size() % 2) hex_ += '0';
      std::string bytes;
      for (size_t i = 0; i < hex_.size(); i += 2)
        bytes += static_cast<char>(HexValue(hex_[i]) << 4 | HexValue(hex_[i + 1]));
      Add(std::move(bytes), tkString);
    } else {
      // Anything else (a blank too) abandons the hexadecimal string.
      inHex_ = false;
      hex_.clear();
      word_.clear();
    }
  }

  std::string_view text_, stopWord_;
  size_t pos_ = 0;
  std::vector<TaiToken> tokens_;
  std::string word_, string_, hex_;
  int depth_ = 0;
  bool inString_ = false, inHex_ = false, stop_ = false;
};

// The atom of the token at Pos (moving Pos past it and, for an array, past
// its items), or null for a token that gives none.
std::unique_ptr<TAiAtom> MakeAtom(const std::vector<TaiToken>& tokens, size_t& pos, int depth) {
  // The caller guarantees that pos is in range. It moves on even when the result is null.
  const TaiToken& token = tokens[pos++];
  switch (token.Kind) {
    case tkString:
      return std::make_unique<TAiString>(akString, token.Text);
    case tkName:
      return std::make_unique<TAiString>(akName, token.Text);
    case tkWord: {
      float value = 0;
      if (AiParseNumber(token.Text, value)) return std::make_unique<TAiNumber>(value);
      return std::make_unique<TAiString>(akWord, token.Text);
    }
    default:
      break;
  }
  // The outermost array has depth 0, so the limit of 32 admits depths 0 to 31.
  if (token.Text != "[" || depth >= kAiMaxArrayDepth) return nullptr;
  auto array = std::make_unique<TaiArray>();
  // Running out of tokens closes the array as "]" does, keeping the items read so far.
  while (pos < tokens.size()) {
    if (tokens[pos].Kind == tkDelimiter && tokens[pos].Text == "]") {
      ++pos;
      break;
    }
    auto item = MakeAtom(tokens, pos, depth + 1);
    if (!item) break;  // ends the array early
    array->Items.push_back(std::move(item));
  }
  return array;
}

}  // namespace

std::vector<TaiToken> AiTokenize(std::string_view text, std::string_view stopWord) {
  return TTokenizer(text, stopWord).Run();
}

void TaiAtomList::Parse(std::string_view text) {
  atoms_.clear();
  const std::vector<TaiToken> tokens = AiTokenize(text, "%%EOF");
  for (size_t pos = 0; pos < tokens.size();) {
    auto atom = MakeAtom(tokens, pos, 0);
    // Atoms read before this token stay in the list.
    if (!atom) break;
    atoms_.push_back(std::move(atom));
  }
}

const TAiAtom* TaiAtomList::GetAtom(int32_t index) const {
  return index >= 0 && index < Count() ? atoms_[static_cast<size_t>(index)].get() : nullptr;
}

uint8_t TaiAtomList::GetKind(int32_t index) const {
  const TAiAtom* atom = GetAtom(index);
  return atom ? atom->Kind : 0;
}

}  // namespace zn
