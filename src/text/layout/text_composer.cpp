// The composer's measuring and placing steps: sums, badness, break choice,
// placing a segment against a stop, filling one span, line metrics.
#include "text/layout/text_composer.h"

#include <algorithm>

#include "foundation/assertion.h"
#include "text/text_style.h"

namespace zn {

namespace {

// How far white space and other characters give and take, as parts of
// their natural width (the shrink of a letter counts its width only).
constexpr float kWhiteShrink = 0.66f;
constexpr float kWhiteStretch = 2.0f;
constexpr float kGlyphShrink = 0.1f;
constexpr float kGlyphStretch = 0.1f;
// Keeps the division in Badness finite when no width is left.
constexpr float kMinAvailable = 1e-6f;
// Codes that can mark the decimal point of a decimal tab.
constexpr char16_t kFirstDecimalCode = 31;
constexpr char16_t kLastDecimalCode = 0xFFFD;

}  // namespace

// The pointer aims into lines_, so it holds only until the next Compose clears that list.
const TPackedLineSpan* TTextComposer::GetLine(int32_t index) const {
  return index >= 0 && index < LineCount() ? &lines_[index] : nullptr;
}

bool TTextComposer::LeftAnchored() const {
  return Alignment == kAlignLeft || Alignment == kAlignLeft2 || Alignment == kAlignJustify ||
         Alignment == kAlignJustify2;
}

// The fourth power makes one loose line cost far more than a few slightly loose ones: 80 in 100
// gives 0.2^4 = 0.0016, 90 in 100 only 0.0001.
float TTextComposer::Badness(float available, float natural) {
  const float a = std::max(available, kMinAvailable);
  const float r = (natural > a ? natural - a : a - natural) / a;
  return r * r * r * r;
}

void TTextComposer::PrepareSums() {
  float natural = 0, shrink = 0, stretch = 0;
  for (TProxyChar* p : proxies_) {
    p->Natural = p->Width + p->SpacingAfter;
    p->Shrink = p->WhiteSpace ? kWhiteShrink * p->Natural : kGlyphShrink * p->Width;
    p->Stretch = p->WhiteSpace ? kWhiteStretch * p->Natural : kGlyphStretch * p->Natural;
    natural += p->Natural;
    shrink += p->Shrink;
    stretch += p->Stretch;
    p->SumNatural = natural;
    p->SumShrink = shrink;
    p->SumStretch = stretch;
    p->NotPlaced = false;
  }
}

TLineSums TTextComposer::GetSums(int32_t first, int32_t last) const {
  ZN_ASSERT_MSG(first >= 0 && first <= last && last < ProxyCount(), "Sums outside the paragraph");
  const TProxyChar& l = *proxies_[last];
  const TProxyChar* before = first > 0 ? proxies_[first - 1] : nullptr;
  TLineSums s;
  s.Natural = l.SumNatural - (before ? before->SumNatural : 0) + l.ShrinkAllowance;
  // The last proxy's give and take are left out because PlaceSegment keeps that proxy at its
  // natural advance.
  s.Shrink = l.SumShrink - (before ? before->SumShrink : 0) - l.Shrink;
  s.Stretch = l.SumStretch - (before ? before->SumStretch : 0) - l.Stretch;
  return s;
}

// Walks forward and keeps the best white-space break and the best in-word break apart; the in-word
// one counts only when there is no other. A tab that fits ends the search at once, since the room
// after it depends on the next stop.
TLineBreakChoice TTextComposer::FindBreak(int32_t first, int32_t last, float available, bool tabsAllowed) const {
  TLineBreakChoice result;
  if (available <= 0 || first < 0) return result;
  last = std::min(last, ProxyCount() - 1);
  int32_t white = -1, word = -1;
  float whiteBad = 0, wordBad = 0;
  for (int32_t i = first; i <= last; ++i) {
    const TLineSums s = GetSums(first, i);
    // Text fits when shrinking can bring it in: natural 104 with shrink 5 and factor 1 needs 99,
    // so it goes into 100.
    if (available < s.Natural - s.Shrink * FlexFactor) break;
    if (tabsAllowed && proxies_[i]->Tab) return {i - first + 1, kBreakTab, i, 0};
    const float bad = i == last ? 0 : Badness(available, s.Natural);
    // Of equal badness the later break wins: the line takes more text.
    if (proxies_[i]->WhiteSpace || i == ProxyCount() - 1) {
      if (white < 0 || bad <= whiteBad) white = i, whiteBad = bad;
    } else if (word < 0 || bad <= wordBad) {
      word = i, wordBad = bad;
    }
  }
  if (white >= 0) {
    result = {0, kBreakWhiteSpace, white, whiteBad};
  } else if (word >= 0) {
    result = {0, kBreakInWord, word, wordBad};
  } else {
    return result;
  }
  // Trailing white space stays on the line.
  while (result.Index < last && proxies_[result.Index + 1]->WhiteSpace) ++result.Index;
  // Tested after the closing white space is taken in, so that a break just before it still counts
  // as the paragraph's end.
  if (result.Index == ProxyCount() - 1) result.Kind = kBreakParagraphEnd;
  result.Count = result.Index - first + 1;
  return result;
}

int32_t TTextComposer::LastNonWhite(int32_t first, int32_t last) const {
  for (int32_t i = last; i >= first; --i)
    if (!proxies_[i]->WhiteSpace) return i;
  return -1;
}

// Only the part up to the last visible proxy is measured and aligned; trailing white space is hung
// after it. X is the leftmost place the segment may start, StopX the position it is aligned
// against.
float TTextComposer::PlaceSegment(int32_t first, int32_t last, char16_t decimalChar, int32_t kind, bool justify,
                                  float stopX, float right, float x, int32_t tabProxy) {
  ZN_ASSERT_MSG(first >= 0 && last < ProxyCount() && tabProxy < ProxyCount(), "Segment outside the paragraph");
  const int32_t end = LastNonWhite(first, last);
  float start = stopX;
  float result = stopX;
  if (end >= 0) {
    const TLineSums s = GetSums(first, end);
    const float avail = right - x;
    float used = std::min(avail, s.Natural);
    float stretchRatio = 0, shrinkRatio = 0;
    if (avail > s.Natural && justify && s.Stretch != 0) {
      used = avail;
      // With 10 free and a stretch of 20 the ratio is 0.5: each proxy before the last grows by
      // half its own stretch, which uses up the free width.
      stretchRatio = (avail - s.Natural) / s.Stretch;
    } else if (avail <= s.Natural && s.Shrink != 0) {
      // Applies without justification too, because FindBreak accepts lines that fit only when
      // shrunk.
      shrinkRatio = (s.Natural - avail) / s.Shrink;
    }
    float offset = 0;
    bool limitRight = kind == kTabCentre;
    if (kind == kTabCentre) {
      // Offsets count from X: a stop at 50, 30 used and X at 10 give 25, so the text runs from 35
      // to 65.
      offset = stopX - used / 2 - x;
    } else if (kind == kTabRight || kind == kTabDecimal) {
      offset = stopX - used - x;
      if (kind == kTabDecimal && decimalChar >= kFirstDecimalCode && decimalChar <= kLastDecimalCode &&
          shrinkRatio == 0) {
        for (int32_t i = first; i <= end; ++i) {
          if (proxies_[i]->Code != decimalChar) continue;
          // The text up to and including the first decimal character ends at the stop. Without
          // such a character the segment stays right-aligned.
          offset = stopX - x - GetSums(first, i).Natural;
          limitRight = true;
          break;
        }
      }
    }
    if (limitRight && x + offset + used > right) offset = right - used - x;
    // Comes after the right limit and so wins over it: a segment must not run back over what is
    // already set before X.
    offset = std::max(offset, 0.0f);
    start = x + offset;
    float pos = start;
    for (int32_t i = first; i <= end; ++i) {
      TProxyChar& p = *proxies_[i];
      p.X = pos;
      p.Advance = i == end ? p.Natural : p.Natural + stretchRatio * p.Stretch - shrinkRatio * p.Shrink;
      p.LastInLine = i == end;
      p.TrailingSpace = false;
      pos += p.Advance;
    }
    result = pos;
  }
  // The width of the tab before the segment is known only now, since the start depends on the
  // alignment.
  if (tabProxy >= 0) proxies_[tabProxy]->Advance = start - proxies_[tabProxy]->X;
  float pos = end >= 0 ? result : start;
  for (int32_t i = std::max(end + 1, first); i <= last; ++i) {
    TProxyChar& p = *proxies_[i];
    p.TrailingSpace = true;
    p.X = pos;
    p.Advance = p.Natural;
    pos += p.Advance;
  }
  return result;
}

// Expresses the paragraph's alignment as a tab stop, so that PlaceSegment handles plain spans and
// tabbed text in one way.
TTabStop TTextComposer::SpanAlignment(float left, float right) const {
  TTabStop stop;
  stop.Number = -1;
  if (Alignment == kAlignCentre) {
    stop.Alignment = kTabCentre;
    stop.Position = (left + right) / 2;
  } else if (Alignment == kAlignRight) {
    stop.Alignment = kTabRight;
    stop.Position = right;
  } else {
    stop.Alignment = kTabLeft;
    stop.Position = left;
  }
  return stop;
}

// Sets one segment per pass, up to a tab or the end of the line. Stop and X go in and out, so a
// left-anchored line can carry its last stop into the next span.
TSpanFill TTextComposer::FillSpan(int32_t first, int32_t last, TTabStop& stop, float& x, bool justify,
                                  bool breakWords, bool tabsAllowed, float right) {
  TSpanFill fill;
  int32_t tabProxy = -1;
  while (first <= last) {
    const TLineBreakChoice b = FindBreak(first, last, right - x, tabsAllowed);
    if (b.Count == 0 || (b.Kind == kBreakInWord && !breakWords)) break;
    const bool lineEnd = b.Kind == kBreakParagraphEnd && Alignment == kAlignJustify;
    const bool justifyHere = justify && b.Kind != kBreakTab && !lineEnd;
    x = PlaceSegment(first, b.Index, stop.DecimalChar, stop.Alignment, justifyHere, stop.Position, right, x,
                     tabProxy);
    fill = {true, b.Index, b.Kind, b.Badness};
    tabProxy = -1;
    if (b.Kind != kBreakTab) break;
    line_.HadTab = true;
    TabStopProvider(stop, x);
    // For the other kinds X stays put, because their text reaches back from the stop: 30 wide
    // against a right stop at 100 starts at 70.
    if (stop.Alignment == kTabLeft) x = stop.Position;
    tabProxy = b.Index;
    first = b.Index + 1;
  }
  // Nothing was set after the last tab, so the tab fills the rest of the span and the text goes on
  // in the next span or line.
  if (tabProxy >= 0) {
    proxies_[tabProxy]->Advance = right - proxies_[tabProxy]->X;
    fill.Kind = kBreakTab;
    x = std::max(right, x);
  }
  return fill;
}

// Writes the proxies and lowers bottom_ whatever the result; PlaceOverflow relies on this and
// ignores the answer.
bool TTextComposer::SetLineMetrics(int32_t first, int32_t last, float descent, float baseline, float ascent) {
  ZN_ASSERT_MSG(first >= 0 && last < ProxyCount(), "Composed line outside the paragraph");
  bottom_ = std::max(bottom_, baseline + descent);
  bool fits = true;
  for (int32_t i = first; i <= last; ++i) {
    TProxyChar& p = *proxies_[i];
    p.LineStart = i == first;
    p.Y = baseline;
    p.LineAscent = std::max(ascent, p.Ascent);
    p.LineDescent = std::max(descent, p.Descent);
    if (p.Y + p.LineDescent > BottomLimit) fits = false;
  }
  return fits;
}

}  // namespace zn
