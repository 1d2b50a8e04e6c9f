// The effect command of the document editor: one step that wraps the
// selection, or inserts into the selected object's effect group.
#include "app/effect_commands/effect_commands.h"

#include <gtest/gtest.h>

#include "app/selection/selection_fixture.h"
#include "effects/objects/builtin_effects.h"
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

// The built-in effects: each number makes its kind, with its distances
// kept relative to the size reference it was set for.
TEST_F(EffectCommands, BuiltinEffectsMakeTheirKinds) {
  const std::pair<int32_t, int32_t> cases[] = {{1, kEffectSoftShadow}, {3, kEffectGlow},        {4, kEffectShading},
                                               {6, kEffectOutline},    {8, kEffectDropShadow},  {9, kEffectBlockShadow},
                                               {10, kEffectMultiOutline}, {11, kEffectMultiInline}, {12, kEffectFire},
                                               {13, kEffectReflection},   {17, kEffectShading}};
  for (const auto& [number, kind] : cases) {
    const TRef<TznEffectObj> effect = CreateBuiltinEffect(number, nullptr);
    ASSERT_TRUE(effect) << number;
    EXPECT_EQ(effect->GetEffectKind(), kind) << number;
    EXPECT_TRUE(effect->GetEngine()->RelativeUnits) << number;
  }
  for (const int32_t none : {0, 18, -1}) EXPECT_FALSE(CreateBuiltinEffect(none, nullptr)) << none;
  // Number 7 is the outline drawn inward: it lies in front of its source.
  EXPECT_GT(CreateBuiltinEffect(7, nullptr)->GetEngine()->GetStackSide(), 0);
  EXPECT_LT(CreateBuiltinEffect(6, nullptr)->GetEngine()->GetStackSide(), 0);
}

// A built-in group wraps the selection with all of its effects in one
// step, the ones behind the object first; undo takes it away whole.
TEST_F(EffectCommands, ABuiltinGroupWrapsTheSelectionWithItsEffects) {
  for (int32_t kind = kFirstBuiltinGroupKind; kind <= kLastBuiltinGroupKind; ++kind) {
    SCOPED_TRACE(kind);
    const TRef<TznEffectGroup> templ = CreateBuiltinEffectGroup(kind);
    ASSERT_TRUE(templ);
    EXPECT_GE(templ->GetChildCount(), 2);
    templ->ClearChildren();
  }
  EXPECT_FALSE(CreateBuiltinEffectGroup(19));
  EXPECT_FALSE(CreateBuiltinEffectGroup(26));

  const std::vector<TNamedLink*> links = AddAll("A");
  Select({links[0]});
  TRef<TZnUndo> step = MakeApplyEffectStep(doc.get(), 20);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->GetCaption(), "Apply Effect+Fill");
  Run(step);
  auto* group = dynamic_cast<TznEffectGroup*>(links[0]->GetParentLink());
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->GetChildCount(), 3);
  // The outline and the drop shadow both lie behind the object.
  EXPECT_EQ(group->GetChildObj(2), links[0]);
  EXPECT_TRUE(group->HasEffectKind(kEffectOutline));
  EXPECT_TRUE(group->HasEffectKind(kEffectDropShadow));
  Undo();
  EXPECT_EQ(Tree(), "A");
}

}  // namespace
}  // namespace zn::test
