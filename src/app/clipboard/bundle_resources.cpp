/*
 * Gathers the resources a link tree uses and moves a bundle's references from one document to
 * another. RebindBundle merges the resource list first, since the objects are then remapped from
 * that list, and rekeys and sorts it last. The document id stamped on the list tells a later call
 * that the work is done.
 */
#include "app/clipboard/bundle_resources.h"

#include "document/file/doc_saver.h"
#include "document/persist/obj_list_reader.h"
#include "document/resource_user.h"
#include "document/zn_document.h"

namespace zn {
namespace {

// After a merge the objects know each resource by the reference it got.
void KeyByMergedReferences(TDocResourceList::TItemList& items) {
  for (TStorageItem* item : items) item->SetID(item->ListIndex);
}

}  // namespace

void CollectLinkResources(TZnLink* link, TDocResourceList& resources) {
  if (!link) return;
  if (auto* user = dynamic_cast<IResourceUser*>(link)) user->CollectResources(resources);
  for (int32_t i = 0; i < link->GetChildCount(); ++i) CollectLinkResources(link->GetChildObj(i), resources);
}

void RebindLinkResources(TZnLink* link, const TDocResourceList& resources) {
  RemapLinkResources(link, resources);
  ClearStoredRecord(link);
}

void RebindBundle(TClipboardObject& bundle, TZnDocument& doc) {
  TDocResourceList* resources = bundle.GetResources();
  if (!resources || resources->GetID() == doc.GetID()) return;
  resources->MergeInto(doc.DocServer.get(), true);
  resources->SetID(doc.GetID());
  // The objects are translated while the items still carry their old IDs; the next loop replaces
  // those with ListIndex.
  for (TZnLink* link : bundle.Objects()) RebindLinkResources(link, *resources);
  for (TDocResourceList::TItemList* items :
       {&resources->Fonts, &resources->Colors, &resources->Gradients, &resources->Textures})
    KeyByMergedReferences(*items);
  resources->Sort();
}

}  // namespace zn
