/*
 * Keeps one process-wide pointer to each effect window, null until set; the setters take no
 * ownership, so a window must be unset before it is destroyed.
 */
#include "app/effect_commands/effect_dialogs.h"

namespace zn {
namespace {

IEffectsLibraryDialog* gEffectsLibrary = nullptr;
IShadingEditorWindow* gShadingEditor = nullptr;

}  // namespace

IEffectsLibraryDialog* EffectsLibraryDialog() { return gEffectsLibrary; }
void SetEffectsLibraryDialog(IEffectsLibraryDialog* dialog) { gEffectsLibrary = dialog; }
IShadingEditorWindow* ShadingEditorWindow() { return gShadingEditor; }
void SetShadingEditorWindow(IShadingEditorWindow* window) { gShadingEditor = window; }

}  // namespace zn
