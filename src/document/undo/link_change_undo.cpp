#include "document/undo/link_change_undo.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "document/app_state.h"
#include "document/undo/hub_action_scope.h"

namespace zn {
namespace {

void SetFlags(TZnLink* link, TznStatusFlags set, TznStatusFlags clear) {
  link->ChangeStatus(set, true, true);
  link->ChangeStatus(clear, false, true);
}

// One side of an entry: where the link stands before the run (From) and
// where it stands after it (To).
struct TSide {
  TZnLink* Parent;
  int32_t Index;
};

struct TMove {
  TznLinkChange* Change;
  TSide From;
  TSide To;
};

bool ByPlace(const TSide& a, const TSide& b) {
  if (a.Parent != b.Parent) return std::less<const TZnLink*>()(a.Parent, b.Parent);
  return a.Index < b.Index;
}

// Takes Link out of Parent: at Index when it stands there, else wherever it
// stands among Parent's children; nothing when it is not there.
void RemoveFrom(TZnLink* parent, int32_t index, TZnLink* link) {
  if (parent->GetChildObj(index) != link) index = parent->IndexOfChild(link);
  parent->ExtractChild(index);  // the entry keeps its own reference
}

}  // namespace

void MarkLeavingLink(TZnLink* link, const TZnLink* from, const TZnLink* to) {
  if (!from) return;
  if (to == from)
    SetFlags(link, {lsChangingLink}, {lsDeleting, lsAdded});
  else if (to)
    SetFlags(link, {lsDeleting, lsChangingLink}, {lsAdded});
  else
    SetFlags(link, {lsDeleting}, {lsAdded, lsChangingLink});
}

void MarkArrivingLink(TZnLink* link, const TZnLink* from, const TZnLink* to) {
  if (!to) return;
  if (from == to)
    SetFlags(link, {lsNewSelFlag, lsChangedLink}, {lsDeleting, lsAdded});
  else if (from)
    SetFlags(link, {lsNewSelFlag, lsAdded, lsChangedLink}, {lsDeleting});
  else
    SetFlags(link, {lsNewSelFlag, lsAdded}, {lsDeleting, lsChangedLink});
}

TznLinkChange::TznLinkChange(TZnLink* link, TZnLink* oldParent, int32_t oldIndex, TZnLink* newParent,
                             int32_t newIndex)
    : OldIndex(oldIndex), NewIndex(newIndex), Link(link), OldParent(oldParent), NewParent(newParent) {}

TznUndo_LinkChange::TznUndo_LinkChange(std::string caption, int32_t editMode)
    : TZnUndo(std::move(caption), editMode) {}

std::string TznUndo_LinkChange::GetCaption() const { return Caption.empty() ? "Relink Items.." : Caption; }

void TznUndo_LinkChange::Redo() { Run(true); }

void TznUndo_LinkChange::Undo() { Run(false); }

void TznUndo_LinkChange::Discard(bool) { changes_.ReleaseAll(); }

void TznUndo_LinkChange::Run(bool forward) {
  if (!IsHubDocumentOpen()) return;
  std::vector<TMove> moves;
  for (TznLinkChange* change : changes_) {
    if (!change->Link) continue;
    const TSide oldSide{change->OldParent.get(), change->OldIndex};
    const TSide newSide{change->NewParent.get(), change->NewIndex};
    moves.push_back(forward ? TMove{change, oldSide, newSide} : TMove{change, newSide, oldSide});
  }
  const THubActionScope action(UndoID);
  TUndoActionHub& hub = action.Hub();
  for (const TMove& m : moves) {
    if (!m.From.Parent) continue;
    MarkLeavingLink(m.Change->Link.get(), m.From.Parent, m.To.Parent);
    m.Change->Link->Invalidate();
  }
  hub.SignalBeforeChanges();
  hub.SignalDuringChanges();

  std::set<TZnLink*> touched;
  std::stable_sort(moves.begin(), moves.end(), [](const TMove& a, const TMove& b) { return ByPlace(a.From, b.From); });
  for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
    if (!it->From.Parent || it->From.Index < 0) continue;
    RemoveFrom(it->From.Parent, it->From.Index, it->Change->Link.get());
    touched.insert(it->From.Parent);
  }
  std::stable_sort(moves.begin(), moves.end(), [](const TMove& a, const TMove& b) { return ByPlace(a.To, b.To); });
  for (const TMove& m : moves) {
    if (!m.To.Parent || m.To.Index < 0) continue;
    TZnLink* link = m.Change->Link.get();
    // A link still standing somewhere else (its entry's old place was out of
    // date) leaves that place first: a link has one parent at a time.
    if (TZnLink* stale = link->GetParentLink()) {
      stale->ExtractChild(stale->IndexOfChild(link));
      touched.insert(stale);
    }
    m.To.Parent->AddChild(zn::AddRef(link), m.To.Index, true);
    link->Invalidate();
    MarkArrivingLink(link, m.From.Parent, m.To.Parent);
    touched.insert(m.To.Parent);
  }
  for (TZnLink* parent : touched) parent->ReindexChildren(false);
  hub.SignalAfterChanges();
}

}  // namespace zn
