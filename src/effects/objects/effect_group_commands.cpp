// The effect group's commands: inserting one effect and wrapping selected
// objects in a group of effects, each one undo step of link changes.
#include <algorithm>
#include <set>
#include <vector>

#include "effects/objects/effect_group.h"
#include "effects/objects/effect_obj.h"

namespace zn {
namespace {

constexpr int32_t kGroupNoEditMode = -1;

void AddGroupMove(TznUndo_LinkChange& step, TZnLink* link, TZnLink* newParent, int32_t newIndex) {
  TZnLink* oldParent = link->GetParentLink();
  step.AddChange(
      MakeRef<TznLinkChange>(link, oldParent, oldParent ? link->GetIndex() : -1, newParent, newIndex).Detach());
}

// The effect objects of Kind among Link's children, and with Recursive
// below its children that are no effect objects.
void FindEffectsOfKind(TZnLink* link, int32_t kind, bool recursive, std::vector<TZnLink*>& found) {
  link->ReindexChildren(false);
  for (int32_t i = 0; i < link->GetChildCount(); ++i) {
    TZnLink* child = link->GetChildObj(i);
    if (TznEffectObj* effect = AsEffectObj(child)) {
      if (effect->GetEffectKind() == kind) found.push_back(child);
    } else if (recursive) {
      FindEffectsOfKind(child, kind, true, found);
    }
  }
}

}  // namespace

TRef<TZnUndo> TznEffectGroup::MakeInsertEffectUndo(TZnLink* effectLink) {
  const TRef<TZnLink> held = TRef<TZnLink>::Adopt(effectLink);
  TznEffectObj* effect = AsEffectObj(effectLink);
  if (!effect || !effect->GetEngine()) return nullptr;
  ReindexChildren(false);
  const int32_t kind = effect->GetEffectKind();
  std::vector<TZnLink*> replaced;
  // Fire and reflection stack; an outline replaces only its own group's.
  if (kind == kEffectOutline)
    FindEffectsOfKind(this, kind, false, replaced);
  else if (kind >= kEffectBlockShadow && kind <= kEffectShading)
    FindEffectsOfKind(this, kind, true, replaced);
  const auto removedHere =
      std::count_if(replaced.begin(), replaced.end(), [this](TZnLink* l) { return l->GetParentLink() == this; });
  const int32_t index =
      effect->GetEngine()->GetStackSide() < 0 ? 0 : GetChildCount() - static_cast<int32_t>(removedHere);
  auto step = MakeRef<TznUndo_LinkChange>("Insert: " + effect->GetDisplayName(), kGroupNoEditMode);
  AddGroupMove(*step, effectLink, this, index);
  for (TZnLink* old : replaced) AddGroupMove(*step, old, nullptr, -1);
  return step;
}

TRef<TZnUndo> TznEffectGroup::AddEffects(const TInterfaceList& selection) {
  std::vector<TZnLink*> selected;
  for (const TRef<IInterface>& item : selection)
    if (auto* link = dynamic_cast<TZnLink*>(item.get())) selected.push_back(link);
  if (selected.empty()) return nullptr;
  TZnLink* parent = selected.front()->GetParentLink();
  if (!parent) return nullptr;
  parent->ReindexChildren(false);

  // The group the step inserts: a copy of this one, its effects only.
  const TRef<TZnLink> copy = Clone();
  auto* group = static_cast<TznEffectGroup*>(copy.get());
  std::vector<int32_t> kinds;
  for (int32_t i = group->GetChildCount() - 1; i >= 0; --i) {
    if (TznEffectObj* effect = AsEffectObj(group->GetChildObj(i)))
      kinds.push_back(effect->GetEffectKind());
    else
      group->ExtractChild(i);
  }
  std::vector<TZnLink*> taken;
  for (TZnLink* link : selected)
    if (link->GetParentLink() == parent) taken.push_back(link);
  std::sort(taken.begin(), taken.end(), [](TZnLink* a, TZnLink* b) { return a->GetIndex() < b->GetIndex(); });
  taken.erase(std::unique(taken.begin(), taken.end()), taken.end());
  std::vector<TZnLink*> replaced;
  for (TZnLink* link : taken)
    for (const int32_t kind : kinds) FindEffectsOfKind(link, kind, true, replaced);
  // A selected effect that gives way is not taken along.
  const std::set<TZnLink*> gone(replaced.begin(), replaced.end());
  std::erase_if(taken, [&](TZnLink* l) { return gone.contains(l); });
  if (taken.empty()) return nullptr;

  auto step = MakeRef<TznUndo_LinkChange>("Add Effect(s)", kGroupNoEditMode);
  AddGroupMove(*step, group, parent, taken.front()->GetIndex());
  int32_t index = group->FirstFrontIndex();
  for (TZnLink* link : taken) AddGroupMove(*step, link, group, index++);
  for (TZnLink* old : replaced) AddGroupMove(*step, old, nullptr, -1);
  return step;
}

}  // namespace zn
