#pragma once
// The spell checker's word list, read from the dictionary file
// "multidic.dic" (little-endian):
//
//   0    int32 magic 4660
//   4    8 bytes not used
//   12   alphabet: a length byte and up to 255 letters, the letters tried
//        for substitutions and insertions
//   268  16 x int32: the number of words of length 1, 2, ..., 16
//   332  for each length L = 1..16, its words as records of L + 7 bytes:
//        the word in lower case, case flags (bit 0 all capitals, bit 1 first
//        letter capital), the packed phonetic key (uint32) and the
//        hyphenation mask (uint16, bit k: a break after letter k + 1).
//
// Reading never throws: a bad header gives a dictionary without words, a
// short body empties the tables from the first length that cannot be read.
// Words are looked up byte for byte (Windows-1252), so callers pass them in
// lower case. The dictionary is read-only after loading.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/perf_counter.h"
#include "text/spelling/dic_hash.h"

namespace zn {

class TStream;

inline constexpr int32_t kMultiDicMagic = 4660;
inline constexpr int32_t kMultiDicMaxLength = 16;
inline constexpr int32_t kMultiDicHeaderSize = 332;
inline constexpr int32_t kMultiDicAlphabetOffset = 12;
inline constexpr int32_t kMultiDicCountsOffset = 268;

// Case flags of a word record.
inline constexpr uint8_t kWordAllCapitals = 1;
inline constexpr uint8_t kWordFirstCapital = 2;

// One suggestion while it is built. D1 is the kind of edit (0 exact, 1 one
// edit, 2 two deletions, 31 a split) or the distance of a phonetic
// candidate; D2 the distance of phonetic keys.
struct TSpellCandidate {
  int32_t Id = -1;
  int32_t SecondId = -1;  // the second word of a split, else -1
  float Score = 0;
  uint8_t D1 = 0;
  uint8_t D2 = 0;
};

// Sorts by score (equal scores keep their order), drops a candidate equal
// to its predecessor, and with more than 4 left keeps those scoring at most
// MaxScore.
std::vector<TSpellCandidate> RankSpellCandidates(std::vector<TSpellCandidate> candidates, float maxScore);

class TMultiDic {
 public:
  // The time after which the search for splits into two words gives up.
  static constexpr int64_t kSplitSearchSeconds = 50;
  static constexpr uint8_t kSplitKind = 31;

  // Reads the dictionary from Stream's current position (see above).
  explicit TMultiDic(TStream& Stream);

  // A word's id packs its length (bits 26 and up) and its record index
  // (bits 0-25), so one length may hold far more than 65535 words; ids are
  // positive, -1 means "no word". Ids live only in memory.
  static int32_t MakeWordId(int32_t length, int32_t index) { return (length << kIndexBits) | index; }

  // The id of Word, or -1 (length outside 1..16, or not found).
  int32_t FindWord(std::string_view Word) const;
  bool IsKnown(std::string_view Word) const { return FindWord(Word) != -1; }
  // The table of words of Length (1..16), else nullptr.
  const TDicHash* GetTable(int32_t Length) const;
  int32_t GetWordCount() const;
  const std::string& GetAlphabet() const { return alphabet_; }

  // The stored word with its case applied; empty for an invalid id.
  std::string GetWordText(int32_t Id) const;
  // The stored lower-case word; empty for an invalid id.
  std::string_view GetLowerText(int32_t Id) const;
  // The stored packed key; -1 when Id names no record.
  int32_t GetKey(int32_t Id) const;
  // The stored case flags and hyphenation mask; 0 for an invalid id.
  uint8_t GetCaseFlags(int32_t Id) const;
  uint16_t GetHyphenMask(int32_t Id) const;

  // The position in the phonetic index of the first word with packed key
  // Key; -1 when no word has it.
  int32_t FindKey(uint32_t Key) const;

  // Candidates from edits of Word: itself, deletions, substitutions and
  // insertions of alphabet letters, swaps, double deletions (MaxKind > 1)
  // and splits into two known words. Clock bounds the split search.
  std::vector<TSpellCandidate> EditCandidates(std::string_view Word, int32_t MaxKind,
                                              const IPerfCounter& Clock = SystemPerfCounter()) const;
  // Candidates whose phonetic key equals that of Word, or is closest to it,
  // within MaxDistance edits of Word.
  std::vector<TSpellCandidate> PhoneticCandidates(std::string_view Word, int32_t MaxDistance) const;
  // Ranked suggestions, one line each: the word, tab, d1, tab, d2, tab,
  // score; or two words separated by a blank. With more than 4 candidates
  // only those scoring at most MaxScore are listed.
  std::vector<std::string> Suggest(std::string_view Word, float MaxScore,
                                   const IPerfCounter& Clock = SystemPerfCounter()) const;

 private:
  static constexpr int32_t kIndexBits = 26;
  static constexpr int32_t kIndexMask = (1 << kIndexBits) - 1;

  void ReadTables(TStream& stream, const std::array<int32_t, kMultiDicMaxLength>& counts);
  void BuildPhoneticIndex();
  // The table and record index Id names; false for an invalid id.
  bool Locate(int32_t id, const TDicHash*& table, int32_t& index) const;
  // The list position after the run of equal keys that starts at First.
  int32_t RunEnd(int32_t first) const;

  std::string alphabet_;
  std::vector<TDicHash> tables_;
  std::vector<int32_t> phoneticIndex_;  // word ids sorted by (key, id)
  std::vector<int32_t> keyTable_;       // list positions of key runs; -1 empty
};

}  // namespace zn
