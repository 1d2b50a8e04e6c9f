#pragma once
// The window factory the application state makes its document windows with:
// each window is a TZnDocWindow in the main form's MDI area, hidden until
// the state shows it, in the state of the active child (maximised or
// normal; a minimised one gives normal; maximised when there is none).
// Bringing a window to the front by hand tells its host.
#include <QMetaObject>
#include <QPointer>

#include "app/doc_window/doc_window_services.h"
#include "app/doc_window_factory.h"

class QMdiArea;
class QMdiSubWindow;

namespace zn {

// The two command identifiers of a window form, kept as its property.
inline constexpr char kFormCommandIdProperty[] = "znCommandIds";

class TZnDocWindowFactory final : public IDocWindowFactory {
 public:
  // Area is borrowed; windows asked for after it is gone are refused.
  // Services are handed to every window.
  TZnDocWindowFactory(QMdiArea* area, TDocWindowServices services);
  ~TZnDocWindowFactory() override;
  TZnDocWindowFactory(const TZnDocWindowFactory&) = delete;
  TZnDocWindowFactory& operator=(const TZnDocWindowFactory&) = delete;

  TRef<IEditWindow> CreateDocWindow(const TDocWindowRequest& request) override;

 private:
  void SubWindowActivated(QMdiSubWindow* form);

  QPointer<QMdiArea> area_;
  TDocWindowServices services_;
  QMetaObject::Connection activation_;
};

}  // namespace zn
