/*
 * Turns effect choices into undo steps on the active document's selection. The functions that only
 * build a step return null when there is nothing to do and leave the document to their callers.
 * The functions that take the program's state hand a non-null step to the undo manager and report
 * whether there was one. An effect kind becomes a built-in group template, goes into an existing
 * effect group, or wraps the selection in a new group.
 */
#include "app/effect_commands/effect_commands.h"

#include "app/app_dialogs.h"
#include "app/app_state.h"
#include "app/effect_commands/effect_dialogs.h"
#include "app/selection/selection_helpers.h"
#include "document/zn_document.h"
#include "effects/dimension/dim_auto.h"
#include "effects/dimension/dim_style.h"
#include "effects/objects/effect_group.h"
#include "effects/objects/builtin_effects.h"
#include "effects/objects/effect_apply.h"
#include "effects/objects/effect_obj.h"
#include "foundation/resources/global_server_registry.h"
#include "resources/effect_presets/effect_server.h"

namespace zn {

// Only the link itself and its direct parent are tried, so an object two levels below a group
// finds none. A link without a parent casts null to null.
TznEffectGroup* EffectGroupOf(TZnLink* link) {
  if (!link) return nullptr;
  if (auto* group = dynamic_cast<TznEffectGroup*>(link)) return group;
  return dynamic_cast<TznEffectGroup*>(link->GetParentLink());
}

TRef<TZnUndo> MakeApplyEffectStep(const TZnDocument* doc, int32_t kind) {
  if (!doc || !doc->Selection || kind < 0) return nullptr;
  const TInterfaceList& selection = doc->Selection->GetList();
  if (selection.empty()) return nullptr;
  // Built-in groups are settled here: even a null step returns from this block, so such a kind
  // does not fall through to the single-effect paths.
  if (const TRef<TznEffectGroup> builtin = CreateBuiltinEffectGroup(kind)) {
    TGroupAttrs noFill;
    noFill.FillRef = -1;
    TRef<TZnUndo> step = ApplyEffectTemplate(*builtin, noFill, selection);
    // A child holds its parent: an unused template comes apart so that it goes.
    if (!step) builtin->ClearChildren();
    return step;
  }
  // Inserting into an existing group is tried only for a single selected object. If the group
  // makes no step, the effect created here has already been given away by Detach, so the wrapping
  // below creates another.
  if (selection.size() == 1) {
    if (TznEffectGroup* group = EffectGroupOf(AsLink(selection.front()))) {
      TRef<TznEffectObj> effect = TznEffectObj::Create(kind, nullptr);
      if (!effect) return nullptr;
      if (TRef<TZnUndo> step = group->MakeInsertEffectUndo(effect.Detach())) return step;
    }
  }
  TRef<TznEffectObj> effect = TznEffectObj::Create(kind, nullptr);
  if (!effect) return nullptr;
  const auto templ = MakeRef<TznEffectGroup>();
  templ->AddChild(effect.Detach(), -1, false);
  TRef<TZnUndo> step = templ->AddEffects(selection);
  // A child holds its parent: the template comes apart so that it goes.
  templ->ClearChildren();
  return step;
}

bool ApplyEffectKind(TAppState& state, int32_t kind) {
  TZnDocument* doc = state.GetActiveDocument();
  TRef<TZnUndo> step = MakeApplyEffectStep(doc, kind);
  if (!step) return false;
  // A non-null step proves that doc is not null, since MakeApplyEffectStep gives null without a
  // document.
  doc->UndoMan->AddUndo(step.Detach(), true);
  // A built-in group brings several effects: none of them is singled out.
  if (kind < kFirstBuiltinGroupKind || kind > kLastBuiltinGroupKind) SelectEffectKind(state, kind);
  return true;
}

bool SelectEffectKind(TAppState& state, int32_t kind) {
  // The kind is remembered and the properties are invalidated before any check, so both happen
  // even when the function then returns false.
  state.EffectKind = kind;
  if (state.InvalidateProps) state.InvalidateProps();
  TZnDocument* doc = state.GetActiveDocument();
  if (!doc || !doc->Selection) return false;
  const TInterfaceList selection = doc->Selection->GetList();
  if (selection.empty()) return false;
  TznEffectGroup* group = EffectGroupOf(AsLink(selection.front()));
  if (!group) return false;
  const int32_t index = group->IndexOfEffectKind(kind);
  if (index < 0) return false;
  doc->Selection->SetList({AsItem(group->GetChildObj(index))});
  return true;
}

TRef<TZnUndo> MakeEffectPresetStep(const TZnDocument* doc, int32_t presetID) {
  if (!doc || !doc->Selection || doc->Selection->GetList().empty()) return nullptr;
  TGlobalServerRegistry* registry = GlobalServerRegistry();
  const auto* server =
      registry ? dynamic_cast<const TGlobalEffectServer*>(registry->FindServer(kEffectServerID).get()) : nullptr;
  if (!server) return nullptr;
  const std::optional<std::vector<std::string>> lines = server->ReadPresetText(presetID);
  // A preset that cannot be read gives no value and so a null step; text that was read is passed
  // on even if it has no lines.
  return lines ? ApplyEffectText(*lines, doc->Selection->GetList()) : nullptr;
}

bool ApplyEffectPreset(TAppState& state, int32_t presetID) {
  TZnDocument* doc = state.GetActiveDocument();
  TRef<TZnUndo> step = MakeEffectPresetStep(doc, presetID);
  if (!step) return false;
  doc->UndoMan->AddUndo(step.Detach(), true);
  return true;
}

bool RunEffectsLibrary(TAppState& state, IEffectsLibraryDialog* library) {
  if (!library) return false;
  CloseFlyouts(state.Dialogs);
  const std::optional<int32_t> picked = library->Execute();
  // The test is for presence, not for the value: a picked id of 0 still goes to ApplyEffectPreset,
  // and only a cancelled dialog stops here.
  return picked && ApplyEffectPreset(state, *picked);
}

bool AutoDimensionSelection(TAppState& state, int32_t code) {
  TZnDocument* doc = state.GetActiveDocument();
  IEditableLayer* layer = state.GetActiveLayer();
  // This local reference holds the layer's link while the raw parent pointer taken from it is in
  // use.
  const TRef<IznLinkObj> layerLink = layer ? layer->GetLayerLink() : nullptr;
  auto* parent = dynamic_cast<TZnLink*>(layerLink.get());
  if (!doc || !parent || !doc->Selection) return false;
  const TDimSettings* settings = doc->DimSettings.get();
  // Without dimension settings in the document, the text size of a default-constructed
  // TDimSettings is used.
  TRef<TZnUndo> step = MakeAutoDimensionStep(code, doc->Selection->GetList(), parent, state.ActivePageSize,
                                             settings ? settings->TextSize : TDimSettings().TextSize);
  if (!step) return false;
  doc->UndoMan->AddUndo(step.Detach(), true);
  return true;
}

}  // namespace zn
