// Breaking a text object into artistic texts of its characters, words,
// lines or paragraphs. The ranges are found on the source's own characters;
// the pieces are cut from its artistic copy, which keeps the source's
// character indexes (each laid-out line there opens with a paragraph mark
// in place of the source's line start), so every piece lands where its
// first character stands in that copy.
#include <utility>
#include <vector>

#include "geometry/fill/fill_placement.h"
#include "text/object/text_box.h"

namespace zn {
namespace {

using TRange = std::pair<int32_t, int32_t>;

std::vector<TRange> CharRanges(const TZNTextStream& s) {
  std::vector<TRange> ranges;
  for (int32_t i = 0; i < s.GetCharCount(); ++i)
    if (!s.GetChar(i)->IsWhiteSpace()) ranges.emplace_back(i, i);
  return ranges;
}

// Maximal runs without white space; a run reaching the last character
// takes it along.
std::vector<TRange> WordRanges(const TZNTextStream& s) {
  std::vector<TRange> ranges;
  const int32_t last = s.GetCharCount() - 1;
  int32_t start = -1;
  for (int32_t i = 0; i <= last; ++i) {
    if (s.GetChar(i)->IsWhiteSpace()) {
      if (start >= 0) ranges.emplace_back(start, i - 1);
      start = -1;
    } else {
      if (start < 0) start = i;
      if (i == last) ranges.emplace_back(start, i);
    }
  }
  return ranges;
}

// Ranges between boundaries (characters for which IsBoundary holds, and the
// last index): each runs from one boundary to the character before the
// next, the last one to the end. Nothing comes before the first boundary.
template <class F>
std::vector<TRange> BoundaryRanges(const TZNTextStream& s, F&& isBoundary) {
  std::vector<TRange> ranges;
  const int32_t last = s.GetCharCount() - 1;
  int32_t start = -1;
  for (int32_t i = 0; i <= last; ++i) {
    const bool boundary = isBoundary(*s.GetChar(i));
    if (!boundary && i != last) continue;
    const int32_t end = boundary ? i - 1 : i;
    if (start >= 0) ranges.emplace_back(start, end);
    start = i;
  }
  return ranges;
}

}  // namespace

TRef<TznTextBox> TznTextBox::CopyRangeAsText(TznTextBox* source, int32_t first, int32_t last, bool allChars) {
  if (!source || !source->TextStream || source->TextStream->GetCharCount() == 0) return nullptr;
  const TZNTextStream& from = *source->TextStream;
  from.ClampRange(first, last);
  const auto taken = [&](int32_t i) { return allChars || from.GetChar(i)->GetState(ccSelected); };
  while (first <= last && (from.GetChar(first)->GetState(ccLineStart) || !taken(first))) ++first;
  if (first > last) return nullptr;

  TPoint2D p{0, 0};
  from.GetChar(first)->GetOrigin(p);
  TFillStyle* fill = nullptr;
  TTextStyle* style = nullptr;
  from.FindStyleAt(first, false, fill, style);
  TRef<TTextStyle> pieceStyle = TTextStyle::Clone(style);
  if (pieceStyle) {
    pieceStyle->SetAlignment(kAlignLeft);
    pieceStyle->SetIntVar(kStyleSpacing, 0);
    pieceStyle->SetIntVar(kStyleBaselineShift, 0);
  }

  auto stream = MakeRef<TZNTextStream>();
  stream->FontResolver = from.FontResolver;
  stream->AppendEndOfText(pieceStyle.get(), fill);
  for (int32_t i = first; i <= last; ++i)
    if (taken(i)) stream->InsertCharObj(from.GetChar(i)->Clone(), -1);

  TAffineMatrix placement = source->GetPlacement();
  const TPoint2D origin = AffineTransformPt(placement, p);
  placement.DX = origin.X;
  placement.DY = origin.Y;

  auto piece = MakeRef<TznTextBox>();
  TTextParam& params = piece->TextData->Params;
  params.Assign(source->TextData->Params);
  params.SetFrame(placement);
  params.SetInt(kTextKindSlot, tkArtistic);
  for (int32_t slot : {kTextFrameWidthSlot, kTextFrameHeightSlot, kTextRadiusSlot}) params.SetFloat(slot, 0.0f);
  piece->SetTextStream(std::move(stream));
  piece->PackText(false);
  MatchFillPlacement(Supports<IFilledObj>(source).get(), Supports<IFilledObj>(piece).get());
  return piece;
}

namespace {

template <class F>
std::vector<TRef<TznTextBox>> BreakByRanges(const TznTextBox& text, F&& rangesOf) {
  std::vector<TRef<TznTextBox>> pieces;
  const TZNTextStream* stream = text.GetTextStream();
  if (!stream) return pieces;
  const std::vector<TRange> ranges = rangesOf(*stream);
  if (ranges.empty()) return pieces;
  const TRef<TznTextBox> copy = text.ConvertToArtisticText();
  for (const auto& [first, last] : ranges)
    if (TRef<TznTextBox> piece = TznTextBox::CopyRangeAsText(copy.get(), first, last, true))
      pieces.push_back(std::move(piece));
  return pieces;
}

}  // namespace

std::vector<TRef<TznTextBox>> TznTextBox::BreakIntoChars() const { return BreakByRanges(*this, CharRanges); }

std::vector<TRef<TznTextBox>> TznTextBox::BreakIntoWords() const { return BreakByRanges(*this, WordRanges); }

std::vector<TRef<TznTextBox>> TznTextBox::BreakIntoLines() const {
  return BreakByRanges(*this, [](const TZNTextStream& s) {
    return BoundaryRanges(s, [](const TTextChar& c) { return c.GetState(ccLineStart); });
  });
}

std::vector<TRef<TznTextBox>> TznTextBox::BreakIntoParagraphs() const {
  return BreakByRanges(*this, [](const TZNTextStream& s) {
    return BoundaryRanges(s, [](const TTextChar& c) { return c.IsParagraphEnd(); });
  });
}

std::vector<TRef<TznTextBox>> TznTextBox::BreakApart(int32_t breakType) const {
  switch (breakType) {
    case 1: return BreakIntoWords();
    case 2: return BreakIntoLines();
    case 3: return BreakIntoParagraphs();
    default: return BreakIntoChars();
  }
}

}  // namespace zn
