/*
 * Splits Type 1 program text into words, names, brackets, strings and decrypted charstrings in one
 * forward pass. Tokenize looks at the character at pos_ and leaves strings and binary data to
 * ReadString and ReadBinary, which move pos_ on themselves. ReadBinary depends on the token before
 * it, the byte count, and replaces it. The cipher is shared with the eexec part, under another
 * key.
 */
#include "import/fontprog/type1_tokenizer.h"

#include <charconv>

namespace zn {
namespace {

constexpr uint16_t kDecryptC1 = 52845;
constexpr uint16_t kDecryptC2 = 22719;
// Lead bytes of a charstring: they must be decrypted, as they drive the key state, and are then
// discarded.
constexpr size_t kLenIV = 4;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0'; }
bool IsDelimiter(char c) {
  return c == '[' || c == ']' || c == '{' || c == '}' || c == '(' || c == ')' || c == '<' || c == '>' ||
         c == '/' || c == '%';
}

}  // namespace

// The whole word must be a number: "12" passes, "12a" and "1.5" do not. The value may have been
// written even when the result is false.
bool TToken::IsInteger(int64_t& value) const {
  if (Kind != kT1Word || Text.empty()) return false;
  const auto result = std::from_chars(Text.data(), Text.data() + Text.size(), value);
  return result.ec == std::errc() && result.ptr == Text.data() + Text.size();
}

void Type1Decrypt(std::string& bytes, size_t from, uint16_t key) {
  uint16_t r = key;
  for (size_t i = from; i < bytes.size(); ++i) {
    const uint8_t cipher = static_cast<uint8_t>(bytes[i]);
    bytes[i] = static_cast<char>(cipher ^ (r >> 8));
    // The next key depends on the cipher byte, which is why it was saved before being overwritten.
    // The product can reach about 3.48e9, too much for a signed int, so it is computed unsigned.
    r = static_cast<uint16_t>((uint32_t{cipher} + r) * kDecryptC1 + kDecryptC2);  // modulo 2^16
  }
}

void TT1_Parser::ReadString(std::vector<TToken>& tokens) {
  std::string text;
  int depth = 1;
  ++pos_;
  while (pos_ < data_.size()) {
    char c = data_[pos_++];
    if (c == '(') ++depth;
    // Balanced inner parentheses stay in the text. Escaped ones do not count, as the character
    // after a backslash is read below this test. An unclosed string runs to the end of the data.
    if (c == ')' && --depth == 0) break;
    if (c == '\\' && pos_ < data_.size()) {
      c = data_[pos_++];
      if (c >= '0' && c <= '7') {
        int value = c - '0';
        // Up to three octal digits form one byte: \101 is (1 * 8 + 0) * 8 + 1 = 65, "A".
        for (int k = 0; k < 2 && pos_ < data_.size() && data_[pos_] >= '0' && data_[pos_] <= '7'; ++k)
          value = value * 8 + (data_[pos_++] - '0');
        c = static_cast<char>(value);
      } else if (c == 'n') {
        c = '\n';
      } else if (c == 'r') {
        c = '\r';
      } else if (c == 't') {
        c = '\t';
      } else if (c == 'b') {
        c = '\b';
      } else if (c == 'f') {
        c = '\f';
      }
    }
    text += c;
  }
  tokens.push_back({std::move(text), kT1String});
}

void TT1_Parser::ReadBinary(std::vector<TToken>& tokens) {
  int64_t count = 0;
  if (tokens.empty() || !tokens.back().IsInteger(count) || count < 0) return;
  const size_t start = pos_ + 1;  // one blank separates the word from the bytes
  // The first test keeps the subtraction from wrapping. On failure pos_ stays after the word, and
  // the bytes are read as ordinary text.
  if (start > data_.size() || static_cast<uint64_t>(count) > data_.size() - start) return;
  std::string bytes(data_.substr(start, static_cast<size_t>(count)));
  Type1Decrypt(bytes, 0, kCharStringKey);
  tokens.back() = {bytes.size() >= kLenIV ? bytes.substr(kLenIV) : std::string(), kT1Binary};
  pos_ = start + static_cast<size_t>(count);
}

std::vector<TToken> TT1_Parser::Tokenize(std::string_view stop) {
  std::vector<TToken> tokens;
  while (pos_ < data_.size()) {
    const char c = data_[pos_];
    if (IsBlank(c)) {
      ++pos_;
    } else if (c == '%') {
      ++pos_;  // the comment sign is dropped; the words after it still read
    } else if (c == '(') {
      ReadString(tokens);
    } else if (c == '[' || c == ']' || c == '{' || c == '}') {
      tokens.push_back({std::string(1, c), kT1Delimiter});
      ++pos_;
    } else if (c == '<' || c == '>' || c == ')') {
      ++pos_;
    } else {
      const bool name = c == '/';
      if (name) ++pos_;
      const size_t start = pos_;
      while (pos_ < data_.size() && !IsBlank(data_[pos_]) && !IsDelimiter(data_[pos_])) ++pos_;
      // "-|" holds no delimiter: it is read as one word like "RD".
      const std::string word(data_.substr(start, pos_ - start));
      if (name) {
        tokens.push_back({word, kT1Name});
        // Names are stored without their slash, so the stop word is compared without it too. The
        // stop token is part of the result.
        if (stop.size() > 1 && stop.front() == '/' && stop.substr(1) == word) break;
        continue;
      }
      if (word.empty()) {
        ++pos_;
        continue;
      }
      // The bytes must be taken by count: they may hold blanks, delimiters or even the stop word.
      if (word == "RD" || word == "-|") {
        ReadBinary(tokens);
        continue;
      }
      tokens.push_back({word, kT1Word});
      if (word == stop) break;
    }
  }
  return tokens;
}

}  // namespace zn
