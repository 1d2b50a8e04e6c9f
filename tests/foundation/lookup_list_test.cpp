/*
 * Tests a map from signed 32-bit keys to pointers, kept in key order, with an optional hash index
 * that serves Find. BuildJumpIndex places the entries in slots chosen by GoldenRatioSlot, and a
 * later change to the list drops the index, so it has to be built again. The plain list does not
 * own its values, which is why the fixture keeps them, while the interface variant holds a
 * reference to its objects. In both, clearing runs from the last entry to the first.
 */
#include "foundation/lookup_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace zn {
namespace {

using TIntList = TLookupList<int>;

// Adds each key with a value that equals the key, kept by the fixture.
class LookupListTest : public ::testing::Test {
 protected:
  // Stores a value equal to its key and gives the list its address, so a lookup can be checked by
  // the value alone. The keys may come in any order because Add sorts them in.
  void Fill(TIntList& list, const std::vector<int32_t>& keys) {
    for (int32_t key : keys) list.Add(key, &values_.emplace_back(key));
  }
  // A deque keeps the addresses of its elements when it grows at the end; a vector would move them
  // and leave the lists with dangling pointers.
  std::deque<int> values_;
};

// Records the keys handed to the delete callback.
struct TDeleteLog {
  void OnDelete(int32_t key, int*) { keys.push_back(key); }
  // The callback holds the log's address, so the log must outlive the call that receives it.
  TIntList::TDeleteEvent Handler() { return TIntList::TDeleteEvent::Bind<&TDeleteLog::OnDelete>(this); }
  std::vector<int32_t> keys;
};

TEST_F(LookupListTest, FindIndexGivesPositionOrInsertionPoint) {
  TIntList list;
  int32_t index = -1;
  EXPECT_FALSE(list.FindIndex(7, index));
  EXPECT_EQ(index, 0);

  Fill(list, {30, 10, 20});
  struct TCase {
    int32_t key;
    bool found;
    int32_t index;
  };
  // The entries are now 10, 20, 30. For a missing key the index is the number of smaller keys: 25
  // gives 2, and 35 gives 3, one past the end.
  for (const TCase& c : {TCase{25, false, 2}, TCase{5, false, 0}, TCase{35, false, 3}, TCase{10, true, 0},
                         TCase{20, true, 1}, TCase{30, true, 2}}) {
    EXPECT_EQ(list.FindIndex(c.key, index), c.found) << "key " << c.key;
    EXPECT_EQ(index, c.index) << "key " << c.key;
  }
}

TEST_F(LookupListTest, KeysSortAsSignedNumbers) {
  TIntList list;
  // The keys are 4,000,000,000 apart, more than 32 signed bits hold, so a comparison by
  // subtraction would misorder them. Compared as unsigned numbers, the negative key would come
  // last.
  Fill(list, {2000000000, -2000000000});
  EXPECT_EQ(list.GetEntry(0)->Key, -2000000000);
  EXPECT_EQ(list.GetEntry(1)->Key, 2000000000);
  EXPECT_EQ(*list.Find(-2000000000), -2000000000);
  EXPECT_EQ(*list.Find(2000000000), 2000000000);
  EXPECT_EQ(list.GetEntry(2), nullptr);
  EXPECT_EQ(list.GetEntry(-1), nullptr);
  EXPECT_EQ(list.GetValue(2), nullptr);
}

TEST_F(LookupListTest, AddingAnExistingKeyChangesNothing) {
  TIntList list;
  Fill(list, {1, 2});
  int other = 99;
  // -1 means refused, and the old value stays. A new key returns its position, which is 0 for the
  // smallest.
  EXPECT_EQ(list.Add(2, &other), -1);
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(*list.Find(2), 2);
  EXPECT_EQ(list.Add(0, &other), 0);
}

TEST_F(LookupListTest, JumpIndexAnswersLikeBisection) {
  // The fixed seed gives the same keys in repeated runs, so a failure can be reproduced.
  std::mt19937 random(7);
  std::uniform_int_distribution<int32_t> anyKey(INT32_MIN, INT32_MAX);
  std::vector<int32_t> keys;
  for (int i = 0; i < 2000; ++i) keys.push_back(anyKey(random));
  for (int32_t k : {0, -1, 1, INT32_MIN, INT32_MAX}) keys.push_back(k);
  TIntList list;
  Fill(list, keys);

  std::vector<int32_t> probes = keys;
  for (int i = 0; i < 2000; ++i) probes.push_back(anyKey(random));
  // These answers are taken before an index exists, so they come from the sorted search; the loop
  // below compares the indexed search with them.
  std::vector<int*> expected;
  for (int32_t k : probes) expected.push_back(list.Find(k));

  // Default size, a tight index (one free slot) and a roomy one.
  for (int32_t size : {0, 1, 50000}) {
    list.BuildJumpIndex(size);
    ASSERT_TRUE(list.HasJumpIndex());
    for (size_t i = 0; i < probes.size(); ++i)
      ASSERT_EQ(list.Find(probes[i]), expected[i]) << "size " << size << " key " << probes[i];
  }
}

TEST_F(LookupListTest, EveryChangeDropsTheJumpIndex) {
  TIntList list;
  Fill(list, {1, 2, 3, 4});
  int extra = 0;
  // Changes without effect count too: adding the present key 1 and removing the absent 77 also
  // drop the index. Clear comes last because the steps before it need entries to work on.
  const std::vector<std::function<void()>> changes = {
      [&] { list.Add(9, &extra); }, [&] { list.Add(1, &extra); },   [&] { list.Remove(2); },
      [&] { list.Remove(77); },     [&] { list.RemoveRange(3, 3); }, [&] { list.Clear(); },
  };
  for (size_t i = 0; i < changes.size(); ++i) {
    list.BuildJumpIndex(0);
    changes[i]();
    EXPECT_FALSE(list.HasJumpIndex()) << "change " << i;
    EXPECT_EQ(list.JumpIndexOf(1), -1);
  }
}

TEST_F(LookupListTest, JumpIndexSizeRule) {
  TIntList list;
  Fill(list, {5, 6, 7, 8});
  struct TCase {
    int32_t size;
    uint32_t slots;
  };
  // With four entries, a size of 0 or less means three slots per entry, so 12. A positive size is
  // raised to at least one more than the count: 2 becomes 5, and 9 stays 9. The spare slot gives
  // the search for a missing key an empty place to stop at.
  for (const TCase& c : {TCase{0, 12}, TCase{-3, 12}, TCase{2, 5}, TCase{9, 9}}) {
    list.BuildJumpIndex(c.size);
    for (int32_t key = -50; key <= 50; ++key)
      ASSERT_EQ(list.JumpIndexOf(key), static_cast<int32_t>(GoldenRatioSlot(key, c.slots))) << "size " << c.size;
  }
}

TEST(GoldenRatioSlot, MatchesExtendedPrecisionHashing) {
  struct TCase {
    int32_t key;
    uint32_t slots;
    uint32_t slot;
  };
  // The slot is the fraction of key * 0.618034 times the slot count, rounded to nearest. Key 21
  // gives 12.9787, and 0.9787 * 10 = 9.787 rounds to 10, hence 0. Key 42 gives 25.9574, and 0.9574
  // * 12 = 11.49 rounds to 11.
  const TCase cases[] = {
      {1, 10, 6},
      {-1, 10, 9},  // the key is taken unsigned
      {0, 7, 0},
      {21, 10, 0},  // rounds up to the slot count, which wraps to 0
      {42, 12, 11},
      {123456789, 1000, 744},
      {2000000000, 1000003, 499791},
      {-2000000000, 1000003, 997444},
  };
  for (const TCase& c : cases) EXPECT_EQ(GoldenRatioSlot(c.key, c.slots), c.slot) << "key " << c.key;
}

TEST(GoldenRatioSlot, AgreesWithExtendedFloatingPoint) {
  // The reference needs a long double with a 64-bit mantissa; with another width the product would
  // be rounded differently and the slots could disagree.
  if constexpr (std::numeric_limits<long double>::digits != 64) GTEST_SKIP() << "no extended precision here";
  const auto reference = [](int32_t key, uint32_t slots) {
    const long double product = static_cast<long double>(static_cast<uint32_t>(key)) * 0.6180339887498948482L;
    const long double fraction = product - std::floor(product);
    // The modulo catches a fraction that rounds up to the full slot count.
    return static_cast<uint32_t>(static_cast<uint64_t>(std::nearbyint(fraction * slots)) % slots);
  };
  // Small keys include products that round to even (key 3 is one).
  for (int32_t key = -1000; key <= 1000; ++key)
    for (uint32_t slots : {1u, 2u, 3u, 10u, 1024u, 1000003u})
      ASSERT_EQ(GoldenRatioSlot(key, slots), reference(key, slots)) << "key " << key << " slots " << slots;
  std::mt19937 random(3);
  std::uniform_int_distribution<int32_t> anyKey(INT32_MIN, INT32_MAX);
  std::uniform_int_distribution<uint32_t> anySize(1, 3000000);
  for (int i = 0; i < 100000; ++i) {
    const int32_t key = anyKey(random);
    const uint32_t slots = anySize(random);
    ASSERT_EQ(GoldenRatioSlot(key, slots), reference(key, slots)) << "key " << key << " slots " << slots;
  }
}

TEST_F(LookupListTest, JumpIndexOfAMillionSlotsServesLookups) {
  TIntList list;
  std::vector<int32_t> keys;
  // The keys lie 7 apart, so key + 1 is never in the list and the loop below tests a hit and a
  // miss for each key.
  for (int32_t i = 0; i < 340000; ++i) keys.push_back(i * 7 - 1000000);
  Fill(list, keys);
  list.BuildJumpIndex(0);  // 1,020,000 slots
  for (int32_t key : keys) {
    ASSERT_NE(list.Find(key), nullptr) << key;
    ASSERT_EQ(list.Find(key + 1), nullptr) << key + 1;
  }
}

TEST_F(LookupListTest, JumpIndexInsertRefusesNullDuplicatesAndAFullIndex) {
  TIntList list;
  Fill(list, {1, 2});
  list.BuildJumpIndex(0);  // 6 slots
  EXPECT_FALSE(list.JumpIndexInsert(nullptr));
  // Entry 0 was placed when the index was built, and its key may not go in twice.
  EXPECT_FALSE(list.JumpIndexInsert(list.GetEntry(0)));

  list.BuildJumpIndex(2);  // 3 slots: one free
  int value = 0;
  const TIdItem<int> third{3, &value}, fourth{4, &value};
  EXPECT_TRUE(list.JumpIndexInsert(&third));
  // Two entries and the third fill all three slots, so there is no room for the fourth.
  EXPECT_FALSE(list.JumpIndexInsert(&fourth));
  // A full index ends the search after one round.
  EXPECT_EQ(list.Find(4), nullptr);
  // Key 3 was never added to the list itself, so finding it shows that the search went through the
  // index.
  EXPECT_EQ(list.Find(3), &value);
}

TEST_F(LookupListTest, RemovalsCallTheDeleteCallbackFromLastToFirst) {
  TIntList list;
  Fill(list, {1, 4, 5, 6, 9});
  TDeleteLog log;
  list.RemoveRange(5, 5, log.Handler());
  EXPECT_EQ(log.keys, (std::vector<int32_t>{5}));
  EXPECT_EQ(list.GetCount(), 4);
  EXPECT_EQ(list.Find(5), nullptr);

  log.keys.clear();
  // Both bounds are keys, belong to the range and need not be present. The range 2 to 8 takes 4
  // and 6, reported as 6 and then 4.
  list.RemoveRange(2, 8, log.Handler());
  EXPECT_EQ(log.keys, (std::vector<int32_t>{6, 4}));
  list.RemoveRange(9, 1, log.Handler());  // empty range
  EXPECT_EQ(list.GetCount(), 2);

  log.keys.clear();
  list.Remove(3, log.Handler());
  // Removing an absent key makes no callback.
  EXPECT_TRUE(log.keys.empty());
  list.Remove(9);  // no callback
  EXPECT_EQ(list.GetCount(), 1);

  Fill(list, {10, 20, 30});
  list.Clear(log.Handler());
  EXPECT_EQ(log.keys, (std::vector<int32_t>{30, 20, 10, 1}));
  EXPECT_EQ(list.GetCount(), 0);
}

// ---- Interface map ---------------------------------------------------------

class IName : public virtual IInterface {
 public:
  virtual char Name() const = 0;
};

// Writes its name to a shared log when destroyed.
class TNamed : public TReleaseObj, public IName {
 public:
  TNamed(char name, std::string* log) : name_(name), log_(log) {}
  // The entry written here shows when the last reference went and in what order objects died.
  ~TNamed() override { *log_ += name_; }
  char Name() const override { return name_; }

