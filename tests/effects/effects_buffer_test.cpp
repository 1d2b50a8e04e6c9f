// The effects buffer: copying the effect group of a selected object as
// text and pasting it onto other objects, filtered by the paste options,
// as one undo step.
#include "app/effect_commands/effects_buffer.h"

#include <gtest/gtest.h>

#include "app/effect_commands/effect_commands.h"
#include "app/selection/selection_fixture.h"
#include "effects/objects/effect_apply.h"
#include "effects/objects/effect_group.h"
#include "effects/objects/effect_obj.h"

namespace zn::test {
namespace {

// Tests decorate one object, copy its effects into the buffer, select another object and run the
// step that PasteStep returns. KindsOf then sums up the resulting group as a short string to
// compare.
class EffectsBuffer : public SelectionFixture {
 protected:
  // A's effect group with an outline, a soft shadow and a shading.
  TznEffectGroup* Decorate(TZnLink* link) {
    // Each effect is applied by a step of its own, with the object selected anew. All three end up
    // in one group, which is then the object's parent.
    for (const int32_t kind : {kEffectOutline, kEffectSoftShadow, kEffectShading}) {
      Select({link});
      EXPECT_TRUE(Run(MakeApplyEffectStep(doc.get(), kind))) << kind;
    }
    return dynamic_cast<TznEffectGroup*>(link->GetParentLink());
  }
  // Appends kind numbers in a fixed order, whatever the child order: 1 for outline, 6 for soft
  // shadow, 8 for shading. A null group gives an empty string. Duplicates and other kinds do not
  // show.
  static std::string KindsOf(const TznEffectGroup* group) {
    std::string kinds;
    for (const int32_t kind : {kEffectOutline, kEffectSoftShadow, kEffectShading})
      if (group && group->HasEffectKind(kind)) kinds += std::to_string(kind);
    return kinds;
  }
  void TearDown() override {
    // The buffer's contents are dropped before the base fixture tears down.
    buffer = TEffectsBuffer();
    SelectionFixture::TearDown();
  }
  TEffectsBuffer buffer;
};

TEST_F(EffectsBuffer, CopyNeedsAnEffectGroup) {
  const std::vector<TNamedLink*> links = AddAll("A");
  Select({links[0]});
  buffer.Copy(doc->Selection->GetList());
  EXPECT_TRUE(buffer.Empty());
  // With nothing copied the step is null, so it must be tested before it is run.
  EXPECT_FALSE(buffer.PasteStep(doc->Selection->GetList()));
}

TEST_F(EffectsBuffer, PasteOptionsLeaveOutShadowsAndOtherEffects) {
  const std::vector<TNamedLink*> links = AddAll("ABC");
  TznEffectGroup* source = Decorate(links[0]);
  ASSERT_EQ(KindsOf(source), "168");
  Select({links[0]});
  buffer.Copy(doc->Selection->GetList());
  ASSERT_FALSE(buffer.Empty());
  EXPECT_EQ(buffer.Lines().front(), "~BeginEffectGroupData");

  struct TCase {
    bool SoftShadows, OtherEffects;
    const char* Kinds;
  };
  // Shading obeys neither option, so 8 is in every result. Switching off soft shadows removes the
  // 6, switching off other effects removes the 1.
  const TCase cases[] = {{true, true, "168"}, {false, true, "18"}, {true, false, "68"}, {false, false, "8"}};
  for (const TCase& c : cases) {
    // The options take effect when the step is made, not at the copy, so one copy serves all four
    // cases.
    buffer.PasteSoftShadows = c.SoftShadows;
    buffer.PasteOtherEffects = c.OtherEffects;
    Select({links[1]});
    TRef<TZnUndo> step = buffer.PasteStep(doc->Selection->GetList());
    ASSERT_TRUE(step);
    EXPECT_EQ(step->GetCaption(), kApplyEffectCaption);
    ASSERT_TRUE(Run(step));
    EXPECT_EQ(KindsOf(dynamic_cast<TznEffectGroup*>(links[1]->GetParentLink())), c.Kinds);
    // Undoing puts B back on the page without a group; otherwise the next case would paste onto
    // the effects of this one.
    Undo();
    EXPECT_EQ(links[1]->GetParentLink(), page) << "undone";
  }
}

TEST_F(EffectsBuffer, PastingOntoAnEffectGroupKeepsItsOtherEffects) {
  const std::vector<TNamedLink*> links = AddAll("AB");
  Decorate(links[0]);
  Select({links[0]});
  buffer.Copy(doc->Selection->GetList());
  // B has an outline and a shading of its own; the buffer's shading alone
  // replaces B's shading and B keeps its outline.
  for (const int32_t kind : {kEffectOutline, kEffectShading}) {
    Select({links[1]});
    ASSERT_TRUE(Run(MakeApplyEffectStep(doc.get(), kind)));
  }
  // Kept for comparison: the paste puts a new group in place of this one instead of changing it,
  // and undo must bring back this same object.
  TZnLink* oldGroup = links[1]->GetParentLink();
  buffer.PasteSoftShadows = false;
  buffer.PasteOtherEffects = false;
  Select({links[1]});
  ASSERT_TRUE(Run(buffer.PasteStep(doc->Selection->GetList())));
  auto* group = dynamic_cast<TznEffectGroup*>(links[1]->GetParentLink());
  ASSERT_NE(group, nullptr);
  EXPECT_NE(group, oldGroup);
  EXPECT_EQ(group->GetParentLink(), page);
  EXPECT_EQ(KindsOf(group), "18");
  // KindsOf would give "18" even if B's old shading had stayed beside the new one; the count would
  // then be 4.
  EXPECT_EQ(group->GetChildCount(), 3) << "one source, its outline, the buffer's shading";
  Undo();
  EXPECT_EQ(links[1]->GetParentLink(), oldGroup);
}

TEST_F(EffectsBuffer, EditedTextChangesWhatIsPasted) {
  const std::vector<TNamedLink*> links = AddAll("AB");
  Decorate(links[0]);
  Select({links[0]});
  buffer.Copy(doc->Selection->GetList());
  std::vector<std::string> lines;
  // Drops the shading's record, whose kind 8 is stored low byte first and so starts with 08. The
  // paste options keep their defaults, which let the outline and soft shadow through.
  for (const std::string& line : buffer.Lines())
    if (line.find("~FxData=<$08") == std::string::npos) lines.push_back(line);
  buffer.SetLines(lines);
  Select({links[1]});
  ASSERT_TRUE(Run(buffer.PasteStep(doc->Selection->GetList())));
  EXPECT_EQ(KindsOf(dynamic_cast<TznEffectGroup*>(links[1]->GetParentLink())), "16");
  // Lines without an effect block also give no step, although the buffer was handed text.
  buffer.SetLines({"nothing to read"});
  EXPECT_FALSE(buffer.PasteStep(doc->Selection->GetList()));
}

}  // namespace
}  // namespace zn::test
