// Lines, words, caret moves, hit tests and searching in a laid-out text
// stream. Lines are the runs that start at a character the last layout
// marked ccLineStart; a character is placed when it has a cell and the
// layout did not leave it out.
#include <algorithm>

#include "text/font_obj.h"
#include "text/text_stream.h"

namespace zn {
namespace {

bool IsPlaced(const TTextChar& c) { return c.Cell() && !c.GetState(ccHidden); }

// A character that belongs to a word: ordinary and not white space.
bool IsWordChar(const TTextChar& c) { return c.IsOrdinary() && !c.IsWhiteSpace(); }

// The mean of the corners is also the centre of a rotated or skewed cell.
TPoint2D QuadCentre(const TTransformedBounds& q) {
  return {(q[0].X + q[1].X + q[2].X + q[3].X) / 4, (q[0].Y + q[1].Y + q[2].Y + q[3].Y) / 4};
}

}  // namespace

// ---- Lines and paragraphs ----

int32_t TZNTextStream::LineStart(int32_t index) const {
  // The search includes index itself, so a line start is its own answer. The result is -1 when the
  // stream is empty or no line start lies at or before index, as before the first layout.
  if (chars_.Count() == 0) return -1;
  for (int32_t i = ClampIndex(index); i >= 0; --i)
    if (chars_[i]->GetState(ccLineStart)) return i;
  return -1;
}

int32_t TZNTextStream::PrevLineStart(int32_t index) const {
  if (chars_.Count() == 0) return -1;
  // Begins one before index. With lines starting at 0 and 5, index 5 gives 0 but index 7 gives 5,
  // so a caller who wants the previous line has to pass a line start.
  for (int32_t i = ClampIndex(index) - 1; i >= 0; --i)
    if (chars_[i]->GetState(ccLineStart)) return i;
  return -1;
}

int32_t TZNTextStream::NextLineStart(int32_t index) const {
  if (chars_.Count() == 0) return -1;
  for (int32_t i = ClampIndex(index) + 1; i < chars_.Count(); ++i)
    if (chars_[i]->GetState(ccLineStart)) return i;
  return -1;
}

int32_t TZNTextStream::LineEnd(int32_t index) const {
  if (chars_.Count() == 0) return -1;
  const int32_t next = NextLineStart(index);
  // A line ends just before the next start, and the last line runs to the end of the stream. With
  // starts at 0 and 5 in 9 characters, index 2 gives 4 and index 6 gives 8.
  return next < 0 ? chars_.Count() - 1 : next - 1;
}

int32_t TZNTextStream::ParagraphStart(int32_t index) const {
  if (chars_.Count() == 0) return -1;
  // A paragraph mark opens its paragraph, so the mark at or before index is the start.
  for (int32_t i = ClampIndex(index); i >= 0; --i)
    if (chars_[i]->IsParagraphEnd()) return i;
  return -1;
}

int32_t TZNTextStream::ParagraphEnd(int32_t index) const {
  if (chars_.Count() == 0) return -1;
  // Searching begins after index, so a mark at index counts as the opening of this paragraph, not
  // as its end.
  for (int32_t i = ClampIndex(index) + 1; i < chars_.Count(); ++i)
    if (chars_[i]->IsParagraphEnd()) return i - 1;
  return chars_.Count() - 1;
}

// ---- Words ----

int32_t TZNTextStream::WordStart(int32_t index) const {
  if (chars_.Count() == 0) return 0;
  bool inWord = false;
  // The caret stands after a character, so the result is the separator before the word, not its
  // first letter. For a mark, "ab", a blank and "cd" at indices 0 to 5, index 5 gives 3; from the
  // blank at 3 the search passes over "ab" and gives 0.
  for (int32_t i = ClampIndex(index); i > 0; --i) {
    if (IsWordChar(*chars_[i]))
      inWord = true;
    else if (inWord)
      return i;
  }
  return 0;
}

int32_t TZNTextStream::WordEnd(int32_t index) const {
  if (chars_.Count() == 0) return 0;
  int32_t i = ClampIndex(index);
  // Off a word the index stays where it is; only a word character moves on to the last letter of
  // its word.
  if (!IsWordChar(*chars_[i])) return i;
  const int32_t last = GetLastPlacedIndex();
  while (i + 1 <= last && IsWordChar(*chars_[i + 1])) ++i;
  return i;
}

// ---- Caret and hit tests ----

int32_t TZNTextStream::CaretInLine(int32_t first, int32_t last, float x) const {
  // Finds the character after which a caret at x belongs: the last one whose middle lies left of
  // x. With middles at 5, 15 and 25, x = 17 picks the second. Left of every middle it takes the
  // first one to the right, and with no character to choose it returns first.
  int32_t before = -1;
  int32_t after = -1;
  for (int32_t i = std::max(first, 0); i <= last && i < chars_.Count(); ++i) {
    const TTextChar& c = *chars_[i];
    if (!IsPlaced(c)) continue;
    const float middle = c.Cell()->X + c.Cell()->Advance / 2;
    if (middle < x)
      before = i;
    else if (middle > x && after < 0)
      after = i;
  }
  if (before >= 0) return before;
  if (after >= 0) return after;
  return first;
}

// Returns the index of a line's start, not a line number. It walks up from the last placed line
// and stops at the first line that ends above y. With line bottoms at 10, 20 and 30, y = 15 passes
// the third and second lines, stops at the first and returns the second. Below all lines it gives
// the last one.
int32_t TZNTextStream::LineAtY(float y) const {
  const int32_t lastPlaced = GetLastPlacedIndex();
  if (lastPlaced < 0) return 0;
  int32_t line = LineStart(lastPlaced);
  int32_t below = line;
  for (; line >= 0; line = PrevLineStart(line)) {
    const TTextChar& c = *chars_[line];
    // A line start without a cell has no height to compare, so that line is passed over.
    if (!IsPlaced(c)) continue;
    if (c.Cell()->Y + c.Cell()->Descent < y) return below;
    below = line;
  }
  return 0;
}

namespace {

// The x a caret after Index keeps while it moves between lines: the end of
// that character's advance, or of the line start's when it is not placed.
float CaretX(const TZNTextStream& s, int32_t index) {
  const TTextChar* c = s.GetChar(index);
  // LineStart may give -1 here, so the pointer is tested again before use.
  if (!c || !IsPlaced(*c)) c = s.GetChar(s.LineStart(index));
  if (!c || !c->Cell()) return 0;
  return c->Cell()->X + c->Cell()->Advance;
}

}  // namespace

// Moves to the next line at about the same x. On the last line it returns false, and in each false
// case the caret keeps its value.
bool TZNTextStream::CaretDown(int32_t& caret) const {
  if (chars_.Count() == 0) return false;
  const int32_t c = ClampIndex(caret);
  const int32_t next = NextLineStart(c);
  if (next < 0) return false;
  const int32_t moved = CaretInLine(next, LineEnd(next), CaretX(*this, c));
  if (moved < 0 || moved == c) return false;
  caret = ClampIndex(moved);
  return true;
}

bool TZNTextStream::CaretUp(int32_t& caret) const {
  if (chars_.Count() == 0) return false;
  const int32_t c = ClampIndex(caret);
  const int32_t line = LineStart(c);
  // On the first line (or before any layout) Up goes to the start.
  if (c == 0 || line <= 0) {
    // Reports a change only if the caret was not already at 0, so repeated calls at the start
    // return false.
    const bool changed = caret != 0;
    caret = 0;
    return changed;
  }
  const int32_t prev = PrevLineStart(line);
  if (prev < 0) return false;
  const int32_t moved = ClampIndex(CaretInLine(prev, LineEnd(prev), CaretX(*this, c)));
  if (moved == c) return false;
  caret = moved;
  return true;
}

// Picks the line by y first and then the character in it by x, so a point outside the text still
// gives a caret. The result is never negative.
int32_t TZNTextStream::CaretAtPoint(const TPoint2D& p) const {
  if (chars_.Count() == 0) return 0;
  const int32_t line = std::max(LineAtY(p.Y), 0);
  return std::max(CaretInLine(line, LineEnd(line), p.X), 0);
}

// An exact hit test against the cell quads. Where cells overlap the lowest index wins, and a point
// in no cell gives -1.
int32_t TZNTextStream::CharAtPoint(const TPoint2D& p) const {
  const int32_t last = GetLastPlacedIndex();
  TTransformedBounds quad;
  for (int32_t i = 0; i <= last; ++i)
    if (chars_[i]->GetCellQuad(quad) && PtInBounds(p, quad)) return i;
  return -1;
}

int32_t TZNTextStream::NearestCharAt(const TPoint2D& p) const {
  const int32_t last = GetLastPlacedIndex();
  float best = 2147483648.0f;
  int32_t found = -1;
  TTransformedBounds quad;
  for (int32_t i = 0; i <= last; ++i) {
    if (!chars_[i]->GetCellQuad(quad)) continue;
    const float d = PtDistSqr(QuadCentre(quad), p);
    // The strict comparison keeps the earlier character when two centres are equally near.
    if (d < best) {
      best = d;
      found = i;
    }
  }
  return found;
}

// ---- Searching ----

bool TZNTextStream::FindText(const std::u16string& text, int32_t from, bool wholeWord, bool matchCase,
                             int32_t& first, int32_t& last) const {
  first = last = -1;
  if (text.empty()) return false;
  const auto length = static_cast<int32_t>(text.size());
  const auto fold = [matchCase](char16_t ch) { return matchCase ? ch : UpCaseUnit(ch); };
  // The whole match must lie within the placed characters: with the last one at 9 and a text of 3,
  // the last start is 7. A text that is too long makes the limit negative and the loop does not
  // run.
  const int32_t lastStart = GetLastPlacedIndex() - length + 1;
  for (int32_t p = std::max(from, 0); p <= lastStart; ++p) {
    bool match = true;
    for (int32_t k = 0; k < length && match; ++k) {
      const TTextChar* c = GetChar(p + k);
      match = c && fold(c->Code) == fold(text[k]);
    }
    if (!match) continue;
    // The outputs are set before the whole-word tests; a rejected match is overwritten by a later
    // one or reset to -1 after the loop.
    first = p;
    last = p + length - 1;
    if (wholeWord) {
      // Only existing neighbours are tested, so either end of the stream counts as a word
      // boundary.
      if (p > 0 && !chars_[p - 1]->OpensWord()) continue;
      if (last < chars_.Count() - 1 && !chars_[last + 1]->ClosesWord()) continue;
    }
    return true;
  }
  first = last = -1;
  return false;
}

}  // namespace zn
