/*
 * Turns a document's selection into a clipboard bundle and a bundle back into document objects.
 * Copying clones the selected children of one parent and records the clones' resources under the
 * source document's id. Each paste path rebinds the bundle to the target document before it
 * clones, so the clones start out with references that fit. Plain objects become an insert step or
 * a list for the paste mode; in PasteClipboardObject a bundle with an effect object takes the
 * effect group path instead. Because clones are handed out, the bundle can be pasted again.
 */
#include "app/clipboard/clipboard_commands.h"

#include <utility>
#include <vector>

#include "app/api/edit_ids.h"
#include "app/app_state.h"
#include "app/clipboard/bundle_caption.h"
#include "app/clipboard/bundle_resources.h"
#include "app/selection/object_kinds.h"
#include "app/selection/selection_helpers.h"
#include "document/document_work_space.h"
#include "document/file/file_layout.h"
#include "document/file/selection_clipboard.h"
#include "document/group/zn_group_obj.h"
#include "document/pages/page_obj.h"
#include "document/persist/link_factory.h"
#include "document/shapes/special_objects.h"
#include "document/undo/paste_helpers.h"
#include "document/undo/undo_builders.h"
#include "document/zn_document.h"
#include "drawing/status_flags.h"
#include "foundation/text/utf_text.h"

