// Suggestions of the word dictionary: candidates from edits of the word,
// from words that sound alike, and from splits into two words, ranked by
// score (three times the edit kind or distance plus the distance of the
// phonetic keys; a split scores 1).
#include <algorithm>
#include <limits>

#include "platform/code_page.h"
#include "text/spelling/metaphone.h"
#include "text/spelling/multi_dic.h"

namespace zn {
namespace {

// Collects the candidates of one EditCandidates call without duplicates. The first entry for a
// word stays, so callers must try the cheaper kinds of edit first. It keeps a reference to the
// dictionary, which must outlive it.
class TCandidateList {
 public:
  TCandidateList(const TMultiDic& dic, std::string key) : dic_(dic), key_(std::move(key)) {}

  // Adds Word when the dictionary knows it and it is not listed yet.
  void AddWord(std::string_view word, uint8_t kind) {
    // FindWord also answers -1 for lengths outside 1 to 16, so edits that make a word too long or
    // too short drop out here.
    const int32_t id = dic_.FindWord(word);
    if (id == -1 || Contains(id, -1)) return;
    // Both keys have four characters, so the distance is 0 to 4 and fits the byte.
    const auto keyDistance = EditDistance(key_, MetaphoneUnpack(static_cast<uint32_t>(dic_.GetKey(id))));
    items_.push_back({id, -1, 0, kind, static_cast<uint8_t>(keyDistance)});
  }
  void AddSplit(int32_t first, int32_t second) {
    if (!Contains(first, second)) items_.push_back({first, second, 0, TMultiDic::kSplitKind, 0});
  }
  bool Contains(int32_t id, int32_t secondId) const {
    return std::any_of(items_.begin(), items_.end(),
                       [&](const TSpellCandidate& c) { return c.Id == id && c.SecondId == secondId; });
  }
  std::vector<TSpellCandidate> Take() { return std::move(items_); }

