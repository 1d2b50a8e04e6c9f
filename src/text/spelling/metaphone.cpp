#include "text/spelling/metaphone.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include "platform/code_page.h"

namespace zn {
namespace {

// When a rule applies, relative to the 1-based position p where its pattern
// starts in a word of n letters, with a context of L letters.
enum TRuleCondition : uint8_t {
  rcAtStart = 0,        // p = 1
  rcContextBefore = 1,  // the L letters from p - L - 1 (at least 1) equal the context
  rcContextAfter = 2,   // the L letters after p equal the context
  rcBeforeVowel = 4,    // p > 1 and a vowel follows
  rcBetween = 5,        // inside the word between context[0] and context[1]
  rcInsideBefore = 6,   // p < n and rcContextBefore
  rcWordEnd = 10,       // the letters after p are exactly the context
  rcAlways = 11,
};

struct TPhoneticRule {
  std::string_view Pattern;
  std::string_view Replacement;
  TRuleCondition Condition;
  std::string_view Context;
};

// Tried in this order; rules of one pattern form a group of which only the
// first rule matching anywhere in the word takes effect. Condition 1 looks
// one letter further back than its context suggests; stored keys depend on
// that, so it stays.
constexpr TPhoneticRule kRules[] = {
    {"AE", "E", rcAtStart, ""},          {"GN", "N", rcAtStart, ""},
    {"KN", "N", rcAtStart, ""},          {"PN", "N", rcAtStart, ""},
    {"WR", "R", rcAtStart, ""},          {"PS", "S", rcAtStart, ""},
    {"WH", "W", rcAtStart, ""},          {"B", "B", rcInsideBefore, "M"},
    {"B", "B", rcAlways, ""},            {"C", "X", rcBetween, "CA"},
    {"C", "X", rcContextAfter, "H"},     {"C", "S", rcContextAfter, "I"},
    {"C", "S", rcContextAfter, "E"},     {"C", "S", rcContextAfter, "Y"},
    {"C", "", rcBetween, "SE"},          {"C", "", rcBetween, "SI"},
    {"C", "K", rcAlways, ""},            {"D", "J", rcContextAfter, "GE"},
    {"D", "J", rcContextAfter, "GY"},    {"D", "J", rcContextAfter, "GI"},
    {"D", "T", rcAlways, ""},            {"F", "F", rcAlways, ""},
    {"G", "G", rcContextAfter, "G"},     {"G", "", rcContextBefore, "G"},
    {"G", "", rcWordEnd, "N"},           {"G", "", rcWordEnd, "NED"},
    {"G", "", rcBetween, "DE"},          {"G", "J", rcContextAfter, "I"},
    {"G", "J", rcContextAfter, "E"},     {"G", "J", rcContextAfter, "Y"},
    {"G", "K", rcAlways, ""},            {"H", "", rcContextBefore, "C"},
    {"H", "", rcContextBefore, "S"},     {"H", "", rcContextBefore, "P"},
    {"H", "", rcContextBefore, "T"},     {"H", "", rcContextBefore, "G"},
    {"H", "", rcAlways, ""},             {"J", "J", rcAlways, ""},
    {"K", "", rcContextBefore, "C"},     {"K", "K", rcAlways, ""},
    {"L", "L", rcAlways, ""},            {"M", "M", rcAlways, ""},
    {"N", "N", rcAlways, ""},            {"P", "F", rcContextAfter, "H"},
    {"P", "P", rcAlways, ""},            {"Q", "K", rcAlways, ""},
    {"R", "R", rcAlways, ""},            {"S", "X", rcContextAfter, "H"},
    {"S", "X", rcBetween, "SO"},         {"S", "X", rcBetween, "SA"},
    {"S", "S", rcAlways, ""},            {"T", "X", rcContextAfter, "IA"},
    {"T", "X", rcContextAfter, "IO"},    {"T", "", rcContextAfter, "CH"},
    {"T", "0", rcContextAfter, "H"},     {"T", "T", rcAlways, ""},
    {"V", "F", rcAlways, ""},            {"W", "W", rcBeforeVowel, ""},
    {"W", "", rcAlways, ""},             {"X", "S", rcAtStart, ""},
    {"X", "KS", rcAlways, ""},           {"Y", "Y", rcBeforeVowel, ""},
    {"Y", "", rcAlways, ""},             {"Z", "S", rcAlways, ""},
};
constexpr size_t kRuleCount = std::size(kRules);

bool IsVowel(char c) { return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U'; }

// The test of condition 1: the context starts L + 1 letters before the
// pattern (clamped to the first letter).
bool ContextBefore(std::string_view w, size_t p, std::string_view context) {
  const size_t l = context.size();
  if (p < l + 1) return false;
  const size_t start = p >= l + 2 ? p - l - 1 : 1;
  return w.substr(start - 1, l) == context;
}

bool RuleHolds(const TPhoneticRule& rule, std::string_view w, size_t p) {
  const size_t n = w.size();
  const std::string_view after = p < n ? w.substr(p) : std::string_view();
  switch (rule.Condition) {
    case rcAtStart: return p == 1;
    case rcContextBefore: return ContextBefore(w, p, rule.Context);
    case rcContextAfter: return after.substr(0, rule.Context.size()) == rule.Context;
    case rcBeforeVowel: return p > 1 && p < n && IsVowel(w[p]);
    case rcBetween:
      return p > 1 && p < n && rule.Context.size() == 2 && w[p - 2] == rule.Context[0] && w[p] == rule.Context[1];
    case rcInsideBefore: return p < n && ContextBefore(w, p, rule.Context);
    case rcWordEnd: return after == rule.Context;
    case rcAlways: return true;
  }
  return false;
}

// Upper case, letters A..Z only, doubled letters other than G collapsed.
std::string CollapsedLetters(std::string_view word) {
  std::string letters;
  for (const char c : word) {
    const auto upper = static_cast<char>(Cp1252UpperCase(static_cast<uint8_t>(c)));
    if (upper >= 'A' && upper <= 'Z') letters.push_back(upper);
  }
  std::string collapsed;
  for (size_t i = 0; i < letters.size(); ++i)
    if (i == 0 || letters[i] == 'G' || letters[i] != letters[i - 1]) collapsed.push_back(letters[i]);
  return collapsed;
}

struct TCodePair {
  std::string_view Replacement;
  size_t Position;
};

}  // namespace

std::string MetaphoneCode(std::string_view Word) {
  const std::string w = CollapsedLetters(Word);
  if (w.empty()) return {};
  std::vector<TCodePair> pairs;
  for (size_t r = 0; r < kRuleCount;) {
    const TPhoneticRule& rule = kRules[r];
    bool recorded = false;
    for (size_t p = 1; p + rule.Pattern.size() <= w.size() + 1; ++p) {
      if (w.compare(p - 1, rule.Pattern.size(), rule.Pattern) != 0 || !RuleHolds(rule, w, p)) continue;
      pairs.push_back({rule.Replacement, p});
      recorded = true;
    }
    ++r;
    if (recorded)
      while (r < kRuleCount && kRules[r].Pattern == rule.Pattern) ++r;
  }
  // Selection by position: the first of equal positions moves forward.
  for (size_t i = 0; i < pairs.size(); ++i) {
    size_t best = i;
    for (size_t j = i + 1; j < pairs.size(); ++j)
      if (pairs[j].Position < pairs[best].Position) best = j;
    std::swap(pairs[i], pairs[best]);
  }
  std::string code;
  bool atFirst = false;
  for (const TCodePair& pair : pairs) {
    code += pair.Replacement;
    atFirst = atFirst || pair.Position == 1;
  }
  if (!atFirst) code.insert(code.begin(), w[0]);
  return code;
}

std::string MetaphoneKey(std::string_view Word) { return (MetaphoneCode(Word) + "0000").substr(0, 4); }

uint32_t PackPhoneticKey(std::string_view key) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i)
    value = (value << 7) | (i < key.size() ? static_cast<uint32_t>(static_cast<uint8_t>(key[i]) & 0x7F) : 0u);
  return value;
}

uint32_t MetaphonePack(std::string_view Word) { return PackPhoneticKey(MetaphoneKey(Word)); }

std::string MetaphoneUnpack(uint32_t Value) {
  std::string key(4, '\0');
  for (int i = 3; i >= 0; --i) {
    key[i] = static_cast<char>(Value & 0x7F);
    Value >>= 7;
  }
  return key;
}

int32_t EditDistance(std::string_view A, std::string_view B) {
  constexpr size_t kCompared = 20;
  const std::string_view a = A.substr(0, kCompared);
  const std::string_view b = B.substr(0, kCompared);
  const size_t m = a.size(), n = b.size();
  std::array<std::array<int32_t, kCompared + 1>, kCompared + 1> d{};
  for (size_t i = 0; i <= m; ++i) d[i][0] = static_cast<int32_t>(i);
  for (size_t j = 0; j <= n; ++j) d[0][j] = static_cast<int32_t>(j);
  for (size_t i = 1; i <= m; ++i) {
    for (size_t j = 1; j <= n; ++j) {
      const int32_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + cost);
    }
  }
  return d[m][n];
}

}  // namespace zn
