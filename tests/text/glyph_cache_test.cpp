/*
 * Checks the cache that keeps the glyphs of a font sorted by character, hands out shared boxes for
 * drawing, and saves the glyphs that were used. Helpers build small caches with known metrics and
 * a triangle as outline. Marking goes through the boxes, and only marked glyphs reach a stream, so
 * the save tests mark first, then save, load and compare bytes. The damage tests change single
 * fields of a good stream at fixed offsets and expect loading to return null.
 */
#include "text/glyph_cache.h"

#include <gtest/gtest.h>

#include <QPainterPath>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "foundation/assertion.h"
#include "foundation/stream/data_stream.h"

namespace zn {
namespace {

// The cast is valid only for streams built over a TMemoryStream, as they are in these tests.
std::vector<uint8_t> BytesOf(TDataStream& s) { return static_cast<TMemoryStream*>(s.Stream())->Bytes(); }

std::unique_ptr<TDataStream> StreamOver(const std::vector<uint8_t>& bytes) {
  auto memory = std::make_unique<TMemoryStream>();
  memory->Write(bytes.data(), static_cast<int64_t>(bytes.size()));
  // Writing leaves the position at the end; without the rewind the loader would find nothing to
  // read.
  memory->SetPosition(0);
  return std::make_unique<TDataStream>(std::move(memory));
}

// A triangle in font units.
TGlyphPath Triangle() {
  TGlyphPath p;
  // A figure starts with type 0 and goes on with type 1; the last point also has its high bit set.
  // Font units have y upward, so the apex lies at +1400.
  p.Types = {0, 1, 0x81};
  p.Points = {{0, 0}, {1000, 0}, {500, 1400}};
  return p;
}

TRef<TznCachedGlyph> Glyph(char16_t code, bool withPath = true) {
  auto g = MakeRef<TznCachedGlyph>();
  g->CharCode = code;
  g->GlyphIndex = static_cast<uint16_t>(code + 3);
  g->Advance = 0.6f;
  g->Bounds = {0, 0, 0.5f, 0.7f};
  if (withPath) g->Path = Triangle();
  return g;
}

TRef<TznFontCache> CacheOf(std::initializer_list<char16_t> codes) {
  auto cache = MakeRef<TznFontCache>();
  cache->Style = 2;
  cache->AscentEm = 0.9f;
  cache->DescentEm = 0.25f;
  cache->EmSize = 2048;
  cache->Ascent = 1901;
  cache->Descent = 483;
  cache->AveCharWidth = 1038;
  cache->PitchAndFamily = 0x27;
  // The space gets no outline, so a cache can hold glyphs with and without a path.
  for (char16_t c : codes) cache->Add(Glyph(c, c != u' '));
  return cache;
}

// Uses are counted on the boxes, so each glyph's box is made first and then marked. Saving skips
// glyphs without a mark.
void MarkAll(TznFontCache& cache) {
  for (int32_t i = 0; i < cache.GetCount(); ++i) cache.GetBox(cache.GetGlyph(i)->CharCode, false)->AddUse(1);
}

std::vector<uint8_t> Saved(const TznFontCache& cache) {
  TDataStream out(std::make_unique<TMemoryStream>());
  cache.SaveToStream(out);
  return BytesOf(out);
}

TEST(GlyphCache, KeepsGlyphsSortedAndRefusesDuplicates) {
  auto cache = CacheOf({u'c', u'a', u'b'});
  EXPECT_EQ(cache->GetGlyph(0)->CharCode, u'a');
  EXPECT_EQ(cache->GetGlyph(2)->CharCode, u'c');
  EXPECT_EQ(cache->GetGlyph(3), nullptr);
  int32_t index = -1;
  // A failed search still sets the index, to the place where the glyph would be inserted: "d" goes
  // after the three present.
  EXPECT_FALSE(cache->Find(u'd', index));
  EXPECT_EQ(index, 3);
  try {
    cache->Add(Glyph(u'a'));
    FAIL() << "duplicate accepted";
  } catch (const EAssertionFailed& e) {
    EXPECT_NE(std::string(e.what()).find("Duplicate Glyph: 97"), std::string::npos);
  }
  // The refused glyph must not have been inserted before the error was raised.
  EXPECT_EQ(cache->GetCount(), 3);
}

TEST(GlyphCache, SharesOneBoxPerCharacterAndShear) {
  auto cache = CacheOf({u'a'});
  const auto first = cache->GetBox(u'a', false);
  EXPECT_EQ(cache->GetBox(u'a', false).get(), first.get());
  // The sheared box has an outline of its own, so it cannot share the upright one.
  const auto sheared = cache->GetBox(u'a', true);
  EXPECT_NE(sheared.get(), first.get());
  EXPECT_EQ(cache->GetBox(u'z', false), nullptr);
  ASSERT_NE(first->Outline(), nullptr);
  // The apex (500, 1400) leans right by a quarter of its height when sheared.
  EXPECT_FLOAT_EQ(first->Outline()->GetPath(0)->Bounds.Top, -1400.0f / 2048);
  // Element 2 is the apex. Its x is (500 + 350) / 2048, about 0.415, and its y is negative because
  // outlines have y downward.
  const QPointF apex = sheared->Outline()->GetPath(0)->Path()->elementAt(2);
  EXPECT_NEAR(apex.x(), (500 + 0.25 * 1400) / 2048, 1e-6);
  EXPECT_NEAR(apex.y(), -1400.0 / 2048, 1e-6);
  EXPECT_EQ(first->Advance, 0.6f);
  EXPECT_EQ(first->Ascent, 0.9f);
}

TEST(GlyphCache, MissingGlyphBoxHasNoIndexNoAdvance) {
  auto cache = MakeRef<TznFontCache>();
  // Only the character code is set, which is how a character without a glyph in the font is kept.
  auto g = MakeRef<TznCachedGlyph>();
  g->CharCode = 0xE000;
  cache->Add(g);
  const auto box = cache->GetBox(0xE000, false);
  EXPECT_EQ(box->GlyphIndex, kNoGlyph);
  EXPECT_EQ(box->Advance, 0);
  EXPECT_EQ(box->Outline(), nullptr);
}

TEST(GlyphCache, WritesNothingWithoutMarkedGlyphs) {
  auto cache = CacheOf({u'a', u'b'});
  cache->GetBox(u'a', false);  // made but unused
  TDataStream out(std::make_unique<TMemoryStream>());
  EXPECT_FALSE(cache->SaveToStream(out));
  // A save that returns false must leave the stream empty, without even a header.
  EXPECT_EQ(out.GetSize(), 0);
}

TEST(GlyphCache, SaveLoadSaveIsByteIdentical) {
  auto cache = CacheOf({u'a', u' ', u'b'});
  MarkAll(*cache);
  const auto bytes = Saved(*cache);
  // The header takes 43 bytes and each of the three records 28. The two outlines add 3 type bytes
  // and 24 bytes for three pairs of floats, 181 in all.
  ASSERT_EQ(bytes.size(), 43u + 3 * 28 + 2 * (3 + 24));
  EXPECT_EQ(bytes[4], 2);            // style
  EXPECT_EQ(bytes[31], 3);           // glyph count
  EXPECT_EQ(bytes[30], 0x27);        // pitch and family
  auto in = StreamOver(bytes);
  auto loaded = TznFontCache::LoadFromStream(*in);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetCount(), 3);
  EXPECT_EQ(loaded->EmSize, 2048);
  EXPECT_TRUE(loaded->FindGlyph(u' ')->Path.Empty());
  // The loaded cache needs marks of its own before it can be saved again.
  MarkAll(*loaded);
  EXPECT_EQ(Saved(*loaded), bytes);
}

TEST(GlyphCache, ClearMarksEmptiesTheSave) {
  auto cache = CacheOf({u'a'});
  MarkAll(*cache);
  cache->GetBox(u'a', true)->AddUse(2);
  // The count adds up both boxes of the character: 1 from the upright one and 2 from the sheared
  // one.
  EXPECT_EQ(cache->FindGlyph(u'a')->GetMarkCount(), 3);
  cache->ClearMarks();
  EXPECT_TRUE(cache->GetMarkedGlyphs().empty());
}

TEST(GlyphCache, AThousandGlyphsAndMoreComeBack) {
  auto cache = MakeRef<TznFontCache>();
  // 1200 does not fit in one byte; a count cut to its low byte would come back as 176.
  for (char16_t c = 0x4E00; c < 0x4E00 + 1200; ++c) cache->Add(Glyph(c, false));
  MarkAll(*cache);
  auto in = StreamOver(Saved(*cache));
  const auto loaded = TznFontCache::LoadFromStream(*in);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetCount(), 1200);
}

