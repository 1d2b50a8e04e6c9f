// Laid-out lines of a text stream as streams of their own (breaking text
// apart) and the size a range of lines takes.
#include <algorithm>

#include "text/text_stream.h"

namespace zn {

// Copies one laid-out line, first to last, into target as a paragraph of its own: a new mark goes
// in ahead of it, styled like the mark that opens the source paragraph.
void TZNTextStream::AppendLineGroup(TZNTextStream& target, int32_t first, int32_t last) const {
  const TTextChar& head = *chars_[first];
  TFillStyle* fill = nullptr;
  TTextStyle* style = nullptr;
  // head.ID serves as an index here, so the characters must be numbered by position first, as
  // ExtractLines does.
  FindStyleAt(ParagraphStart(head.ID), false, fill, style);
  auto mark = MakeRef<TTextChar>();
  mark->Code = kParagraphCode;
  // The mark gets clones, so clearing its space before further down leaves the source paragraph's
  // style as it was.
  mark->SetTextStyle(TTextStyle::Clone(style));
  mark->SetFillStyle(TFillStyle::CloneValues(fill));
  // A wrapped line continues its paragraph: it gets no space before.
  const bool continuesParagraph = head.GetState(ccLineStart) && !head.IsParagraphEnd();
  if (continuesParagraph && mark->TextStyle()) mark->TextStyle()->SetIntVar(kStyleSpaceBefore, 0);
  target.CheckCharSpelling(*mark);
  target.AppendChar(std::move(mark));

  // A wrapped line starts with the blank that ended the line before; the
  // new mark takes its place.
  const bool skipHead = head.GetState(ccLineStart) || head.IsParagraphEnd();
  for (int32_t i = skipHead ? first + 1 : first; i <= last; ++i) {
    TRef<TTextChar> copy = chars_[i]->Clone();
    // The copy of a tab becomes a plain space, so the new line carries no tabs.
    if (copy->IsTab()) copy->Code = kSpaceCode;
    target.AppendChar(std::move(copy));
  }
}

// Cuts the range into groups at each line start and paragraph mark and hands each group to
// AppendLineGroup. For the range 0 to 9 with a break at 6, the groups are 0 to 5 and 6 to 9. An
// empty source gives an empty stream that still has the spacing settings.
TRef<TZNTextStream> TZNTextStream::ExtractLines(int32_t a, int32_t b) {
  auto lines = MakeRef<TZNTextStream>();
  lines->SpaceFactor = SpaceFactor;
  lines->LineSpacing = LineSpacing;
  lines->Tracking = Tracking;
  lines->FontResolver = FontResolver;
  if (chars_.Count() > 0) {
    ClampRange(a, b);
    for (int32_t i = a; i <= b; ++i) chars_[i]->ID = i;
    int32_t groupStart = a;
    // Runs one step past b so that the last group is written too; the test of i against b comes
    // first and keeps that step from reading a character.
    for (int32_t i = a + 1; i <= b + 1; ++i) {
      if (i <= b && !chars_[i]->GetState(ccLineStart) && !chars_[i]->IsParagraphEnd()) continue;
      AppendLineGroup(*lines, groupStart, i - 1);
      groupStart = i;
    }
  }
  lines->Invalidate();
  // No layout has run on the new stream, so its last character is taken as the last placed one
  // until UpdateBounds finds it again.
  lines->lastPlaced_ = lines->GetCharCount() - 1;
  return lines;
}

// Measures the range in two ways, by summing advances and line heights and by boxing the cell
// corners, and returns the larger result on each axis. An empty stream gives 0 by 0.
void TZNTextStream::MeasureRange(int32_t a, int32_t b, TPoint2D& size) const {
  size = {0, 0};
  if (chars_.Count() == 0) return;
  ClampRange(a, b);
  float width = 0, maxWidth = 0, height = 0, maxAscent = 0, maxDescent = 0;
  TRect2D bounds{};
  bool anyCorner = false;
  for (int32_t i = a; i <= b; ++i) {
    const TTextChar& c = *chars_[i];
    const bool lineStart = c.GetState(ccLineStart);
    // A line start closes the line before it. At the very first character the sums are still zero,
    // so nothing is added: two lines of ascent 8 and descent 2 give 0 + 10 here and 10 after the
    // loop, 20 in all.
    if (lineStart) {
      maxWidth = std::max(maxWidth, width);
      height += maxAscent + maxDescent;
      width = 0;
    }
    if (!c.Cell() || c.GetState(ccHidden)) continue;
    width += c.Cell()->Advance;
    maxAscent = std::max(maxAscent, c.Cell()->Ascent);
    maxDescent = std::max(maxDescent, c.Cell()->Descent);
    TTransformedBounds quad;
    // The character at a line start counts in the advances but not in the corner box.
    if (lineStart || !c.GetCellQuad(quad)) continue;
    for (int k = 0; k < 4; ++k) {
      // The first corner starts the box by itself; growing the zero box instead would pull the
      // origin into the bounds.
      bounds = anyCorner ? RectIncludePt(bounds, quad[k]) : Rect2D(quad[k].X, quad[k].Y, quad[k].X, quad[k].Y);
      anyCorner = true;
    }
  }
  maxWidth = std::max(maxWidth, width);
  height += maxAscent + maxDescent;
  size = {maxWidth, height};
  if (anyCorner && RectIsValid(bounds)) {
    size.X = std::max(size.X, RectWidth(bounds));
    size.Y = std::max(size.Y, RectHeight(bounds));
  }
}

}  // namespace zn
