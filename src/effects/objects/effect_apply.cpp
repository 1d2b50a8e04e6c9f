#include "effects/objects/effect_apply.h"

#include <vector>

#include "document/undo/link_change_undo.h"
#include "document/undo/preview_undo.h"
#include "effects/objects/effect_group.h"
#include "effects/objects/effect_group_text.h"
#include "effects/objects/effect_obj.h"
#include "geometry/fill/fill_kinds.h"
#include "geometry/fill/fill_placement.h"

namespace zn {
namespace {

constexpr int32_t kNoEditMode = -1;

TznEffectGroup* AsEffectGroup(TZnLink* link) { return dynamic_cast<TznEffectGroup*>(link); }

// The parent whose children the template takes: the selection's parent,
// or the effect group's parent when the selection lies in one (directly
// or one level down).
TZnLink* TargetParent(const TInterfaceList& selection) {
  if (selection.empty()) return nullptr;
  auto* first = dynamic_cast<TZnLink*>(selection.front().get());
  TZnLink* p0 = first ? first->GetParentLink() : nullptr;
  if (!p0) return nullptr;
  if (AsEffectGroup(p0)) return p0->GetParentLink();
  if (TZnLink* up = p0->GetParentLink(); up && AsEffectGroup(up)) return up->GetParentLink();
  return p0;
}

// The children of Target that are selected or hold selected objects.
std::vector<TZnLink*> CollectTaken(TZnLink* target) {
  std::vector<TZnLink*> taken;
  for (int32_t i = 0; i < target->GetChildCount(); ++i) {
    TZnLink* child = target->GetChildObj(i);
    if (child->GetAllStatus().Contains(sfSelected)) taken.push_back(child);
  }
  return taken;
}

void AddMove(TznUndo_LinkChange& step, TZnLink* link, TZnLink* newParent, int32_t newIndex) {
  TZnLink* oldParent = link->GetParentLink();
  step.AddChange(
      MakeRef<TznLinkChange>(link, oldParent, oldParent ? link->GetIndex() : -1, newParent, newIndex).Detach());
}

// Link and everything below it come to inherit the group's fill; each
// object with a fill of its own records its change.
void InheritGroupFill(TZnLink* link, TReleaseList<TPreviewData>& items) {
  const TRef<IFilledObj> filled = Supports<IFilledObj>(link);
  const TRef<IPreviewState> state = Supports<IPreviewState>(link);
  if (filled && state && filled->GetFillRef(false) != kDefaultFillRef) {
    state->BeginPreview();
    filled->SetFillRef(kDefaultFillRef, true);
    if (TRef<TPreviewData> data = state->CreatePreviewData()) items.Add(data.Detach());
    state->EndPreview();
  }
  for (int32_t i = 0; i < link->GetChildCount(); ++i) InheritGroupFill(link->GetChildObj(i), items);
}

}  // namespace

void TakeTemplateFill(TznEffectGroup& templ, const TGroupAttrs& attrs) {
  if (attrs.FillRef == -1) return;
  templ.SetFillRef(attrs.FillRef, false);
  templ.SetFillMatrix(attrs.FillMatrix, false);
}

TRef<TZnUndo> ApplyEffectTemplate(TznEffectGroup& templ, const TGroupAttrs& attrs, const TInterfaceList& selection) {
  // A fill was read (-1: none): a plain colour, a gradient, a texture or a
  // colour of the document (its id; 0, the document's first colour, leaves
  // the objects their own fills).
  const bool withFill = attrs.FillRef != -1 && attrs.FillRef != 0;
  if (templ.GetChildCount() == 0 && attrs.FillRef == -1) return nullptr;
  TZnLink* target = TargetParent(selection);
  if (!target) return nullptr;
  target->ReindexChildren(false);
  const std::vector<TZnLink*> taken = CollectTaken(target);
  if (taken.empty()) return nullptr;

  auto links = MakeRef<TznUndo_LinkChange>("Apply Effect", kNoEditMode);
  TReleaseList<TPreviewData> fills;
  if (!templ.GetParentLink()) AddMove(*links, &templ, target, taken.front()->GetIndex());
  int32_t index = templ.FirstFrontIndex();
  if (taken.size() == 1 && AsEffectGroup(taken.front())) {
    TZnLink* old = taken.front();
    old->ReindexChildren(false);
    AddMove(*links, old, nullptr, -1);
    for (int32_t i = 0; i < old->GetChildCount(); ++i) {
      TZnLink* child = old->GetChildObj(i);
      TznEffectObj* effect = AsEffectObj(child);
      if (effect && templ.HasEffectKind(effect->GetEffectKind())) continue;
      if (withFill) InheritGroupFill(child, fills);
      AddMove(*links, child, &templ, index++);
    }
  } else {
    for (TZnLink* child : taken) {
      if (withFill) InheritGroupFill(child, fills);
      AddMove(*links, child, &templ, index++);
    }
  }
  auto step = MakeRef<TznBatchUndo>(kApplyEffectCaption);
  if (!fills.Empty()) step->Add(MakeRef<TznUndo_PreviewChanges>("Fill", kNoEditMode, std::move(fills)).Detach());
  step->Add(links.Detach());
  return step;
}

TRef<TZnUndo> ApplyEffectText(const std::vector<std::string>& lines, const TInterfaceList& selection) {
  TGroupAttrs attrs;
  const TRef<TznEffectGroup> templ = LoadEffectGroupFromText(lines, attrs);
  if (!templ) return nullptr;
  TakeTemplateFill(*templ, attrs);
  TRef<TZnUndo> step = ApplyEffectTemplate(*templ, attrs, selection);
  // A child holds its parent: an unused template comes apart so that it goes.
  if (!step) templ->ClearChildren();
  return step;
}

}  // namespace zn
