#include "text/layout/optimal_text_packer.h"

#include <algorithm>

namespace zn {

namespace {

// Line sums come from differences of running sums, whose rounding can leave
// a line that fits exactly a hair too wide (a lone word's shrink of -1e-7).
// A line fits when fully shrunk it is no wider than the width plus this.
constexpr float kFitSlack = 1e-4f;

bool FitsShrunk(const TLineSums& s, float width) { return s.Natural - s.Shrink <= width + kFitSlack; }

}  // namespace

TOptimalTextPacker::TOptimalTextPacker(std::span<TTextWord> words, float lastLineThreshold)
    : words_(words), lastLineThreshold_(lastLineThreshold) {
  PrepareSums();
}

void TOptimalTextPacker::PrepareSums() {
  float natural = 0, stretch = 0, shrink = 0;
  for (TTextWord& w : words_) {
    natural += w.Natural;
    stretch += w.Stretch;
    shrink += w.Shrink;
    w.SumNatural = natural;
    w.SumStretch = stretch;
    w.SumShrink = shrink;
  }
}

float TOptimalTextPacker::Badness(float natural, float available) {
  const float a = std::max(available, 1e-6f);
  // Overfull lines are punished much harder than loose ones.
  const double r = natural > a ? (natural - a) / a : (a - natural) / a;
  const double r2 = r * r;
  const double b = natural > a ? r2 * r2 * r2 : r2;
  return static_cast<float>(std::min(b, static_cast<double>(kImpossible)));
}

TLineSums TOptimalTextPacker::GetSums(int32_t first, int32_t last) const {
  const TTextWord& l = words_[last];
  const TTextWord* before = first > 0 ? &words_[first - 1] : nullptr;
  TLineSums s;
  s.Natural = l.SumNatural - (before ? before->SumNatural : 0) + l.Trailing;
  s.Stretch = l.SumStretch - (before ? before->SumStretch : 0) - l.Stretch;
  s.Shrink = l.SumShrink - (before ? before->SumShrink : 0) - l.Shrink;
  return s;
}

int32_t TOptimalTextPacker::LastFit(int32_t start, float width) const {
  int32_t w = start;
  while (w <= LastWord() && !IsBreakable(w)) ++w;
  if (w > LastWord()) return LastWord();
  int32_t end = w;
  for (++w; w <= LastWord(); ++w) {
    if (!IsBreakable(w)) continue;
    const TLineSums s = GetSums(start, w);
    if (!FitsShrunk(s, width)) return end;
    end = w;
  }
  return LastWord();
}

int32_t TOptimalTextPacker::NewChain(int32_t start, int32_t end, float badness, const TLineSums& sums) {
  TLineBreakChain c;
  c.StartWord = start;
  c.EndWord = end;
  c.Badness = badness;
  c.Stretch = sums.Stretch;
  c.Natural = sums.Natural;
  c.Shrink = sums.Shrink;
  c.EndClass = words_[end].Class;
  c.Total = badness;
  if (!freeChains_.empty()) {
    const int32_t index = freeChains_.back();
    freeChains_.pop_back();
    pool_[index] = c;
    return index;
  }
  pool_.push_back(c);
  return static_cast<int32_t>(pool_.size()) - 1;
}

void TOptimalTextPacker::FreeChain(int32_t chain) {
  while (chain >= 0) {
    const int32_t prev = pool_[chain].Prev;
    freeChains_.push_back(chain);
    if (prev < 0 || --pool_[prev].Continuations >= 1) return;
    chain = prev;
  }
}

void TOptimalTextPacker::Candidates(int32_t start, float width, std::vector<int32_t>& chains) {
  if (start > LastWord()) return;
  const int32_t end = LastFit(start, width);
  TLineSums s = GetSums(start, end);
  float b = Badness(s.Natural, width);
  if (end == LastWord() && b < lastLineThreshold_) b = 0;
  if (!FitsShrunk(s, width)) b = kImpossible;
  if (b < kImpossible) chains.push_back(NewChain(start, end, b, s));

  // Ever shorter lines, until one cannot be stretched to the width: any
  // shorter line would be looser still. When the longest line was the whole
  // rest of the paragraph and did not fit, the shorter ones are walked until
  // one fits, and that one is kept however loose it is, so the line greedy
  // filling would choose is always among the candidates.
  bool madeAny = b < kImpossible;
  for (int32_t w = end - 1; w >= start; --w) {
    if (!IsBreakable(w)) continue;
    s = GetSums(start, w);
    if (!FitsShrunk(s, width)) continue;
    if (width > s.Natural + s.Stretch && madeAny) break;
    chains.push_back(NewChain(start, w, Badness(s.Natural, width), s));
    madeAny = true;
  }
}

bool TOptimalTextPacker::Step(float otherWidth) {
  std::vector<int32_t> next;
  bool extended = false;
  for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
    const int32_t chain = *it;
    if (pool_[chain].EndWord == LastWord()) {
      next.push_back(chain);
      continue;
    }
    extended = true;
    const size_t firstNew = next.size();
    Candidates(pool_[chain].EndWord + 1, otherWidth, next);
    for (size_t i = firstNew; i < next.size(); ++i) {
      TLineBreakChain& c = pool_[next[i]];
      c.Prev = chain;
      c.Total = c.Badness + pool_[chain].Total;
      ++pool_[chain].Continuations;
    }
    // A dead end: nothing continues this chain.
    if (pool_[chain].Continuations == 0) FreeChain(chain);
  }
  std::stable_sort(next.begin(), next.end(), [this](int32_t a, int32_t b) {
    const TLineBreakChain& ca = pool_[a];
    const TLineBreakChain& cb = pool_[b];
    if (ca.EndWord != cb.EndWord) return ca.EndWord < cb.EndWord;
    if (ca.Total != cb.Total) return ca.Total < cb.Total;
    return ca.StartWord > cb.StartWord;
  });
  open_ = std::move(next);
  return extended;
}

void TOptimalTextPacker::Prune() {
  std::vector<int32_t> kept;
  for (const int32_t chain : open_) {
    if (!kept.empty() && pool_[kept.back()].EndWord == pool_[chain].EndWord)
      FreeChain(chain);
    else
      kept.push_back(chain);
  }
  open_ = std::move(kept);
}

void TOptimalTextPacker::Run(float otherWidth, float firstWidth) {
  lines_.clear();
  pool_.clear();
  freeChains_.clear();
  open_.clear();
  if (words_.empty()) return;

  Candidates(0, firstWidth, open_);
  while (Step(otherWidth)) Prune();
  if (open_.empty()) return;

  for (int32_t chain = open_.front(); chain >= 0; chain = pool_[chain].Prev) lines_.push_back(pool_[chain]);
  std::reverse(lines_.begin(), lines_.end());
}

}  // namespace zn
