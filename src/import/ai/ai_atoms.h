#pragma once
// The PostScript tokenizer of the Illustrator reader: a stretch of file text
// becomes a list of typed atoms (numbers, words, strings, literal names and
// nested arrays) that the loader reads by index to check a line's operands.
//
// The tokenizer never throws on malformed text: unreadable numbers stay
// words, and the first procedure brace, dictionary bracket or stray
// delimiter ends the atom list. Arrays nest at most kAiMaxArrayDepth deep;
// a deeper one ends the list as well, so hostile files cannot exhaust the
// stack.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zn {

// Atom kinds.
enum : uint8_t { akWord = 1, akNumber = 2, akString = 3, akName = 4, akArray = 5 };

inline constexpr int kAiMaxArrayDepth = 32;

class TAiAtom {
 public:
  explicit TAiAtom(uint8_t kind) : Kind(kind) {}
  virtual ~TAiAtom() = default;

  // The base answers false or 0 to all of them.
  virtual bool GetInt(int32_t& value) const;
  virtual bool GetFloat(float& value) const;
  virtual bool GetString(std::string& value) const;
  virtual int32_t GetCount() const { return 0; }
  virtual uint8_t GetItemKind(int32_t index) const;
  virtual const TAiAtom* GetItem(int32_t index) const;
  bool GetItemInt(int32_t index, int32_t& value) const;
  bool GetItemFloat(int32_t index, float& value) const;
  bool GetItemString(int32_t index, std::string& value) const;

  const uint8_t Kind;
};

class TAiNumber final : public TAiAtom {
 public:
  explicit TAiNumber(float value) : TAiAtom(akNumber), Value(value) {}
  // Rounded to the nearest integer, ties to even; false outside 32 bits.
  bool GetInt(int32_t& value) const override;
  bool GetFloat(float& value) const override;
  float Value;
};

// A word, a string literal or a literal name, by Kind.
class TAiString final : public TAiAtom {
 public:
  TAiString(uint8_t kind, std::string text) : TAiAtom(kind), Text(std::move(text)) {}
  bool GetString(std::string& value) const override;
  std::string Text;
};

class TaiArray final : public TAiAtom {
 public:
  TaiArray() : TAiAtom(akArray) {}
  int32_t GetCount() const override { return static_cast<int32_t>(Items.size()); }
  uint8_t GetItemKind(int32_t index) const override;
  const TAiAtom* GetItem(int32_t index) const override;
  std::vector<std::unique_ptr<TAiAtom>> Items;
};

// Token kinds of the tokenizer.
enum : uint8_t { tkString = 0, tkWord = 2, tkName = 3, tkDelimiter = 4 };

struct TaiToken {
  std::string Text;
  uint8_t Kind = tkWord;
};

// The tokens of Text, ending after the word StopWord (when not empty). A
// word or string still open at the end of Text is not emitted.
std::vector<TaiToken> AiTokenize(std::string_view text, std::string_view stopWord);

// A word made of "+", "-", "." and digits that reads as a number with "."
// as the decimal separator and fits a Single.
bool AiParseNumber(std::string_view word, float& value);

class TaiAtomList {
 public:
  // Replaces the atoms by those of Text, read up to "%%EOF".
  void Parse(std::string_view text);

  int32_t Count() const { return static_cast<int32_t>(atoms_.size()); }
  // Null / 0 when Index is out of range.
  const TAiAtom* GetAtom(int32_t index) const;
  uint8_t GetKind(int32_t index) const;

 private:
  std::vector<std::unique_ptr<TAiAtom>> atoms_;
};

}  // namespace zn
