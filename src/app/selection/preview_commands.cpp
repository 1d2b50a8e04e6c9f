/*
 * Builds undo steps from property and fill changes made directly on the objects.
 * RecordPreviewChange brackets each change and collects the difference, and StepOf turns the
 * collected differences into one step, or null when there are none. UnlockAll visits everything
 * below the page, while FlattenFillsSelected first gathers the links that inherit a fill and then
 * gives each one the fill of its source.
 */
#include "app/selection/preview_commands.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/selection/selection_helpers.h"
#include "document/fill_source.h"
#include "document/parametric/object_param_blocks.h"
#include "drawing/shapes/shape_interfaces.h"
#include "foundation/data/data_values.h"
#include "geometry/fill/fill_kinds.h"
#include "geometry/fill/fill_placement.h"

namespace zn {
namespace {

// Change runs on Obj inside a preview bracket; the difference it made, if
// any, joins Items.
template <class TChange>
void RecordPreviewChange(IInterface* obj, TReleaseList<TPreviewData>& items, TChange&& change) {
  // An object without preview state is left unchanged, since the change could not be recorded for
  // undo.
  const TRef<IPreviewState> state = Supports<IPreviewState>(obj);
  if (!state) return;
  state->BeginPreview();
  change();
  // The difference is taken after the change and before the bracket ends. An object that was
  // already in the wanted state may give none and then adds nothing to the step.
  if (TRef<TPreviewData> data = state->CreatePreviewData()) items.Add(data.Detach());
  state->EndPreview();
}

TRef<TznUndo_PreviewChanges> StepOf(const char* caption, TReleaseList<TPreviewData>&& items) {
  if (items.Empty()) return nullptr;
  return MakeRef<TznUndo_PreviewChanges>(caption, -1, std::move(items));
}

void UnlockBelow(TZnLink* link, const TDataBool& unlocked, TReleaseList<TPreviewData>& items) {
  // The link passed in is not unlocked itself, only what lies below it. The walk goes on below a
  // child even if that child takes no properties.
  for (int32_t i = 0; i < link->GetChildCount(); ++i) {
    TZnLink* child = link->GetChildObj(i);
    RecordPreviewChange(child, items, [&] {
      if (const TRef<IPropAccess> props = Supports<IPropAccess>(child)) props->SetPropData(&unlocked);
    });
    UnlockBelow(child, unlocked, items);
  }
}

bool HasInheritedFill(TZnLink* link) {
  const TRef<IFilledObj> filled = Supports<IFilledObj>(link);
  return filled && IsInheritedFillRef(filled->GetFillRef(false));
}

// Link (level 0), its children, and with Deep every level below, that
// inherit their fill; each once.
void CollectInheritedFills(TZnLink* link, int level, bool deep, std::vector<TZnLink*>& found) {
  // The search for duplicates matters when both a parent and its child are selected, as the child
  // is then reached twice.
  if (HasInheritedFill(link) && std::find(found.begin(), found.end(), link) == found.end()) found.push_back(link);
  // Without Deep the walk ends at level 1: the selected link and its direct children are tested,
  // grandchildren are not.
  if (level >= 1 && !deep) return;
  for (int32_t i = 0; i < link->GetChildCount(); ++i)
    CollectInheritedFills(link->GetChildObj(i), level + 1, deep, found);
}

// The gradient or texture of Source, placed for Target so that it stays
// where it is on the page; false for other fills.
bool MappedFillMatrix(IFilledObj& source, IFilledObj& target, TAffineMatrix& m) {
  TFillPosInfo from, to;
  source.GetFillPosInfo(false, from);
  target.GetFillPosInfo(true, to);
  // Gradients are mapped between the objects' bounds and textures between their texture bounds.
  // Other kinds leave M alone, and the caller must not use it then.
  switch (GetFillKind(from.FillRef)) {
    case fkGradient:
      m = MapFillMatrix(from.Bounds, to.Bounds, from.FillMatrix, from.ObjectMatrix, to.ObjectMatrix, 0);
      return true;
    case fkTexture:
      m = MapFillMatrix(from.TextureBounds, to.TextureBounds, from.FillMatrix, from.ObjectMatrix, to.ObjectMatrix, 0);
      return true;
    default:
      return false;
  }
}

void FlattenFillOf(TZnLink* link, TReleaseList<TPreviewData>& items) {
  const TRef<IznLinkObj> sourceLink = FindFillSource(link);
  const TRef<IFilledObj> source = Supports<IFilledObj>(sourceLink);
  const TRef<IFilledObj> target = Supports<IFilledObj>(link);
  // A link that is its own fill source has nothing to take over. The cast brings both sides to the
  // same interface pointer, so that the comparison is valid.
  if (!source || !target || sourceLink.get() == static_cast<IznLinkObj*>(link)) return;
  RecordPreviewChange(link, items, [&] {
    // The reference is set first, so the target already has the new fill when MappedFillMatrix
    // asks for its placement. Both changes lie in one bracket and form one undo item.
    target->SetFillRef(source->GetFillRef(false), true);
    TAffineMatrix m;
    if (MappedFillMatrix(*source, *target, m)) target->SetFillMatrix(m, true);
  });
}

}  // namespace

TRef<TznUndo_PreviewChanges> UnlockAll(TZnLink* activePage) {
  if (!activePage) return nullptr;
  const TDataBool unlocked(kPropLocked, false);
  TReleaseList<TPreviewData> items;
  // The page itself keeps its lock state; the walk starts with its children.
  UnlockBelow(activePage, unlocked, items);
  return StepOf("Unlock All", std::move(items));
}

TRef<TznUndo_PreviewChanges> FlattenFillsSelected(const TZnDocument* doc, bool deep) {
  std::vector<TZnLink*> found;
  for (const TRef<IInterface>& item : SelectionOf(doc))
    if (TZnLink* link = AsLink(item)) CollectInheritedFills(link, 0, deep, found);
  TReleaseList<TPreviewData> items;
  // The list is complete before the first fill is touched, because a link that has been given its
  // own fill would no longer pass the test for an inherited one.
  for (TZnLink* link : found) FlattenFillOf(link, items);
  return StepOf("Flatten Fills", std::move(items));
}

}  // namespace zn