namespace zn {
namespace {

bool IsEffectObject(const TZnLink* link) { return IsEffectObjKind(ObjKindOf(link)); }

// The effect group that takes an effect for Link: Link itself or its parent.
TRef<IEffectGroup> EffectGroupFor(TZnLink* link) {
  // Link itself wins over its parent, so an effect pasted on a selected effect group goes into
  // that group and not into one around it.
  if (TRef<IEffectGroup> group = Supports<IEffectGroup>(link)) return group;
  return Supports<IEffectGroup>(link ? link->GetParentLink() : nullptr);
}

// A new, empty effect group from the class registered for its type; null
// while none is.
TRef<TZnLink> NewEffectGroup() {
  const TznPersistantLinkFactory* factory = PersistantLinkFactory();
  const TLinkObjLoader* loader = factory ? factory->FindLoader(kTypeCodeEffectGroup) : nullptr;
  if (!loader || !loader->LinkClass || !loader->LinkClass->Create) return nullptr;
  return TRef<TZnLink>::Adopt(loader->LinkClass->Create());
}

void NameGroup(TZnLink* link, const std::string& name) {
  auto* group = dynamic_cast<TZnGroupObj*>(link);
  // A link that is not a TZnGroupObj and an empty name are both ignored, so callers can pass a
  // single pasted object without checking its class.
  if (group && !name.empty()) group->GetState(false).Name.SetText(Utf8ToUtf16(name));
}

}  // namespace

TPasteTarget PasteTargetOf(const TAppState& state) { return {state.GetActiveDocument(), state.GetActivePage()}; }

TRef<TClipboardObject> CopySelectionToClipboardObject(TZnDocument* doc) {
  TZnLink* parent = WorkingParentOf(doc);
  // Pages are not objects to copy: the page list holds no drawing.
  if (!parent || parent == doc->PageList.get()) return nullptr;
  parent->ReindexChildren(true);

  TReleaseList<TZnLink> copied;
  auto objects = std::make_unique<TReleaseList<TZnLink>>();
  for (int32_t i = 0; i < parent->GetChildCount(); ++i) {
    TZnLink* child = parent->GetChildObj(i);
    if (!child->HasStatus(sfSelected, false)) continue;
    // Two lists grow side by side: copied holds counted references to the originals, for the
    // thumbnail and the bounds, while objects holds the clones that the bundle will own.
    copied.Add(zn::AddRef(child));
    if (const TRef<IFlattenClone> clone = Supports<IFlattenClone>(child)) {
      // One selected link can add several objects here, or none, so the count in the caption may
      // differ from the number of selected links.
      for (TRef<TZnLink>& shown : clone->Flatten())
        if (shown) objects->Add(shown.Detach());
    } else {
      objects->Add(child->Clone().Detach());
    }
  }
  if (objects->Empty()) return nullptr;

  auto resources = MakeRef<TDocResourceList>();
  resources->SetID(doc->GetID());
  resources->AttachServers(doc->DocServer.get());
  // The clones are searched and not the originals, so the list matches what the bundle holds,
  // including the objects a flattened clone gave. The list is attached to the document's server
  // for this loop only.
  for (TZnLink* link : *objects) CollectLinkResources(link, *resources);
  resources->DetachServers();
  resources->Sort();

  // Read before objects is moved into the bundle; the pointer must not be used after that.
  const int32_t count = objects->Count();
  auto bundle = MakeRef<TClipboardObject>(std::move(objects), std::move(resources));
  bundle->Thumbnail = RenderObjectsThumbnail(copied, kBundleThumbnailSize, kThumbnailBackground);
  bundle->Caption = BundleCaption(count, SizedBounds(copied), DocumentWorkSpace(doc));
  return bundle;
}

bool ClipboardHasEffects(const TClipboardObject* bundle) {
  if (!bundle) return false;
  for (TZnLink* link : bundle->Objects())
    if (IsEffectObject(link)) return true;
  return false;
}

TRef<TZnUndo> PasteClipboardObject(const TPasteTarget& target, TClipboardObject* bundle) {
  if (!bundle || !target) return nullptr;
  if (ClipboardHasEffects(bundle)) return PasteEffectsIntoGroup(target, bundle);
  RebindBundle(*bundle, *target.Doc);
  std::vector<TZnLink*> clones;
  for (TZnLink* link : bundle->Objects())
    if (!IsEffectObject(link)) clones.push_back(link->Clone().Detach());
  RenumberLinkNumbers(clones);
  // The insert position is the current child count: on a page with 5 children the copies go in
  // from index 5, after the last one.
  return MakeInsertLinksUndo(clones, target.Page, true, kPasteCaption, target.Page->GetChildCount());
}

TRef<TZnUndo> PasteEffectsIntoGroup(const TPasteTarget& target, TClipboardObject* bundle) {
  if (!bundle || !target) return nullptr;
  const TInterfaceList& selection = SelectionOf(target.Doc);
  if (selection.empty()) return nullptr;
  // The direct insert needs exactly one selected object and one bundle object that is an effect.
  // If no group is found, or the group returns no step, control falls through to the new group
  // below.
  if (selection.size() == 1 && bundle->GetObjectCount() == 1 && IsEffectObject(bundle->GetObject(0))) {
    if (const TRef<IEffectGroup> group = EffectGroupFor(AsLink(selection.front()))) {
      RebindBundle(*bundle, *target.Doc);
      TRef<TZnLink> effect = bundle->GetObject(0)->Clone();
      TZnLink* const pasted[] = {effect.get()};
      RenumberLinkNumbers(pasted);
      if (TRef<TZnUndo> step = group->MakeInsertEffectUndo(effect.Detach())) return step;
    }
  }
  TRef<TZnLink> groupLink = NewEffectGroup();
  const TRef<IEffectGroup> group = Supports<IEffectGroup>(groupLink.get());
  if (!group) return nullptr;
  // If the branch above has already rebound the bundle, this call returns at once, because the
  // resource list then carries this document's id.
  RebindBundle(*bundle, *target.Doc);
  for (TZnLink* link : bundle->Objects()) groupLink->AddChild(link->Clone().Detach(), -1, false);
  TRef<TZnUndo> step = group->AddEffects(selection);
  // A child holds its parent: the tree comes apart so that the group goes.
  groupLink->ClearChildren();
  return step;
}

TInterfaceList BundleObjectsToPlace(TZnDocument* doc, TClipboardObject* bundle, bool grouped) {
  if (!doc || !bundle || bundle->GetObjectCount() == 0) return {};
  RebindBundle(*bundle, *doc);
  std::vector<TRef<TZnLink>> copies;
  std::vector<TZnLink*> pasted;
  // copies owns the clones, while pasted lists the same objects as bare pointers for the
  // renumbering.
  for (TZnLink* link : bundle->Objects()) pasted.push_back(copies.emplace_back(link->Clone()).get());
  RenumberLinkNumbers(pasted);
  TInterfaceList list;
  if (grouped && copies.size() > 1) {
    auto group = MakeRef<TZnGroupObj>();
    // Detach passes each reference on to the group and leaves copies with empty entries, so this
    // branch has to return its own list and must not reach the loop at the end.
    for (TRef<TZnLink>& copy : copies) group->AddChild(copy.Detach(), -1, false);
    NameGroup(group.get(), bundle->Caption);
    list.emplace_back(static_cast<IznLinkObj*>(group.get()));
    return list;
  }
  if (grouped) NameGroup(copies.front().get(), bundle->Caption);
  for (const TRef<TZnLink>& copy : copies) list.emplace_back(static_cast<IznLinkObj*>(copy.get()));
  return list;
}

void InsertClipboardObject(TAppState& state, TClipboardObject* bundle, bool grouped) {
  if (!bundle || !PasteTargetOf(state)) return;
  const TInterfaceList list = BundleObjectsToPlace(state.GetActiveDocument(), bundle, grouped);
  state.ClearPasteList();
  state.SetPasteList(list, bundle->Caption);
  // The mode is switched last, so the paste list is already filled when the paste mode becomes
  // current.
  state.SetEditModeByID(kModePaste);
}

}  // namespace zn
