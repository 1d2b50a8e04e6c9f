// The stream's characters: construction, copies, access, building and
// editing, redraw batches and style lookup.
#include "text/text_stream.h"

#include <algorithm>

#include "foundation/assertion.h"
#include "platform/code_page.h"
#include "text/text_state.h"

namespace zn {

TTextStyleValues StyleValuesOf(const TTextChar& c) {
  return c.TextStyle() ? c.TextStyle()->Values() : TTextStyleValues{};
}

TFillStyleValues FillValuesOf(const TTextChar& c) {
  // Built once, on the first call, and then copied for each character without a fill.
  static const TFillStyleValues defaults = TFillStyle().GetValues();
  return c.FillStyle() ? c.FillStyle()->GetValues() : defaults;
}

TZNTextStream::TZNTextStream() : underlines_(MakeRef<TUnderlinePaths>()) { ResetValues(); }

TZNTextStream::~TZNTextStream() {
  snapshot_.reset();
  eraseList_.reset();
  chars_.ReleaseAll();
}

// Tab stops, kerning mode and vertical layout are not touched.
void TZNTextStream::ResetValues() {
  SpaceFactor = 1.0f;
  LineSpacing = 1.0f;
  Tracking = 0.0f;
  BoxWidth = 0.0f;
  BoxHeight = 0.0f;
}

void TZNTextStream::AppendEndOfText(const TTextStyle* style, const TFillStyle* fill) {
  TRef<TTextChar> c;
  // With exactly one character, that one is restyled in place; with none, or with two or more, a
  // new mark is made.
  if (chars_.Count() == 1) {
    c = TRef<TTextChar>(chars_[0]);
  } else {
    c = MakeRef<TTextChar>();
  }
  c->Code = kParagraphCode;
  c->SetKind(0);
  c->SetTextStyle(TTextStyle::Clone(style));
  c->SetFillStyle(TFillStyle::CloneValues(fill));
  CheckCharSpelling(*c);
  MeasureChar(*c);
  // The count has not changed since the test above, so a reused mark is not added a second time.
  // Detach hands a new mark's reference to the list.
  if (chars_.Count() != 1) chars_.Add(c.Detach());
  Invalidate();
}

TRef<TZNTextStream> TZNTextStream::Clone() const {
  auto copy = MakeRef<TZNTextStream>();
  copy->TabStops = TabStops;
  copy->VerticalLayout = VerticalLayout;
  copy->SpaceFactor = SpaceFactor;
  copy->LineSpacing = LineSpacing;
  copy->Tracking = Tracking;
  copy->BoxWidth = BoxWidth;
  copy->BoxHeight = BoxHeight;
  copy->boundsValid_ = boundsValid_;
  copy->selectionCount_ = selectionCount_;
  copy->lastPlaced_ = lastPlaced_;
  copy->inkBounds_ = inkBounds_;
  copy->cellBounds_ = cellBounds_;
  // Each character is cloned, so later edits of the copy leave this stream's characters alone.
  for (const TTextChar* c : chars_) copy->chars_.Add(c->Clone().Detach());
  copy->underlines_ = underlines_->Clone();
  copy->anchor_ = anchor_;
  copy->caret_ = caret_;
  copy->selection_ = selection_;
  return copy;
}

TRef<TZNTextStream> TZNTextStream::CloneForOwner() const {
  TRef<TZNTextStream> copy = Clone();
  copy->FontResolver = FontResolver;
  return copy;
}

// ---- Character access ----

TTextChar* TZNTextStream::GetChar(int32_t index) const {
  return index >= 0 && index < chars_.Count() ? chars_[index] : nullptr;
}

// Removing characters does not lower lastPlaced_, hence the limit: with 9 stored and 5 characters
// left the result is 4. An empty stream gives -1.
int32_t TZNTextStream::GetLastPlacedIndex() const { return std::min(lastPlaced_, chars_.Count() - 1); }

// The outer max makes an empty stream give 0, which is then no valid index; GetChar answers null
// for it.
int32_t TZNTextStream::ClampIndex(int32_t index) const { return std::max(0, std::min(index, chars_.Count() - 1)); }

void TZNTextStream::ClampRange(int32_t& a, int32_t& b) const {
  a = ClampIndex(a);
  b = ClampIndex(b);
}

// ---- Building and editing ----

TRef<TTextChar> TZNTextStream::MakeStyledChar(char16_t code, int32_t index) const {
  auto c = MakeRef<TTextChar>();
  c->Code = code;
  TFillStyle* fill = nullptr;
  TTextStyle* style = nullptr;
  // A failed lookup leaves both pointers as they were, so without a text state they stay null and
  // are cloned as such.
  if (!FindStyleAt(index, false, fill, style) && TextState()) {
    fill = &TextState()->DefaultFillStyle();
    style = &TextState()->DefaultTextStyle();
  }
  c->SetTextStyle(TTextStyle::Clone(style));
  c->SetFillStyle(TFillStyle::CloneValues(fill));
  return c;
}

// Only the bounds are marked stale here; caret, selection count and last placed index are not
// shifted, and the same holds for RemoveAt.
void TZNTextStream::InsertAt(int32_t index, TRef<TTextChar> c) {
  chars_.Insert(std::clamp(index, 0, chars_.Count()), c.Detach());
  Invalidate();
}

void TZNTextStream::RemoveAt(int32_t index) {
  if (index < 0 || index >= chars_.Count()) return;
  // Extract takes the character out of the list together with the list's reference, which is
  // released here.
  chars_.Extract(index)->_Release();
  Invalidate();
}

void TZNTextStream::InsertChar(char16_t code, int32_t index) {
  // Index 0 would put the character before the leading mark, so it means the end. In a stream of
  // 5, both 0 and 9 become 5, and the style search starts at 4. In an empty stream the search gets
  // -1 and the defaults apply.
  if (index < 1 || index > chars_.Count()) index = chars_.Count();
  TRef<TTextChar> c = MakeStyledChar(code, index - 1);
  CheckCharSpelling(*c);
  MeasureChar(*c);
  InsertAt(index, std::move(c));
}

void TZNTextStream::AppendText(const std::u16string& s) {
  // Goes by UTF-16 units, so a surrogate pair becomes two characters. Each one looks for its style
  // from the end of the text as it stands by then.
  for (char16_t code : s) InsertChar(code, 0);
}

void TZNTextStream::SetText(const std::u16string& s) {
  ClearText();
  AppendText(s);
}

// Stops at one character, so the leading mark survives with its style; an empty stream stays
// empty.
void TZNTextStream::ClearText() {
  while (chars_.Count() > 1) RemoveAt(chars_.Count() - 1);
}

void TZNTextStream::AppendChar(TRef<TTextChar> c) {
  if (!c) return;
  if (!c->GlyphBox() || !c->Measured()) MeasureChar(*c);
  InsertAt(chars_.Count(), std::move(c));
}

// Unlike AppendChar this does not measure; an unmeasured character stays so until the caller
// measures it.
void TZNTextStream::InsertCharObj(TRef<TTextChar> c, int32_t index) {
  if (!c) return;
  InsertAt(index <= 0 ? chars_.Count() : index, std::move(c));
}

void TZNTextStream::InsertSpecialChar(uint8_t code, int32_t index, bool markInserted, int32_t fontEntry) {
  if (index <= 0) return;
  index = std::min(index, chars_.Count());
  // The byte goes through the code page because 0x80 to 0x9F differ from Unicode there: 0x95
  // becomes the bullet U+2022.
  const std::u16string wide = Cp1252ToUtf16(std::string(1, static_cast<char>(code)));
  TRef<TTextChar> c = MakeStyledChar(wide[0], index - 1);
  // The style is the character's own clone, so these changes do not reach the neighbour or the
  // default style it came from. They come before MeasureChar because the measured glyph depends on
  // the font.
  c->TextStyle()->SetIntVar(kStyleFontEntry, fontEntry);
  c->TextStyle()->SetIntVar(kStyleSpacing, 0);
  c->TextStyle()->SetIntVar(kStyleBaselineShift, 0);
  c->SetKind(kBulletKind);
  if (markInserted) c->SetState(ccInserted, true);
  MeasureChar(*c);
  InsertAt(index, std::move(c));
}

// ---- Redraw support ----

void TZNTextStream::BeginEraseBatch() {
  // Batches nest, and only the outermost one creates the list.
  if (++eraseDepth_ == 1) eraseList_ = std::make_unique<TReleaseList<TEraseChar>>();
}

void TZNTextStream::EndEraseBatch() {
  if (eraseDepth_ <= 0) return;
  if (--eraseDepth_ > 0) return;
  eraseList_.reset();
  // Closing the outermost batch drops its records and clears the moved marks, so CollectRedraw has
  // to run before that.
  for (TTextChar* c : chars_) c->SetState(ccMoved, false);
}

void TZNTextStream::AddEraseRecord(TRef<TEraseChar> e) {
  if (e && eraseList_) eraseList_->Add(e.Detach());
}

void TZNTextStream::AddEraseFor(const TTextChar& c) {
  // Tested first so that no record is made just to be dropped by AddEraseRecord.
  if (IsEraseBatchActive()) AddEraseRecord(c.MakeEraseRecord());
}

// The given lists get references of their own and so stay valid after the batch ends.
void TZNTextStream::CollectRedraw(TReleaseList<TEraseChar>* eraseList, TReleaseList<TTextChar>* movedChars) const {
  if (eraseList && eraseList_)
    for (TEraseChar* e : *eraseList_) eraseList->Add(zn::AddRef(e));
  if (!movedChars) return;
  const int32_t last = GetLastPlacedIndex();
  for (int32_t i = 0; i <= last; ++i)
    if (chars_[i]->GetState(ccMoved)) movedChars->Add(zn::AddRef(chars_[i]));
}

// ---- Style lookup ----

bool TZNTextStream::FindStyleAt(int32_t index, bool exact, TFillStyle*& fill, TTextStyle*& style) const {
  if (index < 0) return false;
  const TTextChar* found = nullptr;
  if (exact) {
    found = GetChar(index);
  } else {
    // An index past the end starts at the last character, and the search then walks back over
    // characters that are not ordinary. It can cross into earlier paragraphs.
    for (int32_t i = std::min(index, chars_.Count() - 1); i >= 0 && !found; --i)
      if (chars_[i]->IsOrdinary()) found = chars_[i];
  }
  if (!found) return false;
  fill = found->FillStyle();
  style = found->TextStyle();
  return true;
}

// One pass that remembers the latest mark and lists it at the first character that qualifies, the
// mark itself included. With marks at 0 and 5 and characters 6 and 7 selected, 6 lists mark 5, 7
// is skipped because that mark is already listed, and mark 0 is left out.
std::vector<TRef<TTextChar>> TZNTextStream::GetParagraphMarks(bool selectedOnly) const {
  std::vector<TRef<TTextChar>> marks;
  TTextChar* mark = nullptr;
  bool listed = false;
  for (TTextChar* c : chars_) {
    // Despite the name of the test, the mark opens its paragraph here: the characters after it
    // belong to it until the next mark.
    if (c->IsParagraphEnd()) {
      mark = c;
      listed = false;
    }
    if (!mark || listed || (selectedOnly && !c->GetState(ccSelected))) continue;
    marks.emplace_back(mark);
    listed = true;
  }
  return marks;
}

}  // namespace zn
