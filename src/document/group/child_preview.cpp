/*
 * Gathers the preview changes of a container and its children into one record, and plays such a
 * record back to the owners.
 */
#include "document/group/child_preview.h"

#include "drawing/shapes/preview_state.h"

namespace zn {
namespace {

IInterface* OwnerOf(TZnLink& link) { return static_cast<IInterface*>(static_cast<IznLinkObj*>(&link)); }

}  // namespace

TRef<TPreviewData> CollectChildPreviewData(TZnLink& self, std::unique_ptr<TParamListChanges> own) {
  auto record = MakeRef<TPreviewData_ChildData>(static_cast<IznLinkObj*>(&self));
  // The container's own changes go in first and are therefore applied first. Detach hands the
  // reference over to the list.
  if (own) record->Children.Add(MakeRef<TPreviewData_ParamChanges>(OwnerOf(self), std::move(own)).Detach());
  for (int32_t i = 0; i < self.GetChildCount(); ++i)
    if (const TRef<IPreviewState> child = Supports<IPreviewState>(self.GetChildObj(i)))
      if (TRef<TPreviewData> item = child->CreatePreviewData()) record->Children.Add(item.Detach());
  if (record->Children.Empty()) return nullptr;
  return record;
}

// Each item goes to its own owner, which may be the container itself; owners without IPreviewState
// are skipped.
void ApplyChildPreviewData(const TPreviewData_ChildData& children, bool redo) {
  for (TPreviewData* item : children.Children)
    if (const TRef<IPreviewState> owner = Supports<IPreviewState>(item->Owner.get()))
      owner->ApplyPreviewData(item, redo);
}

}  // namespace zn
