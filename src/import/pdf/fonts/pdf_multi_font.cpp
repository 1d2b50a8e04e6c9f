/*
 * Holds the decoded glyphs of a Type 1 or CFF font and answers lookups on them. TGenericFont is
 * filled with AddGlyph and then sorted once, after which glyphs can be found by code or by Unicode
 * value. TMultiFont_Generic owns such a font and maps a shown code to a Unicode value, then that
 * value, or the code itself, to an outline.
 */
#include "import/pdf/fonts/pdf_multi_font.h"

#include <algorithm>

namespace zn {
namespace {

constexpr uint32_t kFirstBulletCode = 41;
constexpr char32_t kBullet = 0x2022;

template <class Key>
const TGenericGlyph* Find(const std::vector<const TGenericGlyph*>& list, uint16_t value, Key key) {
  // Needs the list sorted by the same key; on an unsorted list glyphs would be missed.
  const auto it = std::lower_bound(list.begin(), list.end(), value,
                                   [&](const TGenericGlyph* g, uint16_t v) { return key(*g) < v; });
  return it != list.end() && key(**it) == value ? *it : nullptr;
}

uint16_t CodeKey(const TGenericGlyph& g) { return g.Code; }
uint16_t UnicodeKey(const TGenericGlyph& g) { return g.Unicode; }

// False without a glyph or for a blank one.
bool ReadOutline(const TGenericGlyph* glyph, TVectorPath& path) {
  if (!glyph || glyph->Path.Empty()) return false;
  glyph->Path.ReadPath(path);
  return true;
}

}  // namespace

void TGenericFont::AddGlyph(std::unique_ptr<TGenericGlyph> glyph) {
  glyph->Index = GlyphCount();
  // The indexes hold plain pointers, which stay valid when glyphs_ grows, as only the owning
  // pointers move.
  byCode_.push_back(glyph.get());
  byUnicode_.push_back(glyph.get());
  glyphs_.push_back(std::move(glyph));
}

void TGenericFont::Sort() {
  // Stable: of glyphs with equal keys the first added is found.
  std::stable_sort(byCode_.begin(), byCode_.end(), [](auto* a, auto* b) { return a->Code < b->Code; });
  std::stable_sort(byUnicode_.begin(), byUnicode_.end(), [](auto* a, auto* b) { return a->Unicode < b->Unicode; });
}

const TGenericGlyph* TGenericFont::FindByCode(uint16_t code) const { return Find(byCode_, code, CodeKey); }

const TGenericGlyph* TGenericFont::FindByUnicode(uint16_t unicode) const {
  return Find(byUnicode_, unicode, UnicodeKey);
}

TMultiFont_Generic::TMultiFont_Generic(std::unique_ptr<TGenericFont> font) : font_(std::move(font)) {
  Name = font_->Name;
}

char32_t TMultiFont_Generic::CharToUnicode(uint32_t code) const {
  char32_t unicode = 0;
  // The table has 256 entries, so higher codes count as unmapped.
  if (font_->Encoding) unicode = code < 256 ? (*font_->Encoding)[code] : 0;
  else unicode = CIDToUnicode(code);
  // An unmapped code 200 gives a bullet, an unmapped 32 stays 0.
  return unicode == 0 && code >= kFirstBulletCode ? kBullet : unicode;
}

char32_t TMultiFont_Generic::CIDToUnicode(uint32_t code) const {
  const TGenericGlyph* glyph = code <= 0xFFFF ? font_->FindByCode(static_cast<uint16_t>(code)) : nullptr;
  return glyph ? glyph->Unicode : 0;
}

bool TMultiFont_Generic::GetGlyphPath(char32_t unicode, TVectorPath& path) const {
  return ReadOutline(unicode <= 0xFFFF ? font_->FindByUnicode(static_cast<uint16_t>(unicode)) : nullptr, path);
}

bool TMultiFont_Generic::GetCodeGlyphPath(uint32_t code, char32_t unicode, TVectorPath& path) const {
  // Otherwise the code is no glyph key here, and the Unicode value decides.
  if (!TwoByteCodes() || font_->CidKeyed != kEncodingCid) return GetGlyphPath(unicode, path);
  return ReadOutline(code <= 0xFFFF ? font_->FindByCode(static_cast<uint16_t>(code)) : nullptr, path);
}

double TMultiFont_Generic::GetAdvance(char32_t unicode) const {
  // Keys have 16 bits; without this check a larger value would be cut down and match a wrong
  // glyph.
  const TGenericGlyph* glyph = unicode <= 0xFFFF ? font_->FindByUnicode(static_cast<uint16_t>(unicode)) : nullptr;
  return glyph ? glyph->Advance : 0;
}

}  // namespace zn
