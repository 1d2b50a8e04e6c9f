// Seeded random trees and selections: whatever a selection command returns,
// executing it leaves a sound tree, undoing it restores the very same links
// in the very same places, and redoing it gives the executed tree again.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "app/selection/arrange_commands.h"
#include "app/selection/group_commands.h"
#include "app/selection/selection_fixture.h"

namespace zn::test {
namespace {

using TCommand = TRef<TznUndo_LinkChange> (*)(const TZnDocument*);

class SelectionStepsProperty : public SelectionFixture {
 protected:
  // Up to five children per level, three levels deep; one link in five is
  // an effect object.
  void Grow(TZnLink* parent, int depth) {
    const int count = std::uniform_int_distribution<int>(depth == 0 ? 1 : 0, 5)(rng);
    for (int i = 0; i < count; ++i) {
      const bool effect = std::uniform_int_distribution<int>(0, 4)(rng) == 0;
      TNamedLink* link = Add("n" + std::to_string(next++), parent, effect ? 230 : 300);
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

  std::mt19937 rng;
  std::vector<TNamedLink*> all;
  int next = 0;
};

TEST_F(SelectionStepsProperty, ExecuteUndoRedoRestoreTheExactTree) {
  const TCommand commands[] = {SendToBack,    BringToFront,    SendBackward,      BringForward,
                               DuplicateSelected, GroupSelected, UngroupSelected, UngroupAllSelected};
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    rng.seed(seed);
    all.clear();
    Grow(page, 0);
    // A few links, mostly siblings of the first, sometimes from elsewhere.
    TNamedLink* first = all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(rng)];
    TInterfaceList list{TRef<IInterface>(static_cast<IznLinkObj*>(first))};
    for (TNamedLink* link : all)
      if (link != first && std::uniform_int_distribution<int>(0, 2)(rng) == 0)
        list.emplace_back(static_cast<IznLinkObj*>(link));
    auto raw = MakeRef<TRawSelection>();
    raw->List = list;
    doc->Selection = raw;

    const TCommand command = commands[seed % std::size(commands)];
    const std::string before = Snapshot(page);
    TRef<TznUndo_LinkChange> step = command(doc.get());
    ASSERT_EQ(Snapshot(page), before) << "seed " << seed << ": a command never changes the tree";
    if (Run(step)) {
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
}

}  // namespace
}  // namespace zn::test
