// Seeded random trees and selections: whatever a selection command returns,
// executing it leaves a sound tree, undoing it restores the very same links
// in the very same places, and redoing it gives the executed tree again.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "app/selection/arrange_commands.h"
#include "app/selection/conversion_commands.h"
#include "app/selection/conversion_fakes.h"
#include "app/selection/curve_obj_maker.h"
#include "app/selection/group_commands.h"

namespace zn::test {
namespace {

using TStepCommand = TRef<TZnUndo> (*)(const TZnDocument*);

template <auto F>
TRef<TZnUndo> Step(const TZnDocument* doc) {
  return F(doc);
}

class SelectionStepsProperty : public SelectionFixture {
 protected:
  // Up to five children per level, three levels deep: plain objects,
  // effect objects, clones, objects that give curves and objects with a pen.
  TZnLink* NewLink() {
    const std::string name = "n" + std::to_string(next++);
    switch (std::uniform_int_distribution<int>(0, 7)(rng)) {
      case 0: return new TNamedLink(name, 230);
      case 1: return new TFakeClone(name, {"x", "y"});
      case 2: return new TFakeClone(name, {"z"});
      case 3: return new TRectSource(name, {{{0, 0, 4, 4}, {1, 1, 2, 2}}, {{5, 0, 9, 4}}}, 0x10000000);
      case 4: return new TPennedObject(name, {0, 0, 4, 4}, 1, 1.0f, 0x10000000);
      case 5: {
        auto curve = std::make_unique<TBaseCurve>();
        curve->BeginUpdate(kTakenCurveMinDist);
        curve->AddGeoCurve(*RectCurve({{0, 0, 4, 4}, {1, 1, 2, 2}}, 0x10000000), false);
        curve->EndUpdate();
        return MakeCurveObj(std::move(curve), 0x10000000, nullptr).Detach();
      }
      default: return new TNamedLink(name, 300);
    }
  }
  void Grow(TZnLink* parent, int depth) {
    const int count = std::uniform_int_distribution<int>(depth == 0 ? 1 : 0, 5)(rng);
    for (int i = 0; i < count; ++i) {
      TZnLink* link = NewLink();
      parent->AddChild(link, -1, false);
      all.push_back(link);
      if (depth < 2 && std::uniform_int_distribution<int>(0, 2)(rng) == 0) Grow(link, depth + 1);
    }
  }
  // Every link below Link with its parent and place, by identity.
  static std::string Snapshot(const TZnLink* link) {
    std::string text;
    for (int32_t i = 0; i < link->GetChildCount(); ++i) {
      const TZnLink* child = link->GetChildObj(i);
      EXPECT_EQ(child->GetParentLink(), link) << "a child knows its parent";
      text += std::to_string(reinterpret_cast<uintptr_t>(child)) + "{" + Snapshot(child) + "}";
    }
    return text;
  }

  static TZnLink* AsLinkOf(const TRef<IInterface>& item) { return dynamic_cast<TZnLink*>(item.get()); }

  std::mt19937 rng;
  std::vector<TZnLink*> all;
  int next = 0;
};

TEST_F(SelectionStepsProperty, ExecuteUndoRedoRestoreTheExactTree) {
  const TStepCommand commands[] = {
      Step<SendToBack>,         Step<BringToFront>,          Step<SendBackward>,      Step<BringForward>,
      Step<DuplicateSelected>,  Step<GroupSelected>,         Step<UngroupSelected>,   Step<UngroupAllSelected>,
      Step<FlattenClonesSelected>, Step<ConvertSelectedToCurves>, Step<BreakCurvesApart>, Step<CombineSelected>,
      FlattenPenStyles};
  std::map<size_t, int> ran;
  for (uint32_t seed = 1; seed <= 650; ++seed) {
    rng.seed(seed);
    all.clear();
    Grow(page, 0);
    // A few links, mostly siblings of the first, sometimes from elsewhere.
    TZnLink* first = all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(rng)];
    TInterfaceList list{TRef<IInterface>(static_cast<IznLinkObj*>(first))};
    for (TZnLink* link : all)
      if (link != first && std::uniform_int_distribution<int>(0, 2)(rng) == 0)
        list.emplace_back(static_cast<IznLinkObj*>(link));
    auto raw = MakeRef<TRawSelection>();
    raw->List = list;
    doc->Selection = raw;
    for (const TRef<IInterface>& item : list) AsLinkOf(item)->ChangeStatus({sfSelected}, true, false);

    const TStepCommand command = commands[seed % std::size(commands)];
    const std::string before = Snapshot(page);
    TRef<TZnUndo> step = command(doc.get());
    ASSERT_EQ(Snapshot(page), before) << "seed " << seed << ": a command never changes the tree";
    if (Run(step)) {
      ++ran[seed % std::size(commands)];
      const std::string after = Snapshot(page);
      Undo();
      ASSERT_EQ(Snapshot(page), before) << "seed " << seed;
      Redo();
      ASSERT_EQ(Snapshot(page), after) << "seed " << seed;
    }
    raw->List.clear();
    doc->UndoMan->ClearUndo();
    doc->UndoMan->ClearRedo();
    page->ClearChildren();
  }
  for (size_t i = 0; i < std::size(commands); ++i) EXPECT_GT(ran[i], 5) << "command " << i << " was hardly tried";
}

}  // namespace
}  // namespace zn::test
