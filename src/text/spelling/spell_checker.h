#pragma once
// The spell checker of the text engine: whether a word is known, which
// words to suggest for an unknown one, where a word may be hyphenated and
// to which class a character belongs. It reads the word dictionary
// ("multidic.dic") and the hyphenation patterns ("hyphen.txt"); either file
// may be missing. Used from the GUI thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/release_obj.h"
#include "text/spelling/hyphen_dic.h"
#include "text/spelling/multi_dic.h"

namespace zn {

class TSysPaths;

inline constexpr char kSpellCheckerGuid[] = "{E955D544-7800-481E-B4FD-036845B98545}";

// Character class bits.
inline constexpr int32_t kCharOther = 1;
inline constexpr int32_t kCharBeforeWord = 2;  // may stand before a word
inline constexpr int32_t kCharAfterWord = 4;   // may stand after a word
inline constexpr int32_t kCharLetter = 8;

// The class of a Windows-1252 byte: tab, CR, space and quotes 6; ! ) , . : ?
// 4; ( 2; A..Z and a..z 8; every other byte 1.
int32_t SpellCharClass(uint8_t ch);

// Words are Windows-1252 bytes.
class ISpellChecker : public virtual IInterface {
 public:
  // Byte for byte: callers pass the word in lower case.
  virtual bool IsKnownWord(std::string_view Word) = 0;
  // One line per suggestion: the word, tab, d1, tab, d2, tab, score; or two
  // words separated by a blank.
  virtual std::vector<std::string> Suggest(std::string_view Word) = 0;
  // Bit k allows a break after letter k + 1.
  virtual uint32_t GetHyphenMask(std::string_view Word) = 0;
  virtual int32_t GetCharClass(uint8_t Ch) = 0;
};

class TSpellChecker final : public TInterfacedObj, public ISpellChecker {
 public:
  // The score up to which suggestions are listed when there are many.
  static constexpr float kSuggestMaxScore = 7;

  // Loads the hyphenation patterns, then the word dictionary.
  TSpellChecker(const std::string& DictionaryFile, const std::string& HyphenFile);

  // Patterns from the lines of FileName; a file that is missing or cannot be
  // read gives the single line "-1", which matches no word.
  void LoadHyphenation(const std::string& FileName);
  // The dictionary from FileName; none when the file is missing or cannot
  // be read.
  void LoadDictionary(const std::string& FileName);

  // Without a word dictionary every word counts as known (nothing is marked)
  // and there are no suggestions; hyphenation still uses the patterns.
  bool IsKnownWord(std::string_view Word) override;
  std::vector<std::string> Suggest(std::string_view Word) override;
  // The mask stored with a known word, else the points of the patterns.
  uint32_t GetHyphenMask(std::string_view Word) override;
  int32_t GetCharClass(uint8_t Ch) override { return SpellCharClass(Ch); }

  const TMultiDic* GetDictionary() const { return dictionary_.get(); }
  const THyphenDic& GetHyphenation() const { return *hyphenation_; }

 private:
  std::unique_ptr<TMultiDic> dictionary_;
  std::unique_ptr<THyphenDic> hyphenation_;
};

// The process-wide spell checker; null until the start-up creates it, and
// again after ClearSpellChecker. Users test it before each use.
ISpellChecker* GetSpellChecker();
void SetSpellChecker(TRef<ISpellChecker> checker);
// Creates the process-wide checker from the word dictionary and the
// hyphenation patterns at their places in Paths.
void CreateSpellChecker(const TSysPaths& paths);
void ClearSpellChecker();

}  // namespace zn
