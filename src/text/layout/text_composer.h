#pragma once
// TTextComposer: sets one paragraph of box text into lines.
//
// The box packer makes one composer per paragraph and column, sets the
// column geometry and the paragraph's values, and calls Compose (greedy) or
// ComposeOptimal (greedy, then an optimal re-break when every line is a
// plain full-width line). The composer breaks lines at white space, or
// inside a word when BreakWords allows it, rates a line by its badness,
// shrinks and stretches spacing within limits, justifies, aligns, honours
// tab stops and a bullet tab, flows each line into the free spans a wrap
// shape leaves in its band, and moves a line down by its own height until
// it finds room. Whatever does not fit above the bottom limit is laid out as
// overflow with the not-placed flag; nothing is reported as an error.
//
// Results go into the proxies (x, y, advance, line ascent and descent and
// the line-start, trailing-space, last-in-line and not-placed flags), plus
// LastPlaced (index of the last proxy that fitted, -1 for none) and Bottom
// (the bottom of the lowest line, Top when nothing was set). The proxies are
// borrowed for the duration of a Compose call.
//
// Coordinates are document units with y growing downwards; a line's top is
// where its ascent starts, its baseline at top + ascent, its bottom at
// top + ascent + descent.
#include <cstdint>
#include <vector>

#include "foundation/delegate.h"
#include "foundation/release_obj.h"
#include "text/base_text_stream.h"
#include "text/layout/optimal_text_packer.h"
#include "text/layout/wrap_shape.h"
#include "text/proxy_line.h"

namespace zn {

// Why a composed line ended.
enum : uint8_t {
  kBreakNone = 0,
  kBreakTab = 1,
  kBreakParagraphEnd = 2,
  kBreakWhiteSpace = 3,
  kBreakInWord = 5,
};

// One composed line.
struct TPackedLineSpan {
  bool HadTab = false;
  bool HeightRefitted = false;
  bool SeveralSpans = false;
  bool DidNotFit = false;
  int32_t FirstIndex = -1;
  int32_t LastIndex = -1;
  uint8_t BreakKind = kBreakNone;
  float RightEdge = 0;
  float Top = 0;
  float LeftEdge = 0;
  float Ascent = 0;
  float Descent = 0;

  // Summed as the composer steps down, so the next line's top equals it.
  float Bottom() const { return Top + (Ascent + Descent); }
  float Width() const { return RightEdge - LeftEdge; }
};

// Where FindBreak would end a line: Count proxies from the first, ending at
// Index, of the given break kind.
struct TLineBreakChoice {
  int32_t Count = 0;
  uint8_t Kind = kBreakNone;
  int32_t Index = -1;
  float Badness = 0;
};

// The outcome of filling one span of a band.
struct TSpanFill {
  bool Placed = false;
  int32_t LastIndex = -1;
  uint8_t Kind = kBreakNone;
  float Badness = 0;
};

// An inclusive range of proxy indexes.
struct TProxyRange {
  int32_t First = 0;
  int32_t Last = -1;
};

// Gives the stop of the next tab after X.
using TTabStopProvider = TDelegate<void(TTabStop& tab, float x)>;
// Gives the free spans between Left and Right of the band Top..Bottom for
// the proxies FirstIndex..LastIndex; the spans run left to right.
using TWrapSpanProvider =
    TDelegate<TWrapSpanList(int32_t firstIndex, int32_t lastIndex, float right, float left, float bottom, float top)>;
// Shapes cut out of every band, borrowed.
using TWrapObstacles = std::vector<const TWrapShape*>;

class TTextComposer : public TRefObj {
 public:
  // ---- Inputs, set before composing ----
  TTabStopProvider TabStopProvider;  // unassigned: tabs are plain white space
  TWrapSpanProvider WrapSpanProvider;  // unassigned: one span per line
  // The paragraph starts at the top of a column: its first line gets no
  // line spacing factor.
  bool Continuation = false;
  // A line may break inside a word when no white space allows a break.
  bool BreakWords = false;
  float Left = 0;
  float Right = 0;
  float Top = 0;
  float BottomLimit = 0;
  float HangingIndent = 0;
  float FirstLineIndent = 0;
  float RightIndent = 0;
  int32_t Alignment = 0;
  // Multiplies every shrink and stretch allowance when breaking.
  float FlexFactor = 1.0f;
  float LineSpacing = 1.0f;
  float SpaceBefore = 0;
  float BulletIndent = 0;
  bool BulletMode = false;
  TTabStop BulletTab{};

