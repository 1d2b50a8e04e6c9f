// Copy, cut and paste of the selection through the object clipboard. Each
// change of the document is one undo step; copying changes only the
// clipboard.
#include "app/app_state.h"
#include "app/doc_editor/doc_clipboard.h"
#include "app/doc_editor/doc_command_groups.h"
#include "app/doc_editor/doc_editor.h"
#include "document/file/selection_clipboard.h"
#include "document/undo/undo_builders.h"

namespace zn {
namespace {

enum : int32_t {
  kActionCopy = 500239,
  kActionCut = 500240,
  kActionPaste = 500241,
};
// Pasted steps run in object mode.
constexpr int32_t kObjectModeID = 1;

void CopySelection(TDocEditor& editor) {
  TRef<TClipboardObject> bundle = SelectionToClipboardObject(editor.State().GetActiveDocument());
  if (!bundle) return;
  editor.Services().Clipboard->CopyObject(bundle.get());
  editor.InvalidateProps();
}

void CutSelection(TDocEditor& editor) {
  // Held by value, so the delete step below works on the list as it was before the copy.
  const TInterfaceList selection = editor.State().GetSelectionList();
  if (selection.empty()) return;
  // The copy runs first, while the objects are still in the document and selected.
  CopySelection(editor);
  if (TRef<TznUndo_LinkChange> step = MakeDeleteLinksUndo(selection)) {
    step->Caption = "Cut";
    editor.ExecuteUndo(std::move(step));
  }
}

void PasteClipboard(TDocEditor& editor) {
  TZnDocument* doc = editor.State().GetActiveDocument();
  if (!doc) return;
  IDocClipboard& clipboard = *editor.Services().Clipboard;
  bool isImport = false;
  TRef<TClipboardObject> bundle = clipboard.Paste(isImport);
  if (!bundle) return;
  // Imported content gets no undo step here: it is handed over to be placed with the mouse, and
  // the function ends.
  if (isImport) {
    clipboard.PlaceWithMouse(*bundle);
    return;
  }
  if (TRef<TZnUndo> step = clipboard.PasteStep(*doc, *bundle)) {
    // Set before the call below, which takes the step over.
    step->UndoID = kObjectModeID;
    editor.ExecuteUndo(std::move(step));
  }
}

}  // namespace

void RegisterClipboardCommands(TDocEditor& editor) {
  // Without a clipboard service the three actions stay unbound, which is why the handlers use
  // Clipboard without testing it.
  if (!editor.Services().Clipboard) return;
  editor.Actions().Bind(kActionCopy, CopySelection);
  editor.Actions().Bind(kActionCut, CutSelection);
  editor.Actions().Bind(kActionPaste, PasteClipboard);
}

}  // namespace zn
