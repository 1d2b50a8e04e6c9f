/*
 * Test doubles whose public counters and vectors let a test read back which calls arrived and in
 * what order. A TFakeWindow starts detached: SetHost registers it with its host, SetDocument
 * derives its layer from the page, and Close unregisters it again. A layer suits a mode only when
 * the mode and the window both accept it. TFakeWindowFactory keeps a reference to each window it
 * makes, so a test can still read a window after it was closed.
 */
#pragma once
// Small stand-ins for the edit modes, document windows and curve editors that
// the application state drives; they record what they were asked.
#include <memory>
#include <string>
#include <vector>

#include "app/api/editing_interfaces.h"
#include "app/doc_window_factory.h"
#include "foundation/assertion.h"

namespace zn::test {

class TFakeMode : public TReleaseObj, public IAppEditMode, public IActionPublisher {
 public:
  TFakeMode(int32_t id, uint8_t requiredCaps = 6) : id_(id), caps_(requiredCaps) {}

  int32_t GetModeID() override { return id_; }
  TRef<IznLinkObj> GetLayerLink() override { return nullptr; }
  TRef<IMouseEditWindow> GetMouseWindow() override { return nullptr; }
  TPreviewObj* GetPreview() override { return nullptr; }
  void HandleObjectChange(IInterface*, TZnUndo*, int32_t) override {}
  void SuspendOverlay(int32_t) override {}

  bool CanEditSelection() override { return CanEdit; }
  // Answers -1 before Initialize, after Finalize (which drops Info), and when the info names no
  // window.
  int32_t GetDocID() override { return Info && Info->EditWindow ? Info->EditWindow->GetDocID() : -1; }
  TPointSnapper GetPointSnapper() override { return {}; }
  TRectSnapper GetRectSnapper() override { return {}; }
  void Initialize(std::unique_ptr<TEditModeInfo> info) override {
    // The failure comes first, so a failing call changes neither the counter nor Info.
    if (FailInitialize) AssertionFailure("mode failed", __FILE__, __LINE__);
    ++Initialized;
    Info = std::move(info);
  }
  void Finalize() override {
    ++Finalized;
    Info.reset();
  }
  void Suspend() override { ++Suspended; }
  bool AcceptsLayer(IEditableLayer* layer) override {
    // Each required bit must be present: with the default 6, caps 7 pass and caps 2 do not.
    return layer && LayerCapsAccept(caps_, layer->GetLayerCaps());
  }
  bool AcceptsItems(const TInterfaceList& items) override { return !items.empty() && TakesItems; }
  TInterfaceList FilterItems(const TInterfaceList& items) override { return TakesItems ? items : TInterfaceList(); }
  uint8_t GetRequiredCaps() override { return caps_; }
  int32_t GetDisplayFlags() override { return 0x42; }
  void RebuildEditables() override { ++Rebuilt; }
  void CheckSelection() override { ++Checked; }
  // The mode's single action carries its own id, so a test can tell whose actions were published.
  void GetActionList(TDataList& list) override { list.SetInt(500000 + id_, 0, false); }

  bool CanEdit = false;
  bool TakesItems = true;
  bool FailInitialize = false;
  int Initialized = 0, Finalized = 0, Suspended = 0, Rebuilt = 0, Checked = 0;
  std::unique_ptr<TEditModeInfo> Info;

 private:
  int32_t id_;
  uint8_t caps_;
};

class TFakeLayer : public TReleaseObj, public IEditableLayer {
 public:
  explicit TFakeLayer(uint8_t caps, IznLinkObj* link = nullptr) : caps_(caps), link_(link) {}
  uint8_t GetLayerCaps() override { return caps_; }
  TRef<IznLinkObj> GetLayerLink() override { return link_; }

 private:
  uint8_t caps_;
  TRef<IznLinkObj> link_;
};

class TFakeWindow : public TReleaseObj, public IEditWindow {
 public:
  int32_t GetWindowID() override { return id_; }
  void SetWindowID(int32_t id) override { id_ = id; }
  bool IsActive() override { return Active; }
  void SetActive(bool value) override {
    // Without a host the call is dropped and not recorded, so a window cannot become active
    // through it before SetHost or after Close.
    if (!host_) return;
    Active = value;
    ActiveCalls.push_back(value);
  }
  bool IsVisible() override { return Visible; }
  void Show(bool visible) override { Visible = visible; }
  void SetDocument(int32_t docID, IznLinkObj* page) override {
    docID_ = docID;
    Page = TRef<IznLinkObj>(page);
    // A page that is no editable layer leaves Layer null, and GetLayerForMode then answers null.
    Layer = Supports<IEditableLayer>(page);
  }
  void SetHost(IEditWindowHost* host) override {
    host_ = host;
    // A null host only clears the pointer; unregistering is left to Close.
    if (host_) host_->RegisterEditWindow(this);
  }
  void Close(bool) override {
    ++Closed;
    // The host is told while host_ is still set, so a SetActive call it makes from here is still
    // recorded. Clearing host_ afterwards keeps a second Close from unregistering twice, though
    // Closed counts it.
    if (host_) host_->UnregisterEditWindow(this);
    host_ = nullptr;
    Active = false;
  }
  int32_t GetDocID() override { return docID_; }
  TRef<IznLinkObj> GetDocLink() override { return Page; }
  TRef<IEditableLayer> GetLayer() override { return Layer; }
  TRef<IMouseEditWindow> GetMouseWindow() override { return MouseWindow; }
  TRef<IEditableLayer> GetLayerForMode(IAppEditMode* mode) override {
    return Layer && mode && mode->AcceptsLayer(Layer.get()) && AcceptsLayer(Layer.get()) ? Layer : nullptr;
  }
  bool AcceptsLayer(IEditableLayer* layer) override { return layer && (layer->GetLayerCaps() & 2) != 0; }
  bool ShowItem(IznLinkObj* item) override {
    // The page itself does not count as an item to show, so asking for it is refused like null.
    if (!item || item == Page.get()) return false;
    ++ItemsShown;
    return true;
  }

  bool Active = false, Visible = false;
  int Closed = 0, ItemsShown = 0;
  std::vector<bool> ActiveCalls;
  TRef<IznLinkObj> Page;
  TRef<IEditableLayer> Layer;
  TRef<IMouseEditWindow> MouseWindow;  // null: none

 private:
  int32_t id_ = -1;
  int32_t docID_ = -1;
  IEditWindowHost* host_ = nullptr;
};

class TFakeWindowFactory : public IDocWindowFactory {
 public:
  TRef<IEditWindow> CreateDocWindow(const TDocWindowRequest& request) override {
    Requests.push_back(request);
    Made.push_back(MakeRef<TFakeWindow>());
    return Made.back();
  }
  std::vector<TDocWindowRequest> Requests;
  std::vector<TRef<TFakeWindow>> Made;
};

class TFakeListener : public TReleaseObj, public IEditWindowListener {
 public:
  void WindowDeactivating(IEditWindow* previous) override { Before.emplace_back(previous); }
  void WindowActivated(IEditWindow* current) override { After.emplace_back(current); }
  std::vector<TRef<IEditWindow>> Before, After;
};

class TFakeEditor : public TReleaseObj, public IEditorID {
 public:
  explicit TFakeEditor(int32_t id) : id_(id) {}
  int32_t GetEditorID() override {
    ++Asked;
    return id_;
  }
  int Asked = 0;

 private:
  int32_t id_;
};

}  // namespace zn::test
