/*
 * Builds the undo steps that reorder or duplicate the selected children of the working parent. The
 * four ordering commands share Arrange, which gets one record per link in child order, lets a rule
 * write the new indexes and wraps the records in a step. The rules rely on that order: those that
 * move links up walk the records from the end, those that move them down from the start.
 * DuplicateSelected uses the same records just to clone the links in child order.
 */
#include "app/selection/arrange_commands.h"

#include <algorithm>
#include <vector>

#include "app/selection/selection_helpers.h"
#include "document/undo/paste_helpers.h"
#include "document/undo/undo_builders.h"

namespace zn {
namespace {

// Gives each record (P's selected children in index order) its new index.
using TIndexRule = void (*)(TLinkChanges& records, int32_t childCount);

TRef<TznUndo_LinkChange> Arrange(const TZnDocument* doc, const char* caption, TIndexRule rule) {
  TZnLink* parent = WorkingParentOf(doc);
  if (!parent) return nullptr;
  TLinkChanges records = MakeSiblingOrderChanges(SelectionOf(doc), parent);
  // The rule sees the records sorted by old index and changes nothing but NewIndex; with no
  // records it writes nothing.
  rule(records, parent->GetChildCount());
  return MakeLinkChangeStep(caption, std::move(records));
}

void ToBack(TLinkChanges& records, int32_t) {
  // Links at 2 and 5 go to 0 and 1.
  for (size_t k = 0; k < records.size(); ++k) records[k]->NewIndex = static_cast<int32_t>(k);
}

void ToFront(TLinkChanges& records, int32_t childCount) {
  // Filled from the top down: with 6 children, links at 1 and 3 go to 4 and 5.
  int32_t index = childCount - 1;
  for (auto it = records.rbegin(); it != records.rend(); ++it) (*it)->NewIndex = index--;
}

void OneForward(TLinkChanges& records, int32_t childCount) {
  // The highest place still free. Each link wants its old index plus one but may not pass this
  // limit, so links cannot collide or leave the range. With 5 children, links at 3 and 4 stay
  // where they are, while links at 1 and 3 go to 2 and 4.
  int32_t a = childCount - 1;
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    a = std::min(a, (*it)->OldIndex + 1);
    (*it)->NewIndex = a--;
  }
}

void OneBackward(TLinkChanges& records, int32_t) {
  // The lowest place still free, which also keeps the result from going below 0. Links at 0, 1 and
  // 3 get 0, 1 and 2: the first two are held at the bottom and the third moves down.
  int32_t a = 0;
  for (const TRef<TznLinkChange>& record : records) {
    a = std::max(a, record->OldIndex - 1);
    record->NewIndex = a++;
  }
}

}  // namespace

TRef<TznUndo_LinkChange> SendToBack(const TZnDocument* doc) { return Arrange(doc, "Send to Back", ToBack); }

TRef<TznUndo_LinkChange> BringToFront(const TZnDocument* doc) { return Arrange(doc, "Bring to Front", ToFront); }

TRef<TznUndo_LinkChange> SendBackward(const TZnDocument* doc) { return Arrange(doc, "Send Backward", OneBackward); }

TRef<TznUndo_LinkChange> BringForward(const TZnDocument* doc) { return Arrange(doc, "Bring Forward", OneForward); }

TRef<TznUndo_LinkChange> DuplicateSelected(const TZnDocument* doc) {
  TZnLink* parent = WorkingParentOf(doc);
  if (!parent) return nullptr;
  std::vector<TZnLink*> clones;
  // Detach keeps each clone alive as a raw pointer; otherwise the temporary reference would
  // release it at the end of the statement.
  for (const TRef<TznLinkChange>& record : MakeSiblingOrderChanges(SelectionOf(doc), parent))
    clones.push_back(record->Link->Clone().Detach());
  // The clones are renumbered together, before the step that inserts them is made.
  RenumberLinkNumbers(clones);
  TRef<TznUndo_LinkChange> step =
      MakeInsertLinksUndo(clones, parent, true, "Duplicate", parent->GetChildCount());
  return step;
}

}  // namespace zn
