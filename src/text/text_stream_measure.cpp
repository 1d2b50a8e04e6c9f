// Measuring and kerning the characters of a text stream, the proxies handed
// to the packers, taking placements back, and the bounds of the result.
#include <algorithm>

#include "foundation/assertion.h"
#include "text/font_obj.h"
#include "text/optical_kerner.h"
#include "text/text_state.h"
#include "text/text_stream.h"

namespace zn {
namespace {

// Optical kerning rasterises the glyphs at this many pixels per em.
constexpr int32_t kOpticalKerningScale = 100;
// Superscript and subscript share one scale and differ only in their shift.
constexpr float kSuperscriptScale = kSuperSubScale;
constexpr float kEmptyLow = 2147483648.0f;

// Two neighbours can be kerned: same font, size and case mode, and the same
// bold and italic switches.
bool SameKerningStyle(const TTextStyle& p, const TTextStyle& q) {
  return p.GetIntVar(kStyleFontEntry) == q.GetIntVar(kStyleFontEntry) &&
         p.GetIntVar(kStyleSize) == q.GetIntVar(kStyleSize) &&
         p.GetIntVar(kStyleCaseMode) == q.GetIntVar(kStyleCaseMode) && p.IsVarSet(kStyleBold) == q.IsVarSet(kStyleBold) &&
         p.IsVarSet(kStyleItalic) == q.IsVarSet(kStyleItalic);
}

// An inverted box, with its low sides at 2^31 and its high sides at the negative of that, so the
// first point included sets all four sides. If nothing is included it stays inverted.
TRect2D EmptyBounds() { return {kEmptyLow, kEmptyLow, -kEmptyLow, -kEmptyLow}; }

// Two opposite corners are enough, because both boxes are parallel to the axes.
TRect2D GrowBounds(const TRect2D& r, const TRect2D& by) {
  return RectIncludePt(RectIncludePt(r, {by.Left, by.Top}), {by.Right, by.Bottom});
}

}  // namespace

// A resolver set on the stream takes full precedence: when it finds no font, the global list is
// not tried. The result can be null, and callers have to check for it.
TZNFontObj* TZNTextStream::GetFontObj(int32_t fontRef) const {
  if (FontResolver) return FontResolver->GetFontObj(fontRef);
  IZnFontList* global = TextState() ? TextState()->GlobalFontList() : nullptr;
  return global ? global->GetFontObj(fontRef) : nullptr;
}

// Works out which code stands in for the character and how it is scaled and shifted. The outputs
// get neutral values first, so a character that is not ordinary leaves with its own code, scale 1
// and shift 0.
void TZNTextStream::GetCaseMapping(const TTextChar& c, char16_t& code, float& shift, float& scale,
                                   bool& changed) const {
  code = c.Code;
  scale = 1.0f;
  shift = 0.0f;
  changed = false;
  if (!c.IsOrdinary()) return;
  if (c.IsTab()) {
    // A tab is measured as a space; the packers give it its width.
    code = kSpaceCode;
  } else if (const TTextStyle* style = c.TextStyle()) {
    switch (style->GetIntVar(kStyleCaseMode)) {
      case kCaseSuperscript:
        scale = kSuperscriptScale;
        shift = kSuperscriptShift;
        break;
      case kCaseSubscript:
        scale = kSuperSubScale;
        shift = kSubscriptShift;
        break;
      case kCaseSmallCaps:
      case kCaseAllCaps: {
        TZNFontObj* font = GetFontObj(style->GetIntVar(kStyleFontEntry));
        // The font's own upper-case mapping is preferred; the general one serves when there is no
        // font.
        code = font ? font->UpCaseChar(c.Code) : UpCaseUnit(c.Code);
        // Only letters that the mapping changed are reduced. In small caps an "a" becomes a
        // reduced "A", while a typed "A" or a digit keeps its full size.
        if (style->GetIntVar(kStyleCaseMode) == kCaseSmallCaps && code != c.Code) scale = kSmallCapsScale;
        break;
      }
      default: break;
    }
  }
  changed = code != c.Code;
}

// Looks up the glyph for the case-mapped code. Without a font it returns null before shift and
// scale are written, which is why the callers initialise both.
TRef<TGlyphBox> TZNTextStream::FetchGlyphBox(const TTextChar& c, float& shift, float& scale) const {
  const TTextStyle* style = c.TextStyle();
  TZNFontObj* font = GetFontObj(style ? style->GetIntVar(kStyleFontEntry) : 0);
  if (!font) return nullptr;
  char16_t code;
  bool changed;
  GetCaseMapping(c, code, shift, scale, changed);
  const int32_t styleNumber = style ? style->GetStyleNumber() : 0;
  return VerticalLayout ? font->GetVertCharGlyph(code, styleNumber) : font->GetCharGlyph(code, styleNumber);
}

// Builds the metrics from scratch. The old ones are dropped first, so a character without a glyph
// box ends with none, and UpdateKerning then treats it as not kernable.
void TZNTextStream::MeasureChar(TTextChar& c) const {
  c.SetMeasured(nullptr);
  c.SetCell(nullptr);
  c.SetGlyphBox(nullptr);
  float shift = 0, scale = 1;
  TRef<TGlyphBox> box = FetchGlyphBox(c, shift, scale);
  if (!box) return;
  auto measured = MakeRef<TMeasuredGlyph>();
  measured->Ascent = box->Ascent;
  measured->Descent = box->Descent;
  measured->Advance = box->Advance;
  measured->CaseScale = scale;
  measured->CaseShift = shift;
  measured->Kerning = 0.0f;
  c.SetMeasured(std::move(measured));
  c.SetGlyphBox(std::move(box));
}

// Fetches the glyph box again but keeps existing metrics; a character that was never measured gets
// a full MeasureChar.
void TZNTextStream::RefreshGlyph(TTextChar& c) const {
  if (!c.Measured()) {
    MeasureChar(c);
    return;
  }
  // The measured glyph (with its kerning) stays; only the shared box is
  // fetched again.
  c.SetCell(nullptr);
  float shift = 0, scale = 1;
  // The shift and scale returned here are dropped, since the measured glyph still holds its own.
  c.SetGlyphBox(FetchGlyphBox(c, shift, scale));
}

void TZNTextStream::MeasureAll() {
  for (TTextChar* c : chars_) MeasureChar(*c);
  Invalidate();
}

// Stores the kerning of each neighbouring pair on its left character, with the right one's glyph
// index in KerningPartner as a cache key. The last character has no right neighbour and is not
// touched.
void TZNTextStream::UpdateKerning() {
  if (chars_.Count() < 2) return;
  int32_t fontRef = -1;
  TZNFontObj* font = nullptr;
  bool fontKnown = false;
  for (int32_t i = 1; i < chars_.Count(); ++i) {
    TTextChar& p = *chars_[i - 1];
    const TTextChar& q = *chars_[i];
    const bool kernable = KerningMode > kKerningNone && p.GlyphBox() && q.GlyphBox() && p.Measured() &&
                          p.TextStyle() && q.TextStyle() && SameKerningStyle(*p.TextStyle(), *q.TextStyle());
    if (!kernable) {
      // The value -1 marks that no pair is cached, so the pair is computed once it becomes
      // kernable again.
      p.KerningPartner = -1;
      if (p.Measured()) p.Measured()->Kerning = 0.0f;
      continue;
    }
    const uint16_t qGlyph = q.GlyphBox()->GlyphIndex;
    // Both sides go through the same 16-bit cast, so large indices still compare correctly: glyph
    // 40000 is stored and compared as -25536. An unchanged partner keeps its kerning without
    // asking the font.
    if (p.KerningPartner == static_cast<int16_t>(qGlyph)) continue;
    const int32_t ref = p.TextStyle()->GetIntVar(kStyleFontEntry);
    // The font is looked up again only when the reference changes, which saves a lookup per pair
    // in a run of one font.
    if (!fontKnown || ref != fontRef) {
      font = GetFontObj(ref);
      fontRef = ref;
      fontKnown = true;
    }
    TMeasuredGlyph& measured = *p.Measured();
    // The font's pair value is set first and stands unless the optical kerner below gives a
    // distance.
    measured.Kerning = font ? font->GetKerning(p.GlyphBox()->GlyphIndex, qGlyph, p.TextStyle()->GetStyleNumber()) : 0.0f;
    p.KerningPartner = static_cast<int16_t>(qGlyph);
    const float tightness = KerningTightness(KerningMode);
    IOpticalKerner* kerner = OpticalKerner();
    if (KerningMode > kKerningPairs && kerner && tightness >= 0.0f && p.GlyphBox()->Outline() &&
        q.GlyphBox()->Outline()) {
      const float d =
          kerner->OpticalKerning(*p.GlyphBox()->Outline(), *q.GlyphBox()->Outline(), kOpticalKerningScale, tightness);
      // The kerner returns the whole distance to the next glyph, while Kerning is added to the
      // advance: a distance of 55 with an advance of 60 gives -5. A result of zero or less keeps
      // the pair value.
      if (d > 0.0f) measured.Kerning = d - measured.Advance;
    }
  }
}

// Empties the pair cache. UpdateKerning skips pairs whose partner is unchanged, so a switch
// between kerning modes takes effect on them only after this call.
void TZNTextStream::ResetKerning() {
  for (TTextChar* c : chars_) c->KerningPartner = -1;
}

// Groups the proxies by paragraph, opening a new line at each paragraph mark. Characters that give
// no proxy are left out, and the first proxy must come from a mark because there is no line to
// hold it otherwise.
std::unique_ptr<TProxyLineList> TZNTextStream::MakeProxyLines() {
  auto lines = std::make_unique<TProxyLineList>();
  TProxyLine* line = nullptr;
  for (TTextChar* c : chars_) {
    TRef<TProxyChar> proxy = c->MakeProxy(SpaceFactor, Tracking);
    if (!proxy) continue;
    if (c->IsParagraphEnd()) {
      auto next = MakeRef<TProxyLine>();
      const TRef<TTextStyle> markStyle = TTextStyle::Clone(c->TextStyle());
      const TTextStyle& mark = *markStyle;
      next->Bullet = mark.HasBullet();
      next->LayoutWidth = BoxWidth;
      next->LineSpacing = LineSpacing;
      next->SpaceBefore = mark.HasSpaceBefore() ? mark.GetFloatVar(kStyleSpaceBefore) : 0.0f;
      next->LeftIndent = mark.GetFloatVar(kStyleLeftIndent);
      next->Alignment = mark.GetAlignment();
      // The raw pointer is kept for the characters that follow, because Detach passes the
      // reference on to the list.
      line = next.get();
      lines->Add(next.Detach());
      proxy->SpacingAfter = 0.0f;
      proxy->ParagraphMark = true;
    }
    ZN_ASSERT_MSG(line, "Text proxy before the first paragraph mark");
    line->Proxies.Add(proxy.Detach());
  }
  return lines;
}

// Takes the packers' results back through each proxy's Char link, skipping proxies without one,
// and keeps the erase record each character returns. Bounds from before are then out of date,
// hence the call to Invalidate.
void TZNTextStream::ApplyPlacements(const TProxyLineList& lines) {
  for (const TProxyLine* line : lines)
    for (const TProxyChar* proxy : line->Proxies)
      if (proxy->Char) AddEraseRecord(proxy->Char->ApplyPlacement(*proxy));
  Invalidate();
}

// Recomputes everything derived from the placements in one pass: ink and cell bounds, the last
// placed index and the selection count.
void TZNTextStream::UpdateBounds() {
  boundsValid_ = true;
  lastPlaced_ = -1;
  selectionCount_ = 0;
  inkBounds_ = EmptyBounds();
  cellBounds_ = EmptyBounds();
  for (int32_t i = 0; i < chars_.Count(); ++i) {
    const TTextChar& c = *chars_[i];
    // Counted before the hidden test, so selected characters that the layout left out still belong
    // to the selection count.
    if (c.GetState(ccSelected)) ++selectionCount_;
    if (c.GetState(ccHidden)) continue;
    lastPlaced_ = i;
    TRect2D glyph;
    if (c.GetGlyphBounds(glyph) && RectIsValid(glyph)) inkBounds_ = GrowBounds(inkBounds_, glyph);
    TTransformedBounds quad;
    // All four corners are included because a cell may be rotated or skewed.
    if (c.GetCellQuad(quad))
      for (int k = 0; k < 4; ++k) cellBounds_ = RectIncludePt(cellBounds_, quad[k]);
  }
}

void TZNTextStream::UpdateBoundsIfNeeded() {
  if (boundsValid_) return;
  // The bounds come first, since RefreshSelectionValues relies on the selection count that
  // UpdateBounds has just taken.
  UpdateBounds();
  RefreshSelectionValues();
}

}  // namespace zn
