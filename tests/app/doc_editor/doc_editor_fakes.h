#pragma once
// The stage of the document editor tests: an application state with fake
// windows and an object mode, open documents of named objects, the editor,
// dialogs that record their messages and a clipboard that records its use.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/api/edit_ids.h"
#include "app/app_fakes.h"
#include "app/app_state.h"
#include "app/doc_editor/doc_clipboard.h"
#include "app/doc_editor/doc_editor.h"
#include "app/doc_editor/recording_dialogs.h"
#include "app/selection/selection_fixture.h"
#include "document/app_state.h"
#include "document/pages/doc_model_fixture.h"
#include "document/undo/undo_builders.h"
#include "foundation/data/data_action.h"
#include "foundation/data/data_values.h"
#include "foundation/undo/undo_action_hub.h"
#include "foundation/undo/undo_man.h"

namespace zn::test {

// Holds one bundle; its paste step changes no link.
class TFakeClipboard final : public IDocClipboard {
 public:
  bool CanPaste() override { return Held || ThrowOnPaste; }
  void CopyObject(TClipboardObject* bundle) override {
    Held = TRef<TClipboardObject>(bundle);
    ++Copies;
  }
  TRef<TClipboardObject> Paste(bool& isImport) override {
    if (ThrowOnPaste) throw std::runtime_error("clipboard busy");
    isImport = Import;
    return Held;
  }
  TRef<TZnUndo> PasteStep(TZnDocument&, TClipboardObject&) override {
    ++PasteSteps;
    return MakeRef<TznUndo_LinkChange>("Paste", 0);
  }
  void PlaceWithMouse(TClipboardObject&) override { ++Placed; }

  TRef<TClipboardObject> Held;
  bool Import = false;
  bool ThrowOnPaste = false;
  int Copies = 0, PasteSteps = 0, Placed = 0;
};

class DocEditorFixture : public DocModelFixture {
 protected:
  void SetUp() override {
    DocModelFixture::SetUp();
    SetUndoActionHub(std::make_unique<TUndoActionHub>());
    state = MakeRef<TAppState>(nullptr);
    SetAppState(state.get());
    state->SetWindowFactory(&windows);
    mode->CanEdit = true;
    state->RegisterEditMode(mode.get());
    state->InvalidateProps = [this] { ++invalidated; };
    state->Dialogs = &dialogs;
  }
  void TearDown() override {
    editor.Reset();
    for (const auto& w : std::vector(state->EditWindows())) w->Close(false);
    for (TZnDocument* doc : opened) {
      doc->Selection->Clear();
      doc->UndoMan->ClearUndo();
      doc->UndoMan->ClearRedo();
    }
    state->SetShuttingDown(true);
    SetAppState(nullptr);
    state.Reset();
    SetUndoActionHub(nullptr);
    DocModelFixture::TearDown();
  }

  void MakeEditor(IDocClipboard* clipboard = nullptr) {
    TDocEditorServices services;
    services.Clipboard = clipboard;
    MakeEditor(services);
  }
  void MakeEditor(const TDocEditorServices& services) { editor = MakeRef<TDocEditor>(*state, services); }
  // A document with one A4 page and a window on it, made current, with
  // nothing selected (the window selects its page).
  TZnDocument* OpenDocument() {
    TZnDocument* doc = NewDocument();
    doc->AddPage({210, 297});
    state->AddDocument(doc);
    state->CreateDocWindow(doc->GetID(), 0);
    doc->Selection->Clear();
    opened.push_back(doc);
    return doc;
  }
  static TznPageObj* PageOf(TZnDocument* doc) {
    TRef<IznLinkObj> page;
    doc->PageList->GetChild(0, page);
    return dynamic_cast<TznPageObj*>(page.get());
  }
  static TNamedLink* AddObject(TZnDocument* doc, const std::string& name) {
    auto* link = new TNamedLink(name, 300);
    PageOf(doc)->AddChild(link, -1, false);
    return link;
  }
  static void Select(TZnDocument* doc, std::initializer_list<TZnLink*> links) {
    TInterfaceList list;
    for (TZnLink* link : links) list.emplace_back(static_cast<IznLinkObj*>(link));
    doc->Selection->SetList(list);
  }
  std::set<int32_t> PublishedActions() {
    TActionDatalist list;
    editor->PublishActions(list);
    std::set<int32_t> ids;
    for (int32_t i = 0; i < list.GetCount(); ++i) ids.insert(list.GetItem(i)->ID);
    return ids;
  }
  // Runs the action through what was published, as the command road does;
  // false when it was not published.
  bool RunPublished(int32_t id) {
    TActionDatalist list;
    editor->PublishActions(list);
    auto* action = dynamic_cast<TDataAction*>(list.Find(id));
    if (!action) return false;
    action->Action(nullptr);
    return true;
  }

  TFakeWindowFactory windows;
  TRef<TFakeMode> mode = MakeRef<TFakeMode>(kModeObject);
  TRef<TAppState> state;
  TRef<TDocEditor> editor;
  TRecordingDialogs dialogs;
  std::vector<TZnDocument*> opened;
  int invalidated = 0;
};

}  // namespace zn::test
