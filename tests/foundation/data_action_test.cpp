/*
 * Checks data items that carry a bound method instead of a plain value: how they compare, clone,
 * save and enter a list. TActionTarget supplies two methods and records their calls, so a test can
 * invoke an action and see which method of which object ran. In a stream an action leaves just its
 * ID and description, since the record reads back as a plain TData.
 */
#include "foundation/data/data_action.h"

#include <gtest/gtest.h>

#include <vector>

#include "data_test_support.h"
#include "foundation/assertion.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_record.h"
#include "foundation/data/data_values.h"
#include "foundation/stream/stream.h"

namespace zn {
namespace {

using DataActionTest = DataTest;

// An object whose methods are published as actions; it records the calls.
class TActionTarget {
 public:
  void Weld(void* sender) { calls.push_back({1, sender}); }
  void Trim(void* sender) { calls.push_back({2, sender}); }
  // The event is bound to this object, so the target has to outlive the actions made from it.
  TDataActionEvent WeldAction() { return TDataActionEvent::Bind<&TActionTarget::Weld>(this); }
  TDataActionEvent TrimAction() { return TDataActionEvent::Bind<&TActionTarget::Trim>(this); }

  std::vector<std::pair<int, void*>> calls;
};

TEST_F(DataActionTest, ActionsCompareEqualOnlyForTheSameMethodOfTheSameObject) {
  TActionTarget a;
  TActionTarget b;
  const TDataAction weldA(500206, a.WeldAction());
  const TDataAction weldA2(1, a.WeldAction());
  const TDataAction weldB(500206, b.WeldAction());
  const TDataAction trimA(500206, a.TrimAction());
  const TDataInt number(500206, 0);
  // The IDs differ, 500206 and 1, yet the result is 0: comparison looks at method and object, not
  // at the ID. Other pairings, null included, give -2.
  EXPECT_EQ(weldA.Compare(&weldA2), 0);
  EXPECT_EQ(weldA.Compare(&weldB), -2);
  EXPECT_EQ(weldA.Compare(&trimA), -2);
  EXPECT_EQ(weldA.Compare(&number), -2);
  EXPECT_EQ(weldA.Compare(nullptr), -2);
  EXPECT_EQ(number.Compare(&weldA), -2);
  int32_t i = 0;
  EXPECT_FALSE(weldA.GetInt(i));
  EXPECT_EQ(weldA.GetAsText(), u"");

  TDataAction flagged(7, a.TrimAction());
  flagged.Flags = 4;
  const std::unique_ptr<TData> clone = flagged.Clone();
  EXPECT_EQ(clone->Compare(&flagged), 0);
  EXPECT_EQ(clone->Flags, 4);
  // Calling the clone reaches the original target a, so cloning copies the binding and not the
  // target.
  static_cast<TDataAction&>(*clone).Action(nullptr);
  EXPECT_EQ(a.calls, (std::vector<std::pair<int, void*>>{{2, nullptr}}));
}

TEST_F(DataActionTest, ActionRecordIsTheEmptyValuesRecord) {
  TActionTarget a;
  TDataAction action(500104, a.WeldAction());
  action.Desc = u"Delete";
  TMemoryStream stream;
  action.SaveToStream(stream);
  // Saving leaves the position at the end, so it goes back to the start before reading.
  stream.SetPosition(0);
  const std::unique_ptr<TData> back = ReadDataRecord(stream);
  EXPECT_EQ(typeid(*back), typeid(TData));
  EXPECT_EQ(back->ID, 500104);
  EXPECT_EQ(back->Desc, u"Delete");
  // The last term is the description: six characters of two bytes each.
  EXPECT_EQ(stream.GetSize(), 12 + 8 + 2 * 6);
}

TEST_F(DataActionTest, SetActionMarksReplacesOrInserts) {
  TActionTarget a;
  TActionTarget b;
  TActionDatalist list;
  list.SetAction(500206, false, a.WeldAction());
  list.SetInt(500104, 1, false);
  // An existing action is marked as touched, but the differing method is not recorded as a
  // difference, as the exact flag check below shows.
  list.SetAction(500206, false, b.WeldAction());  // kept: no Replace
  EXPECT_EQ(list.Find(500206)->Flags, 1u << kDataFlagTouched);
  EXPECT_EQ(list.Find(500206)->Compare(std::make_unique<TDataAction>(0, a.WeldAction()).get()), 0);

  list.SetAction(500206, true, b.TrimAction());
  EXPECT_EQ(list.Find(500206)->Compare(std::make_unique<TDataAction>(0, b.TrimAction()).get()), 0);

  // ID 500104 holds an integer, so a new item with cleared flags takes its place and the count
  // stays at 2.
  list.SetAction(500104, true, a.TrimAction());  // another kind gives way to a new action
  auto* replaced = dynamic_cast<TDataAction*>(list.Find(500104));
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(replaced->Flags, 0);
  replaced->Action(nullptr);
  EXPECT_EQ(a.calls.size(), 1u);
  EXPECT_EQ(list.GetCount(), 2);

  TDataList referencing;
  // The item still belongs to list; a list that merely references items must refuse to take in a
  // new one of its own.
  referencing.AddReadOnly(list.GetItem(0));
  EXPECT_THROW(referencing.SetAction(1, false, a.WeldAction()), EAssertionFailed);
}

}  // namespace
}  // namespace zn
