/*
 * Builds and dismantles the application state on which the clipboard tests act, and gives them
 * helpers to fill a document, select in it and run a step on it. A test puts squares on the page
 * of source, selects them, makes a bundle of the selection and runs the resulting paste step on
 * target. Both documents belong to the same state, which SetUp installs as the global application
 * state and TearDown takes out again. The helpers work on the first page of a document, so they
 * need one that AddDocument has prepared.
 */
#pragma once
// The stage of the clipboard tests: two documents with one page each held
// by the application state (with an object mode and the paste mode), curve
// objects filled with document colours, and the undo hub that executes the
// steps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_fakes.h"
#include "app/app_state.h"
#include "app/clipboard/clipboard_commands.h"
#include "app/selection/curve_obj_maker.h"
#include "app/selection/conversion_fakes.h"
#include "document/curve_object/zn_curve_obj.h"
#include "document/pages/doc_model_fixture.h"
#include "document/pages/page_obj.h"
#include "foundation/document_lock.h"
#include "foundation/undo/undo_action_hub.h"
#include "resources/colour/colour_converter.h"
#include "resources/colour/local_colour_server.h"

namespace zn::test {

class ClipboardFixture : public DocModelFixture {
 protected:
  void SetUp() override {
    DocModelFixture::SetUp();
    CreateDocumentLock();  // thumbnails are painted under it
    // The hub, the window factory and the edit modes come before the two AddDocument calls,
    // because AddDocument already opens a window on each document.
    SetUndoActionHub(std::make_unique<TUndoActionHub>());
    state->SetWindowFactory(&factory);
    for (int32_t id : {1, 5}) {
      // RegisterEditMode is handed a raw pointer, so the vector holds a reference that keeps each
      // mode alive for the test.
      modes.push_back(MakeRef<TFakeMode>(id));
      state->RegisterEditMode(modes.back().get());
    }
    SetAppState(state.get());
    source = AddDocument();
    target = AddDocument();
  }
  void TearDown() override {
    // Selection, undo and redo lists are emptied while the state, the windows and the hub still
    // exist.
    for (TZnDocument* doc : {source, target}) {
      doc->Selection->Clear();
      doc->UndoMan->ClearUndo();
      doc->UndoMan->ClearRedo();
    }
    // The loop runs over a copy, so a window that leaves the state's list on closing cannot
    // invalidate the iteration.
    for (const auto& w : std::vector(state->EditWindows())) w->Close(false);
    state->SetShuttingDown(true);
    // The global pointer is cleared before the last reference held here goes, so it never points
    // to a destroyed state.
    SetAppState(nullptr);
    state.Reset();
    SetUndoActionHub(nullptr);
    FreeDocumentLock();
    DocModelFixture::TearDown();
  }

  TZnDocument* AddDocument() {
    TZnDocument* doc = NewDocument();
    doc->AddPage({210, 297});
    state->AddDocument(doc);
    state->CreateDocWindow(doc->GetID(), 0);
    return doc;
  }
  static TznPageObj* PageOf(TZnDocument* doc) {
    // The local reference ends with the function; the returned raw pointer stays good for as long
    // as the document keeps its page.
    TRef<IznLinkObj> page;
    doc->PageList->GetChild(0, page);
    return dynamic_cast<TznPageObj*>(page.get());
  }
  // A new document colour of Doc: its fill reference.
  static int32_t AddColour(TZnDocument* doc, float r, float g, float b) {
    auto* colours = dynamic_cast<TLocalUniColorServer*>(doc->DocServer->FindLocalServer(kColorServerID));
    TUniColorRec c;
    TStandardColorConverter::MakeRGBColor(c, r, g, b);
    return colours->GetActiveList()->AddItem(MakeRef<TuniColorObj>(c, u""));
  }
  static int32_t ColourCount(TZnDocument* doc) {
    return doc->DocServer->FindLocalServer(kColorServerID)->GetActiveList()->GetCount();
  }
  // A square curve object on Doc's page filled with Fill.
  static TznCurveObj* AddSquare(TZnDocument* doc, const TRect2D& r, int32_t fill) {
    auto base = std::make_unique<TBaseCurve>();
    base->BeginUpdate(kTakenCurveMinDist);
    base->AddGeoCurve(*RectCurve({r}, static_cast<uint32_t>(fill)), false);
    base->EndUpdate();
    TRef<TZnLink> obj = MakeCurveObj(std::move(base), fill, nullptr);
    // AddChild receives a reference of its own through AddRef, since obj gives up its one on
    // return. The returned pointer therefore relies on the page holding the object.
    PageOf(doc)->AddChild(zn::AddRef(obj.get()), -1, false);
    return static_cast<TznCurveObj*>(obj.get());
  }
  static void Select(TZnDocument* doc, std::initializer_list<TZnLink*> links) {
    TInterfaceList list;
    for (TZnLink* link : links) list.emplace_back(static_cast<IznLinkObj*>(link));
    doc->Selection->SetList(list);
  }
  static bool Run(TZnDocument* doc, TRef<TZnUndo> step) {
    if (!step) return false;
    // Detach hands the step's reference over to the undo manager, and the step is executed at
    // once. A null step gives false instead, so a test can assert that a command produced one.
    doc->UndoMan->AddUndo(step.Detach(), true);
    return true;
  }
  static TPasteTarget TargetOf(TZnDocument* doc) { return {doc, PageOf(doc)}; }

  // Declared before state, whose initialiser takes its address: members are built in this order
  // and destroyed in reverse.
  TAppStatus status;
  TRef<TAppState> state = MakeRef<TAppState>(&status);
  TFakeWindowFactory factory;
  std::vector<TRef<TFakeMode>> modes;
  TZnDocument* source = nullptr;
  TZnDocument* target = nullptr;
};

}  // namespace zn::test
