/*
 * Exercises the word dictionary end to end: word lists are written to bytes by the fixtures, read
 * back through a stream, and then queried by id, by text and for suggestions. Damaged bytes are
 * made by patching or cutting a good file, and the kept tables are compared with those of an
 * undamaged one. Suggestions are tested in parts, as edit candidates, phonetic candidates and
 * ranking, and as the finished lines of Suggest.
 */
#include "text/spelling/multi_dic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "text/spelling/metaphone.h"
#include "text/spelling/spelling_fixtures.h"

namespace zn {
namespace {

using test::DicFileOf;
using test::DicOf;
using test::ReadDic;

// The tests count on the exact contents. "bill" and "Bill" become one entry, and no word has two
// letters; adding or removing a short word moves the body offset worked out in the damaged-file
// test.
const std::vector<std::string> kWords = {"the",   "cat",    "apple", "house", "mouse",        "horse", "phone",
                                         "table", "cable",  "Paris", "NASA",  "householders", "bill",  "Bill",
                                         "a",     "receive"};

// Distinct lower-case words of 1 to 16 letters from a fixed seed.
std::vector<std::string> PseudoWords(size_t count) {
  // The set drops repeats, so the loop runs until enough different words exist, and the result
  // comes out sorted. The count must stay reachable for words of this form.
  std::set<std::string> words;
  // Unsigned arithmetic wraps by definition, so the sequence is the same on each platform. The
  // letters and lengths are taken from bit 16 upwards.
  uint32_t state = 12345;
  while (words.size() < count) {
    state = state * 1103515245u + 12345u;
    std::string word(1 + (state >> 16) % 16, 'a');
    for (char& c : word) {
      state = state * 1103515245u + 12345u;
      c = static_cast<char>('a' + (state >> 16) % 26);
    }
    words.insert(word);
  }
  return {words.begin(), words.end()};
}

TEST(MultiDicTest, WrittenWordListReadsBackWhole) {
  const std::vector<std::string> words = PseudoWords(1000);
  const auto dic = DicOf(words);
  EXPECT_EQ(dic->GetWordCount(), 1000);
  for (const std::string& word : words) {
    const int32_t id = dic->FindWord(word);
    ASSERT_NE(id, -1) << word;
    EXPECT_EQ(dic->GetLowerText(id), word);
    // The packed key fills at most 28 bits, so the cast cannot make it negative, and -1 stays free
    // to mean that there is no such word.
    EXPECT_EQ(dic->GetKey(id), static_cast<int32_t>(MetaphonePack(word)));
  }
  EXPECT_EQ(dic->GetAlphabet(), "abcdefghijklmnopqrstuvwxyz");
}

TEST(MultiDicTest, LengthWithMoreThan65535WordsKeepsThemAll) {
  std::vector<std::string> words;
  for (int32_t i = 0; i < 70000; ++i) {
    std::string word(8, 'a');
    // Writes i in base 26 with the lowest digit last: 0 gives "aaaaaaaa" and 27 gives "aaaaaabb".
    // Different i therefore give different words, already in sorted order.
    for (int32_t k = 7, v = i; k >= 0; --k, v /= 26) word[k] = static_cast<char>('a' + v % 26);
    words.push_back(word);
  }
  const auto dic = DicOf(words);
  ASSERT_EQ(dic->GetTable(8)->GetCount(), 70000);
  // The probes lie on both sides of the largest 16-bit index, 65535, where a narrower count or
  // index would wrap.
  for (const int32_t i : {0, 65534, 65535, 65536, 69999}) EXPECT_EQ(dic->GetLowerText(dic->FindWord(words[i])), words[i]);
}

TEST(MultiDicTest, StoredCaseAppliesToWordText) {
  const auto dic = DicOf(kWords);
  EXPECT_EQ(dic->GetWordText(dic->FindWord("paris")), "Paris");
  EXPECT_EQ(dic->GetWordText(dic->FindWord("nasa")), "NASA");
  EXPECT_EQ(dic->GetWordText(dic->FindWord("bill")), "bill");  // the lower-case form wins
  EXPECT_EQ(dic->GetCaseFlags(dic->FindWord("paris")), kWordFirstCapital);
  EXPECT_EQ(dic->FindWord("Paris"), -1);  // byte for byte
}

TEST(MultiDicTest, InvalidIdsAndLengthsFindNothing) {
  const auto dic = DicOf(kWords);
  // Covers a negative id, small plain numbers, an index past the end of the three-letter table,
  // and a length above the longest table.
  for (const int32_t id : {-1, 0, 5, TMultiDic::MakeWordId(3, 999), TMultiDic::MakeWordId(17, 0)}) {
    EXPECT_EQ(dic->GetWordText(id), "") << id;
    EXPECT_EQ(dic->GetKey(id), -1) << id;
    EXPECT_EQ(dic->GetHyphenMask(id), 0) << id;
  }
  EXPECT_EQ(dic->FindWord(""), -1);
  EXPECT_EQ(dic->FindWord("householdersxxxxx"), -1);  // 17 letters
  EXPECT_EQ(dic->GetTable(0), nullptr);
  EXPECT_EQ(dic->GetTable(17), nullptr);
}

// Overwrites four bytes in little-endian order; the string must already reach offset + 4.
void PutInt32(std::string& bytes, size_t offset, int32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
}

TEST(MultiDicTest, DamagedFilesGiveFewerWordsAndNeverThrow) {
  const std::string good = DicFileOf(kWords);
  // A record takes the word's length plus 7 bytes. The factors are the counts of lengths 1 to 4:
  // one, none, two and two.
  const size_t bodyOfLength5 = kMultiDicHeaderSize + 1 * 8 + 0 * 9 + 2 * 10 + 2 * 11;  // a; the, cat; bill, nasa
  struct TCase {
    const char* Name;
    std::string Bytes;
    std::vector<int32_t> KeptLengths;
  };
  std::string badMagic = good;
  PutInt32(badMagic, 0, 4661);
  std::string negative = good;
  // The counts are four bytes each and start with length 1, so length 5 is at 4 * 4.
  PutInt32(negative, kMultiDicCountsOffset + 4 * 4, -1);  // length 5
  std::string huge = good;
  PutInt32(huge, kMultiDicCountsOffset + 4 * 4, 0x7FFFFFFF);
  // Damage at length 5 also costs the longer lengths: "receive" and "householders" are gone
  // although their own counts were not touched. The cut leaves 7 bytes of length 5, less than one
  // record of 12.
  const TCase cases[] = {
      {"empty", "", {}},
      {"short header", good.substr(0, kMultiDicHeaderSize - 1), {}},
      {"bad magic", badMagic, {}},
      {"cut in length 5", good.substr(0, bodyOfLength5 + 7), {1, 3, 4}},
      {"negative count", negative, {1, 3, 4}},
      {"count beyond the file", huge, {1, 3, 4}},
  };
  const auto whole = DicOf(kWords);
  // These two counts confirm the factors used in bodyOfLength5.
  ASSERT_EQ(whole->GetTable(2)->GetCount(), 0);
  ASSERT_EQ(whole->GetTable(4)->GetCount(), 2);  // bill, nasa
  for (const TCase& c : cases) {
    std::unique_ptr<TMultiDic> dic;
    ASSERT_NO_THROW(dic = ReadDic(c.Bytes)) << c.Name;
    for (int32_t length = 1; length <= kMultiDicMaxLength; ++length) {
      const bool kept = std::count(c.KeptLengths.begin(), c.KeptLengths.end(), length) > 0;
      EXPECT_EQ(dic->GetTable(length)->GetCount(), kept ? whole->GetTable(length)->GetCount() : 0)
          << c.Name << " length " << length;
    }
    // Four letters are chosen because in three of the cases length 4 survives while length 5,
    // where "house" would be, is empty.
    EXPECT_NO_THROW(dic->Suggest("hous", 7)) << c.Name;
  }
}

TEST(MultiDicTest, KnownWordIsTheFirstSuggestionAndListedOnce) {
  const auto dic = DicOf(kWords);
  const std::vector<std::string> lines = dic->Suggest("house", 7);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "house\t0\t0\t0");
  // The tab in the prefix keeps a longer word that begins with "house" from being counted.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("house\t", 0) == 0; }),
            1);
  EXPECT_EQ(dic->Suggest("recieve", 7)[0], "receive\t1\t0\t3");
}

