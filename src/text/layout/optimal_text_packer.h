#pragma once
// TOptimalTextPacker: chooses the line breaks of one paragraph so that the
// sum of the lines' badness is smallest, instead of filling each line as far
// as it goes.
//
// In: the paragraph as words (alternating runs of text and of white space,
// each with its natural width and how far it can shrink and stretch), the
// width of the first line and of the lines after it. A line may end only
// after a white-space run or at the paragraph's last word; the white space a
// line ends in does not count towards its width. Out: one TLineBreak per
// line, first line first. No words give no lines; so does a paragraph whose
// first line (or any later one) cannot fit even fully shrunk - the caller
// then keeps its own greedy breaks.
//
// The search walks a lattice of candidate lines: from every open chain of
// lines, the candidates for the next line are the longest line that still
// fits fully shrunk and then ever shorter ones until a line cannot be
// stretched to the width. After each step, of the chains that end at the
// same word only the one with the lowest total badness stays.
//
// Ties: chains are sorted by end word, then total badness, then by the start
// of their last line, later first; so of equal totals the chain whose earlier
// lines are fuller (as greedy filling would make them) is kept and chosen.
#include <cstdint>
#include <span>
#include <vector>

namespace zn {

enum : uint8_t {
  kWordText = 0,
  // A white-space run: a line may end after it.
  kWordSpace = 2,
};

struct TTextWord {
  int32_t FirstIndex = 0;
  int32_t LastIndex = 0;
  // Already multiplied by the composer's flex factor.
  float Shrink = 0;
  float Stretch = 0;
  // Running sums from the paragraph's first word up to and including this
  // one (set by the packer).
  float SumNatural = 0;
  float SumStretch = 0;
  float SumShrink = 0;
  // Added to the natural width when a line ends here: minus the natural
  // width for a white-space run (it vanishes at a break), 0 for text.
  float Trailing = 0;
  float Natural = 0;
  uint8_t Class = kWordText;
};

// One chosen line: words StartWord..EndWord.
struct TLineBreak {
  int32_t EndWord = 0;
  int32_t StartWord = 0;
  float Badness = 0;
  float Stretch = 0;
  float Natural = 0;
  float Shrink = 0;
  uint8_t EndClass = kWordText;
};

// The sums of a run of words as a line sees them.
struct TLineSums {
  float Natural = 0;
  float Stretch = 0;
  float Shrink = 0;
};

class TOptimalTextPacker {
 public:
  // The badness that marks a line as impossible.
  static constexpr float kImpossible = 2147483648.0f;

  // Keeps a view of Words (not owned; they must outlive the packer) and
  // fills in their running sums. The last line's badness counts as 0 when
  // it is below LastLineThreshold.
  explicit TOptimalTextPacker(std::span<TTextWord> words, float lastLineThreshold = 0);
  TOptimalTextPacker(const TOptimalTextPacker&) = delete;
  TOptimalTextPacker& operator=(const TOptimalTextPacker&) = delete;

  // Finds the breaks; Lines() then holds the result (empty when there are no
  // words or no way to break the paragraph).
  void Run(float otherWidth, float firstWidth);
  const std::vector<TLineBreak>& Lines() const { return lines_; }

  // ((N - A) / A)^6 for an overfull line, ((A - N) / A)^2 otherwise, with A
  // at least 1e-6.
  static float Badness(float natural, float available);
  // Natural width of First..Last plus the last word's trailing allowance;
  // stretch and shrink without the last word's own.
  TLineSums GetSums(int32_t first, int32_t last) const;
  // The end of the longest line from Start that fits Width fully shrunk:
  // the first white-space run, then every further one that still fits; the
  // paragraph's last word when all of them fit.
  int32_t LastFit(int32_t start, float width) const;

 private:
  // A candidate line in the lattice; chains live in pool_ and refer to
  // their predecessor by index.
  struct TLineBreakChain : TLineBreak {
    int32_t Prev = -1;
    // Candidate lines that continue this one.
    int32_t Continuations = 0;
    float Total = 0;
  };

  void PrepareSums();
  bool IsBreakable(int32_t word) const { return words_[word].Class == kWordSpace; }
  int32_t LastWord() const { return static_cast<int32_t>(words_.size()) - 1; }
  // Appends the candidate lines from Start to Chains.
  void Candidates(int32_t start, float width, std::vector<int32_t>& chains);
  int32_t NewChain(int32_t start, int32_t end, float badness, const TLineSums& sums);
  // Frees a chain and every predecessor left without continuations.
  void FreeChain(int32_t chain);
  bool Step(float otherWidth);
  void Prune();

  std::span<TTextWord> words_;
  float lastLineThreshold_;
  std::vector<TLineBreakChain> pool_;
  std::vector<int32_t> freeChains_;
  std::vector<int32_t> open_;
  std::vector<TLineBreak> lines_;
};

}  // namespace zn
