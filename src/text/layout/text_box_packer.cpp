// Box text set by simple filling, in one column of the box width or in
// several columns: each line takes what fits, breaking after the last word
// that fits (inside the first word when none does).
#include "text/layout/text_box_packer.h"

#include <algorithm>

#include "foundation/general_utils.h"
#include "text/text_style.h"

namespace zn {

namespace {

bool IsLeftAnchored(int32_t mode) {
  return mode == kAlignLeft || mode == kAlignLeft2 || mode == kAlignJustify || mode == kAlignJustify2;
}

// Lines after a paragraph's first start where the first line's text starts,
// after the paragraph mark; positions are relative to the line's origin.
float LineStartX(const TProxyLine& line, int32_t start) {
  return start > 0 && IsLeftAnchored(line.Alignment) ? line.Proxies[0]->Width : 0.0f;
}

// The paragraph mark carries no spacing.
float SpacingOf(const TProxyLine& line, int32_t index) {
  return index == 0 ? 0.0f : line.Proxies[index]->SpacingAfter;
}

}  // namespace

bool TTextBoxTextPacker::TabsHonoured(const TProxyLine& line) const {
  const int32_t mode = line.Alignment;
  return TabStopProvider.Assigned() && (mode == kAlignLeft || mode == kAlignLeft2 || mode > kAlignJustify2);
}

void TTextBoxTextPacker::Pack() {
  if (LayoutMode > kBoxSimpleFill) {
    PackComposed();
  } else if (ColumnCount < 2 || AlmostZero(ColumnWidth)) {
    PackLines(1, BoxWidth);
  } else {
    PackLines(ColumnCount, ColumnWidth);
  }
}

int32_t TTextBoxTextPacker::FindLineEnd(TProxyLine& line, int32_t start, const TColumnEdges& edges) const {
  const bool tabs = TabsHonoured(line);
  const float width = edges.Right - edges.Origin;
  float x = LineStartX(line, start);
  int32_t lastRun = -1;  // first proxy of the last white run that followed a word
  bool inWord = false;
  for (int32_t i = start; i < line.Count(); ++i) {
    TProxyChar& p = *line.Proxies[i];
    float endX, step;
    if (p.Tab && tabs) {
      TTabStop stop;
      TabStopProvider(stop, edges.Origin + x);
      p.Advance = stop.Position - edges.Origin - x;
      step = p.Advance;
      endX = x + step;
    } else {
      // White space ends where it starts: it may hang past the edge.
      endX = x + p.Width + p.ShrinkAllowance;
      step = p.Width + SpacingOf(line, i);
    }
    if (endX > width) return lastRun >= 0 ? lastRun - 1 : std::max(i - 1, start);
    if (p.WhiteSpace) {
      if (inWord) lastRun = i;
      inWord = false;
    } else {
      inWord = true;
    }
    x += step;
  }
  return line.Count() - 1;
}

void TTextBoxTextPacker::PlaceLine(TProxyLine& line, int32_t start, int32_t whiteEnd, int32_t end,
                                   const TColumnEdges& edges) const {
  // White space that ends the paragraph hangs like white space that ends
  // a line, so it neither pushes aligned text left nor takes a justified
  // line's room.
  const bool paragraphEnd = end == line.Count() - 1;
  whiteEnd = std::max(whiteEnd, end);
  while (end > start && line.Proxies[end]->WhiteSpace) --end;
  const bool tabs = TabsHonoured(line);
  const float width = edges.Right - edges.Origin;
  float x = LineStartX(line, start);
  int32_t lastTab = -1;
  for (int32_t i = start; i <= end; ++i) {
    TProxyChar& p = *line.Proxies[i];
    p.X = x;
    p.LineStart = i == start;
    p.TrailingSpace = false;
    if (p.Tab && tabs) {
      lastTab = i;  // keeps the advance that reaches its stop
    } else {
      p.Advance = i == end ? p.Width : p.Width + SpacingOf(line, i);
    }
    x += p.Advance;
  }
  const int32_t mode = line.Alignment;
  if (mode == kAlignCentre) {
    line.OffsetRange(start, end, (width - x) / 2, 0);
  } else if (mode == kAlignRight) {
    line.OffsetRange(start, end, width - x, 0);
  } else if (mode == kAlignJustify || (mode == kAlignJustify2 && !paragraphEnd)) {
    Justify(line, lastTab >= 0 ? lastTab : start, end, width);
  }
  const TProxyChar& last = *line.Proxies[end];
  float pos = last.X + last.Advance;
  for (int32_t i = end + 1; i <= whiteEnd; ++i) {
    TProxyChar& p = *line.Proxies[i];
    p.X = pos;
    p.Advance = p.Width;
    p.TrailingSpace = true;
    p.LineStart = false;
    pos += p.Width;
  }
  line.OffsetRange(start, std::max(end, whiteEnd), edges.Origin, 0);
}

void TTextBoxTextPacker::Justify(TProxyLine& line, int32_t from, int32_t end, float width) const {
  int32_t whiteCount = 0, otherCount = 0;
  for (int32_t i = from; i < end; ++i) {
    const TProxyChar& p = *line.Proxies[i];
    if (p.Width == 0) continue;
    ++(p.WhiteSpace ? whiteCount : otherCount);
  }
  // The free width is measured from where the line really ends, so a line
  // that starts after an indent or a tab still ends at the edge.
  const TProxyChar& last = *line.Proxies[end];
  const float free = width - (last.X + last.Advance);
  if (free <= 0) return;
  const float g = 1 - JustificationShare, h = JustificationShare;
  const float weights = g * whiteCount + h * otherCount;
  if (AlmostZero(weights)) return;
  float x = line.Proxies[from]->X;
  for (int32_t i = from; i <= end; ++i) {
    TProxyChar& p = *line.Proxies[i];
    if (i < end && p.Width != 0) p.Advance += free * (p.WhiteSpace ? g : h) / weights;
    p.X = x;
    x += p.Advance;
  }
}

void TTextBoxTextPacker::HideFrom(TProxyLine& line, int32_t start) {
  for (int32_t i = std::max(start, 0); i < line.Count(); ++i) line.Proxies[i]->NotPlaced = true;
}

void TTextBoxTextPacker::HangSpaces(TProxyLine& line) {
  for (int32_t i = 1; i < line.Count(); ++i) {
    TProxyChar& p = *line.Proxies[i - 1];
    TProxyChar& q = *line.Proxies[i];
    if (!q.LineStart || q.ParagraphMark || !p.TrailingSpace) continue;
    p.X = q.X - p.Advance;
    p.Y = q.Y;
    p.LineStart = true;
    p.TrailingSpace = false;
    q.LineStart = false;
  }
}

void TTextBoxTextPacker::PackLines(int32_t columns, float columnWidth) {
  float y = 0, left = 0, right = columnWidth;
  int32_t column = 0;
  bool overflow = false, firstOfText = true;
  for (int32_t n = 0; n < Count(); ++n) {
    TProxyLine& line = *GetLine(n);
    for (int32_t b = 0; b < line.Count();) {
      TColumnEdges edges{left + line.LeftIndent, right};
      const int32_t d = FindLineEnd(line, b, edges);
      const int32_t e = line.WhiteRunEnd(d);
      const int32_t f = std::max(d, e);
      float ascent, descent;
      line.GetMaxMetrics(b, f, descent, ascent);
      float baseline = firstOfText ? y + ascent
                                   : y + ascent * line.LineSpacing + (b == 0 ? ascent * line.SpaceBefore : 0.0f);
      if (!overflow && baseline > BoxHeight) {
        if (column + 1 < columns) {
          ++column;
          left = right + ColumnGap;
          right = left + columnWidth;
          edges = {left + line.LeftIndent, right};
          baseline = ascent;
        } else {
          overflow = true;
        }
      }
      line.SetLineMetrics(b, f, baseline, descent, ascent);
      PlaceLine(line, b, e, d, edges);
      if (overflow) HideFrom(line, b);
      y = baseline + descent;
      b = f + 1;
      firstOfText = false;
    }
    HangSpaces(line);
  }
}

}  // namespace zn
