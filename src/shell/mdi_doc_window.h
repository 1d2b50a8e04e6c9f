#pragma once
// Document windows as MDI children of the main form's document area, made
// for the application state through its window factory. Until the full
// document window with its view exists, a window is a child form that shows
// its caption and carries the edit-window protocol: its id, document, page
// and layer, registration with its host, activation both ways (the state
// makes it current; bringing it to the front tells the state).
#include <QPointer>

#include <cstdint>

#include "app/doc_window_factory.h"

class QMdiArea;
class QMdiSubWindow;

namespace zn {

class TMdiDocWindow final : public TInterfacedObj, public IEditWindow {
 public:
  explicit TMdiDocWindow(QMdiSubWindow* form);
  ~TMdiDocWindow() override;

  QMdiSubWindow* Form() const;
  IEditWindowHost* Host() const { return host_; }

  int32_t GetWindowID() override { return windowID_; }
  void SetWindowID(int32_t id) override { windowID_ = id; }
  bool IsActive() override { return active_; }
  void SetActive(bool value) override;
  bool IsVisible() override;
  void Show(bool visible) override;
  void SetDocument(int32_t docID, IznLinkObj* page) override;
  void SetHost(IEditWindowHost* host) override;
  void Close(bool freeWindow) override;
  int32_t GetDocID() override { return docID_; }
  TRef<IznLinkObj> GetDocLink() override { return page_; }
  TRef<IEditableLayer> GetLayer() override { return layer_; }
  TRef<IMouseEditWindow> GetMouseWindow() override { return nullptr; }
  TRef<IEditableLayer> GetLayerForMode(IAppEditMode* mode) override;
  bool AcceptsLayer(IEditableLayer* layer) override;
  bool ShowItem(IznLinkObj* item) override;

 private:
  QPointer<QMdiSubWindow> form_;
  IEditWindowHost* host_ = nullptr;
  int32_t windowID_ = -1;
  int32_t docID_ = -1;
  TRef<IznLinkObj> page_;
  TRef<IEditableLayer> layer_;
  bool active_ = false;
};

class TMdiDocWindowFactory final : public IDocWindowFactory {
 public:
  // Area is borrowed; windows made after it is gone are refused.
  explicit TMdiDocWindowFactory(QMdiArea* area);
  ~TMdiDocWindowFactory() override;
  TMdiDocWindowFactory(const TMdiDocWindowFactory&) = delete;
  TMdiDocWindowFactory& operator=(const TMdiDocWindowFactory&) = delete;

  // A hidden child form that takes the state of the active child
  // (maximised or normal; a minimised one gives normal; maximised when
  // there is none).
  TRef<IEditWindow> CreateDocWindow(const TDocWindowRequest& request) override;

 private:
  void SubWindowActivated(QMdiSubWindow* form);

  QPointer<QMdiArea> area_;
  QMetaObject::Connection activation_;
};

// The two command identifiers of a child form, kept as its properties.
inline constexpr char kFormCommandIdProperty[] = "znCommandIds";

}  // namespace zn
