/*
 * Ties the effect commands to a document editor by filling its two command tables. Property
 * commands get an integer with the call, such as a kind or a preset id, while actions get only the
 * editor. Most handlers just pass the editor's state on; copying effects and opening the shading
 * editor also involve the shading window, which may be absent.
 */
#include "app/effect_commands/effect_command_group.h"

#include "app/app_dialogs.h"
#include "app/app_state.h"
#include "app/doc_editor/doc_editor.h"
#include "app/effect_commands/effect_commands.h"
#include "app/effect_commands/effect_dialogs.h"
#include "app/effect_commands/effect_preset_save.h"
#include "app/effect_commands/effects_buffer.h"

namespace zn {
namespace {

constexpr int32_t kPropApplyEffectKind = 100134;
constexpr int32_t kPropSelectEffectKind = 100135;
constexpr int32_t kPropApplyEffectPreset = 100463;
constexpr int32_t kPropAutoDimension = 100249;

void CopyBuffer(TDocEditor& editor) {
  // The buffer is filled before the window is told, so that it finds the new content when it
  // reacts.
  CopyEffects(editor.State());
  if (IShadingEditorWindow* window = editor.Services().ShadingEditor) window->BufferChanged();
  editor.InvalidateProps();
}

void ShowShadingEditor(TDocEditor& editor) {
  IShadingEditorWindow* window = editor.Services().ShadingEditor;
  // Without a shading window the command ends here and open flyouts are left alone.
  if (!window) return;
  CloseFlyouts(editor.State().Dialogs);
  window->Show(editor.State());
}

}  // namespace

void RegisterEffectCommands(TDocEditor& editor) {
  // The handlers capture nothing and use the editor they are passed, so state and services are
  // looked up when a command runs, not when it is bound.
  editor.PropCommands().Bind(kPropApplyEffectKind, [](TDocEditor& e, int32_t kind) { ApplyEffectKind(e.State(), kind); });
  editor.PropCommands().Bind(kPropSelectEffectKind,
                             [](TDocEditor& e, int32_t kind) { SelectEffectKind(e.State(), kind); });
  editor.PropCommands().Bind(kPropApplyEffectPreset,
                             [](TDocEditor& e, int32_t id) { ApplyEffectPreset(e.State(), id); });
  editor.PropCommands().Bind(kPropAutoDimension,
                             [](TDocEditor& e, int32_t code) { AutoDimensionSelection(e.State(), code); });
  TDocActionTable& actions = editor.Actions();
  actions.Bind(kActionEffectsLibrary, [](TDocEditor& e) { RunEffectsLibrary(e.State(), e.Services().EffectsLibrary); });
  actions.Bind(kActionSaveEffectPreset, [](TDocEditor& e) { SaveUserEffectPreset(e.State()); });
  actions.Bind(kActionShadingEditor, ShowShadingEditor);
  actions.Bind(kActionCopyEffects, CopyBuffer);
  actions.Bind(kActionPasteEffects, [](TDocEditor& e) { PasteEffects(e.State()); });
}

}  // namespace zn
