#pragma once
// The clipboard as the document editor's copy, cut and paste commands use
// it: the process-wide clipboard of object bundles (with the system
// clipboard behind it) and the two ways a pasted bundle enters the document.
// The clipboard commands are published only while one is installed.
#include "document/file/clipboard_object.h"
#include "foundation/undo/undo_record.h"

namespace zn {

class TZnDocument;

class IDocClipboard {
 public:
  virtual ~IDocClipboard() = default;
  // Its bundle list is not empty or the system clipboard holds anything.
  virtual bool CanPaste() = 0;
  // Takes a reference to Bundle as the clipboard's content.
  virtual void CopyObject(TClipboardObject* bundle) = 0;
  // The bundle to paste, null when there is none; IsImport tells that it
  // came from an import and waits to be placed with the mouse. May throw.
  virtual TRef<TClipboardObject> Paste(bool& isImport) = 0;
  // The step that pastes Bundle into the active page of Doc at once; null
  // when there is nothing to paste.
  virtual TRef<TZnUndo> PasteStep(TZnDocument& doc, TClipboardObject& bundle) = 0;
  // Hands Bundle (not grouped) to the paste mode for placing with the mouse.
  virtual void PlaceWithMouse(TClipboardObject& bundle) = 0;
};

}  // namespace zn
