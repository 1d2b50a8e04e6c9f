#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "text/layout/optimal_text_packer.h"

namespace zn {
namespace {

// Words from a pattern: each run of letters is a text word and each run of
// blanks a white-space word, one unit wide per character. Text stretches by
// TextStretch per unit and does not shrink; white space stretches by 2 and
// shrinks by 0.5 per unit.
std::vector<TTextWord> WordsOf(const std::string& pattern, float textStretch = 1) {
  std::vector<TTextWord> words;
  for (size_t i = 0; i < pattern.size();) {
    const bool space = pattern[i] == ' ';
    size_t j = i;
    while (j < pattern.size() && (pattern[j] == ' ') == space) ++j;
    TTextWord w;
    w.FirstIndex = static_cast<int32_t>(i);
    w.LastIndex = static_cast<int32_t>(j - 1);
    w.Natural = static_cast<float>(j - i);
    w.Class = space ? kWordSpace : kWordText;
    w.Stretch = space ? 2 * w.Natural : textStretch * w.Natural;
    w.Shrink = space ? 0.5f * w.Natural : 0;
    w.Trailing = space ? -w.Natural : 0;
    words.push_back(w);
    i = j;
  }
  return words;
}

// The lines as text, separated by '|', trailing white space dropped.
std::string LinesText(const std::string& pattern, const std::vector<TTextWord>& words,
                      const std::vector<TLineBreak>& lines) {
  std::string out;
  for (const TLineBreak& l : lines) {
    if (!out.empty()) out += '|';
    const int32_t end = l.EndClass == kWordSpace ? l.EndWord - 1 : l.EndWord;
    const int32_t first = words[l.StartWord].FirstIndex;
    out += pattern.substr(first, words[end].LastIndex - first + 1);
  }
  return out;
}

TEST(OptimalTextPacker, BadnessPunishesOverfullLinesHarder) {
  struct Case {
    float natural, available, expected;
  } cases[] = {
      {10, 10, 0},
      {12, 10, 0.000064f},  // 0.2^6
      {8, 10, 0.04f},       // 0.2^2
      {0, 10, 1},
      {20, 10, 1},
      {30, 10, 64},
      {0, 0, 1},  // the width is taken as at least 1e-6
      {1, -5, TOptimalTextPacker::kImpossible},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(TOptimalTextPacker::Badness(c.natural, c.available), c.expected, c.expected * 1e-4f + 1e-9f)
        << c.natural << " in " << c.available;
}

TEST(OptimalTextPacker, SumsLeaveOutTheWhiteSpaceALineEndsIn) {
  auto words = WordsOf("aaa  bb ");
  TOptimalTextPacker packer(words);
  EXPECT_EQ(words[3].SumNatural, 8);
  const TLineSums s = packer.GetSums(0, 1);
  EXPECT_EQ(s.Natural, 3);
  EXPECT_EQ(s.Stretch, 3);  // the trailing blanks' own stretch is left out
  EXPECT_EQ(s.Shrink, 0);
  const TLineSums t = packer.GetSums(0, 2);
  EXPECT_EQ(t.Natural, 7);
  EXPECT_EQ(t.Stretch, 7);
  EXPECT_EQ(t.Shrink, 1);
}

TEST(OptimalTextPacker, LastFitTakesTheFarthestBreakThatFitsShrunk) {
  auto words = WordsOf("aaa bb cc ddddd");
  TOptimalTextPacker packer(words);
  EXPECT_EQ(packer.LastFit(0, 6), 3);    // "aaa bb"
  EXPECT_EQ(packer.LastFit(0, 2), 1);    // the first break even when it does not fit
  EXPECT_EQ(packer.LastFit(0, 100), 6);  // everything fits: the last word
  EXPECT_EQ(packer.LastFit(6, 1), 6);    // no break follows
}

TEST(OptimalTextPacker, PinnedBreaks) {
  struct Case {
    const char* pattern;
    float first, other;
    const char* expected;
  } cases[] = {
      // Greedy filling would leave "cc" alone on a line.
      {"aaa bb cc ddddd", 6, 6, "aaa|bb cc|ddddd"},
      {"word", 10, 10, "word"},
      {"word", 2, 2, ""},                  // nothing fits even shrunk
      {"aaaa bb", 3, 10, ""},              // the first line cannot fit
      {"aa bb cccccccc", 10, 5, ""},       // a later line cannot fit
      {"aa bb cc dd", 100, 100, "aa bb cc dd"},
      {"aa bb cc dd", 5, 5, "aa bb|cc dd"},
      {"aa bb cc dd", 2, 8, "aa|bb cc dd"},  // a narrow first line
      {"aa bb  ", 5, 5, "aa bb"},             // trailing blanks stay on the line
      // Equal totals: the fuller first line wins.
      {"a b c", 3.5f, 3.5f, "a b|c"},
  };
  for (const Case& c : cases) {
    auto words = WordsOf(c.pattern, 10);
    TOptimalTextPacker packer(words);
    packer.Run(c.other, c.first);
    EXPECT_EQ(LinesText(c.pattern, words, packer.Lines()), c.expected) << c.pattern;
  }
}

TEST(OptimalTextPacker, NoWordsGiveNoLines) {
  std::vector<TTextWord> words;
  TOptimalTextPacker packer(words);
  packer.Run(10, 10);
  EXPECT_TRUE(packer.Lines().empty());
}

TEST(OptimalTextPacker, LastLineBelowTheThresholdCountsAsPerfect) {
  auto words = WordsOf("aa bb cc", 10);
  TOptimalTextPacker plain(words);
  plain.Run(6, 6);
  ASSERT_EQ(plain.Lines().size(), 2u);
  EXPECT_GT(plain.Lines().back().Badness, 0);
  TOptimalTextPacker lenient(words, 1.0f);
  lenient.Run(6, 6);
  ASSERT_EQ(lenient.Lines().size(), 2u);
  EXPECT_EQ(lenient.Lines().back().Badness, 0);
}

// Lines filled as far as they go, computed straight from the words.
struct TGreedyResult {
  bool feasible = true;
  float total = 0;
};

TGreedyResult GreedyBreaks(const std::vector<TTextWord>& words, float first, float other) {
  TGreedyResult r;
  const int32_t last = static_cast<int32_t>(words.size()) - 1;
  const auto fitsShrunk = [&](int32_t s, int32_t e, float width, float& natural) {
    natural = 0;
    float shrink = 0;
    for (int32_t i = s; i <= e; ++i) natural += words[i].Natural;
    for (int32_t i = s; i < e; ++i) shrink += words[i].Shrink;
    natural += words[e].Trailing;
    return natural - shrink <= width;
  };
  int32_t start = 0;
  for (bool firstLine = true; start <= last; firstLine = false) {
    const float width = firstLine ? first : other;
    float natural = 0;
    int32_t end = -1;
    float endNatural = 0;
    for (int32_t w = start; w <= last; ++w) {
      if (words[w].Class != kWordSpace && w != last) continue;
      if (!fitsShrunk(start, w, width, natural)) break;
      end = w;
      endNatural = natural;
    }
    if (end < 0) return {false, 0};
    r.total += TOptimalTextPacker::Badness(endNatural, width);
    start = end + 1;
  }
  return r;
}

TEST(OptimalTextPacker, NeverWorseThanGreedyFilling) {
  for (uint32_t seed = 0; seed < 3000; ++seed) {
    std::mt19937 rng(seed);
    const int32_t count = std::uniform_int_distribution<int32_t>(1, 40)(rng);
    std::vector<TTextWord> words;
    for (int32_t i = 0; i < count; ++i) {
      TTextWord w;
      const bool space = i % 2 == 1;
      // Integer widths make lines fit exactly and badness values tie.
      w.Natural = space ? 1.0f
                        : static_cast<float>(std::uniform_int_distribution<int32_t>(1, 8)(rng)) +
                              (seed % 2 ? std::uniform_real_distribution<float>(0, 1)(rng) : 0.0f);
      w.Class = space ? kWordSpace : kWordText;
      w.Stretch = space ? 2.0f : 0.1f * w.Natural;
      w.Shrink = space ? 0.66f : 0.1f * w.Natural;
      w.Trailing = space ? -w.Natural : 0;
      words.push_back(w);
    }
    const float first = static_cast<float>(std::uniform_int_distribution<int32_t>(3, 30)(rng));
    const float other = static_cast<float>(std::uniform_int_distribution<int32_t>(3, 30)(rng));
    TOptimalTextPacker packer(words);
    packer.Run(other, first);
    const TGreedyResult greedy = GreedyBreaks(words, first, other);

    // The lines cover the paragraph in order, end where a line may end and
    // fit their widths fully shrunk.
    float total = 0;
    int32_t next = 0;
    for (size_t i = 0; i < packer.Lines().size(); ++i) {
      const TLineBreak& l = packer.Lines()[i];
      ASSERT_EQ(l.StartWord, next) << "seed " << seed;
      ASSERT_TRUE(words[l.EndWord].Class == kWordSpace || l.EndWord == count - 1) << "seed " << seed;
      ASSERT_LE(l.Natural - l.Shrink, (i == 0 ? first : other) + 1e-4f) << "seed " << seed;
      total += l.Badness;
      next = l.EndWord + 1;
    }
    if (!packer.Lines().empty()) {
      ASSERT_EQ(next, count) << "seed " << seed;
    }
    if (greedy.feasible) {
      std::string words_text;
      for (const TTextWord& w : words) words_text += " " + std::to_string(w.Natural);
      ASSERT_FALSE(packer.Lines().empty()) << "seed " << seed << " " << first << "/" << other << words_text;
      ASSERT_LE(total, greedy.total * (1 + 1e-5f) + 1e-6f) << "seed " << seed;
    }
  }
}

}  // namespace
}  // namespace zn
