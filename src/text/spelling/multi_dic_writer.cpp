/*
 * Turns a plain word list into the bytes of a dictionary file that TMultiDic can load.
 * DicWordsFromList filters and merges the lines into lower-case words with case flags and break
 * masks, DicAlphabet collects the letters they use, and WriteMultiDic lays both out as a file
 * image. The phonetic keys are computed only while writing, with the same MetaphonePack that the
 * phonetic search applies to a misspelt word, so the two must agree.
 */
#include "text/spelling/multi_dic_writer.h"

#include <algorithm>
#include <array>
#include <map>

#include "foundation/assertion.h"
#include "foundation/stream/stream.h"
#include "platform/code_page.h"
#include "text/spelling/hyphen_dic.h"
#include "text/spelling/metaphone.h"
#include "text/spelling/multi_dic.h"

namespace zn {
namespace {

// A letter is a byte whose two cases differ; 0xDF, the sharp s, has no capital in Windows-1252 and
// is named separately.
bool IsLetter(uint8_t b) { return Cp1252UpperCase(b) != Cp1252LowerCase(b) || b == 0xDF; }
bool IsCapital(uint8_t b) { return Cp1252LowerCase(b) != b; }

// Needs a non-empty word. "NASA" gives 1, "Nasa" 2 and "nASA" 0; a lone "A" counts as a first
// capital, not as all capitals.
uint8_t CaseFlagsOf(std::string_view word) {
  const bool allCapitals = word.size() >= 2 && std::all_of(word.begin(), word.end(), [](char c) {
                             return IsCapital(static_cast<uint8_t>(c)) || !IsLetter(static_cast<uint8_t>(c));
                           });
  if (allCapitals) return kWordAllCapitals;
  return IsCapital(static_cast<uint8_t>(word[0])) ? kWordFirstCapital : 0;
}

}  // namespace

// Spellings that differ only in case share one map entry, so the result is free of duplicates,
// sorted by bytes and independent of the order of the lines.
std::vector<TDicWord> DicWordsFromList(const std::vector<std::string>& lines, const THyphenDic* hyphenation) {
  std::map<std::string, uint8_t> flagsByWord;
  for (const std::string& line : lines) {
    if (line.empty() || line.size() > static_cast<size_t>(kMultiDicMaxLength)) continue;
    // One byte that is not a letter, such as a digit or an apostrophe, drops the whole line.
    if (!std::all_of(line.begin(), line.end(), [](char c) { return IsLetter(static_cast<uint8_t>(c)); })) continue;
    const uint8_t flags = CaseFlagsOf(line);
    auto [it, added] = flagsByWord.emplace(Cp1252LowerCase(line), flags);
    // Plain lower case (0) beats a capital first letter (2), which beats all
    // capitals (1): "bill" over "Bill", "Nasa" over "NASA".
    auto rank = [](uint8_t f) { return f == 0 ? 0 : f == kWordFirstCapital ? 1 : 2; };
    if (!added && rank(flags) < rank(it->second)) it->second = flags;
  }
  std::vector<TDicWord> words;
  for (const auto& [text, flags] : flagsByWord) {
    const uint32_t mask = hyphenation ? THyphenDic::HyphenMask(hyphenation->Hyphenate(text)) : 0;
    // Narrowing to 16 bits loses no break: the last possible one in a 16-letter word is after
    // letter 15, which is bit 14.
    words.push_back({text, flags, static_cast<uint16_t>(mask)});
  }
  return words;
}

std::string DicAlphabet(const std::vector<TDicWord>& words) {
  std::array<bool, 256> seen{};
  for (const TDicWord& word : words)
    for (const char c : word.Text) seen[static_cast<uint8_t>(c)] = true;
  std::string alphabet;
  // Starting at 1 leaves out the zero byte, which pads the alphabet field, and limits the result
  // to 255 letters, the most its length byte can express.
  for (size_t b = 1; b < seen.size(); ++b)
    if (seen[b]) alphabet.push_back(static_cast<char>(b));
  return alphabet;
}

// Words are grouped by length because a record does not store its own; the reader derives it from
// the counts. The groups hold pointers into words, and each keeps the order of the input.
std::string WriteMultiDic(const std::vector<TDicWord>& words, std::string_view alphabet) {
  std::array<std::vector<const TDicWord*>, kMultiDicMaxLength> byLength;
  for (const TDicWord& word : words) {
    ZN_ASSERT(!word.Text.empty() && word.Text.size() <= static_cast<size_t>(kMultiDicMaxLength));
    byLength[word.Text.size() - 1].push_back(&word);
  }
  TMemoryStream stream;
  WriteLE<int32_t>(stream, kMultiDicMagic);
  for (int i = 0; i < 8; ++i) WriteLE<uint8_t>(stream, 0);
  const std::string_view stored = alphabet.substr(0, 255);
  WriteLE<uint8_t>(stream, static_cast<uint8_t>(stored.size()));
  std::string letters(stored);
  // Padding to the full field puts the counts at 12 + 1 + 255 = 268, where the reader expects
  // them.
  letters.resize(255, '\0');
  stream.WriteBuffer(letters.data(), 255);
  for (const auto& list : byLength) WriteLE<int32_t>(stream, static_cast<int32_t>(list.size()));
  for (const auto& list : byLength) {
    for (const TDicWord* word : list) {
      stream.WriteBuffer(word->Text.data(), static_cast<int64_t>(word->Text.size()));
      // Flags, key and mask must stay in this order, 1 + 4 + 2 = 7 bytes after the text. "cat"
      // takes 10 bytes, with the key "KT00" packed.
      WriteLE<uint8_t>(stream, word->CaseFlags);
      WriteLE<uint32_t>(stream, MetaphonePack(word->Text));
      WriteLE<uint16_t>(stream, word->HyphenMask);
    }
  }
  const std::vector<uint8_t>& bytes = stream.Bytes();
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace zn
