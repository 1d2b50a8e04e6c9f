/*
 * Runs the three sorted-search functions against the same expectations and then checks the owning
 * list built on that order. A search returns whether the ID is present and writes its position, or
 * the position at which it would have to be inserted. The list takes ownership of its items, keeps
 * them ascending by ID and refuses a duplicate. Items note their ID when destroyed, which makes
 * ownership visible.
 */
#include "foundation/resources/sort_objects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "foundation/assertion.h"

namespace zn {
namespace {

// Appends its ID to the given vector on destruction, so that vector must outlive the item.
class TItem : public TSortObject {
 public:
  explicit TItem(int32_t id, std::vector<int32_t>* freed = nullptr) : id_(id), freed_(freed) {}
  ~TItem() override {
    if (freed_) freed_->push_back(id_);
  }
  int32_t GetID() const override { return id_; }

 private:
  int32_t id_;
  std::vector<int32_t>* freed_;
};

// Items with the given ascending IDs, owned by the list.
struct TItems {
  explicit TItems(const std::vector<int32_t>& ids) {
    for (int32_t id : ids) list.Insert(std::make_unique<TItem>(id));
  }
  TSortedObjList<TItem> list;
};

using TSearch = bool (*)(const std::vector<TItem*>&, int32_t, int32_t&);

// The searches share one signature, so each test can loop over them and hold them to the same
// answers.
const TSearch kSearches[] = {FindSortedBinary<TItem>, FindSortedIndex<TItem>, FindSortedInterp<TItem>};

TEST(SortObjectsTest, AllSearchesGiveThePositionOrTheInsertionPosition) {
  struct Case {
    int32_t id;
    bool found;
    int32_t index;
  };
  const TItems items({2, 5, 9});
  for (const TSearch search : kSearches) {
    // The index equals the number of smaller IDs: for 7 in {2, 5, 9} that is 2, and for 10 it is
    // 3, one past the end. The limits of the ID type must land at the two ends as well.
    for (const Case& c :
         {Case{7, false, 2}, Case{9, true, 2}, Case{2, true, 0}, Case{5, true, 1}, Case{1, false, 0}, Case{3, false, 1},
          Case{10, false, 3}, Case{INT32_MIN, false, 0}, Case{INT32_MAX, false, 3}}) {
      // An impossible start value shows that the index is written even when nothing is found.
      int32_t index = -99;
      EXPECT_EQ(search(items.list.Items(), c.id, index), c.found) << c.id;
      EXPECT_EQ(index, c.index) << c.id;
    }
  }
}

TEST(SortObjectsTest, EmptyListAnswersNotFoundAtZero) {
  const TItems items({});
  for (const TSearch search : kSearches) {
    int32_t index = -1;
    EXPECT_FALSE(search(items.list.Items(), 4, index));
    EXPECT_EQ(index, 0);
  }
}

TEST(SortObjectsTest, SearchesAgreeWithLowerBoundOnRandomLists) {
  // The fixed seed gives the same lists in each run, so a failing round can be repeated.
  std::mt19937 random(1234);
  for (int round = 0; round < 200; ++round) {
    std::vector<int32_t> ids(random() % 40);
    for (int32_t& id : ids) id = static_cast<int32_t>(random() % 200) - 100;
    std::sort(ids.begin(), ids.end());
    // The list refuses duplicates, so repeated IDs must go before it is filled.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    const TItems items(ids);
    // IDs lie between -100 and 99, so the targets go past both ends and also cover the gaps.
    for (int32_t target = -105; target <= 105; ++target) {
      const auto lower = std::lower_bound(ids.begin(), ids.end(), target);
      const bool present = lower != ids.end() && *lower == target;
      for (const TSearch search : kSearches) {
        int32_t index = -1;
        ASSERT_EQ(search(items.list.Items(), target, index), present) << "round " << round << " id " << target;
        ASSERT_EQ(index, lower - ids.begin()) << "round " << round << " id " << target;
      }
    }
  }
}

TEST(SortObjectsTest, InsertKeepsOrderAndRefusesADuplicateId) {
  std::vector<int32_t> freed;
  {
    TSortedObjList<TItem> list;
    for (int32_t id : {30, 10, 20}) list.Insert(std::make_unique<TItem>(id, &freed));
    try {
      // The item is moved into the call, so ownership is gone even though the insertion fails; the
      // refused item must be destroyed, not leaked.
      list.Insert(std::make_unique<TItem>(20, &freed));
      FAIL() << "duplicate accepted";
    } catch (const EAssertionFailed& e) {
      EXPECT_EQ(e.Message(), "Already in list 20");
    }
    EXPECT_EQ(freed, std::vector<int32_t>{20});  // the refused item
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0]->GetID(), 10);
    EXPECT_EQ(list[2]->GetID(), 30);
    EXPECT_EQ(list.Find(20), list[1]);
    EXPECT_EQ(list.FindBinary(20), list[1]);
    EXPECT_EQ(list.Find(25), nullptr);
    EXPECT_EQ(FindSortedItem(list.Items(), 30), list[2]);
    // Position 0 holds ID 10 after sorting, although 30 was inserted first.
    list.Delete(0);
    EXPECT_EQ(freed, (std::vector<int32_t>{20, 10}));
  }
  // The list frees its remaining items from last to first: 30, then 20.
  EXPECT_EQ(freed, (std::vector<int32_t>{20, 10, 30, 20}));
}

}  // namespace
}  // namespace zn
