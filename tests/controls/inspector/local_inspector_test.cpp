// The local property inspector of dialogs: its own registry's editors
// report to OnSetData, a shared registry outlives the grids over it, and
// top-level rows follow their captions while children follow their ids.
#include <gtest/gtest.h>

#include <memory>

#include "controls/inspector/local_prop_inspector.h"
#include "controls/themed/edits/spin_edit_ctrl.h"
#include "foundation/data/data_values.h"
#include "framework/properties/prop_constants.h"
#include "framework/properties/prop_registry.h"
#include "typed_entry.h"

namespace zn {
namespace {

// Drives the inspector of dialogs with integer properties that RegisterProp creates and Values
// publishes, each with its own id as value. One test lets the grid own its registry, types into
// the spin editor and collects what arrives at OnSetData. The other runs two grids one after the
// other over a shared registry and compares the row order that RowIDs reads. In both, properties
// are registered before a list with their ids is published.
void RegisterProp(TPropRegistry& registry, int32_t id, const char* caption, int32_t parentID = 0,
                  int32_t attributes = 0) {
  auto prop = std::make_unique<TProperty>(id, caption, "", "", nullptr);
  prop->ParentID = parentID;
  prop->Attributes = attributes;
  prop->PropType = ptInteger;
  prop->EditorID = 200;
  registry.RegisterProp(std::move(prop));
}

std::unique_ptr<TPublishedDatalist> Values(std::initializer_list<int32_t> ids) {
  auto list = std::make_unique<TPublishedDatalist>();
  for (int32_t id : ids) list->SetInt(id, id, false);
  return list;
}

// Parents come before their children, which are added by recursion; a row without children yields
// an empty list.
std::vector<int32_t> RowIDs(const TPublishedProp& row) {
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < row.Count(); ++i) {
    ids.push_back(row.Child(i)->Prop->ID);
    for (int32_t id : RowIDs(*row.Child(i))) ids.push_back(id);
  }
  return ids;
}

TEST(LocalInspector, OwnRegistryEditorsReportToOnSetData) {
  TLocalPropertyInspector grid;
  ASSERT_TRUE(grid.OwnsRegistry());
  RegisterProp(grid.LocalRegistry(), 7, "Copies");
  std::vector<int32_t> values;
  struct TSink {
    std::vector<int32_t>* Values;
    void Take(IUserCmd* cmd, TCmdContext) {
      int32_t value = 0;
      if (cmd->GetPayload()->GetInt(value)) Values->push_back(value);
    }
  } sink{&values};
  grid.OnSetData = TCmdProc::Bind<&TSink::Take>(&sink);
  grid.show();
  // Needed before SetCurrentProp, as a disabled grid opens no editor.
  grid.SetEnabled(true);
  grid.Publish(Values({7}));
  grid.SetCurrentProp(grid.FindPublishedProp(7));
  auto* editor = dynamic_cast<TSpinEditCtrl*>(grid.Editor());
  ASSERT_NE(editor, nullptr);
  test::Type(*editor, "12");
  EXPECT_EQ(values, std::vector<int32_t>{12});
  int32_t shown = 0;
  // The sink has received 12, yet the published list still holds 7: a new value appears only when
  // the owner of the grid publishes it.
  grid.GetDataList()->Find(7)->GetInt(shown);
  EXPECT_EQ(shown, 7) << "the grid changes no value itself";
}

TEST(LocalInspector, SharedRegistryOrderAndHiddenRows) {
  TPropRegistry shared;
  RegisterProp(shared, 30, "Alpha");
  RegisterProp(shared, 10, "Zeta");
  RegisterProp(shared, 20, "Middle");
  RegisterProp(shared, 22, "b child", 20);
  RegisterProp(shared, 21, "c child", 20);
  RegisterProp(shared, 40, "Advanced", 0, gpaAdvanced);
  {
    TLocalPropertyInspector first(&shared);
    first.Publish(Values({10, 20, 21, 22, 30, 40}));
    // By caption the top level runs Alpha, Middle, Zeta, that is 30, 20, 10. Under 20 the ids
    // decide, so 21 "c child" precedes 22 "b child". The advanced 40 is published but gets no row.
    EXPECT_EQ(RowIDs(first.Root()), (std::vector<int32_t>{30, 20, 21, 22, 10}));
    // Takes part in the next publication. No property here was given a position, so the ids decide
    // the order.
    first.SetSortByPosition(true);
    first.Publish(Values({10, 20, 21, 22, 30}));
    EXPECT_EQ(RowIDs(first.Root()), (std::vector<int32_t>{10, 20, 21, 22, 30}));
  }
  // The first grid is destroyed at the end of the block above, so the count below shows that it
  // left all six properties registered.
  TLocalPropertyInspector second(&shared);
  EXPECT_FALSE(second.OwnsRegistry());
  EXPECT_EQ(shared.GetPropCount(), 6) << "the first grid left the shared registry alone";
}

}  // namespace
}  // namespace zn
