#pragma once
// TPDF_Parser cuts PDF text into tokens: strings (escapes resolved), words,
// names, delimiters, indirect references ("1 0 R" as one token) and the
// start of a stream's data. It reads object text of a file and page
// content streams.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zn {

enum : uint8_t {
  kTokString = 0,       // bytes of a literal string
  kTokHexString = 1,    // bytes of a hex string
  kTokWord = 2,         // a number or a keyword
  kTokName = 3,         // the word after a "/"
  kTokDelimiter = 4,    // "/", "[", "]", "{", "}", "<" for "<<", ">" for ">>"
  kTokStreamStart = 5,  // decimal offset of the first data byte, "-1" when not found
  kTokReference = 6,    // object number and generation joined by one blank
};

struct TPDFToken {
  uint8_t Kind = kTokWord;
  std::string Text;
  // True when Text is exactly two integers separated by one blank.
  bool GetIntPair(int32_t& a, int32_t& b) const;
};

// A word made only of "+", "-", "." and digits.
bool IsPdfNumberWord(std::string_view word);

// More tokens than this in one read is not a drawing this program takes.
inline constexpr size_t kMaxPdfTokens = 8'000'000;

class TPDF_Parser {
 public:
  // Reads Data from Position; Data must outlive the parser.
  TPDF_Parser(std::string_view data, size_t position) : data_(data), pos_(position) {}

  // Tokens up to the end of the data, up to and including a word equal to
  // Terminator (none when empty), or up to a "stream" keyword (a stream
  // start is then the last token). Throws EPdfError beyond kMaxPdfTokens.
  std::vector<TPDFToken> Tokenize(std::string_view terminator);
  // Content streams: the binary data of an inline image (after "ID") is
  // skipped up to its "EI", so that it cannot stop the reading of the page.
  void SetSkipInlineImages(bool skip) { skipInlineImages_ = skip; }
  size_t Position() const { return pos_; }

 private:
  // Stores the word that ends at WordEnd; true when tokenizing stops.
  bool EndWord(size_t wordEnd, std::string_view terminator);
  void Push(uint8_t kind, std::string text);
  void ReadLiteralString();
  void ReadHexString();
  void SkipInlineImageData();
  std::string StreamStart(size_t wordEnd) const;

  std::string_view data_;
  size_t pos_;
  bool skipInlineImages_ = false;
  std::string word_;
  std::vector<TPDFToken> tokens_;
};

}  // namespace zn