// Offsets inside a saved one-glyph cache.
constexpr size_t kCountAt = 31;
// The first record follows the 43-byte header.
constexpr size_t kRecordAt = 43;
// The point count fills the last four bytes of the 28-byte record.
constexpr size_t kPointCountAt = kRecordAt + 24;
// The outline follows its record directly, with all the types before the points.
constexpr size_t kTypesAt = kRecordAt + 28;

TEST(GlyphCache, DamagedStreamsAreRefused) {
  auto cache = CacheOf({u'a', u'b'});
  MarkAll(*cache);
  const auto good = Saved(*cache);
  // The helpers take the bytes by value, so each case starts from an undamaged copy.
  auto setInt = [](std::vector<uint8_t> b, size_t at, int32_t v) {
    std::memcpy(&b[at], &v, 4);
    return b;
  };
  auto setByte = [](std::vector<uint8_t> b, size_t at, uint8_t v) {
    b[at] = v;
    return b;
  };
  auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)); };
  std::vector<uint8_t> duplicate = good;  // second record renamed to the first's code
  // The second record starts 28 + 27 bytes after the first, past its record and outline. Copying
  // the low byte is enough, as "a" and "b" have the same high byte.
  duplicate[kRecordAt + 28 + 27] = duplicate[kRecordAt];
  float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<uint8_t> nanPoint = good;
  // Skips the three type bytes to reach the x of the first point.
  std::memcpy(&nanPoint[kTypesAt + 3], &nan, 4);
  struct TCase {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // Each case breaks one rule of the format. The cuts fall just short of a boundary: 42 of the 43
  // header bytes, and all but the last byte of the stream.
  const TCase cases[] = {
      {"empty", {}},
      {"short header", cut(42)},
      {"no glyphs", setByte(cut(43), kCountAt, 0)},
      {"record cut", cut(good.size() - 1)},
      {"more glyphs than records", setByte(good, kCountAt, 3)},
      {"point count beyond the limit", setInt(good, kPointCountAt, 100000)},
      {"negative point count", setInt(good, kPointCountAt, -1)},
      {"unknown point type", setByte(good, kTypesAt + 1, 2)},
      {"figure without start", setByte(good, kTypesAt, 1)},
      {"point that is no number", nanPoint},
      {"duplicate character", duplicate},
  };
  for (const auto& c : cases) {
    auto in = StreamOver(c.bytes);
    EXPECT_EQ(TznFontCache::LoadFromStream(*in), nullptr) << c.name;
  }
}

TEST(GlyphPath, VerticalOutlineStartsAtZeroAndIsCentred) {
  const auto list = MakeVerticalEmOutline(Triangle(), 2048);
  ASSERT_NE(list, nullptr);
  const TRect2D r = list->GetPath(0)->Bounds;
  EXPECT_NEAR(r.Left, 0, 1e-6);
  // Top and bottom cancel out when the outline is centred on the x axis.
  EXPECT_NEAR(r.Top + r.Bottom, 0, 1e-6);
  EXPECT_NEAR(r.Right - r.Left, 1400.0 / 2048, 1e-5);  // the glyph's height lies along x
  // A glyph without points gives no outline list at all, so callers have to expect null.
  EXPECT_EQ(MakeVerticalEmOutline(TGlyphPath{}, 2048), nullptr);
}

}  // namespace
}  // namespace zn