TEST(MultiDicTest, SplitIntoTwoWordsRanksBeforeWeakerCandidates) {
  const auto dic = DicOf(kWords);
  const std::vector<std::string> lines = dic->Suggest("thecat", 7);
  ASSERT_FALSE(lines.empty());
  // A split is a bare line without the tab-separated numbers, so the whole line is compared.
  EXPECT_EQ(lines[0], "the cat");
}

TEST(MultiDicTest, SplitSearchStopsAfterFiftySeconds) {
  const auto dic = DicOf(kWords);
  auto hasSplit = [](const std::vector<TSpellCandidate>& list) {
    // SecondId is -1 for a single word and holds the second word's id for a split.
    return std::any_of(list.begin(), list.end(), [](const TSpellCandidate& c) { return c.SecondId != -1; });
  };
  // The clock counts in seconds and advances at each reading. With steps of 1 the split is found
  // before the limit; with steps of 51 two successive readings are already further apart than
  // fifty seconds.
  EXPECT_TRUE(hasSplit(dic->EditCandidates("thecat", 10, test::TSteppingClock(1))));
  EXPECT_FALSE(hasSplit(dic->EditCandidates("thecat", 10, test::TSteppingClock(51))));
}

TEST(MultiDicTest, LongWordGetsOnlyPhoneticCandidates) {
  const auto dic = DicOf(kWords);
  const std::string word = "householdersxxxxx";  // 17 letters
  // No edit candidates come back for a word longer than the longest table, so what Suggest lists
  // below has come from the phonetic search.
  EXPECT_TRUE(dic->EditCandidates(word, 10).empty());
  const std::vector<std::string> lines = dic->Suggest(word, 7);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].substr(0, lines[0].find('\t')), "householders");
}

