// The composer's line loop: bands and their spans, the bullet part, one line
// with its height fitting, greedy composition and the overflow layout.
#include <algorithm>

#include "text/layout/text_composer.h"
#include "text/text_style.h"

namespace zn {

namespace {

// The parts that lie in both span lists; both run left to right.
std::vector<TWrapSpan> CommonSpans(const std::vector<TWrapSpan>& a, const std::vector<TWrapSpan>& b) {
  std::vector<TWrapSpan> common;
  // Steps past whichever span ends first, since the other may still meet a later one: 0..100 with
  // 0..30 and 50..120 gives 0..30 and 50..100. Spans that only touch add nothing.
  for (size_t i = 0, j = 0; i < a.size() && j < b.size();) {
    const float left = std::max(a[i].Left, b[j].Left);
    const float right = std::min(a[i].Right, b[j].Right);
    if (right > left) common.push_back({left, right});
    if (a[i].Right < b[j].Right) {
      ++i;
    } else {
      ++j;
    }
  }
  return common;
}

// A line no taller than this cannot be placed anywhere.
constexpr float kMinLineHeight = 1e-6f;
// The narrowest overflow line.
constexpr float kMinOverflowWidth = 1.0f;

}  // namespace

// SpaceBefore is a factor of the ascent, not a distance: ascent 10, spacing 1.5 and space before
// 0.5 give a first line an ascent of 15 + 5 = 20.
void TTextComposer::LineHeight(bool applySpacing, float ascent, float descent, float& lineAscent,
                               float& lineDescent) const {
  lineAscent = applySpacing ? ascent * LineSpacing : ascent;
  if (firstLine_) lineAscent += ascent * SpaceBefore;
  lineDescent = descent;
}

bool TTextComposer::BandsVary() const {
  return WrapSpanProvider.Assigned() || (obstacles_ && !obstacles_->empty());
}

// Starts from the provider's spans, or from the full width, and lets each obstacle cut them down
// further. An empty result means that the band has no room. The edges are passed right before left
// and bottom before top; as all are floats, a swap would compile.
std::vector<TWrapSpan> TTextComposer::GetBands(int32_t first, int32_t last, float bottom, float top) const {
  std::vector<TWrapSpan> spans;
  if (WrapSpanProvider.Assigned()) {
    spans = WrapSpanProvider(first, last, rightEdge_, leftEdge_, bottom, top).Spans;
  } else {
    spans.push_back({leftEdge_, rightEdge_});
  }
  if (obstacles_)
    for (const TWrapShape* shape : *obstacles_)
      if (shape) spans = CommonSpans(spans, shape->GetFreeSpans(rightEdge_, leftEdge_, bottom, top));
  return spans;
}

// Sets the bullet up to and including its tab, going on into later spans when one is too narrow.
// Gives -1 when the tab is not reached. SpanIndex is left at the span where the bullet ended, so
// that the text goes on there.
int32_t TTextComposer::FillBulletPart(const std::vector<TWrapSpan>& spans, float& x, size_t& spanIndex) {
  TTabStop stop = BulletTab;
  stop.Position = leftEdge_ + BulletTab.Position;
  // A left bullet tab starts the bullet at the stop; the other kinds align
  // it against the stop from the left edge.
  x = stop.Alignment == kTabLeft ? stop.Position : leftEdge_;
  int32_t next = line_.FirstIndex;
  for (; spanIndex < spans.size(); ++spanIndex) {
    x = std::max(x, spans[spanIndex].Left);
    // Tabs are not allowed here, so the bullet's own tab does not make FillSpan ask for a further
    // stop.
    const TSpanFill f = FillSpan(next, bulletTabIndex_, stop, x, false, false, false, spans[spanIndex].Right);
    if (f.Placed) next = f.LastIndex + 1;
    if (next > bulletTabIndex_) break;
  }
  if (next <= bulletTabIndex_) return -1;
  // The text starts at the bullet indent unless the bullet is wider: with the edge at 0 and an
  // indent of 20, a bullet ending at 12 gives 20, one ending at 26 gives 26.
  const float textX = std::max(leftEdge_ + BulletIndent, x);
  TProxyChar& tab = *proxies_[bulletTabIndex_];
  tab.Advance = textX - tab.X;
  x = textX;
  return bulletTabIndex_;
}

// Fills the spans of one band from left to right and gives the last index set, or -1. Each call
// starts line_ afresh and overwrites positions in the proxies, so after several trials the wanted
// fill has to be the last one made.
int32_t TTextComposer::FillBand(int32_t first, int32_t last, float bottom, float top) {
  line_ = TPackedLineSpan{};
  line_.FirstIndex = first;
  line_.Top = top;
  const std::vector<TWrapSpan> spans = GetBands(first, last, bottom, top);
  if (spans.empty()) return -1;
  const bool anchored = LeftAnchored();
  const bool tabsAllowed = anchored && TabStopProvider.Assigned();
  float x = leftEdge_;
  // The hanging indent is added to leftEdge_, which already holds the first-line indent, so it
  // counts from where the first line starts.
  if (anchored) x += firstLine_ ? BulletIndent : BulletIndent + HangingIndent;
  size_t spanIndex = 0;
  int32_t result = -1;
  if (firstLine_ && bulletTabIndex_ >= first && bulletTabIndex_ <= last) {
    result = FillBulletPart(spans, x, spanIndex);
    if (result < 0) return -1;
    line_.LastIndex = result;
  }
  line_.SeveralSpans = spans.size() > 1;
  // With one span the edge takes in the indents and the bullet; with several it is the bare left
  // edge of the first span.
  line_.LeftEdge = spans.size() == 1 ? std::max(spans[0].Left, x) : spans[0].Left;
  line_.RightEdge = spans.back().Right;

  const bool justify = Alignment == kAlignJustify || Alignment == kAlignJustify2;
  int32_t next = result >= 0 ? result + 1 : first;
  const size_t startSpan = spanIndex;
  TTabStop stop;
  for (; spanIndex < spans.size() && next <= last; ++spanIndex) {
    const TWrapSpan& span = spans[spanIndex];
    x = std::max(x, span.Left);
    // Left-anchored text runs on through the spans with the stop it has reached; centred and
    // right-aligned text is aligned in each span anew.
    if (spanIndex == startSpan || !anchored) stop = SpanAlignment(x, span.Right);
    const TSpanFill f = FillSpan(next, last, stop, x, justify, BreakWords, tabsAllowed, span.Right);
    // A span too narrow for the next piece stays empty, and the same text is tried in the one
    // after it.
    if (!f.Placed) continue;
    result = f.LastIndex;
    line_.LastIndex = result;
    line_.BreakKind = f.Kind;
    if (f.Kind == kBreakTab) line_.HadTab = true;
    next = result + 1;
  }
  return result;
}

int32_t TTextComposer::FillLine(int32_t first, int32_t last, float y, float ascent, float descent) {
  return FillBand(first, last, y + ascent + descent, y);
}

// Sets one line at Y or at the first lower place with room, and moves Y below it. Gives -1 when
// the line cannot be set above the limit; Compose then sends the rest to PlaceOverflow.
int32_t TTextComposer::ComposeLine(int32_t first, float& y) {
  if (first < 0 || first >= ProxyCount()) return -1;
  const int32_t last = ProxyCount() - 1;
  float ascent, descent;
  // The height is first estimated from the paragraph's last proxy and corrected below once it is
  // known which proxies the line holds.
  LineHeight(!(firstLine_ && Continuation), proxies_[last]->Ascent, proxies_[last]->Descent, ascent, descent);
  const float height = ascent + descent;
  // The search steps down by this height, so without one it would never get past the limit.
  if (height <= kMinLineHeight) {
    y = BottomLimit;
    return -1;
  }
  const float before = firstLine_ ? SpaceBefore : 0.0f;
  for (;; y += height) {
    if (y > BottomLimit) return -1;
    const int32_t end = FillLine(first, last, y, ascent, descent);
    // Without a wrap shape every band is alike: lower down fails as well.
    if (end < 0 && !BandsVary()) return -1;
    if (end < 0) continue;

    // A proxy taller than the estimate raises the line. Each time, the line
    // is first filled up to the proxy before it at the height so far (the
    // band may be wider there); then a fill of the whole line at the grown
    // height is kept when it reaches further.
    float grownAscent = ascent, grownDescent = descent;
    float chosenAscent = ascent, chosenDescent = descent;
    int32_t chosenEnd = end;
    int32_t refitEnd = -1;
    bool refitting = true, grown = false;
    for (int32_t k = first + 1; k <= end; ++k) {
      const TProxyChar& p = *proxies_[k];
      const float ownAscent = p.Ascent * (1 + before);
      if (ownAscent <= grownAscent && p.Descent <= grownDescent) continue;
      if (refitting) {
        const int32_t r = FillLine(first, k - 1, y, grownAscent, grownDescent);
        // Once a refill reaches no further than the one before, later tall proxies only raise the
        // height.
        refitting = r > refitEnd;
        if (refitting) {
          refitEnd = chosenEnd = r;
          chosenAscent = grownAscent;
          chosenDescent = grownDescent;
        }
      }
      grownAscent = std::max(grownAscent, ownAscent);
      grownDescent = std::max(grownDescent, p.Descent);
      grown = true;
    }
    if (grown) {
      const int32_t r = FillLine(first, last, y, grownAscent, grownDescent);
      // Say the line reached 9 and proxy 6 is tall. The refill up to 5 gives 5; if the taller band
      // still reaches 9, the tall proxy stays. If it reaches only 5, the line ends there at its
      // old height and the tall proxy opens the next line.
      if (r > refitEnd || refitEnd < 0) {
        chosenEnd = r >= 0 ? r : end;
        chosenAscent = grownAscent;
        chosenDescent = grownDescent;
      }
    }
    // The trials above left their own positions in the proxies and in line_, so the chosen range
    // is filled once more at the chosen height.
    const int32_t placed = FillLine(first, chosenEnd, y, chosenAscent, chosenDescent);
    if (placed < 0) continue;
    // Every proxy of the line stays inside its height, so the next line
    // cannot overlap a tall one.
    for (int32_t k = first; k <= placed; ++k) {
      chosenAscent = std::max(chosenAscent, proxies_[k]->Ascent * (1 + before));
      chosenDescent = std::max(chosenDescent, proxies_[k]->Descent);
    }
    line_.HeightRefitted = grown;
    line_.Ascent = chosenAscent;
    line_.Descent = chosenDescent;
    // Compose does not store a line that fails here; its proxies are laid out again as overflow.
    if (!SetLineMetrics(first, placed, chosenDescent, y + chosenAscent, chosenAscent)) {
      line_.DidNotFit = true;
      return -1;
    }
    y += chosenAscent + chosenDescent;
    return placed;
  }
}

// PrepareSums needs the new proxies and comes before any line. Each line that is set takes at
// least one proxy, so the loop ends at the paragraph's end or at the first line without room.
void TTextComposer::Compose(const std::vector<TProxyChar*>& proxies, const TWrapObstacles* obstacles) {
  proxies_ = proxies;
  obstacles_ = obstacles;
  PrepareSums();
  lines_.clear();
  firstLine_ = true;
  lastComposed_ = lastPlaced_ = -1;
  bottom_ = Top;
  leftEdge_ = Left + FirstLineIndent;
  rightEdge_ = Right - RightIndent;
  bulletTabIndex_ = -1;
  if (BulletMode)
    for (int32_t i = 0; i < ProxyCount() && bulletTabIndex_ < 0; ++i)
      if (proxies_[i]->Tab) bulletTabIndex_ = i;

  float y = Top;
  int32_t next = 0;
  while (next < ProxyCount()) {
    const int32_t end = ComposeLine(next, y);
    if (end < 0) break;
    lines_.push_back(line_);
    lastComposed_ = end;
    next = end + 1;
    firstLine_ = false;
  }
  lastPlaced_ = lastComposed_;
  // Overflow starts under the last line set and not at Y, which a failed search may have moved
  // further down.
  if (next < ProxyCount()) PlaceOverflow(next, lines_.empty() ? Top : lines_.back().Bottom());
}

// Breaks only after white space and does not count on shrinking. With width 50 and white spaces at
// 3 (natural 30) and 7 (natural 62) it gives 3. A word wider than the line stays whole, and
// without white space the rest becomes one line.
int32_t TTextComposer::GreedyBreak(int32_t first, float width) const {
  int32_t firstWhite = -1, lastFit = -1;
  for (int32_t i = first; i < ProxyCount(); ++i) {
    if (!proxies_[i]->WhiteSpace) continue;
    if (firstWhite < 0) firstWhite = i;
    if (GetSums(first, i).Natural > width) break;
    lastFit = i;
  }
  if (lastFit >= 0) return lastFit;
  return firstWhite >= 0 ? firstWhite : ProxyCount() - 1;
}

void TTextComposer::PlaceOverflow(int32_t first, float y) {
  lastPlaced_ = first - 1;
  if (first >= ProxyCount()) return;
  const float indent =
      LeftAnchored() ? FirstLineIndent + HangingIndent + BulletIndent : FirstLineIndent;
  // Counts from Left, since the indent already includes the first-line indent; a negative total is
  // not allowed to pull the text out past Left.
  const float x0 = Left + std::max(indent, 0.0f);
  const float width = std::max(Right - RightIndent - x0, kMinOverflowWidth);
  for (int32_t b = first; b < ProxyCount();) {
    const int32_t e = GreedyBreak(b, width);
    float x = x0, ascent = 0, descent = 0;
    for (int32_t i = b; i <= e; ++i) {
      TProxyChar& p = *proxies_[i];
      p.X = x;
      p.Advance = p.Natural;
      p.NotPlaced = true;
      x += p.Natural;
      float a, d;
      // No line spacing is applied, but when no line has been set firstLine_ still holds and the
      // space before is added.
      LineHeight(false, p.Ascent, p.Descent, a, d);
      ascent = std::max(ascent, a);
      descent = std::max(descent, d);
    }
    // Also gives these proxies their Y and lets Bottom take in the overflow.
    SetLineMetrics(b, e, descent, y + ascent, ascent);
    y += ascent + descent;
    b = e + 1;
  }
}

}  // namespace zn
