#pragma once
// The document editor's clipboard in the running program: the program's
// clipboard of object bundles (shared by all open documents, with the
// system clipboard behind it), pasting into the active page of the
// application state.
//
// Everything on the program's clipboard is pasted at once where it was
// copied; PlaceWithMouse hands a bundle to the paste list of the
// application state.
#include <functional>

#include "app/doc_editor/doc_clipboard.h"

namespace zn {

class TAppState;
class TGlobalClipboard;

class TShellDocClipboard final : public IDocClipboard {
 public:
  // Both borrowed; State may give null (nothing is pasted then).
  TShellDocClipboard(TGlobalClipboard& clipboard, std::function<TAppState*()> state)
      : clipboard_(clipboard), state_(std::move(state)) {}

  bool CanPaste() override;
  void CopyObject(TClipboardObject* bundle) override;
  TRef<TClipboardObject> Paste(bool& isImport) override;
  TRef<TZnUndo> PasteStep(TZnDocument& doc, TClipboardObject& bundle) override;
  void PlaceWithMouse(TClipboardObject& bundle) override;

 private:
  TGlobalClipboard& clipboard_;
  std::function<TAppState*()> state_;
};

}  // namespace zn
