/*
 * Scans PDF text from front to back and collects tokens. Tokenize gathers ordinary characters in
 * word_ until white space, a comment or a delimiter ends the word; EndWord then decides what the
 * word is, looking back at the tokens already stored to fold names and references into one token.
 * Strings are read by their own loops, which move the shared pos_ past the closing character.
 * Tokenize returns at the end of the data, at the terminator or at a stream start, and a further
 * call goes on from pos_.
 */
#include "import/pdf/pdf_tokenizer.h"

#include <charconv>

#include "import/pdf/pdf_atoms.h"

namespace zn {
namespace {

bool IsWhite(char c) { return c == 0 || c == '\t' || c == '\f' || c == ' '; }
bool IsEol(char c) { return c == '\n' || c == '\r'; }
bool IsDelimiter(char c) {
  switch (c) {
    case '(': case ')': case '/': case '<': case '>': case '[': case ']': case '{': case '}':
      return true;
    default:
      return false;
  }
}
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool ParseInt(std::string_view text, int32_t& value) {
  if (text.empty()) return false;
  // from_chars takes a "-" but no "+", hence the strip. Trailing characters or a value beyond 32
  // bits make the parse fail.
  if (text.front() == '+') text.remove_prefix(1);
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

bool TPDFToken::GetIntPair(int32_t& a, int32_t& b) const {
  const size_t blank = Text.find(' ');
  if (blank == std::string::npos || Text.find(' ', blank + 1) != std::string::npos) return false;
  return ParseInt(std::string_view(Text).substr(0, blank), a) && ParseInt(std::string_view(Text).substr(blank + 1), b);
}

bool IsPdfNumberWord(std::string_view word) {
  if (word.empty()) return false;
  for (char c : word)
    if (!(c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9'))) return false;
  return true;
}

void TPDF_Parser::Push(uint8_t kind, std::string text) {
  if (tokens_.size() >= kMaxPdfTokens) throw EPdfError("PDF_Parser: too many tokens");
  tokens_.push_back({kind, std::move(text)});
}

std::string TPDF_Parser::StreamStart(size_t wordEnd) const {
  // The data begins after the end of the "stream" line: LF, CR LF or a
  // lone CR, looked for within 11 characters.
  for (size_t p = wordEnd; p < data_.size() && p < wordEnd + 11; ++p) {
    // The offset counts from the start of data_: with "stream" ending at 20 and CR LF at 20 and
    // 21, the result is "22".
    if (data_[p] == '\n') return std::to_string(p + 1);
    if (data_[p] == '\r')
      return std::to_string(p + 1 < data_.size() && data_[p + 1] == '\n' ? p + 2 : p + 1);
  }
  return "-1";
}

bool TPDF_Parser::EndWord(size_t wordEnd, std::string_view terminator) {
  if (word_.empty()) return false;
  std::string word = std::move(word_);
  word_.clear();
  // A name replaces the waiting "/" token and is not taken for a keyword, so "/R", "/stream" or a
  // name equal to the terminator does not act as one.
  if (!tokens_.empty() && tokens_.back().Kind == kTokDelimiter && tokens_.back().Text == "/") {
    tokens_.back() = {kTokName, std::move(word)};
    return false;
  }
  const size_t n = tokens_.size();
  if (word == "R" && n >= 2 && tokens_[n - 1].Kind == kTokWord && tokens_[n - 2].Kind == kTokWord &&
      IsPdfNumberWord(tokens_[n - 1].Text) && IsPdfNumberWord(tokens_[n - 2].Text)) {
    // For "12 0 R" the tokens "12" and "0" become one token "12 0"; "R" itself is not stored.
    tokens_[n - 2] = {kTokReference, tokens_[n - 2].Text + " " + tokens_[n - 1].Text};
    tokens_.pop_back();
    return false;
  }
  if (word == "stream") {
    Push(kTokStreamStart, StreamStart(wordEnd));
    return true;
  }
  // Both tests come before Push, which takes the word's text away.
  const bool stop = !terminator.empty() && word == terminator;
  const bool inlineData = skipInlineImages_ && word == "ID";
  Push(kTokWord, std::move(word));
  if (inlineData) SkipInlineImageData();
  return stop;
}

void TPDF_Parser::SkipInlineImageData() {
  // The data ends at "EI" standing between white space (or the end).
  auto white = [&](size_t p) { return p >= data_.size() || IsWhite(data_[p]) || IsEol(data_[p]); };
  for (size_t p = pos_; p + 1 < data_.size(); ++p) {
    // pos_ stays on the "E", so that "EI" is read next as an ordinary word. The p > pos_ test
    // keeps p - 1 inside the image data.
    if (data_[p] == 'E' && data_[p + 1] == 'I' && p > pos_ && white(p - 1) && white(p + 2)) {
      pos_ = p;
      return;
    }
  }
  pos_ = data_.size();
}

void TPDF_Parser::ReadLiteralString() {
  std::string text;
  // Unescaped parentheses nest, and the string ends when the count returns to 0: (a(b)c) gives
  // a(b)c. A string cut off by the end of the data is still stored.
  int depth = 1;
  while (pos_ < data_.size()) {
    const char c = data_[pos_++];
    if (c == '(') {
      ++depth;
      text += c;
    } else if (c == ')') {
      if (--depth == 0) break;
      text += c;
    } else if (IsEol(c)) {
      text += '\r';
      while (pos_ < data_.size() && IsEol(data_[pos_])) ++pos_;
    } else if (c == '\\') {
      if (pos_ >= data_.size()) break;
      const char e = data_[pos_++];
      if (e == 'n' || e == 'r' || e == 'f') {
        text += '\r';
      } else if (e == 't') {
        text += '\t';
      } else if (e >= '0' && e <= '9') {
        // Up to three digits in base 8: \101 gives 65, and \777 gives 511, cut to 255 by the mask.
        int value = e - '0';
        for (int k = 1; k < 3 && pos_ < data_.size() && data_[pos_] >= '0' && data_[pos_] <= '9'; ++k)
          value = value * 8 + (data_[pos_++] - '0');
        text += static_cast<char>(value & 0xFF);
      } else if (IsEol(e)) {
        // A backslash at a line end joins the two lines; CR LF counts as one line end.
        if (e == '\r' && pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
      } else {
        text += e;
      }
    } else {
      text += c;
    }
  }
  Push(kTokString, std::move(text));
}

void TPDF_Parser::ReadHexString() {
  std::string digits;
  while (pos_ < data_.size()) {
    const char c = data_[pos_++];
    if (HexValue(c) >= 0) {
      digits += c;
    } else if (c == '>') {
      // A missing last digit reads as 0: <901FA> gives the bytes 90 1F A0.
      if (digits.size() % 2) digits += '0';
      std::string bytes;
      for (size_t i = 0; i < digits.size(); i += 2)
        bytes += static_cast<char>(HexValue(digits[i]) * 16 + HexValue(digits[i + 1]));
      Push(kTokHexString, std::move(bytes));
      return;
    } else if (!IsWhite(c) && !IsEol(c)) {
      word_.clear();  // not a hex string after all: dropped
      return;
    }
  }
}

std::vector<TPDFToken> TPDF_Parser::Tokenize(std::string_view terminator) {
  tokens_.clear();
  word_.clear();
  while (pos_ < data_.size()) {
    const char c = data_[pos_++];
    if (IsWhite(c) || IsEol(c)) {
      if (EndWord(pos_ - 1, terminator)) break;
    } else if (c == '%') {
      if (EndWord(pos_ - 1, terminator)) break;
      while (pos_ < data_.size() && !IsEol(data_[pos_])) ++pos_;
    } else if (c == '\\') {
      while (pos_ < data_.size() && IsEol(data_[pos_])) ++pos_;
    } else if (IsDelimiter(c)) {
      if (EndWord(pos_ - 1, terminator)) break;
      const bool doubled = pos_ < data_.size() && data_[pos_] == c;
      switch (c) {
        case '(':
          ReadLiteralString();
          break;
        case '<':
          if (doubled) {
            ++pos_;
            Push(kTokDelimiter, "<");
          } else {
            ReadHexString();
          }
          break;
        case '>':
          if (doubled) {
            ++pos_;
            Push(kTokDelimiter, ">");
          }
          break;
        case ')':
          break;
        default:
          Push(kTokDelimiter, std::string(1, c));
      }
    } else {
      word_ += c;
    }
  }
  // A word that runs to the end of the data has no character after it to end it. When the loop
  // stopped on a word, word_ is already empty and this call does nothing.
  if (pos_ >= data_.size()) EndWord(data_.size(), terminator);
  return std::move(tokens_);
}

}  // namespace zn
