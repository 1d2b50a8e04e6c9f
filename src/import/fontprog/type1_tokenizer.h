#pragma once
// TT1_Parser cuts the PostScript text of a Type 1 font program into tokens,
// from a start position up to (and including) a stop word. Binary
// charstrings ("n RD <n bytes>" or "n -| <n bytes>") are decrypted with the
// charstring key and handed out without their four leading random bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zn {

enum : uint8_t {
  kT1String = 0,
  kT1Word = 1,
  kT1Name = 2,       // a literal name, without its "/"
  kT1Delimiter = 3,  // "[", "]", "{", "}"
  kT1Binary = 4,     // a decrypted charstring
};

struct TToken {
  std::string Text;
  uint8_t Kind = kT1Word;
  // Text is an integer word; its value in Value.
  bool IsInteger(int64_t& value) const;
};

// The charstring and eexec decryptions (keys 4330 and 55665).
inline constexpr uint16_t kCharStringKey = 4330;
inline constexpr uint16_t kEexecKey = 55665;
void Type1Decrypt(std::string& bytes, size_t from, uint16_t key);

class TT1_Parser {
 public:
  // Data must outlive the parser; Start is a 0-based offset.
  TT1_Parser(std::string_view data, size_t start) : data_(data), pos_(start) {}
  // Tokens up to the end or up to and including the word Stop (a name
  // when Stop starts with "/").
  std::vector<TToken> Tokenize(std::string_view stop);

 private:
  void ReadString(std::vector<TToken>& tokens);
  // After "RD": takes the binary bytes counted by the previous token.
  void ReadBinary(std::vector<TToken>& tokens);

  std::string_view data_;
  size_t pos_;
};

}  // namespace zn