  // Greedy composition of the paragraph; Obstacles (may be null) are cut
  // out of every band.
  void Compose(const std::vector<TProxyChar*>& proxies, const TWrapObstacles* obstacles = nullptr);
  // Compose, then, when every line is plain, the line breaks with the
  // smallest sum of badness (the last line's counting as 0 below
  // LastLineThreshold).
  void ComposeOptimal(const std::vector<TProxyChar*>& proxies, const TWrapObstacles* obstacles,
                      float lastLineThreshold);

  // ---- Results ----
  int32_t LastPlaced() const { return lastPlaced_; }
  float Bottom() const { return bottom_; }
  int32_t LineCount() const { return static_cast<int32_t>(lines_.size()); }
  // Null out of range.
  const TPackedLineSpan* GetLine(int32_t index) const;

  // ---- Steps of composition, on the proxies of the last Compose ----

  // ((Natural - A) / A)^4 either way, A = max(Available, 1e-6).
  static float Badness(float available, float natural);
  // The natural width of First..Last (a trailing white-space proxy counts
  // only its spacing), and its shrink and stretch without the last proxy's.
  TLineSums GetSums(int32_t first, int32_t last) const;
  // The best break of a line from First within Available; Count 0 and kind
  // none when nothing fits.
  TLineBreakChoice FindBreak(int32_t first, int32_t last, float available, bool tabsAllowed) const;
  // Lays First..Last out from X against a stop of kind Kind at StopX and
  // the edge Right; gives the x after the segment's last visible proxy.
  float PlaceSegment(int32_t first, int32_t last, char16_t decimalChar, int32_t kind, bool justify, float stopX,
                     float right, float x, int32_t tabProxy);
  // The stop that aligns a span in the current mode.
  TTabStop SpanAlignment(float left, float right) const;
  // Puts the line at Baseline; false when a proxy hangs below the limit.
  bool SetLineMetrics(int32_t first, int32_t last, float descent, float baseline, float ascent);

 private:
  int32_t ProxyCount() const { return static_cast<int32_t>(proxies_.size()); }
  bool LeftAnchored() const;
  void PrepareSums();
  int32_t LastNonWhite(int32_t first, int32_t last) const;
  void LineHeight(bool applySpacing, float ascent, float descent, float& lineAscent, float& lineDescent) const;
  TSpanFill FillSpan(int32_t first, int32_t last, TTabStop& stop, float& x, bool justify, bool breakWords,
                     bool tabsAllowed, float right);
  // A wrap shape or obstacles make bands differ from line to line.
  bool BandsVary() const;
  std::vector<TWrapSpan> GetBands(int32_t first, int32_t last, float bottom, float top) const;
  int32_t FillBand(int32_t first, int32_t last, float bottom, float top);
  int32_t FillBulletPart(const std::vector<TWrapSpan>& spans, float& x, size_t& spanIndex);
  // Fills the band of height Ascent + Descent at Y up to Last.
  int32_t FillLine(int32_t first, int32_t last, float y, float ascent, float descent);
  int32_t ComposeLine(int32_t first, float& y);
  void PlaceOverflow(int32_t first, float y);
  int32_t GreedyBreak(int32_t first, float width) const;
  // Every line plain: no tab or bullet on the first, no several spans,
  // refits or breaks inside words, lines stacked without gaps and all after
  // the first in the second's span.
  bool CanReBreak() const;
  // Places the lines of an optimal break: the first in the first greedy
  // line's span, the others in the last one's; what does not fit overflows.
  void PlaceOptimal(const std::vector<TProxyRange>& ranges);
  // Maximal runs of white space and of other proxies from First, with the
  // flexed shrink and stretch.
  std::vector<TTextWord> MakeWords(int32_t first) const;

  std::vector<TProxyChar*> proxies_;
  const TWrapObstacles* obstacles_ = nullptr;
  std::vector<TPackedLineSpan> lines_;
  TPackedLineSpan line_;
  bool firstLine_ = true;
  int32_t bulletTabIndex_ = -1;
  float leftEdge_ = 0;
  float rightEdge_ = 0;
  int32_t lastComposed_ = -1;
  int32_t lastPlaced_ = -1;
  float bottom_ = 0;
};

}  // namespace zn
