// The effect command of the document editor: one step that wraps the
// selection, or inserts into the selected object's effect group.
#include "app/effect_commands/effect_commands.h"

#include <gtest/gtest.h>

#include "app/selection/selection_fixture.h"
#include "effects/objects/effect_group.h"
#include "effects/objects/effect_obj.h"

namespace zn::test {
namespace {

using EffectCommands = SelectionFixture;

TEST_F(EffectCommands, FirstWrapsTheSelectionThenInsertsIntoItsGroup) {
  const std::vector<TNamedLink*> links = AddAll("AB");
  Select({links[0]});
  TRef<TZnUndo> wrap = MakeApplyEffectStep(doc.get(), kEffectOutline);
  ASSERT_TRUE(wrap);
  EXPECT_EQ(wrap->GetCaption(), "Add Effect(s)");
  Run(wrap);
  auto* group = dynamic_cast<TznEffectGroup*>(links[0]->GetParentLink());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(page->GetChildObj(0), group);
  Select({links[0]});
  TRef<TZnUndo> insert = MakeApplyEffectStep(doc.get(), kEffectDropShadow);
  ASSERT_TRUE(insert);
  EXPECT_EQ(insert->GetCaption(), "Insert: fxDropShadow");
  Run(insert);
  EXPECT_EQ(group->IndexOfEffectKind(kEffectDropShadow), 0);
  EXPECT_EQ(group->GetChildCount(), 3);
  Undo();
  Undo();
  EXPECT_EQ(Tree(), "AB");
}

TEST_F(EffectCommands, NothingWithoutSelectionOrForAnUnknownKind) {
  AddAll("A");
  EXPECT_FALSE(MakeApplyEffectStep(doc.get(), kEffectOutline));
  Select({page->GetChildObj(0)});
  EXPECT_FALSE(MakeApplyEffectStep(doc.get(), 12));
  EXPECT_FALSE(MakeApplyEffectStep(doc.get(), -1));
  EXPECT_FALSE(MakeApplyEffectStep(nullptr, kEffectOutline));
}

}  // namespace
}  // namespace zn::test