 private:
  const TMultiDic& dic_;
  std::string key_;
  std::vector<TSpellCandidate> items_;
};

std::string Without(std::string_view w, size_t i) {
  std::string s(w);
  s.erase(i, 1);
  return s;
}

// A word one edit away whose key differs in one character scores 1 * 3 + 1 = 4. A split scores 1,
// ahead of any single edit, which scores at least 3.
void ScoreCandidates(std::vector<TSpellCandidate>& candidates) {
  for (TSpellCandidate& c : candidates) c.Score = c.SecondId != -1 ? 1.0f : static_cast<float>(c.D1 * 3 + c.D2);
}

}  // namespace

// The cut by maxScore depends on how many are left: scores 0, 3, 4, 6, 9 with maxScore 4 shrink to
// 0, 3, 4, while four candidates all stay whatever they score.
std::vector<TSpellCandidate> RankSpellCandidates(std::vector<TSpellCandidate> candidates, float maxScore) {
  // Equal scores keep the order in which the candidates were found.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const TSpellCandidate& a, const TSpellCandidate& b) { return a.Score < b.Score; });
  std::vector<TSpellCandidate> kept;
  for (const TSpellCandidate& c : candidates)
    if (kept.empty() || kept.back().Id != c.Id || kept.back().SecondId != c.SecondId) kept.push_back(c);
  if (kept.size() > 4)
    kept.erase(std::remove_if(kept.begin(), kept.end(), [&](const TSpellCandidate& c) { return c.Score > maxScore; }),
               kept.end());
  return kept;
}

// Tries the edits in rising order of kind, since the list keeps the kind under which a word was
// first found. Word is put in lower case first because the tables hold lower-case words and
// compare bytes.
std::vector<TSpellCandidate> TMultiDic::EditCandidates(std::string_view Word, int32_t MaxKind,
                                                       const IPerfCounter& Clock) const {
  // Taken before the edits, so the time they use counts towards the limit of the split search.
  const int64_t started = Clock.Counter();
  const std::string w = Cp1252LowerCase(Word);
  const size_t n = w.size();
  TCandidateList list(*this, MetaphoneKey(w));
  if (n >= 1 && n <= 16) list.AddWord(w, 0);
  if (n >= 2 && n <= 15)
    for (size_t i = 0; i < n; ++i) list.AddWord(Without(w, i), 1);
  if (n >= 2 && n <= 16) {
    for (size_t i = 0; i < n; ++i) {
      // A fresh copy for each position restores the letter replaced at the previous one.
      std::string s = w;
      for (const char c : alphabet_) {
        s[i] = c;
        list.AddWord(s, 1);
      }
    }
    for (size_t i = 1; i < n; ++i) {
      std::string s = w;
      std::swap(s[i - 1], s[i]);
      list.AddWord(s, 1);
    }
  }
  if (n >= 2 && n <= 15) {
    // The gap i = n is included, so a letter is also tried after the last one.
    for (size_t i = 0; i <= n; ++i) {
      for (const char c : alphabet_) {
        std::string s = w;
        s.insert(s.begin() + static_cast<std::ptrdiff_t>(i), c);
        list.AddWord(s, 1);
      }
    }
  }
  // The inner bound is one less because the first deletion has shortened the word. Each pair of
  // letters comes up twice, as "abcd" loses "ab" with i = 0, j = 0 and with i = 1, j = 0; the list
  // drops the repeat.
  if (n >= 4 && n <= 13 && MaxKind > 1)
    for (size_t i = 0; i < n; ++i)
      for (size_t j = 0; j + 1 < n; ++j) list.AddWord(Without(Without(w, i), j), 2);
  if (n >= 5) {
    const int64_t limit = kSplitSearchSeconds * Clock.Frequency();
    // p is the 1-based start of the second word. The first part has at least 2 letters and the
    // second at least 3: 7 letters are split 2+5, 3+4 and 4+3.
    for (size_t p = 3; p + 2 <= n; ++p) {
      // Running out of time ends only the search; splits found so far are still returned.
      if (Clock.Counter() - started > limit) break;
      const int32_t first = FindWord(std::string_view(w).substr(0, p - 1));
      const int32_t second = first == -1 ? -1 : FindWord(std::string_view(w).substr(p - 1));
      if (second != -1) list.AddSplit(first, second);
    }
  }
  return list.Take();
}

// Words with the same key as Word are taken alone if the index has that key, even when none of
// them is within MaxDistance. Otherwise the key of each run is compared, and the runs at key
// distance 1 or less are used, or failing those the single closest run.
std::vector<TSpellCandidate> TMultiDic::PhoneticCandidates(std::string_view Word, int32_t MaxDistance) const {
  std::vector<TSpellCandidate> result;
  if (phoneticIndex_.empty()) return result;
  const std::string w = Cp1252LowerCase(Word);
  const uint32_t key = MetaphonePack(w);
  auto addRun = [&](int32_t first, uint8_t keyDistance) {
    for (int32_t i = first, end = RunEnd(first); i < end; ++i) {
      const int32_t id = phoneticIndex_[static_cast<size_t>(i)];
      // EditDistance is case-sensitive, so both sides are lower case. It compares at most 20
      // bytes, so the result fits the byte in D1.
      const int32_t distance = EditDistance(w, GetLowerText(id));
      if (distance <= MaxDistance) result.push_back({id, -1, 0, static_cast<uint8_t>(distance), keyDistance});
    }
  };
  const int32_t exact = FindKey(key);
  if (exact != -1) {
    addRun(exact, 0);
    return result;
  }
  const std::string keyText = MetaphoneUnpack(key);
  int32_t closest = -1;
  int32_t smallest = std::numeric_limits<int32_t>::max();
  std::vector<int32_t> near;
  // Walking the hash table visits each distinct key once, where walking phoneticIndex_ would
  // repeat it for every word that shares it.
  for (const int32_t position : keyTable_) {
    if (position == -1) continue;
    const auto runKey = static_cast<uint32_t>(GetKey(phoneticIndex_[static_cast<size_t>(position)]));
    const int32_t distance = EditDistance(keyText, MetaphoneUnpack(runKey));
    // The strict comparison keeps the run met first in table order when several are equally close.
    if (distance < smallest) {
      smallest = distance;
      closest = position;
    }
    if (distance <= 1) near.push_back(position);
  }
  if (near.empty()) near.push_back(closest);
  // A lone run is either the only near one or the closest fallback, and smallest is its distance
  // in both cases.
  const auto keyDistance = static_cast<uint8_t>(near.size() == 1 ? smallest : 1);
  for (const int32_t position : near) addRun(position, keyDistance);
  return result;
}

// Both lists are scored before they are merged, because ranking sorts on Score. Edit candidates go
// in first, so a word found both ways keeps its edit kind as D1.
std::vector<std::string> TMultiDic::Suggest(std::string_view Word, float MaxScore, const IPerfCounter& Clock) const {
  std::vector<TSpellCandidate> candidates = EditCandidates(Word, 10, Clock);
  ScoreCandidates(candidates);
  std::vector<TSpellCandidate> sounding = PhoneticCandidates(Word, 10);
  ScoreCandidates(sounding);
  for (const TSpellCandidate& c : sounding) {
    // Only single words count as listed: a split that begins with the same word must not hide that
    // word as a suggestion of its own.
    const bool listed = std::any_of(candidates.begin(), candidates.end(),
                                    [&](const TSpellCandidate& o) { return o.Id == c.Id && o.SecondId == -1; });
    if (!listed) candidates.push_back(c);
  }
  std::vector<std::string> lines;
  for (const TSpellCandidate& c : RankSpellCandidates(std::move(candidates), MaxScore)) {
    if (c.SecondId != -1) {
      lines.push_back(GetWordText(c.Id) + " " + GetWordText(c.SecondId));
      continue;
    }
    // Scores are sums of whole numbers, so the cast loses nothing; one edit with equal keys ends
    // in 1, 0, 3.
    lines.push_back(GetWordText(c.Id) + "\t" + std::to_string(c.D1) + "\t" + std::to_string(c.D2) + "\t" +
                    std::to_string(static_cast<int64_t>(c.Score)));
  }
  return lines;
}

}  // namespace zn
