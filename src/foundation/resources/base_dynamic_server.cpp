/*
 * Answers queries about two item lists, a catalogue and an active list, by forwarding each call to
 * the list concerned. The active list may be null at any time: its queries then give 0, null, an
 * empty string or kNoItemRef, and its updates do nothing. The catalogue is used without a null
 * check, which relies on the constructor. Activation links the two, looking an item up in the
 * catalogue before passing it to the active list.
 */
#include "foundation/resources/base_dynamic_server.h"

#include "foundation/assertion.h"

namespace zn {

TBaseGlobalDynamicServer::TBaseGlobalDynamicServer(TRef<TChoiceList> choices)
    : Choices(choices ? std::move(choices) : MakeRef<TChoiceList>()) {}

int32_t TBaseGlobalDynamicServer::GetItemID(int32_t ref) const {
  if (IsChoiceRef(ref)) return Choices->GetItemID(ref);
  return ActiveList ? ActiveList->GetItemID(ref) : 0;
}

// The active list wins when both hold the ID. A catalogue index goes through MakeChoiceRef so that
// GetItemID can route the result back to the catalogue.
int32_t TBaseGlobalDynamicServer::IndexOfID(int32_t id) const {
  if (ActiveList) {
    const int32_t index = ActiveList->IndexOfID(id);
    // An index counts as found only when it is below kNoItemRef.
    if (index < kNoItemRef) return index;
  }
  const int32_t index = Choices->IndexOfID(id);
  return index < kNoItemRef ? MakeChoiceRef(index) : kNotFoundRef;
}

int32_t TBaseGlobalDynamicServer::GetActiveCount() const { return ActiveList ? ActiveList->GetCount() : 0; }

TStorageItem* TBaseGlobalDynamicServer::GetActiveItem(int32_t index) const {
  return ActiveList ? ActiveList->GetItem(index) : nullptr;
}

std::string TBaseGlobalDynamicServer::GetActiveName(int32_t index) const {
  return ActiveList ? ActiveList->GetName(index) : std::string();
}

int32_t TBaseGlobalDynamicServer::FindActiveItem(const TStorageItem* item) const {
  return ActiveList ? ActiveList->FindItem(item) : kNoItemRef;
}

int32_t TBaseGlobalDynamicServer::IndexOfActiveID(int32_t id) const {
  return ActiveList ? ActiveList->IndexOfID(id) : kNoItemRef;
}

int32_t TBaseGlobalDynamicServer::GetChoiceCount() const { return Choices->GetCount(); }

TStorageItem* TBaseGlobalDynamicServer::GetChoiceItem(int32_t index) const { return Choices->GetItem(index); }

std::string TBaseGlobalDynamicServer::GetChoiceName(int32_t index) const { return Choices->GetName(index); }

int32_t TBaseGlobalDynamicServer::FindChoiceItem(const TStorageItem* item) const { return Choices->FindItem(item); }

int32_t TBaseGlobalDynamicServer::IndexOfChoiceID(int32_t id) const { return Choices->IndexOfID(id); }

void TBaseGlobalDynamicServer::AddUsage(int32_t index, int32_t delta) {
  if (ActiveList) ActiveList->AddUsage(index, delta);
}

void TBaseGlobalDynamicServer::PurgeUnused(int32_t minUsage) {
  if (ActiveList) ActiveList->Purge(minUsage);
}

void TBaseGlobalDynamicServer::ClearChoices() { Choices->Clear(); }

int32_t TBaseGlobalDynamicServer::AddChoice(TRef<TStorageItem> item) { return Choices->Add(std::move(item)); }

int32_t TBaseGlobalDynamicServer::ActivateItem(const TStorageItem* item) {
  if (!ActiveList) return kNoItemRef;
  const int32_t choice = Choices->FindItem(item);
  if (choice != kNoItemRef) {
    item = Choices->GetItem(choice);
    ZN_ASSERT(item != nullptr);
  }
  return ActiveList->Activate(item);
}

// Activates nothing when the catalogue yields null for the index.
int32_t TBaseGlobalDynamicServer::ActivateChoice(int32_t index) {
  const TStorageItem* item = Choices->GetItem(index);
  if (!ActiveList || !item) return kNoItemRef;
  return ActivateItem(item);
}

void TBaseGlobalDynamicServer::ActiveChanged() {
  if (ActiveList) ActiveList->Changed();
}

void TBaseGlobalDynamicServer::ChoiceChanged() { Choices->Changed(); }

// The count belongs to the list, so it can jump either way after SetActiveList; 0 also stands for
// no list.
int32_t TBaseGlobalDynamicServer::GetActiveChangeCount() const {
  return ActiveList ? ActiveList->GetChangeCount() : 0;
}

int32_t TBaseGlobalDynamicServer::GetChoiceChangeCount() const { return Choices->GetChangeCount(); }

void TBaseGlobalDynamicServer::SetActiveList(TActiveList* list) {
  if (list == ActiveList.get()) return;
  // The new TRef adds a count of its own, so the caller keeps its reference. The previous list is
  // released only after the swap, which may destroy it.
  ActiveList = TRef<TActiveList>(list);
}

}  // namespace zn
