/*
 * Builds document windows inside an MDI area and passes the area's activation signal on to them.
 * CreateDocWindow gives each window its identifiers, caption and bindings before it joins the
 * area, and settles its size and state afterwards.
 */
#include "app/doc_window/doc_window_maker.h"

#include <QMdiArea>
#include <QVariant>

#include "app/doc_window/doc_window.h"

namespace zn {
namespace {

constexpr double kNormalWindowShare = 0.75;

}  // namespace

TZnDocWindowFactory::TZnDocWindowFactory(QMdiArea* area, TDocWindowServices services)
    : area_(area), services_(std::move(services)) {
  if (area)
    activation_ = QObject::connect(area, &QMdiArea::subWindowActivated,
                                   [this](QMdiSubWindow* form) { SubWindowActivated(form); });
}

// The connected lambda holds this factory's address and the area may live longer, so the
// connection must end here.
TZnDocWindowFactory::~TZnDocWindowFactory() { QObject::disconnect(activation_); }

TRef<IEditWindow> TZnDocWindowFactory::CreateDocWindow(const TDocWindowRequest& request) {
  if (!area_ || !services_.Painter) return nullptr;
  QMdiSubWindow* active = area_->activeSubWindow();
  // Read before the new window joins the area, so that it describes the window in front until now.
  const bool maximised = !active || active->isMaximized();
  auto* window = new TZnDocWindow(services_);
  window->WindowID = request.WindowID;
  window->ToolID = request.CommandIds[0];
  window->SetToolCaption(QString::fromStdString(request.Caption).toStdU16String());
  window->setProperty(kFormCommandIdProperty, QVariantList{request.CommandIds[0], request.CommandIds[1]});
  window->RebindControls();
  area_->addSubWindow(window);
  window->hide();
  // The area places a normal window at its size hint, a strip of a few
  // rulers; it opens at three quarters of the area instead.
  if (!maximised) window->resize(area_->viewport()->size() * kNormalWindowShare);
  window->setWindowState(maximised ? Qt::WindowMaximized : Qt::WindowNoState);
  return TRef<IEditWindow>(window);
}

void TZnDocWindowFactory::SubWindowActivated(QMdiSubWindow* form) {
  auto* window = dynamic_cast<TZnDocWindow*>(form);
  // Other kinds of child and windows already active are passed over, which avoids a second
  // notification.
  if (window && !window->IsActive()) window->NotifyActivated();
}

}  // namespace zn
