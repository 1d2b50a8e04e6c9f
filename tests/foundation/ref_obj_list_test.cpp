/*
 * Covers lists of raw pointers kept in ascending order of ID, and the release of everything such a
 * list holds. A search answers with a position or, for a missing ID, with the place to insert it,
 * which is what keeps the order on adding. A list owns one reference to each object in it. The
 * test objects write their ID to a log when destroyed, so the log shows both whether and in which
 * order references were dropped.
 */
#include "foundation/ref_obj_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zn {
namespace {

// Appends its ID to a shared log when destroyed.
class TLogged : public TRefObj {
 public:
  TLogged(int32_t id, std::vector<int32_t>* log) : log_(log) { ID = id; }
  ~TLogged() override { log_->push_back(ID); }

 private:
  std::vector<int32_t>* log_;
};

// Has no reference count, so releasing a list of these means deleting them.
struct TPlain {
  TPlain(int id, std::vector<int32_t>* log) : id(id), log(log) {}
  virtual ~TPlain() { log->push_back(id); }
  int id;
  std::vector<int32_t>* log;
};

class RefObjListTest : public ::testing::Test {
 protected:
  // This body runs before the members are destroyed, so log_ still exists when the remaining items
  // write to it.
  ~RefObjListTest() override { ReleaseListItems(list_); }

  void AddIds(std::initializer_list<int32_t> ids) {
    for (int32_t id : ids) AddRefObjSorted<TRefObj>(list_, new TLogged(id, &log_));
  }

  std::vector<int32_t> log_;
  std::vector<TRefObj*> list_;
};

TEST_F(RefObjListTest, FindIndexGivesPositionOrInsertionPoint) {
  struct Case {
    int32_t id;
    bool found;
    int32_t index;
  };
  AddIds({30, 10, 20});
  // 25 is missing and belongs between 20 and 30, hence index 2. INT32_MIN tests the arithmetic of
  // the search, since INT32_MIN - 10 does not fit int32_t.
  for (const Case& c : {Case{10, true, 0}, Case{20, true, 1}, Case{30, true, 2}, Case{25, false, 2},
                        Case{5, false, 0}, Case{35, false, 3}, Case{INT32_MIN, false, 0},
                        Case{INT32_MAX, false, 3}}) {
    int32_t index = -99;
    EXPECT_EQ(FindRefObjIndex(list_, c.id, index), c.found) << c.id;
    EXPECT_EQ(index, c.index) << c.id;
  }
  EXPECT_EQ(FindRefObj(list_, 20)->GetID(), 20);
  EXPECT_EQ(FindRefObj(list_, 21), nullptr);
}

TEST_F(RefObjListTest, EmptyListGivesFalseAndZero) {
  int32_t index = -1;
  EXPECT_FALSE(FindRefObjIndex(list_, 7, index));
  EXPECT_EQ(index, 0);
}

TEST_F(RefObjListTest, FindsEveryIdInSparseAndDenseLists) {
  // Clustered and spread IDs exercise the interpolation narrowing.
  std::vector<int32_t> ids;
  // The first hundred IDs run from 0 to 297 in steps of 3, the others from 170000 upwards with
  // growing gaps.
  for (int32_t i = 0; i < 200; ++i) ids.push_back(i < 100 ? i * 3 : 100000 + i * i * 7);
  for (int32_t id : ids) AddRefObjSorted<TRefObj>(list_, new TLogged(id, &log_));
  for (size_t i = 0; i < ids.size(); ++i) {
    int32_t index = -1;
    ASSERT_TRUE(FindRefObjIndex(list_, ids[i], index));
    EXPECT_EQ(index, static_cast<int32_t>(i));
    // Neighbours are at least 3 apart, so ID + 1 is never in the list and its place is right after
    // ID.
    ASSERT_FALSE(FindRefObjIndex(list_, ids[i] + 1, index));
    EXPECT_EQ(index, static_cast<int32_t>(i) + 1);
  }
}

TEST_F(RefObjListTest, DuplicateIdFailsAndLeavesListUnchanged) {
  AddIds({3, 7, 9});
  auto* dup = new TLogged(7, &log_);
  try {
    AddRefObjSorted<TRefObj>(list_, dup);
    FAIL() << "duplicate accepted";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "Already in list 7");
  }
  EXPECT_EQ(list_.size(), 3u);
  // A failed add does not take over the reference, so the caller still has to release the object.
  dup->Release();
}

TEST_F(RefObjListTest, ReleaseListItemsReleasesFromLastToFirst) {
  AddIds({1, 2, 3});
  list_[1]->AddRef();  // a second owner keeps item 2 alive
  TRefObj* survivor = list_[1];
  ReleaseListItems(list_);
  EXPECT_TRUE(list_.empty());
  // Item 2 lost the list's reference but not the second one, so it is absent between 3 and 1.
  EXPECT_EQ(log_, (std::vector<int32_t>{3, 1}));
  survivor->Release();
  EXPECT_EQ(log_, (std::vector<int32_t>{3, 1, 2}));
}

TEST(ReleaseListItems, FreesPlainObjectsAndSkipsNulls) {
  std::vector<int32_t> log;
  std::vector<TPlain*> plain{new TPlain(1, &log), nullptr, new TPlain(2, &log)};
  ReleaseListItems(plain);
  EXPECT_EQ(log, (std::vector<int32_t>{2, 1}));
  EXPECT_TRUE(plain.empty());
}

TEST(ReleaseList, ExtractHandsTheReferenceBackAndDestructionReleasesTheRest) {
  std::vector<int32_t> log;
  TLogged* kept = nullptr;
  {
    TReleaseList<TLogged> list;
    list.Add(new TLogged(1, &log));
    list.Add(new TLogged(2, &log));
    list.Insert(0, new TLogged(0, &log));
    EXPECT_EQ(list.IndexOf(list[2]), 2);
    // After the insert at the front, position and ID agree, so this takes out object 1 without
    // releasing it. The list then drops 2 and 0, last first, and the caller owes the final
    // Release.
    kept = list.Extract(1);
    EXPECT_EQ(kept->ID, 1);
    EXPECT_EQ(list.Count(), 2);
  }
  EXPECT_EQ(log, (std::vector<int32_t>{2, 0}));
  kept->Release();
  EXPECT_EQ(log, (std::vector<int32_t>{2, 0, 1}));
}

}  // namespace
}  // namespace zn
