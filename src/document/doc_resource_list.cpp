/*
 * Collects copies of used resources in id-sorted lists and later maps their old references to
 * those of another document. AddFillRef and AddFont route a reference to the matching list and
 * server, where AddToList either counts a further use or inserts a copy. MergeInto then writes the
 * target reference into each item's ListIndex, and the translate methods look it up by the old id.
 * Lookups are binary searches, so the lists must stay sorted.
 */
#include "document/doc_resource_list.h"

#include <algorithm>

#include "foundation/resources/item_reference.h"
#include "geometry/fill/fill_kinds.h"
#include "resources/texture/stored_texture.h"

namespace zn {
namespace {

// Recorded references of one list, after a merge, are ListIndex values.
int32_t TranslateIn(const TDocResourceList::TItemList& list, int32_t id) {
  int32_t index;
  return TDocResourceList::FindIndex(list, id, index) ? list[index]->ListIndex : id;
}

// Takes each item into Server's active list (an equal item there is reused)
// and records the index Encode makes of it.
template <class Encode>
void ActivateAll(TDocResourceList::TItemList& list, TLocalServer* server, Encode encode) {
  if (!server) return;
  TActiveList& active = *server->GetActiveList();
  const int32_t before = active.GetCount();
  for (TStorageItem* item : list) item->ListIndex = encode(active.Activate(item));
  // Reused items leave the count as it was, so Changed is called at most once per list, after the
  // last item and not for each one.
  if (active.GetCount() != before) active.Changed();
}

}  // namespace

void TDocResourceList::AttachServers(TDocServer* docServer) {
  DocServer = docServer;
  FontServer = docServer ? docServer->FindLocalServer(kFontServerID) : nullptr;
  ColorServer = docServer ? docServer->FindLocalServer(kColorServerID) : nullptr;
  GradientServer = docServer ? docServer->FindLocalServer(kGradientServerID) : nullptr;
  TextureServer = docServer ? docServer->FindLocalServer(kTextureServerID) : nullptr;
}

void TDocResourceList::DetachServers() { AttachServers(nullptr); }

void TDocResourceList::AddToList(TItemList& list, TLocalServer* server, int32_t ref) {
  if ((ref & kItemRefIndexMask) == kNoItemRef) return;
  int32_t index;
  if (FindIndex(list, ref, index)) {
    list[index]->AddUsage(1);
    return;
  }
  // The list is keyed by the full reference, but the server is asked with the low 24 bits alone,
  // since the bits above them carry the kind.
  const TStorageItem* source = server ? server->GetItem(ref & kItemRefIndexMask) : nullptr;
  if (!source) return;
  TRef<TStorageItem> copy = source->MakeCopy();
  if (!copy) return;
  copy->SetUsageCount(1);
  copy->ListIndex = ref;
  copy->SetID(ref);
  // FindIndex left the insertion point in index: with ids 1, 4 and 9, reference 6 goes to index 2,
  // which keeps the order. Detach hands the copy's reference over to the list.
  list.Insert(index, copy.Detach());
}

void TDocResourceList::AddFillRef(int32_t ref) {
  switch (GetFillKind(ref)) {
    case fkDocumentColor:
      AddToList(Colors, ColorServer, ref);
      break;
    case fkGradient:
      AddToList(Gradients, GradientServer, ref);
      break;
    case fkTexture:
      AddToList(Textures, TextureServer, ref);
      break;
    default:
      break;
  }
}

void TDocResourceList::AddFont(int32_t fontID) {
  if (fontID >= 0) AddToList(Fonts, FontServer, fontID);
}

bool TDocResourceList::FindIndex(const TItemList& list, int32_t id, int32_t& index) {
  const auto& items = list.Items();
  const auto it = std::lower_bound(items.begin(), items.end(), id,
                                   [](const TStorageItem* item, int32_t value) { return item->GetID() < value; });
  index = static_cast<int32_t>(it - items.begin());
  return it != items.end() && (*it)->GetID() == id;
}

TStorageItem* TDocResourceList::FindFont(int32_t fontID) const {
  int32_t index;
  return FindIndex(Fonts, fontID, index) ? Fonts[index] : nullptr;
}

void TDocResourceList::Sort() {
  // The stable sort keeps items with equal ids in their order, and FindIndex then finds the first
  // of them.
  for (TItemList* list : {&Textures, &Fonts, &Gradients, &Colors})
    std::stable_sort(list->Items().begin(), list->Items().end(),
                     [](const TStorageItem* a, const TStorageItem* b) { return a->GetID() < b->GetID(); });
}

void TDocResourceList::Clear() {
  for (TItemList* list : {&Textures, &Fonts, &Gradients, &Colors}) list->ReleaseAll();
}

void TDocResourceList::MergeInto(TDocServer* docServer, bool clearTextureBlocks) {
  if (!docServer) return;
  AttachServers(docServer);
  ActivateAll(Fonts, FontServer, [](int32_t index) { return index; });
  ActivateAll(Colors, ColorServer, [](int32_t index) { return index; });
  // Fonts and colours record the bare index; a gradient needs its kind bits as well, so index 3
  // becomes 3 | kGradientFillRef.
  ActivateAll(Gradients, GradientServer,
              [](int32_t index) { return (index & kItemRefIndexMask) | kGradientFillRef; });
  if (TextureServer) {
    TActiveList& active = *TextureServer->GetActiveList();
    const int32_t before = active.GetCount();
    for (TStorageItem* item : Textures) MergeTexture(*item, clearTextureBlocks);
    if (active.GetCount() != before) active.Changed();
  }
  // The translate methods read the lists alone, so they work after the servers are detached.
  DetachServers();
}

// Uses TextureServer without a null test, so the caller must have attached the servers and found
// this one, as MergeInto does.
void TDocResourceList::MergeTexture(TStorageItem& item, bool clearTextureBlocks) {
  TActiveList& active = *TextureServer->GetActiveList();
  const int32_t id = item.GetID();
  const bool catalogueID = id >= kFirstSharedTextureID && id <= kLastSharedTextureID;
  if (catalogueID) {
    const int32_t index = active.IndexOfID(id);
    // An index outside 1 to kMaxActiveItems counts as not found, and the texture is then added as
    // a copy.
    if (index >= 1 && index <= kMaxActiveItems) {
      item.ListIndex = index | kTextureFillRef;
      return;
    }
  }
  TRef<TStorageItem> copy = item.MakeCopy();
  // The id is cleared on the copy alone; the list item keeps its own, because TranslateFillRef
  // searches by it.
  if (!catalogueID) copy->SetID(0);
  if (clearTextureBlocks)
    if (auto* texture = dynamic_cast<TStoredTexture32*>(copy.get())) texture->ClearBlockNumber();
  item.ListIndex = (active.AddItem(std::move(copy)) & kItemRefIndexMask) | kTextureFillRef;
}

int32_t TDocResourceList::TranslateFillRef(int32_t ref) const {
  switch (GetFillKind(ref)) {
    case fkDocumentColor:
      return TranslateIn(Colors, ref);
    case fkGradient:
      return TranslateIn(Gradients, ref);
    case fkTexture:
      return TranslateIn(Textures, ref);
    default:
      return ref;
  }
}

int32_t TDocResourceList::TranslateFontId(int32_t fontID) const { return TranslateIn(Fonts, fontID); }

}  // namespace zn
