/*
 * Manages one document's active list and its attachment to the global server of the same kind.
 * Catalogue references are turned into local indexes by ResolveReference, which has the global
 * server activate the item; ValidateReference and ChangeReference build on it. Usage counts decide
 * which items Renumber numbers and PurgeUnused releases.
 */
#include "foundation/resources/local_server.h"

#include "foundation/resources/item_reference.h"

namespace zn {

TLocalServer::TLocalServer(TRef<IGlobalServer> server, TRef<TActiveList> activeList)
    : Server(std::move(server)), ActiveList(activeList ? std::move(activeList) : MakeRef<TActiveList>()) {}

TLocalServer::~TLocalServer() { Detach(); }

void TLocalServer::Clear() {
  Detach();
  // Purge releases items counted below its limit, so the largest limit empties the list.
  ActiveList->Purge(INT32_MAX);
}

void TLocalServer::CopyItemsFrom(const TLocalServer& source, bool copy) {
  for (TStorageItem* item : source.ActiveList->Items)
    ActiveList->AddItem(copy ? item->MakeCopy() : TRef<TStorageItem>(item));
}

void TLocalServer::Activate() {
  if (Server && Server->GetCurrentLocal() != this) Server->AttachLocal(this);
}

std::unique_ptr<TData> TLocalServer::TranslateData(const TData&) { return nullptr; }

int32_t TLocalServer::Renumber() {
  int32_t used = 0;
  // Usage counts 2, 0, 5 give ListIndex 0, -1, 1 and the answer 2.
  for (TStorageItem* item : ActiveList->Items) item->ListIndex = item->UsageCount > 0 ? used++ : -1;
  return used;
}

void TLocalServer::PurgeUnused() { ActiveList->Purge(1); }

void TLocalServer::Detach() {
  if (Server) Server->DetachLocal(this);
}

int32_t TLocalServer::GetUsedCount() const {
  int32_t used = 0;
  for (const TStorageItem* item : ActiveList->Items)
    if (item->UsageCount > 0) ++used;
  return used;
}

int32_t TLocalServer::ResolveReference(int32_t ref) {
  if (!Server) return kNoItemRef;
  const int32_t stamp = Server->GetChoiceChangeCount();
  const int32_t activeStamp = Server->GetActiveChangeCount();
  // Both change counts are part of the key, since a change in either list can make the remembered
  // index stale. They are read before activation, so if activation itself changes a count, the
  // next call asks the server again.
  if (ref == resolvedRef_ && stamp == resolvedStamp_ && activeStamp == resolvedActiveStamp_) return resolvedIndex_;
  resolvedIndex_ = Server->ActivateChoice(ChoiceRefIndex(ref));
  resolvedRef_ = ref;
  resolvedStamp_ = stamp;
  resolvedActiveStamp_ = activeStamp;
  return resolvedIndex_;
}

bool TLocalServer::ValidateReference(int32_t& ref) {
  if (IsChoiceRef(ref)) ref = ResolveReference(ref);
  // The range test also rejects kNoItemRef, as the active list stays smaller than that value. Ref
  // keeps the resolved value even when the answer is false.
  return ref >= 0 && ref < GetCount();
}

bool TLocalServer::ChangeReference(int32_t& ref, int32_t newRef) {
  // With ref 2 and newRef 0x1000005 resolving to 7, item 2 loses a use, item 7 gains one and ref
  // becomes 7.
  const int32_t index = IsChoiceRef(newRef) ? ResolveReference(newRef) : newRef;
  if (index == ref) return false;
  AddUsage(ref, -1);
  AddUsage(index, +1);
  ref = index;
  return true;
}

void TLocalServer::AddUsage(int32_t index, int32_t delta) {
  if (index >= 0 && index < kNoItemRef) ActiveList->AddUsage(index, delta);
}

}  // namespace zn