TEST(MultiDicTest, PhoneticCandidatesOfEqualAndNearKeys) {
  const auto dic = DicOf(kWords);
  const std::vector<TSpellCandidate> equal = dic->PhoneticCandidates("fone", 10);  // FN00 as "phone"
  ASSERT_EQ(equal.size(), 1u);
  EXPECT_EQ(dic->GetWordText(equal[0].Id), "phone");
  // D1 is the edit distance between the words and D2 the one between their phonetic keys. Here the
  // keys are equal, so D2 is 0 although the spellings differ by 2.
  EXPECT_EQ(equal[0].D1, EditDistance("fone", "phone"));
  EXPECT_EQ(equal[0].D2, 0);
  const std::vector<TSpellCandidate> near = dic->PhoneticCandidates("tablx", 10);  // TBLK, one from TBL0
  ASSERT_FALSE(near.empty());
  EXPECT_EQ(dic->GetWordText(near[0].Id), "table");
  EXPECT_EQ(near[0].D1, 1);
  EXPECT_EQ(near[0].D2, 1);
  EXPECT_TRUE(dic->PhoneticCandidates("tablx", 0).empty());
}

TEST(MultiDicTest, RankingCutsOnlyLongLists) {
  auto scored = [](std::vector<float> scores) {
    std::vector<TSpellCandidate> list;
    // Consecutive ids keep equal scores from being taken for repeats of one word.
    int32_t id = 1;
    for (const float s : scores) list.push_back({id++, -1, s, 0, 0});
    return list;
  };
  // Lists of three and four stay whole, even with a score of 13. Lists of five are cut by score:
  // the first loses 8 and 9, the last loses 7.5 but keeps its four 7s.
  struct TCase {
    std::vector<float> Scores;
    size_t Kept;
  } cases[] = {{{9, 0, 4, 1, 8}, 3}, {{8, 9, 12}, 3}, {{8, 9, 12, 13}, 4}, {{7, 7, 7, 7, 7.5f}, 4}};
  for (const TCase& c : cases) {
    const std::vector<TSpellCandidate> kept = RankSpellCandidates(scored(c.Scores), 7);
    EXPECT_EQ(kept.size(), c.Kept);
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end(),
                               [](const TSpellCandidate& a, const TSpellCandidate& b) { return a.Score < b.Score; }));
  }
  // Giving two entries the same id makes them one word listed twice, and ranking keeps one of
  // them.
  std::vector<TSpellCandidate> twice = scored({3, 3, 5});
  twice[1].Id = twice[0].Id;
  EXPECT_EQ(RankSpellCandidates(twice, 7).size(), 2u);
}

}  // namespace
}  // namespace zn
