/*
 * Sets each paragraph as one line in two passes over the list. The first measures the lines,
 * stacks their baselines and finds the widest; the second shifts them sideways, which has to wait
 * until that width is known. The static helpers do the same measuring for a single paragraph at
 * baseline 0.
 */
#include "text/layout/text_packer.h"

#include <algorithm>

#include "text/text_style.h"

namespace zn {

TProxyLine* TTextPacker::GetLine(int32_t index) const {
  return index >= 0 && index < Count() ? (*Lines)[index] : nullptr;
}

void TTextPacker::LayOutLine(TProxyLine& line) {
  float offset = 0;
  for (int32_t i = 0; i < line.Count(); ++i) {
    TProxyChar& p = *line.Proxies[i];
    p.LineStart = i == 0;
    p.LineOffset = offset;
    offset += p.Width + p.SpacingAfter;
  }
  line.Width = offset;
}

void TTextPacker::SetOwnLineMetrics(TProxyLine& line, float& ascent, float& descent) {
  LayOutLine(line);
  line.GetMaxMetrics(0, line.Count() - 1, descent, ascent);
  line.SetLineMetrics(0, line.Count() - 1, 0, descent, ascent);
}

float TTextPacker::ParagraphStep(const TProxyLine& line, float ascent) {
  return (line.LineSpacing + line.SpaceBefore) * ascent;
}

void TTextPacker::Pack() {
  float y = 0, widest = 0;
  for (int32_t i = 0; i < Count(); ++i) {
    TProxyLine& line = *GetLine(i);
    LayOutLine(line);
    // The indent counts towards the widest line and the alignment. LayOutLine sets the width
    // afresh, so packing again does not add the indent twice.
    line.Width += line.LeftIndent;
    float ascent, descent;
    line.GetMaxMetrics(0, line.Count() - 1, descent, ascent);
    // With a first descent of 2, then line spacing 1.2, no space before and ascent 10, the second
    // baseline lies at 2 + 12 = 14.
    if (i > 0) y += ParagraphStep(line, ascent);
    line.SetLineMetrics(0, line.Count() - 1, y, descent, ascent);
    y += descent;
    widest = std::max(widest, line.Width);
  }
  // Modes without an alignment of their own keep the previous paragraph's
  // shift.
  float shift = 0;
  for (int32_t i = 0; i < Count(); ++i) {
    TProxyLine& line = *GetLine(i);
    switch (line.Alignment) {
      case kAlignLeft:
      case kAlignLeft2:
      case kAlignJustify:
      case kAlignJustify2:
        shift = 0;
        break;
      case kAlignCentre:
        // With a widest line of 100 and a width of 60 that includes an indent of 10, the shift is
        // 20: the text starts at 30 and ends at 80.
        shift = (widest - line.Width) / 2;
        break;
      case kAlignRight:
        shift = widest - line.Width;
        break;
      default:
        break;
    }
    line.SetPositions(0, line.Count() - 1, shift + line.LeftIndent);
  }
}

}  // namespace zn
