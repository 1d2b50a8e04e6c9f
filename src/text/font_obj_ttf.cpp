/*
 * Answers font requests in em units from an installed face, a face in memory or a stored glyph
 * cache. One object stands for one face of a family: the public methods take a style,
 * SelectVariant picks this object or a companion opened on first need, and that object's own Make,
 * Lookup or Pair method does the work. When the family has no italic face, NeedsObliqueShear asks
 * for a slanted outline instead. Each object guards its face, caches and companions with its own
 * lock_, and methods release it before calling another method that takes one.
 */
#include "text/font_obj_ttf.h"

#include <algorithm>
#include <cmath>

#include "foundation/assertion.h"
#include "foundation/general_utils.h"
#include "platform/font_families.h"
#include "text/kern_utils.h"
#include "text/face_kerning_source.h"

namespace zn {
namespace {

// The em square assumed when a font reports none.
constexpr float kDefaultEmSize = 2048;
// Vertical text: the gap after an inked glyph and the least advance of a
// blank one, in em.
constexpr float kVerticalGlyphGap = 0.2f;
constexpr float kVerticalBlankAdvance = 0.7f;
constexpr float kBlankHeight = 0.001f;
constexpr float kDefaultVerticalHalfWidth = 0.5f;
// Pixels per em of the mask that finds a vertical glyph's optical centre.
constexpr int32_t kOpticalCentreScale = 100;

// The em size divides every metric, so a zero, negative or non-finite value must not get through.
float UsableEmSize(float em) { return std::isfinite(em) && em > 0 ? em : kDefaultEmSize; }

TGlyphPath ToGlyphPath(const std::vector<TFontPathPoint>& points) {
  TGlyphPath path;
  path.Types.reserve(points.size());
  path.Points.reserve(points.size());
  for (const auto& p : points) {
    path.Types.push_back(p.Type);
    path.Points.push_back({static_cast<float>(p.X), static_cast<float>(p.Y)});
  }
  return path;
}

// Black box in em, y upward: left, lower, right, upper.
TRect2D BlackBoxEm(const TFontGlyphMetrics& m, float em) {
  // Bottom holds the upper edge, because y runs upward. With em 1000, origin (50, 700) and a black
  // box of 600 x 900 the result is 0.05, -0.2, 0.65, 0.7.
  return {m.OriginX / em, (m.OriginY - m.BlackBoxY) / em, (m.OriginX + m.BlackBoxX) / em, m.OriginY / em};
}

}  // namespace

TZNFontObjTTF::TZNFontObjTTF(std::string faceName, int32_t style, bool isVariant)
    : faceName_(std::move(faceName)), style_(static_cast<uint8_t>(style & 3)), isVariant_(isVariant) {}

TZNFontObjTTF::~TZNFontObjTTF() = default;

TRef<TZNFontObjTTF> TZNFontObjTTF::Create(const std::string& faceName, int32_t style) {
  auto obj = TRef<TZNFontObjTTF>::Adopt(new TZNFontObjTTF(faceName, style, false));
  obj->Initialise(TFontFace::OpenInstalled(faceName, style, true));
  return obj;
}

TRef<TZNFontObjTTF> TZNFontObjTTF::CreateFromCache(TRef<TznFontCache> cache) {
  ZN_ASSERT(cache);
  auto obj = TRef<TZNFontObjTTF>::Adopt(new TZNFontObjTTF(cache->FaceName, cache->Style, false));
  obj->InitialiseFromCache(std::move(cache));
  return obj;
}

TRef<TZNFontObjTTF> TZNFontObjTTF::CreateFromMemory(const std::string& faceName, int32_t style, std::string fontData) {
  auto obj = TRef<TZNFontObjTTF>::Adopt(new TZNFontObjTTF(faceName, style, false));
  auto face = fontData.empty() ? nullptr : TFontFace::OpenFromMemory(std::move(fontData));
  // Empty or unreadable font data falls back to the installed family.
  obj->Initialise(face ? std::move(face) : TFontFace::OpenInstalled(faceName, style, true));
  return obj;
}

void TZNFontObjTTF::Initialise(std::unique_ptr<TFontFace> face) {
  face_ = std::move(face);
  // Without a face the metrics keep their defaults, and later glyph requests answer null or a
  // missing-glyph box.
  if (face_) metrics_ = face_->Metrics();
  emSize_ = UsableEmSize(metrics_.EmSquare);
  styleIndex_ = style_ & 3;
  kerning_ = MakeRef<TVirtualKerningList>();
  cache_ = MakeRef<TznFontCache>();
  cache_->FaceName = faceName_;
  cache_->Style = style_;
  cache_->AscentEm = metrics_.Ascent / emSize_;
  cache_->DescentEm = metrics_.Descent / emSize_;
  cache_->EmSize = emSize_;
  // The unscaled metrics are stored beside the em values because InitialiseFromCache restores
  // metrics_ from them.
  cache_->Ascent = metrics_.Ascent;
  cache_->Descent = metrics_.Descent;
  cache_->AveCharWidth = metrics_.AveCharWidth;
  cache_->CharSet = metrics_.CharSet;
  cache_->PitchAndFamily = metrics_.PitchAndFamily;
}

void TZNFontObjTTF::InitialiseFromCache(TRef<TznFontCache> cache) {
  // Only the family itself may answer for its glyph indexes; a stand-in
  // face would give other glyphs under the same numbers.
  face_ = TFontFace::OpenInstalled(faceName_, style_, false);
  style_ = cache->Style;
  styleIndex_ = style_ & 3;
  emSize_ = UsableEmSize(cache->EmSize);
  metrics_.EmSquare = emSize_;
  metrics_.Ascent = cache->Ascent;
  metrics_.Descent = cache->Descent;
  metrics_.AveCharWidth = cache->AveCharWidth;
  metrics_.CharSet = cache->CharSet;
  metrics_.PitchAndFamily = cache->PitchAndFamily;
  kerning_ = MakeRef<TVirtualKerningList>();
  cache_ = std::move(cache);
  // A stored em size of 0 is unusable; the cache's boxes scale by the same
  // em size as the object.
  cache_->EmSize = emSize_;
  // From here on the cache is not extended, even if the face did open: GetCachedCharBox answers
  // null for a character it lacks.
  cacheOnly_ = true;
}

uint8_t TZNFontObjTTF::GetFamilyKind() const { return FamilyKindOf(metrics_.PitchAndFamily, metrics_.CharSet); }

// ---- Faces of the family ----

int32_t TZNFontObjTTF::AvailableStyles() const { return AvailableFaceMask(faceName_); }

void TZNFontObjTTF::EnsureFaces() const {
  std::lock_guard guard(lock_);
  if (facesKnown_) return;
  // Set before the early return below, so the family is examined only once, even when there is
  // nothing to open.
  facesKnown_ = true;
  availableMask_ = AvailableStyles();
  const int32_t mask = availableMask_;
  // Bit n of the mask stands for style n. No face or a single one means there are no companions to
  // open. For a regular object, a mask of 7 (regular, bold, italic) opens companions for styles 1
  // and 2 and leaves the slot of style 3 null.
  if (mask == 0 || mask == 1 || mask == 2 || mask == 4 || mask == 8) return;
  for (int32_t style = 1; style <= 3; ++style) {
    const bool offered = (mask & (1 << style)) != 0;
    auto& slot = variants_[static_cast<size_t>(style - 1)];
    slot = nullptr;
    if (!offered || styleIndex_ == style) continue;
    // Marked as a variant, so SelectVariant on the companion returns the companion itself and
    // opens no further faces.
    slot = TRef<TZNFontObjTTF>::Adopt(new TZNFontObjTTF(faceName_, style, true));
    slot->Initialise(TFontFace::OpenInstalled(faceName_, style, true));
  }
}

const TZNFontObjTTF* TZNFontObjTTF::SelectVariant(int32_t style) const {
  // Style 0 means this object's own face, whatever its style. The range test also protects the
  // index style - 1 below.
  if (isVariant_ || style == 0 || style == styleIndex_ || style < 0 || style > 3) return this;
  EnsureFaces();
  // Taken only after EnsureFaces, which locks and unlocks lock_ itself.
  std::lock_guard guard(lock_);
  // The pointer is borrowed: this object keeps the reference, and EnsureFaces fills the slots just
  // once.
  const TZNFontObjTTF* companion = variants_[static_cast<size_t>(style - 1)].get();
  return companion ? companion : this;
}

bool TZNFontObjTTF::NeedsObliqueShear(int32_t style) const {
  // Only italic (2) is ever slanted; bold italic without a face of its own is drawn with this
  // object's outlines as they are.
  if (style != 2 || style == styleIndex_ || isVariant_) return false;
  EnsureFaces();
  std::lock_guard guard(lock_);
  // A family with just a regular face has mask 1, so its italic is the regular outline slanted.
  return (availableMask_ & 4) == 0;
}

// ---- Outlines and boxes ----

TGlyphPath TZNFontObjTTF::OutlineOf(uint16_t glyphIndex) const {
  // The points are copied into a path under the lock, so scaling and slanting can run without it.
  std::lock_guard guard(lock_);
  if (!face_ || glyphIndex == kNoGlyph) return {};
  return ToGlyphPath(face_->GlyphOutline(glyphIndex));
}

TRef<TGMFPathList> TZNFontObjTTF::MakeGlyphOutline(uint16_t glyphIndex, bool shear) const {
  return MakeEmOutline(OutlineOf(glyphIndex), shear, emSize_);
}

TRef<TGMFPathList> TZNFontObjTTF::MakeVertGlyphOutline(uint16_t glyphIndex) const {
  return MakeVerticalEmOutline(OutlineOf(glyphIndex), emSize_);
}

TRef<TGlyphBox> TZNFontObjTTF::MakeGlyphBox(uint16_t glyphIndex, bool withOutline, bool shear) const {
  const float ascent = metrics_.Ascent / emSize_;
  const float descent = metrics_.Descent / emSize_;
  if (glyphIndex == kNoGlyph) return MakeMissingGlyphBox(ascent, descent);
  TFontGlyphMetrics m;
  {
    // The guard ends with this block because MakeGlyphOutline takes lock_ again through OutlineOf.
    std::lock_guard guard(lock_);
    if (!face_ || !face_->GlyphMetrics(glyphIndex, m)) return nullptr;
  }
  auto box = MakeMissingGlyphBox(ascent, descent);
  box->GlyphIndex = glyphIndex;
  box->Advance = m.CellIncX / emSize_;
  box->Bounds = BlackBoxEm(m, emSize_);
  if (withOutline) box->SetOutline(MakeGlyphOutline(glyphIndex, shear));
  return box;
}

TRef<TGlyphBox> TZNFontObjTTF::MakeVertGlyphBox(uint16_t glyphIndex, bool withOutline) const {
  // A vertical line runs through the middle of its glyphs, so half the average character width
  // serves as both ascent and descent.
  const float halfWidth = metrics_.AveCharWidth != 0 ? metrics_.AveCharWidth / emSize_ : kDefaultVerticalHalfWidth;
  if (glyphIndex == kNoGlyph) return MakeMissingGlyphBox(halfWidth, halfWidth);
  TFontGlyphMetrics m;
  {
    std::lock_guard guard(lock_);
    if (!face_ || !face_->GlyphMetrics(glyphIndex, m)) return nullptr;
  }
  const TRect2D upright = BlackBoxEm(m, emSize_);
  const float h = upright.Bottom - upright.Top;
  const float w = upright.Right - upright.Left;
  auto box = MakeMissingGlyphBox(halfWidth, halfWidth);
  box->GlyphIndex = glyphIndex;
  // The glyph stands on its side: its height runs along the line, and the
  // box is centred on its width, or on its optical centre when it has an
  // outline to measure.
  box->Bounds = {0, -w / 2, h, w / 2};
  // Ink 0.7 em high advances 0.7 + 0.2 = 0.9. A blank whose normal advance is 0.3 gets 0.7
  // instead.
  box->Advance = h < kBlankHeight ? std::max(m.CellIncX / emSize_, kVerticalBlankAdvance) : h + kVerticalGlyphGap;
  if (withOutline) {
    box->SetOutline(MakeVertGlyphOutline(glyphIndex));
    const float u = OpticalCentre(box->Outline(), kOpticalCentreScale);
    // A centre near zero would give a box without width, so the half-width box set above then
    // stays.
    if (!AlmostZero(u)) box->Bounds = {0, -u, h, u};
  }
  return box;
}

TRef<TGlyphBox> TZNFontObjTTF::MakeVertCharBox(char16_t ch) const {
  return MakeVertGlyphBox(LookupGlyphIndex(ch), true);
}

uint16_t TZNFontObjTTF::LookupGlyphIndex(char16_t ch) const {
  std::lock_guard guard(lock_);
  // A font restored from a cache may have no face; the stored indexes then answer for the
  // characters it holds.
  if (face_) return face_->GlyphIndex(ch);
  const TznCachedGlyph* cached = cache_->FindGlyph(ch);
  return cached ? cached->GlyphIndex : kNoGlyph;
}

TRef<TGlyphBox> TZNFontObjTTF::GetCachedCharBox(char16_t ch, bool shear) const {
  std::lock_guard guard(lock_);
  // A character is looked up in the face once. Its record is added even when the face has no glyph
  // or metrics for it, so later calls do not search again.
  if (!cache_->FindGlyph(ch)) {
    if (cacheOnly_) return nullptr;
    auto glyph = MakeRef<TznCachedGlyph>();
    glyph->CharCode = ch;
    glyph->GlyphIndex = face_ ? face_->GlyphIndex(ch) : kNoGlyph;
    TFontGlyphMetrics m;
    // Without a face the index is kNoGlyph, and the first test keeps face_ from being used.
    if (glyph->GlyphIndex != kNoGlyph && face_->GlyphMetrics(glyph->GlyphIndex, m)) {
      glyph->Advance = m.CellIncX / emSize_;
      glyph->Bounds = BlackBoxEm(m, emSize_);
      glyph->Path = ToGlyphPath(face_->GlyphOutline(glyph->GlyphIndex));
    }
    cache_->Add(std::move(glyph));
  }
  auto box = cache_->GetBox(ch, shear);
  return box ? box : MakeMissingGlyphBox(metrics_.Ascent / emSize_, metrics_.Descent / emSize_);
}

// ---- Answers of the font object ----

TRef<TGMFPathList> TZNFontObjTTF::GetGlyphOutline(uint16_t glyphIndex, int32_t style) const {
  // The slant is asked of this object, not of the chosen one, because a companion always answers
  // no. With mask 1, style 2 stays here and is slanted; with mask 5 it goes to the italic
  // companion unslanted.
  return SelectVariant(style)->MakeGlyphOutline(glyphIndex, NeedsObliqueShear(style));
}

TRef<TGMFPathList> TZNFontObjTTF::GetVertGlyphOutline(uint16_t glyphIndex, int32_t style) const {
  return SelectVariant(style)->MakeVertGlyphOutline(glyphIndex);
}

TRef<TGlyphBox> TZNFontObjTTF::GetGlyphBox(uint16_t glyphIndex, int32_t style) const {
  return SelectVariant(style)->MakeGlyphBox(glyphIndex, true, NeedsObliqueShear(style));
}

TRef<TGlyphBox> TZNFontObjTTF::GetVertGlyphBox(uint16_t glyphIndex, int32_t style) const {
  return SelectVariant(style)->MakeVertGlyphBox(glyphIndex, true);
}

TRef<TGlyphBox> TZNFontObjTTF::GetCharGlyph(char16_t ch, int32_t style) const {
  return SelectVariant(style)->GetCachedCharBox(ch, NeedsObliqueShear(style));
}

TRef<TGlyphBox> TZNFontObjTTF::GetVertCharGlyph(char16_t ch, int32_t style) const {
  // Vertical character boxes are built anew on each call and bypass the glyph cache.
  return SelectVariant(style)->MakeVertCharBox(ch);
}

uint16_t TZNFontObjTTF::GetGlyphIndex(char16_t ch, int32_t style) const {
  return SelectVariant(style)->LookupGlyphIndex(ch);
}

float TZNFontObjTTF::GetKerning(uint16_t first, uint16_t second, int32_t style) const {
  return SelectVariant(style)->PairKerning(first, second);
}

float TZNFontObjTTF::PairKerning(uint16_t first, uint16_t second) const {
  std::lock_guard guard(lock_);
  // Kerning is read on the first pair asked for. The flag is set even without a face, and the list
  // then simply stays as it was created.
  if (!kerningLoaded_ && face_) kerning_->LoadFromSource(TFaceKerningSource(*face_), emSize_);
  kerningLoaded_ = true;
  return kerning_->GetKerning(first, second);
}

float TZNFontObjTTF::GetCapScale() const {
  const uint16_t t = GetGlyphIndex(u'T', 0);
  // Glyph 0 is TrueType's missing-glyph shape, whose height says nothing about capitals.
  if (t == 0 || t == kNoGlyph) return 1.0f;
  const auto box = GetGlyphBox(t, 0);
  // Bottom is the upper edge of the T: 0.7 em gives a factor of about 1.43.
  return box && box->Bounds.Bottom != 0 ? 1.0f / box->Bounds.Bottom : 1.0f;
}

float TZNFontObjTTF::GetLineHeight() const {
  // Descent counts as positive: 1854 + 434 over an em of 2048 gives about 1.12.
  return static_cast<float>(metrics_.Ascent + metrics_.Descent) / emSize_;
}

// ---- Storing the glyphs in use ----

void TZNFontObjTTF::ClearGlyphMarks() {
  std::array<TRef<TZNFontObjTTF>, 3> variants;
  {
    std::lock_guard guard(lock_);
    cache_->ClearMarks();
    // The companions are copied under the lock and called after it is released; the copies hold
    // references, and each companion takes its own lock.
    variants = variants_;
  }
  for (const auto& variant : variants)
    if (variant) variant->ClearGlyphMarks();
}

bool TZNFontObjTTF::SaveGlyphCache(TDataStream& stream) const {
  std::lock_guard guard(lock_);
  // Writes this object's cache alone; companions keep caches of their own, although
  // ClearGlyphMarks reaches them too.
  return cache_->SaveToStream(stream);
}

}  // namespace zn
