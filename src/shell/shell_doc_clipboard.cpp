/*
 * Passes copying and pasting on to the shared clipboard, and puts a bundle into a document only
 * through the application state, which state_ fetches anew at each call.
 */
#include "shell/shell_doc_clipboard.h"

#include "app/app_state.h"
#include "app/clipboard/clipboard_commands.h"
#include "app/clipboard/global_clipboard.h"

namespace zn {

bool TShellDocClipboard::CanPaste() { return clipboard_.CanPaste(); }

void TShellDocClipboard::CopyObject(TClipboardObject* bundle) { clipboard_.CopyObject(TRef<TClipboardObject>(bundle)); }

TRef<TClipboardObject> TShellDocClipboard::Paste(bool& isImport) {
  // Art from other programs is placed with the mouse, like an import.
  TRef<TClipboardObject> bundle = clipboard_.Paste();
  isImport = bundle && bundle->Place;
  return bundle;
}

TRef<TZnUndo> TShellDocClipboard::PasteStep(TZnDocument& doc, TClipboardObject& bundle) {
  TAppState* state = state_ ? state_() : nullptr;
  // Pasting goes to the active page of the state, so a doc that is not the active one gets null
  // and nothing is pasted.
  if (!state || state->GetActiveDocument() != &doc) return nullptr;
  return PasteClipboardObject(PasteTargetOf(*state), &bundle);
}

void TShellDocClipboard::PlaceWithMouse(TClipboardObject& bundle) {
  if (TAppState* state = state_ ? state_() : nullptr) InsertClipboardObject(*state, &bundle, false);
}

}  // namespace zn
