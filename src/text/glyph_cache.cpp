/*
 * Keeps one font's glyphs sorted by character code, hands out their shared boxes and moves the
 * glyphs to and from a stream. GetBox makes an upright or sheared box at the first request and
 * keeps it in the glyph, so that users of a character share one use count. Saving picks glyphs by
 * those counts: they must be added to the boxes before SaveToStream, and ClearMarks must come
 * before a fresh count, because saving does not reset them. Loading rebuilds the sorted list
 * through the same Find and Add.
 */
#include "text/glyph_cache.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/assertion.h"
#include "foundation/stream/data_stream.h"

namespace zn {
namespace {

// The other header fields take 33 bytes, so these ten bring the header to kGlyphCacheHeaderSize,
// 43.
constexpr size_t kHeaderPaddingSize = 10;

// Low byte first whatever the host's byte order: 0x1234 is written as 34 12.
bool WriteWord16(TDataStream& stream, uint16_t value) {
  const uint8_t bytes[2] = {static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>(value >> 8)};
  return stream.WriteBuffer(bytes, sizeof bytes);
}

bool ReadWord16(TDataStream& stream, uint16_t& value) {
  uint8_t bytes[2];
  if (!stream.ReadBuffer(bytes, sizeof bytes)) return false;
  value = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
  return true;
}

// Typed reads fail an assertion when the stream ends early, so every
// reader first makes sure that the bytes it needs are there.
bool HasBytes(TDataStream& stream, int64_t count) { return stream.GetSize() - stream.GetPosition() >= count; }

bool ReadBounds(TDataStream& stream, TRect2D& r) {
  return stream.ReadSingle(r.Left) && stream.ReadSingle(r.Top) && stream.ReadSingle(r.Right) &&
         stream.ReadSingle(r.Bottom);
}

}  // namespace

TRef<TGlyphBox> MakeMissingGlyphBox(float ascentEm, float descentEm) {
  auto box = MakeRef<TGlyphBox>();
  box->GlyphIndex = kNoGlyph;
  box->Advance = 0;
  box->Ascent = ascentEm;
  box->Descent = descentEm;
  box->Bounds = kEmptyCurveBounds;
  return box;
}

// ---- TznCachedGlyph ----

TRef<TGlyphBox> TznCachedGlyph::MakeBox(bool sheared, float ascentEm, float descentEm, float emSize) const {
  // Starting from the missing-glyph box gives both cases the face's ascent and descent; a glyph
  // without an index is then already complete.
  auto box = MakeMissingGlyphBox(ascentEm, descentEm);
  if (GlyphIndex == kNoGlyph) return box;
  box->GlyphIndex = GlyphIndex;
  box->Advance = Advance;
  box->Bounds = Bounds;
  box->SetOutline(MakeOutline(sheared, emSize));
  return box;
}

// The two boxes are made on demand, so either may be null and counts as zero. Three upright uses
// and two sheared ones give 5.
int32_t TznCachedGlyph::GetMarkCount() const {
  return (upright_ ? upright_->UseCount : 0) + (sheared_ ? sheared_->UseCount : 0);
}

void TznCachedGlyph::ClearMarks() {
  if (upright_) upright_->UseCount = 0;
  if (sheared_) sheared_->UseCount = 0;
}

bool TznCachedGlyph::SaveToStream(TDataStream& stream) const {
  // An outline the reader would refuse is stored as none.
  const bool withPath = Path.Points.size() <= static_cast<size_t>(kMaxCachedGlyphPoints) && Path.TypesValid();
  // A count of 0 keeps the character's metrics in the stream and drops just its outline.
  const int32_t count = withPath ? static_cast<int32_t>(Path.Points.size()) : 0;
  bool ok = WriteWord16(stream, CharCode) && WriteWord16(stream, GlyphIndex) && stream.WriteSingle(Advance) &&
            stream.WriteSingle(Bounds.Left) && stream.WriteSingle(Bounds.Top) && stream.WriteSingle(Bounds.Right) &&
            stream.WriteSingle(Bounds.Bottom) && stream.WriteInteger(count);
  if (!ok || count == 0) return ok;
  ok = stream.WriteBuffer(Path.Types.data(), Path.Types.size());
  // Once a write fails, ok stays false and the remaining points are skipped without touching the
  // stream.
  for (const TPoint2D& p : Path.Points) ok = ok && stream.WriteSingle(p.X) && stream.WriteSingle(p.Y);
  return ok;
}

TRef<TznCachedGlyph> TznCachedGlyph::LoadFromStream(TDataStream& stream) {
  // The fixed part is 2 + 2 + 4 + 16 + 4 = 28 bytes: code, index, advance, bounds and point count.
  if (!HasBytes(stream, kCachedGlyphFixedSize)) return nullptr;
  auto glyph = MakeRef<TznCachedGlyph>();
  uint16_t code = 0;
  int32_t count = 0;
  if (!ReadWord16(stream, code) || !ReadWord16(stream, glyph->GlyphIndex) || !stream.ReadSingle(glyph->Advance) ||
      !ReadBounds(stream, glyph->Bounds) || !stream.ReadInteger(count))
    return nullptr;
  glyph->CharCode = code;
  // A count out of range is damage: its point bytes cannot be skipped
  // safely, and every later record would be read from the middle of them.
  if (count < 0 || count > kMaxCachedGlyphPoints || !HasBytes(stream, int64_t{count} * 9)) return nullptr;
  // A record without points is valid, as for a space, and ends right after its count.
  if (count == 0) return glyph;
  glyph->Path.Types.resize(static_cast<size_t>(count));
  glyph->Path.Points.resize(static_cast<size_t>(count));
  if (!stream.ReadBuffer(glyph->Path.Types.data(), glyph->Path.Types.size())) return nullptr;
  for (TPoint2D& p : glyph->Path.Points) {
    if (!stream.ReadSingle(p.X) || !stream.ReadSingle(p.Y)) return nullptr;
    // A NaN or an infinity would spread into the bounds and the transformed outline, so it
    // condemns the whole record.
    if (!std::isfinite(p.X) || !std::isfinite(p.Y)) return nullptr;
  }
  if (!glyph->Path.TypesValid()) return nullptr;
  return glyph;
}

// ---- TznFontCache ----

void TznFontCache::Add(TRef<TznCachedGlyph> glyph) {
  int32_t index = 0;
  ZN_ASSERT_MSG(!Find(glyph->CharCode, index), "Duplicate Glyph: " + std::to_string(glyph->CharCode));
  // Inserting at the place Find reported keeps the codes ascending, which the binary search relies
  // on.
  glyphs_.insert(glyphs_.begin() + index, std::move(glyph));
}

// With codes 65, 67 and 70 stored, 67 gives true and index 1, 68 gives false and index 2, and 90
// gives false and index 3, the end.
bool TznFontCache::Find(char16_t code, int32_t& index) const {
  const auto it = std::lower_bound(glyphs_.begin(), glyphs_.end(), code,
                                   [](const TRef<TznCachedGlyph>& g, char16_t c) { return g->CharCode < c; });
  index = static_cast<int32_t>(it - glyphs_.begin());
  return it != glyphs_.end() && (*it)->CharCode == code;
}

TznCachedGlyph* TznFontCache::FindGlyph(char16_t code) const {
  int32_t index = 0;
  return Find(code, index) ? glyphs_[static_cast<size_t>(index)].get() : nullptr;
}

TznCachedGlyph* TznFontCache::GetGlyph(int32_t index) const {
  return index >= 0 && index < GetCount() ? glyphs_[static_cast<size_t>(index)].get() : nullptr;
}

// A kept box holds the em metrics as they were when it was made; changing AscentEm, DescentEm or
// EmSize later does not reach it.
TRef<TGlyphBox> TznFontCache::GetBox(char16_t code, bool sheared) {
  TznCachedGlyph* glyph = FindGlyph(code);
  if (!glyph) return nullptr;
  TGlyphBox* kept = sheared ? glyph->ShearedBox() : glyph->UprightBox();
  if (kept) return TRef<TGlyphBox>(kept);
  auto box = glyph->MakeBox(sheared, AscentEm, DescentEm, EmSize);
  if (sheared)
    glyph->SetShearedBox(box);
  else
    glyph->SetUprightBox(box);
  return box;
}

// Walking glyphs_ in order leaves the result sorted by code too.
std::vector<TRef<TznCachedGlyph>> TznFontCache::GetMarkedGlyphs() const {
  std::vector<TRef<TznCachedGlyph>> marked;
  for (const auto& g : glyphs_)
    if (g->GetMarkCount() > 0) marked.push_back(g);
  return marked;
}

void TznFontCache::ClearMarks() {
  for (const auto& g : glyphs_) g->ClearMarks();
}

bool TznFontCache::SaveToStream(TDataStream& stream) const {
  auto marked = GetMarkedGlyphs();
  // This comes before the first write, so a cache without marked glyphs leaves the stream
  // untouched.
  if (marked.empty()) return false;
  // The count field has 16 bits. With all 65536 codes marked the count would wrap to 0, which the
  // reader refuses; cutting the list drops the highest code instead.
  if (marked.size() > static_cast<size_t>(kMaxCachedGlyphs)) marked.resize(kMaxCachedGlyphs);
  const uint8_t padding[kHeaderPaddingSize] = {};
  const bool header = stream.WriteDWord(0) && stream.WriteByte(Style) && stream.WriteSingle(AscentEm) &&
                      stream.WriteSingle(DescentEm) && stream.WriteSingle(EmSize) && stream.WriteInteger(Ascent) &&
                      stream.WriteInteger(Descent) && stream.WriteInteger(AveCharWidth) &&
                      stream.WriteByte(CharSet) && stream.WriteByte(PitchAndFamily) &&
                      WriteWord16(stream, static_cast<uint16_t>(marked.size())) &&
                      stream.WriteBuffer(padding, sizeof padding);
  if (!header) return false;
  for (const auto& g : marked)
    if (!g->SaveToStream(stream)) break;
  return true;
}

// FaceName is not part of the stream, so the returned cache has an empty one until the caller sets
// it.
TRef<TznFontCache> TznFontCache::LoadFromStream(TDataStream& stream) {
  if (!HasBytes(stream, kGlyphCacheHeaderSize)) return nullptr;
  auto cache = MakeRef<TznFontCache>();
  uint32_t zero = 0;
  uint16_t count = 0;
  uint8_t padding[kHeaderPaddingSize];
  // The fields must be read in the order SaveToStream writes them. The leading dword and the
  // padding are read to move past them; their values are not checked.
  if (!stream.ReadDWord(zero) || !stream.ReadByte(cache->Style) || !stream.ReadSingle(cache->AscentEm) ||
      !stream.ReadSingle(cache->DescentEm) || !stream.ReadSingle(cache->EmSize) ||
      !stream.ReadInteger(cache->Ascent) || !stream.ReadInteger(cache->Descent) ||
      !stream.ReadInteger(cache->AveCharWidth) || !stream.ReadByte(cache->CharSet) ||
      !stream.ReadByte(cache->PitchAndFamily) || !ReadWord16(stream, count) ||
      !stream.ReadBuffer(padding, sizeof padding))
    return nullptr;
  if (count == 0) return nullptr;
  for (uint16_t i = 0; i < count; ++i) {
    auto glyph = TznCachedGlyph::LoadFromStream(stream);
    int32_t index = 0;
    // The duplicate test has to come before Add, which treats a repeated code as an internal
    // error, whereas here it is just bad input.
    if (!glyph || cache->Find(glyph->CharCode, index)) return nullptr;
    cache->Add(std::move(glyph));
  }
  return cache;
}

}  // namespace zn
