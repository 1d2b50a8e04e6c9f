// "Select by Color" and "Select by Type": which objects are candidates,
// the rows they make, and the selection the checked rows give.
#include "app/selection/select_objects_command.h"

#include <gtest/gtest.h>

#include "app/placement/placement_fixture.h"
#include "document/group/zn_group_obj.h"
#include "geometry/fill/fill_placement.h"

namespace zn::test {
namespace {

// Checks the rows whose names are listed; records what it was shown.
class TFakeSelectDialog final : public ISelectObjectsDialog {
 public:
  bool ExecuteByFill(std::vector<TFillItem>& rows) override { return Show(rows); }
  bool ExecuteByType(std::vector<TObjTypeItem>& rows) override { return Show(rows); }

  std::vector<std::string> Checks;
  std::vector<std::string> Names;
  bool Ok = true;
  int Shown = 0;

 private:
  template <class TRow>
  bool Show(std::vector<TRow>& rows) {
    ++Shown;
    for (TRow& row : rows) {
      Names.push_back(row.Name + "=" + std::to_string(row.Count));
      row.Checked = std::find(Checks.begin(), Checks.end(), row.Name) != Checks.end();
    }
    return Ok;
  }
};

class SelectObjects : public PlacementFixture {
 protected:
  void SetUp() override {
    editorServices.SelectObjects = &dialog;
    PlacementFixture::SetUp();
  }
  TZnLink* Box(int32_t fill, TZnLink* parent = nullptr) {
    TZnLink* box = AddBox({0, 0, 10, 10}, parent);
    dynamic_cast<IFilledObj*>(box)->SetFillRef(fill, false);
    return box;
  }
  std::vector<TZnLink*> Selected() const {
    std::vector<TZnLink*> links;
    for (const TRef<IInterface>& item : doc->Selection->GetList()) links.push_back(dynamic_cast<TZnLink*>(item.get()));
    return links;
  }
  TFakeSelectDialog dialog;
};

// Plain RGB references.
constexpr int32_t kSelectBlue = 0x0000FF;
constexpr int32_t kGreen = 0x00FF00;

TEST_F(SelectObjects, SameFillsMakeOneRowAndCheckedRowsBecomeTheSelection) {
  TZnLink* a = Box(kSelectBlue);
  TZnLink* b = Box(kGreen);
  TZnLink* c = Box(kSelectBlue);
  const std::vector<TFillItem> rows = RowsByFill(SelectCandidates({}, page, true), nullptr);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].FillRef, kSelectBlue);
  EXPECT_EQ(rows[0].Count, 2);
  EXPECT_EQ(rows[0].Name, "? $000000FF");  // no colour server: no name
  EXPECT_EQ(rows[1].Count, 1);

  std::vector<TFillItem> checked = rows;
  checked[0].Checked = true;
  const TInterfaceList chosen = CheckedByFill(SelectCandidates({}, page, true), checked);
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_EQ(chosen[0].get(), static_cast<IInterface*>(static_cast<IznLinkObj*>(a)));
  EXPECT_EQ(chosen[1].get(), static_cast<IInterface*>(static_cast<IznLinkObj*>(c)));
  (void)b;
}

TEST_F(SelectObjects, CandidatesFollowTheSelection) {
  TZnLink* a = Box(kSelectBlue);
  TZnLink* b = Box(kGreen);
  auto* group = new TZnGroupObj;
  page->AddChild(group, -1, false);
  TZnLink* inner1 = Box(kSelectBlue, group);
  TZnLink* inner2 = Box(kSelectBlue, group);
  const auto items = [](std::initializer_list<TZnLink*> links) {
    TInterfaceList list;
    for (TZnLink* l : links) list.emplace_back(static_cast<IznLinkObj*>(l));
    return list;
  };
  // One group selected: its children.
  EXPECT_EQ(SelectCandidates(items({group}), page, false), items({inner1, inner2}));
  // One object without children: its siblings, itself included.
  EXPECT_EQ(SelectCandidates(items({inner2}), page, false), items({inner1, inner2}));
  // Several: those selected; by colour only the filled ones.
  EXPECT_EQ(SelectCandidates(items({a, b}), page, true), items({a, b}));
  // Nothing selected: the page's objects (a group has a fill too).
  EXPECT_EQ(SelectCandidates({}, page, false), items({a, b, group}));
}

TEST_F(SelectObjects, TypeRowsAndNames) {
  Box(kSelectBlue);
  Box(kGreen);
  page->AddChild(new TZnGroupObj, -1, false);
  const std::vector<TObjTypeItem> rows = RowsByType(SelectCandidates({}, page, false));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Name, "Group");
  EXPECT_EQ(rows[0].Count, 1);
  EXPECT_EQ(rows[1].Name, "Curve");
  EXPECT_EQ(rows[1].Count, 2);
  EXPECT_EQ(KindName(285), "Object (285)");
  EXPECT_EQ(KindName(640), "Text (Paragraph)");
}

TEST_F(SelectObjects, ActionsSelectCheckedRowsAndOkWithNothingEmptiesTheSelection) {
  TZnLink* a = Box(kSelectBlue);
  TZnLink* b = Box(kGreen);
  dialog.Checks = {"Curve"};
  ASSERT_TRUE(RunPublished(kActionSelectByType));
  EXPECT_EQ(dialog.Names, std::vector<std::string>{"Curve=2"});
  EXPECT_EQ(Selected(), (std::vector<TZnLink*>{a, b}));
  // With two selected objects the candidates are those two; nothing checked.
  dialog.Checks.clear();
  ASSERT_TRUE(RunPublished(kActionSelectByColour));
  EXPECT_TRUE(Selected().empty());
  // Cancel leaves the selection alone.
  SelectLinks({a});
  dialog.Ok = false;
  ASSERT_TRUE(RunPublished(kActionSelectByColour));
  EXPECT_EQ(Selected(), std::vector<TZnLink*>{a});
  EXPECT_EQ(doc->UndoMan->GetUndoCount(), 0);
}

TEST_F(SelectObjects, NoCandidatesShowNoDialog) {
  ASSERT_TRUE(RunPublished(kActionSelectByColour));
  EXPECT_EQ(dialog.Shown, 0);
}

}  // namespace
}  // namespace zn::test