 private:
  char name_;
  std::string* log_;
};

TEST(LookupInterfaceList, EntriesHoldOneReferenceEach) {
  std::string destroyed;
  // Count is 0 while the creator holds the sole reference, so the 1 below means creator plus list.
  auto* a = new TNamed('a', &destroyed);
  {
    TLookupInterfaceList<IName> list;
    EXPECT_EQ(list.Add(3, a), 0);
    EXPECT_EQ(a->Count(), 1);
    // A refused duplicate must not keep a further reference, or the object would never be
    // destroyed.
    EXPECT_EQ(list.Add(3, a), -1);
    EXPECT_EQ(a->Count(), 1);
    EXPECT_EQ(list.Find(3)->Name(), 'a');
    EXPECT_EQ(list.Find(4), nullptr);
    EXPECT_EQ(list.GetItem(1), nullptr);
    list.Remove(3);
    EXPECT_EQ(a->Count(), 0);
  }
  EXPECT_EQ(destroyed, "");
  // After the list has gone, the creator's reference is the last, and giving it up destroys the
  // object.
  a->Release();
  EXPECT_EQ(destroyed, "a");
}

TEST(LookupInterfaceList, ClearAndDestructionReleaseFromTheLast) {
  std::string destroyed;
  {
    TLookupInterfaceList<IName> list;
    for (auto [key, name] : {std::pair{2, 'b'}, {1, 'a'}, {3, 'c'}}) {
      auto* obj = new TNamed(name, &destroyed);
      list.Add(key, obj);
      obj->Release();  // the list's reference is now the only one
    }
    list.BuildJumpIndex(0);
    EXPECT_EQ(list.Find(2)->Name(), 'b');
    EXPECT_EQ(list.GetItem(0)->Name(), 'a');
    list.Clear();
    // The keys were added as 2, 1, 3, but the release goes down the key order: 3, 2, 1 writes cba.
    EXPECT_EQ(destroyed, "cba");
    EXPECT_FALSE(list.HasJumpIndex());

    // This entry stays in the list, so the list's destructor has to release it.
    auto* obj = new TNamed('x', &destroyed);
    list.Add(1, obj);
    obj->Release();
  }
  EXPECT_EQ(destroyed, "cbax");
}

}  // namespace
}  // namespace zn
