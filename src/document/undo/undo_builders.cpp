/*
 * Turns editing requests into undo records without making the requested edit: a preview is opened
 * and closed without a commit, and link changes are stored as places to leave and enter. The
 * property builders collect preview data per object, while the link builders share one entry type
 * for insertion, deletion and replacement. The single-link variants wrap their link in a span and
 * pass it to the list versions, which do the checks.
 */
#include "document/undo/undo_builders.h"

#include <algorithm>
#include <vector>

#include "drawing/shapes/shape_interfaces.h"
#include "foundation/commands/property.h"
#include "foundation/text/utf_text.h"

namespace zn {
namespace {

constexpr int32_t kNoEditMode = -1;

// Positions from the root down: the order of the links in the tree.
std::vector<int32_t> TreePath(TZnLink* link) {
  std::vector<int32_t> path;
  // The link steps up to its parent before the parent steps up to its own, so each index is taken
  // among the right children. A link without a parent gets an empty path.
  for (TZnLink* parent = link->GetParentLink(); parent; link = parent, parent = parent->GetParentLink())
    path.push_back(parent->IndexOfChild(link));
  // Collected from the link upwards: the third child of the root's second child gives {2, 1},
  // reversed to {1, 2}.
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace

TRef<TznUndo_PreviewChanges> MakePropChangeUndo(TData* data, const TInterfaceList& objects, int32_t editMode) {
  if (!data || objects.empty()) return nullptr;
  // For example, id 12 with the text "Red" gives "ChangeProp: 12 to Red".
  if (data->Desc.empty())
    data->Desc = u"ChangeProp: " + Utf8ToUtf16(std::to_string(data->ID)) + u" to " + data->GetAsText();
  TReleaseList<TPreviewData> items;
  bool taken = false;
  for (const TRef<IInterface>& obj : objects) {
    TRef<IPreviewState> state = Supports<IPreviewState>(obj);
    TRef<IPropAccess> props = Supports<IPropAccess>(obj);
    if (!state || !props) continue;
    state->BeginPreview();
    // The call stands left of the "or", so an earlier success never keeps a later object from
    // receiving the data.
    taken = props->SetPropData(data) || taken;
    // Must be taken before EndPreview, while the preview still holds the new value. No
    // CommitPreview follows, so the change waits for the record to be run.
    TRef<TPreviewData> item = state->CreatePreviewData();
    if (!item) item = MakeRef<TPreviewData>(obj.get());
    items.Add(item.Detach());
    state->EndPreview();
  }
  // Objects that refused the data may still have added records, so a filled list alone does not
  // prove a change.
  if (items.Empty() || !taken) return nullptr;
  return MakeRef<TznUndo_PreviewChanges>(Utf16ToUtf8(data->Desc), editMode, std::move(items));
}

TRef<TznUndo_PreviewChanges> MakeUserPropChangeUndo(TData* data, const TInterfaceList& objects, int32_t editMode) {
  // Set before the call below, which fills in the generic caption only when this one is still
  // empty.
  if (data && data->Desc.empty()) data->Desc = Utf8ToUtf16(PropertyCaption(data->ID));
  return MakePropChangeUndo(data, objects, editMode);
}

bool AnyObjectHandlesProp(const TData* data, const TInterfaceList& objects) {
  if (!data) return false;
  // Stops at the first object that runs the action; later ones are not asked.
  return std::any_of(objects.begin(), objects.end(), [&](const TRef<IInterface>& obj) {
    TRef<IPropHost> host = Supports<IPropHost>(obj);
    return host && host->ExecutePropAction(data->ID);
  });
}

TRef<TznUndo_PreviewChanges> MakeTextEditUndo(TPreviewData* edit, const std::string& caption, int32_t editMode) {
  if (!edit) return nullptr;
  TReleaseList<TPreviewData> items;
  // The list takes over a reference, so an extra one is added and the caller keeps its own.
  items.Add(zn::AddRef(edit));
  return MakeRef<TznUndo_PreviewChanges>(caption.empty() ? "Change Item" : caption, editMode, std::move(items));
}

TRef<TznUndo_Move> MakeMoveUndo(const TInterfaceList& objects, float dx, float dy) {
  if (objects.empty()) return nullptr;
  return MakeRef<TznUndo_Move>("", kNoEditMode, objects, dx, dy);
}

TRef<TznUndo_Affine> MakeAffineUndo(const TInterfaceList& objects, IMatrix* matrix, int32_t mode) {
  if (objects.empty() || !matrix) return nullptr;
  return MakeRef<TznUndo_Affine>("", kNoEditMode, objects, TRef<IMatrix>(matrix), mode);
}

TRef<TznUndo_LinkChange> MakeInsertLinksUndo(std::span<TZnLink* const> links, TZnLink* parent, bool referenced,
                                             const std::string& caption, int32_t startIndex) {
  // References handed over are released here too, so the caller gives them up whether or not a
  // record comes back.
  if (!parent || links.empty()) {
    if (referenced)
      for (TZnLink* link : links) zn::Release(link);
    return nullptr;
  }
  auto undo = MakeRef<TznUndo_LinkChange>(caption, kNoEditMode);
  // Appending to a parent with 3 children numbers the new links 3, 4 and so on. Null links use up
  // no index, which keeps the numbers consecutive.
  int32_t index = startIndex < 0 ? parent->GetChildCount() : startIndex;
  for (TZnLink* link : links) {
    if (!link) continue;
    // The entry takes its own reference before the caller's is released, so the link cannot be
    // destroyed in between.
    undo->AddChange(new TznLinkChange(link, nullptr, -1, parent, index++));
    if (referenced) link->Release();  // the entry's reference replaces the caller's
  }
  return undo;
}

TRef<TznUndo_LinkChange> MakeInsertLinkUndo(TZnLink* link, TZnLink* parent, bool referenced,
                                            const std::string& caption, int32_t index) {
  TZnLink* const links[] = {link};
  // A null link becomes an empty span, which the list version answers with null.
  return MakeInsertLinksUndo(link ? std::span<TZnLink* const>(links) : std::span<TZnLink* const>(), parent,
                             referenced, caption, index);
}

TRef<TznUndo_LinkChange> MakeDeleteLinksUndo(const TInterfaceList& selection) {
  std::vector<std::pair<std::vector<int32_t>, TZnLink*>> ordered;
  for (const TRef<IInterface>& item : selection) {
    auto* link = dynamic_cast<TZnLink*>(item.get());
    // Requiring a parent also guarantees a path with at least one index, which path.back() below
    // relies on.
    if (link && link->GetParentLink()) ordered.emplace_back(TreePath(link), link);
  }
  if (ordered.empty()) return nullptr;
  // Paths compare index by index and a shorter prefix comes first: {0}, {0, 2}, {1}. A parent thus
  // precedes its own descendants.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  auto undo = MakeRef<TznUndo_LinkChange>("Delete", kNoEditMode);
  // The last path element is the link's index within its direct parent, as the entry needs it.
  for (const auto& [path, link] : ordered)
    undo->AddChange(new TznLinkChange(link, link->GetParentLink(), path.back(), nullptr, -1));
  return undo;
}

TRef<TznUndo_LinkChange> MakeReplaceLinkUndo(TZnLink* link, std::span<TZnLink* const> newLinks,
                                             const std::string& caption) {
  TZnLink* parent = link ? link->GetParentLink() : nullptr;
  if (!parent || newLinks.empty()) return nullptr;
  // Renumbers the children first, so that the index read next matches the link's present position.
  parent->ReindexChildren(false);
  const int32_t index = link->GetIndex();
  auto undo = MakeRef<TznUndo_LinkChange>(caption, kNoEditMode);
  undo->AddChange(new TznLinkChange(link, parent, index, nullptr, -1));
  // The first new link takes the index being vacated: replacing index 2 by two links records a
  // removal at 2 and insertions at 2 and 3. This fits because running the record forward removes
  // before it inserts.
  int32_t next = index;
  for (TZnLink* newLink : newLinks)
    if (newLink) undo->AddChange(new TznLinkChange(newLink, nullptr, -1, parent, next++));
  return undo;
}

TRef<TznUndo_LinkChange> MakeReplaceLinkByOneUndo(TZnLink* link, TZnLink* newLink, const std::string& caption) {
  // Without a new link the span is empty and the result is null, not a record that merely deletes.
  TZnLink* const links[] = {newLink};
  return MakeReplaceLinkUndo(link, newLink ? std::span<TZnLink* const>(links) : std::span<TZnLink* const>(),
                             caption);
}

}  // namespace zn
