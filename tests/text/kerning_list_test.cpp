/*
 * Tests a list of glyph pairs stored as packed keys with kerning amounts. Pairs may be added only
 * between BeginUpdate and EndUpdate; the outermost EndUpdate sorts them by key, and lookups are
 * made after that. ListWith fills a list within one update. TFakeSource plays the font for
 * LoadFromSource, giving chosen character pairs or throwing on demand.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "foundation/assertion.h"
#include "text/glyph_metrics.h"
#include "text/kerning_list.h"

namespace zn {
namespace {

struct TPair {
  uint16_t First, Second;
};

TRef<TVirtualKerningList> ListWith(std::initializer_list<TPair> pairs) {
  auto list = MakeRef<TVirtualKerningList>();
  list->BeginUpdate();
  // Amounts rise by 0.01 in adding order, so a lookup's value tells which pair was found: the
  // second pair gets 0.02.
  float amount = 0.01f;
  for (const TPair& p : pairs) {
    list->AddPair(p.First, p.Second, amount);
    amount += 0.01f;
  }
  list->EndUpdate();
  return list;
}

TEST(KerningList, EmptyListKernsNothing) {
  auto list = MakeRef<TVirtualKerningList>();
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_EQ(list->GetKerning(3, 7), 0.0f);
  // Starts at -1 so that the 0 written for an empty list can be seen.
  int32_t index = -1;
  EXPECT_FALSE(list->FindPair(3, 7, index));
  EXPECT_EQ(index, 0);
}

TEST(KerningList, FindPairGivesTheMatchOrTheInsertionPlace) {
  auto list = ListWith({{3, 7}, {3, 9}});
  const struct {
    uint16_t First, Second;
    bool Found;
    int32_t Index;
  } cases[] = {{3, 8, false, 1}, {3, 9, true, 1}, {3, 7, true, 0}, {2, 0xFFFF, false, 0}, {4, 0, false, 2},
               {0xFFFF, 0xFFFF, false, 2}};
  // The first glyph outweighs the second: (2, 0xFFFF) belongs before both pairs at 0, and (4, 0)
  // after both at 2.
  for (const auto& k : cases) {
    int32_t index = -1;
    EXPECT_EQ(list->FindPair(k.First, k.Second, index), k.Found) << k.First << "," << k.Second;
    EXPECT_EQ(index, k.Index) << k.First << "," << k.Second;
  }
  EXPECT_FLOAT_EQ(list->GetKerning(3, 9), 0.02f);
  EXPECT_EQ(list->GetKerning(3, 8), 0.0f);
}

TEST(KerningList, NestedUpdatesSortOnlyWhenTheOutermostEnds) {
  auto list = MakeRef<TVirtualKerningList>();
  list->BeginUpdate();
  list->AddPair(9, 1, 0.1f);
  list->BeginUpdate();
  // First glyphs of 0x8000 and 0x7FFF guard against signed comparison, which would take a key with
  // its top bit set as negative and sort it to the front.
  list->AddPair(0x8000, 1, 0.2f);
  list->AddPair(3, 2, 0.3f);
  list->AddPair(0x7FFF, 0xFFFF, 0.4f);
  list->EndUpdate();
  EXPECT_EQ(list->Pairs()[0].Key, KernPairKey(9, 1)) << "still in adding order";
  list->EndUpdate();
  const uint32_t sorted[] = {KernPairKey(3, 2), KernPairKey(9, 1), KernPairKey(0x7FFF, 0xFFFF),
                             KernPairKey(0x8000, 1)};
  ASSERT_EQ(list->GetCount(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(list->Pairs()[i].Key, sorted[i]) << i;
  EXPECT_FLOAT_EQ(list->GetKerning(0x8000, 1), 0.2f);
  // An extra end leaves the count at 0: adding is refused again.
  list->EndUpdate();
  EXPECT_THROW(list->AddPair(1, 1, 0), EAssertionFailed);
}

TEST(KerningList, AddingOutsideAnUpdateIsAnAssertion) {
  auto list = MakeRef<TVirtualKerningList>();
  EXPECT_THROW(list->AddPair(1, 2, 0.5f), EAssertionFailed);
  EXPECT_EQ(list->GetCount(), 0);
}

TEST(KerningList, DuplicateKeysAreKept) {
  auto list = ListWith({{5, 5}, {5, 5}});
  EXPECT_EQ(list->GetCount(), 2);
  int32_t index;
  // The index is not checked, as either of the equal pairs is a valid match.
  EXPECT_TRUE(list->FindPair(5, 5, index));
  list->Clear();
  EXPECT_EQ(list->GetCount(), 0);
}

class TFakeSource : public IKerningPairSource {
 public:
  std::vector<TKerningRecord> Records;
  bool Fail = false;
  std::vector<TKerningRecord> GetKerningPairs() const override {
    if (Fail) throw std::runtime_error("font gone");
    return Records;
  }
  // Glyphs are the letters A.. numbered from 1; other characters are missing.
  void GetGlyphIndices(char16_t a, char16_t b, uint16_t& ga, uint16_t& gb) const override {
    // An output is written only when the letter exists, so a missing character leaves the caller's
    // starting value in place. The pair with '?' ends up under kNoGlyph this way.
    if (a >= u'A' && a <= u'Z') ga = static_cast<uint16_t>(a - u'A' + 1);
    if (b >= u'A' && b <= u'Z') gb = static_cast<uint16_t>(b - u'A' + 1);
  }
};

TEST(KerningList, LoadingTurnsCharacterPairsIntoSortedGlyphPairsInEm) {
  TFakeSource source;
  // A is glyph 1 and V is glyph 22. The V-A pair comes first here but must sort after A-V, whose
  // -128 units become -0.0625 em at 2048 units per em.
  source.Records = {{u'V', u'A', -160}, {u'A', u'V', -128}, {u'A', u'?', 64}};
  auto list = ListWith({{1, 1}});
  list->LoadFromSource(source, 2048);
  ASSERT_EQ(list->GetCount(), 3);
  EXPECT_FLOAT_EQ(list->GetKerning(1, 22), -128.0f / 2048);
  EXPECT_FLOAT_EQ(list->GetKerning(22, 1), -160.0f / 2048);
  EXPECT_FLOAT_EQ(list->GetKerning(1, kNoGlyph), 64.0f / 2048);
  EXPECT_EQ(list->GetKerning(1, 1), 0.0f) << "earlier pairs are gone";
  EXPECT_EQ(list->Pairs()[0].Key, KernPairKey(1, 22));

  // With 0 units per em the amounts are kept undivided.
  list->LoadFromSource(source, 0);
  EXPECT_FLOAT_EQ(list->GetKerning(1, 22), -128.0f);
}

TEST(KerningList, FontWithoutPairsOrFailingSourceLeavesAClosedEmptyList) {
  TFakeSource source;
  auto list = ListWith({{1, 2}});
  list->LoadFromSource(source, 1000);
  EXPECT_EQ(list->GetCount(), 0);
  EXPECT_EQ(list->GetKerning(1, 2), 0.0f);
  source.Fail = true;
  EXPECT_THROW(list->LoadFromSource(source, 1000), std::runtime_error);
  // The refusal shows that the update ended even though the source threw inside the load; an open
  // one would accept the pair.
  EXPECT_THROW(list->AddPair(1, 1, 0), EAssertionFailed) << "the update was closed";
}

}  // namespace
}  // namespace zn
