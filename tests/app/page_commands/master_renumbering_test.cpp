// Master-page references follow the pages: the index maps of the three
// changes, and a seeded run of inserts, deletes and moves in which every
// page keeps showing the very page it showed (or none once that page is
// gone), and undo brings back every reference.
#include "app/page_commands/master_renumbering.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "app/page_commands/page_command_fixture.h"

namespace zn::test {
namespace {

TEST(MasterIndexMaps, InsertDeleteAndMove) {
  EXPECT_EQ(MapForInsert(4, 1, 2), (TPageIndexMap{0, 3, 4, 5}));
  EXPECT_EQ(MapForInsert(2, 2, 1), (TPageIndexMap{0, 1}));
  EXPECT_EQ(MapForDelete(5, {3, 1, 1, 9, -2}), (TPageIndexMap{0, -1, 1, -1, 2}));
  EXPECT_EQ(MapForMove(4, 0, 2), (TPageIndexMap{2, 0, 1, 3}));
  EXPECT_EQ(MapForMove(4, 3, 0), (TPageIndexMap{1, 2, 3, 0}));
  EXPECT_EQ(MapForMove(3, 5, 0), (TPageIndexMap{0, 1, 2}));
  EXPECT_EQ(MappedMasterIndex({2, 0, 1}, 0), 2);
  EXPECT_EQ(MappedMasterIndex({2, -1, 1}, 1), -1);
  EXPECT_EQ(MappedMasterIndex({2, 0, 1}, 3), -1);
}

class MasterReferences : public PageCommandFixture {
 protected:
  // Each page and the page it shows as master (null for none).
  std::map<const TznPageObj*, const TznPageObj*> Masters() const {
    std::map<const TznPageObj*, const TznPageObj*> masters;
    for (int32_t i = 0; i < PageCount(); ++i) masters[Page(i)] = Page(i)->GetMasterPage();
    return masters;
  }
};

TEST_F(MasterReferences, FollowTheirPagesThroughSeededChanges) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    std::mt19937 random(seed);
    auto pick = [&](int32_t n) { return static_cast<int32_t>(random() % static_cast<uint32_t>(n)); };
    while (PageCount() < 6) AddPages("P");
    for (int32_t i = 0; i < PageCount(); ++i)
      if (pick(3) != 0) ShowMaster(i, pick(PageCount()));
    TPageCommands commands(Services());
    const auto start = Masters();
    for (int32_t step = 0; step < 12; ++step) {
      const auto before = Masters();
      host.Page = Page(pick(PageCount()));
      switch (pick(3)) {
        case 0:
          appDialogs.Answer = std::to_string(1 + pick(3));
          commands.InsertPages();
          break;
        case 1:
          commands.DeletePage(pick(PageCount()));
          break;
        default:
          commands.MovePage(pick(PageCount()), pick(PageCount() + 1), pick(2));
          break;
      }
      for (const auto& [pageObj, master] : Masters()) {
        const auto old = before.find(pageObj);
        if (old == before.end()) continue;  // a new page
        const bool masterKept = master == nullptr || before.contains(master);
        EXPECT_TRUE(masterKept) << "seed " << seed;
        if (old->second && before.contains(old->second) && Masters().contains(old->second))
          EXPECT_EQ(master, old->second) << "seed " << seed << " step " << step;
        else
          EXPECT_EQ(master, nullptr) << "seed " << seed << " step " << step;
      }
    }
    while (doc->UndoMan->GetUndoCount() > 0) Undo();
    EXPECT_EQ(Masters(), start) << "seed " << seed;
    doc->UndoMan->ClearRedo();
  }
}

}  // namespace
}  // namespace zn::test
