/*
 * Checks the catalogue of dash patterns from installation to use. Building the server installs it
 * as the process-wide one and fills its choices, which are then read back as patterns by index, as
 * pen records and as catalogue items. The last test feeds a stored pattern to the on/off sampler.
 * Pattern lengths are held at twice their drawn size, so expected values in the tests differ by
 * that factor from the lengths on the line.
 */
#include "resources/dash_cap_server.h"

#include <gtest/gtest.h>

#include "resources/cap_samples.h"

namespace zn {
namespace {

TEST(DashCapServer, InstallsItselfAndBuildsTheCatalogue) {
  {
    // The inner block ends the server's life before the final check, which expects the
    // process-wide pointer to be null again.
    auto server = MakeRef<TGlobalDashCapServer>();
    EXPECT_EQ(GlobalDashCapServer(), server.get());
    EXPECT_EQ(TheDashCapServer(), server.get());
    EXPECT_EQ(server->GetServerID(), kDashCapServerID);
    ASSERT_EQ(server->GetChoiceCount(), kDashPatternCount);
    for (int32_t i = 0; i < kDashPatternCount; ++i) EXPECT_EQ(server->GetChoiceItem(i)->GetID(), 0x1000000 + i);
    // Names carry the ID in decimal: 0x1000000 + 3 = 16777219.
    EXPECT_EQ(server->GetChoiceName(3), "Dash 16777219");
    // A second build must replace the items and not append to them, so the count stays the same.
    server->BuildPatterns();
    EXPECT_EQ(server->GetChoiceCount(), kDashPatternCount);
  }
  EXPECT_EQ(GlobalDashCapServer(), nullptr);
}

TEST(DashCapServer, PatternsAreStoredDoubled) {
  auto server = MakeRef<TGlobalDashCapServer>();
  struct TCase {
    int32_t index;
    int32_t count;
    std::vector<float> stored;
  };
  // Stored values are dash and gap in turn, so entry 14, {4, 4, 8, 4}, draws dash 2, gap 2, dash
  // 4, gap 2. Index 0 and indices outside the catalogue give an empty pattern.
  const TCase cases[] = {
      {0, 0, {}},
      {-3, 0, {}},
      {99, 0, {}},
      {kDashPatternCount, 0, {}},
      {1, 1, {2, 0}},
      {14, 2, {4, 4, 8, 4}},
      {17, 2, {20, 20, 40, 20}},
      {29, 4, {10, 2, 2, 2, 2, 2, 10, 2}},
      {40, 3, {20, 20, 20, 20, 2, 20}},
      {45, 4, {10, 10, 10, 10, 2, 10, 2, 10}},
  };
  for (const TCase& c : cases) {
    const TDashPattern pattern = server->GetDashPattern(c.index);
    EXPECT_EQ(pattern.Count, c.count) << c.index;
    std::vector<float> stored;
    for (int32_t i = 0; i < pattern.Count; ++i) {
      stored.push_back(pattern.Pairs[static_cast<size_t>(i)].Dash);
      stored.push_back(pattern.Pairs[static_cast<size_t>(i)].Gap);
    }
    EXPECT_EQ(stored, c.stored) << c.index;
    EXPECT_EQ(pattern.Reserved, (std::array<int32_t, 3>{})) << c.index;
  }
  // Two entries of the catalogue hold the same pattern.
  const TDashPattern a = server->GetDashPattern(42);
  const TDashPattern b = server->GetDashPattern(44);
  EXPECT_EQ(a.Count, b.Count);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(a.Pairs[i].Dash, b.Pairs[i].Dash);
}

TEST(DashCapServer, PenRecordsAreZeroFilledFirst) {
  auto server = MakeRef<TGlobalDashCapServer>();
  // The record starts with leftovers in it, so the zeros show that GetDash clears it even when the
  // index has no pattern. Entry 14 then fills two pairs, the second dash being 8.
  for (int32_t index : {-1, 0, 14, 99}) {
    TPenParams dash;
    dash.HalfWidth = 7;
    dash.Join = 3;
    dash.DashCount = 9;
    dash.Dashes[4] = {5, 5};
    GlobalDashCapServer()->GetDash(index, dash);
    EXPECT_EQ(dash.HalfWidth, 0) << index;
    EXPECT_EQ(dash.Join, 0) << index;
    EXPECT_EQ(dash.Dashes[4].Dash, 0) << index;
    EXPECT_EQ(dash.DashCount, index == 14 ? 2 : 0) << index;
    EXPECT_EQ(dash.Dashes[1].Dash, index == 14 ? 8 : 0) << index;
  }
}

TEST(DashCapServer, ItemsAreEqualByKindAndID) {
  TDashPattern pattern;
  pattern.Count = 1;
  pattern.Pairs[0] = {2, 2};
  auto a = MakeRef<TStoredDashCap>(pattern);
  auto b = MakeRef<TStoredDashCap>(TDashPattern{});
  a->SetID(5);
  b->SetID(5);
  EXPECT_TRUE(a->Equals(*b));
  b->SetID(6);
  EXPECT_FALSE(a->Equals(*b));
  // A copy takes over the pattern but not the ID, which starts again at 0.
  const TRef<TStorageItem> copy = a->MakeCopy();
  EXPECT_EQ(copy->GetID(), 0);
  EXPECT_EQ(dynamic_cast<const TStoredDashCap&>(*copy).Pattern.Pairs[0].Gap, 2);
}

TEST(DashSample, PointsAreOnAlongTwoPeriods) {
  TDashPattern pattern;
  pattern.Count = 2;
  pattern.Pairs[0] = {4, 4};  // dash 2, gap 2
  pattern.Pairs[1] = {8, 4};  // dash 4, gap 2
  const auto cap = MakeRef<TStoredDashCap>(pattern);
  struct TCase {
    float x;
    bool on;
  };
  // One period is 10 long: on 0..2, off to 4, on to 8, off to 10.
  const TCase cases[] = {{-1, true}, {0, true},  {2, true},   {2.5f, false}, {4, false}, {4.1f, true},
                         {8, true},  {9, false}, {10, false}, {11, true},    {19, false}, {19.5f, false},
                         {20, false}, {21, false}, {100, false}};
  for (const TCase& c : cases) EXPECT_EQ(IsDashOn(c.x, *cap), c.on) << c.x;
  EXPECT_FALSE(IsDashOn(0, *MakeRef<TStoredDashCap>(TDashPattern{})));
}

}  // namespace
}  // namespace zn
