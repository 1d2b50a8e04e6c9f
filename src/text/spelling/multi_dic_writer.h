#pragma once
// Writing the word dictionary file (layout in multi_dic.h) from a word
// list. The program only reads dictionaries; the data build and tests
// write them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zn {

class THyphenDic;

// One dictionary word: lower-case Windows-1252 text, case flags
// (kWordAllCapitals, kWordFirstCapital) and the hyphenation mask.
struct TDicWord {
  std::string Text;
  uint8_t CaseFlags = 0;
  uint16_t HyphenMask = 0;
};

// Turns a word list (Windows-1252, one word a line) into dictionary words:
// words of 1 to 16 letters only (others, and words with apostrophes or
// digits, are left out), lower-cased with their case kept in the flags.
// Where a word occurs in several cases the one with the fewest capitals is
// kept. Hyphenation masks come from Hyphenation when given.
std::vector<TDicWord> DicWordsFromList(const std::vector<std::string>& lines, const THyphenDic* hyphenation);
// The distinct letters of Words in byte order.
std::string DicAlphabet(const std::vector<TDicWord>& words);
// The bytes of a dictionary file holding Words (their text 1..16 bytes) in
// the given order within each length, with Alphabet (at most 255 letters
// are stored) and every word's phonetic key.
std::string WriteMultiDic(const std::vector<TDicWord>& words, std::string_view alphabet);

}  // namespace zn
