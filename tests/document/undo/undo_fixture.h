/*
 * Lets a test run an undo record against known objects and read back the steps in order. The hub's
 * events and the shapes' calls go into one log, so their order relative to each other can be
 * compared. The undo manager carries the id of the document in the application state, which is how
 * a record gets to its document or finds none. A shape is edited in its preview copy, and within
 * the shape only CommitPreview carries that over to the committed values.
 */
#pragma once
// The stage of the undo record tests: the process-wide undo hub with its
// steps logged, an application state with one open document, that
// document's undo manager, and shapes that log their preview calls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/app_state.h"
#include "drawing/shapes/shape_interfaces.h"
#include "drawing/zn_link.h"
#include "foundation/data/data_values.h"
#include "foundation/undo/undo_action_hub.h"
#include "foundation/undo/undo_man.h"

namespace zn::test {

// Tests spell this number out in the expected captions, so it can't be changed here alone.
inline constexpr int32_t kShapeProp = 10064;

using TCallLog = std::vector<std::string>;

// A shape with a position and one integer property, kept committed and as a
// preview copy; every preview call is written to Log as "<Name>.<call>".
class TLoggedShape : public TZnLink, public IPreviewState, public IPropAccess, public ISizeable {
 public:
  TLoggedShape(std::string name, TCallLog* log) : Name(std::move(name)), Log(log) {}

  bool IsInPreview() const override { return inPreview_; }
  // Starts the preview copy from the committed values; committing without this would write back
  // whatever an earlier preview left.
  void BeginPreview() override {
    Note("BeginPreview");
    inPreview_ = true;
    previewPos_ = Pos;
    previewValue_ = Value;
  }
  void EndPreview() override {
    Note("EndPreview");
    inPreview_ = false;
  }
  void PreviewUpdated(bool invalidate) override { Note(invalidate ? "Updated" : "Settled"); }
  // Only the preview value is set; a later CommitPreview makes it count. Items other than property
  // changes are just logged.
  void ApplyPreviewData(TPreviewData* data, bool redo) override {
    Note(redo ? "Apply" : "ApplyOld");
    if (auto* change = dynamic_cast<TPreviewData_PropChange*>(data))
      (redo ? change->NewData : change->OldData)->GetInt(previewValue_);
  }
  // Has to run before CommitPreview, after which both values are equal and the result is null.
  // With Value 0 and a preview value of 7 the item holds old 0 and new 7.
  TRef<TPreviewData> CreatePreviewData() override {
    if (previewValue_ == Value) return nullptr;
    return MakeRef<TPreviewData_PropChange>(static_cast<IPreviewState*>(this),
                                            std::make_unique<TDataInt>(kShapeProp, Value),
                                            std::make_unique<TDataInt>(kShapeProp, previewValue_));
  }
  void CommitPreview() override {
    Note("Commit");
    Pos = previewPos_;
    Value = previewValue_;
  }

  std::unique_ptr<TData> GetPropData(int32_t) override { return nullptr; }
  // Another id or TakesProp off ends the condition before GetInt, so a refused property leaves the
  // preview value alone.
  bool SetPropData(const TData* data) override {
    return data->ID == kShapeProp && TakesProp && data->GetInt(previewValue_);
  }
  void SetPropList(const TDataList&) override {}

  TRect2D GetLocalBounds() const override { return {}; }
  TAffineMatrix GetPlacement() const override { return {}; }
  TRect2D GetBounds(const IMatrix*) const override { return {}; }
  TRect2D GetPreviewLocalBounds() const override { return {}; }
  TAffineMatrix GetPreviewPlacement() const override { return {}; }
  TRect2D GetPreviewBounds(const IMatrix*) const override { return {}; }
  void ApplyTransform(const IMatrix* matrix, int32_t flags) override {
    Note("Transform");
    previewPos_ = matrix->TransformPt(previewPos_);
    LastFlags = flags;
  }

  std::string Name;
  TCallLog* Log;
  TPoint2D Pos{};
  int32_t Value = 0;
  bool TakesProp = true;
  // Stays -1 until the first transform, which tells an untouched shape from one transformed with
  // flags 0.
  int32_t LastFlags = -1;

 private:
  void Note(const char* call) { Log->push_back(Name + "." + call); }

  bool inPreview_ = false;
  TPoint2D previewPos_{};
  int32_t previewValue_ = 0;
};

class TOneDocumentState : public TReleaseObj, public IAppState {
 public:
  TRef<IznLinkObj> GetDocByID(int32_t id) override { return id == DocID ? TRef<IznLinkObj>(Doc.get()) : nullptr; }

  int32_t DocID = 5;
  TRef<TZnLink> Doc = MakeRef<TZnLink>();
};

struct UndoFixture : ::testing::Test {
  void SetUp() override {
    SetUndoActionHub(std::make_unique<TUndoActionHub>());
    TUndoActionHub& hub = UndoActionHub();
    hub.OnBeginAction = THubEvent::Bind<&UndoFixture::Began>(this);
    hub.OnBeforeChanges = THubEvent::Bind<&UndoFixture::Before>(this);
    hub.OnAfterChanges = THubEvent::Bind<&UndoFixture::After>(this);
    hub.OnReset = THubEvent::Bind<&UndoFixture::Reset>(this);
    SetAppState(appState.get());
    undoMan->DocID = appState->DocID;
  }
  void TearDown() override {
    // Records refer to shapes, so they go before the document's children; the hub's handlers are
    // bound to this fixture, so the hub must not outlive it.
    undoMan->ClearUndo();
    undoMan->ClearRedo();
    appState->Doc->ClearChildren();
    SetAppState(nullptr);
    SetUndoActionHub(nullptr);
  }

  void Began(TUndoActionHub* hub) { log.push_back("Hub.Begin " + std::to_string(hub->EditMode())); }
  void Before(TUndoActionHub*) { log.push_back("Hub.Before"); }
  void After(TUndoActionHub*) { log.push_back("Hub.After"); }
  void Reset(TUndoActionHub*) { log.push_back("Hub.Reset"); }

  // A new shape below the document.
  TLoggedShape* AddShape(const std::string& name) {
    // The document keeps the shape; the returned pointer is meant for use until TearDown clears
    // the children.
    auto* shape = new TLoggedShape(name, &log);
    appState->Doc->AddChild(shape, -1, false);
    return shape;
  }
  static TInterfaceList ListOf(std::initializer_list<TZnLink*> links) {
    TInterfaceList list;
    for (TZnLink* link : links) list.emplace_back(static_cast<IznLinkObj*>(link));
    return list;
  }

  // Declared first and so destroyed last, since shapes keep a plain pointer to it.
  TCallLog log;
  TRef<TOneDocumentState> appState = MakeRef<TOneDocumentState>();
  TRef<TznUndoMan> undoMan = MakeRef<TznUndoMan>();
};

}  // namespace zn::test
