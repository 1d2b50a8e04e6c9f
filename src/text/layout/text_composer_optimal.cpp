// The composer's second mode: compose greedily, then, when every line is a
// plain line of the same span from the second on, break the paragraph again
// so that the sum of the lines' badness is smallest, and place those lines.
#include <algorithm>

#include "text/layout/text_composer.h"
#include "text/text_style.h"

namespace zn {

bool TTextComposer::CanReBreak() const {
  if (lines_.size() < 2 || lines_[0].HadTab || bulletTabIndex_ >= 0) return false;
  const TPackedLineSpan& second = lines_[1];
  for (size_t i = 0; i < lines_.size(); ++i) {
    const TPackedLineSpan& line = lines_[i];
    if (line.SeveralSpans || line.HeightRefitted || line.BreakKind == kBreakInWord) return false;
    if (i == 0) continue;
    // PlaceOptimal stacks its lines without gaps, so a greedy line that does not start exactly at
    // its predecessor's bottom could not be reproduced.
    if (line.Top != lines_[i - 1].Bottom()) return false;
    if (line.LeftEdge != second.LeftEdge || line.RightEdge != second.RightEdge) return false;
  }
  return true;
}

void TTextComposer::PlaceOptimal(const std::vector<TProxyRange>& ranges) {
  // Copies, not references: clearing lines_ below would leave references dangling.
  const TPackedLineSpan first = lines_.front();
  const TPackedLineSpan other = lines_.back();
  const TProxyChar& lastProxy = *proxies_.back();
  const bool justifyAll = Alignment == kAlignJustify2;
  const bool justifyButLast = Alignment == kAlignJustify;
  lines_.clear();
  lastPlaced_ = -1;
  // The greedy pass's overflow is laid out anew.
  for (TProxyChar* p : proxies_) p->NotPlaced = false;
  float y = first.Top;
  int32_t next = 0;
  for (size_t i = 0; i < ranges.size(); ++i) {
    const TProxyRange& range = ranges[i];
    // The words reach to the last proxy even if the greedy pass stopped earlier. Leaving here
    // keeps next at the first unplaced proxy, so the rest becomes overflow.
    if (range.First > lastComposed_) break;
    firstLine_ = i == 0;
    const TPackedLineSpan& span = i == 0 ? first : other;
    float ascent, descent;
    LineHeight(!(firstLine_ && Continuation), lastProxy.Ascent, lastProxy.Descent, ascent, descent);
    const TTabStop stop = SpanAlignment(span.LeftEdge, span.RightEdge);
    const bool isLast = i + 1 == ranges.size();
    const bool justify = justifyAll || (justifyButLast && !isLast);
    PlaceSegment(range.First, range.Last, stop.DecimalChar, stop.Alignment, justify, stop.Position, span.RightEdge,
                 span.LeftEdge, -1);
    // On failure neither next nor y has advanced yet, so this whole line joins the overflow at the
    // top it would have had.
    if (!SetLineMetrics(range.First, range.Last, descent, y + ascent, ascent)) break;
    TPackedLineSpan line = span;
    line.FirstIndex = range.First;
    line.LastIndex = range.Last;
    line.BreakKind = range.Last == static_cast<int32_t>(proxies_.size()) - 1 ? kBreakParagraphEnd : kBreakWhiteSpace;
    line.Top = y;
    line.Ascent = ascent;
    line.Descent = descent;
    lines_.push_back(line);
    y += ascent + descent;
    lastPlaced_ = range.Last;
    next = range.Last + 1;
  }
  firstLine_ = false;
  if (next < static_cast<int32_t>(proxies_.size())) PlaceOverflow(next, y);
}

// Cuts the proxies into alternating runs of text and white space: "ab  c" gives the words 0..1,
// 2..3 and 4..4. No proxy is skipped, so word indexes map back to gapless proxy ranges.
std::vector<TTextWord> TTextComposer::MakeWords(int32_t first) const {
  std::vector<TTextWord> words;
  for (int32_t i = std::max(first, 0); i < ProxyCount();) {
    const bool white = proxies_[i]->WhiteSpace;
    TTextWord word;
    word.FirstIndex = i;
    word.Class = white ? kWordSpace : kWordText;
    for (; i < ProxyCount() && proxies_[i]->WhiteSpace == white; ++i) {
      word.Natural += proxies_[i]->Natural;
      word.Shrink += proxies_[i]->Shrink;
      word.Stretch += proxies_[i]->Stretch;
    }
    word.LastIndex = i - 1;
    word.Shrink *= FlexFactor;
    word.Stretch *= FlexFactor;
    // For white space Natural and Trailing cancel out, as 5 and -5 do. A text word takes the
    // allowance of its last proxy, which FlexFactor does not scale.
    word.Trailing = white ? -word.Natural : proxies_[word.LastIndex]->ShrinkAllowance;
    words.push_back(word);
  }
  return words;
}

void TTextComposer::ComposeOptimal(const std::vector<TProxyChar*>& proxies, const TWrapObstacles* obstacles,
                                   float lastLineThreshold) {
  Compose(proxies, obstacles);
  if (!CanReBreak()) return;
  std::vector<TTextWord> words = MakeWords(lines_.front().FirstIndex);
  TOptimalTextPacker packer(words, lastLineThreshold);
  // CanReBreak has made sure of at least two lines, so the back line stands for the common width
  // and is never the first line itself.
  packer.Run(lines_.back().Width(), lines_.front().Width());
  // No way to break the paragraph: the greedy lines stay.
  if (packer.Lines().empty()) return;
  std::vector<TProxyRange> ranges;
  for (const TLineBreak& line : packer.Lines())
    ranges.push_back({words[line.StartWord].FirstIndex, words[line.EndWord].LastIndex});
  PlaceOptimal(ranges);
}

}  // namespace zn
