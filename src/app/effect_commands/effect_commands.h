#pragma once
// The effect commands of the document editor: applying an effect kind to
// the selection (into the effect group the one selected object is or lies
// in, else by wrapping the selection in a new effect group), and selecting
// the effect of a kind in the selected effect group.
#include <cstdint>

#include "foundation/undo/undo_record.h"

namespace zn {

class IEffectsLibraryDialog;
class TAppState;
class TZnDocument;
class TZnLink;
class TznEffectGroup;

// The effect group Link is, or lies directly in; null when none.
TznEffectGroup* EffectGroupOf(TZnLink* link);

// The step that applies a new effect of Kind with its defaults to Doc's
// selection: for the built-in groups (kinds 20 to 25) "Apply Effect+Fill"
// of the group; else "Insert: " + its name into the selected object's
// effect group, or "Add Effect(s)" around the selection; null when
// nothing takes it.
TRef<TZnUndo> MakeApplyEffectStep(const TZnDocument* doc, int32_t kind);
// Runs that step and selects the new effect.
bool ApplyEffectKind(TAppState& state, int32_t kind);
// Remembers Kind and selects the first effect of that kind in the effect
// group of the selection; false when there is none.
bool SelectEffectKind(TAppState& state, int32_t kind);
// The step that applies effect preset PresetID (the value of the effect
// preset property) of the effect server to Doc's selection; null without a
// selection, without the server or such a preset, or when nothing changes.
TRef<TZnUndo> MakeEffectPresetStep(const TZnDocument* doc, int32_t presetID);
// Runs that step on State's active document; false when there was none.
bool ApplyEffectPreset(TAppState& state, int32_t presetID);
// Library (may be null: then nothing happens), then the preset picked;
// false when cancelled or nothing changed.
bool RunEffectsLibrary(TAppState& state, IEffectsLibraryDialog* library);
// Auto Dimension with creator Code on the active document's selection: the
// new dimension or guide goes onto the active layer in one undo step; false
// when nothing was made.
bool AutoDimensionSelection(TAppState& state, int32_t code);

}  // namespace zn
