/*
 * Ties document windows of the application state to child forms in Qt's MDI area and keeps
 * activation in step both ways. The factory makes a form, wraps it in a TMdiDocWindow and stores
 * the window's address on the form; when Qt reports an activation, that address leads back to the
 * window, whose host is told. In the other direction SetActive brings the form forward, but only
 * once SetHost has given the window a host. The address is cleared before a window lets go of its
 * form.
 */
#include "shell/mdi_doc_window.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVariant>

#include "app/api/edit_ids.h"

namespace zn {
namespace {

// The edit window a child form belongs to, kept on the form so that an
// activation by the user finds it.
constexpr char kEditWindowProperty[] = "znEditWindow";

TMdiDocWindow* WindowOfForm(QMdiSubWindow* form) {
  if (!form) return nullptr;
  return reinterpret_cast<TMdiDocWindow*>(form->property(kEditWindowProperty).value<quintptr>());
}

}  // namespace

TMdiDocWindow::TMdiDocWindow(QMdiSubWindow* form) : form_(form) {}

QMdiSubWindow* TMdiDocWindow::Form() const { return form_.data(); }

TMdiDocWindow::~TMdiDocWindow() {
  // The QPointer is null when Qt has already deleted the form along with its area, so the form is
  // not deleted twice.
  if (form_) {
    form_->setProperty(kEditWindowProperty, QVariant());
    delete form_.data();
  }
}

void TMdiDocWindow::SetActive(bool value) {
  if (!host_) return;
  // Set before the form is activated: setActiveSubWindow makes Qt report the activation, and
  // SubWindowActivated stops at IsActive() instead of telling the host again.
  active_ = value;
  if (value && form_) {
    form_->raise();
    if (QMdiArea* area = form_->mdiArea(); area && area->activeSubWindow() != form_) area->setActiveSubWindow(form_);
  }
}

bool TMdiDocWindow::IsVisible() { return form_ && form_->isVisible(); }

void TMdiDocWindow::Show(bool visible) {
  if (form_) form_->setVisible(visible);
}

void TMdiDocWindow::SetDocument(int32_t docID, IznLinkObj* page) {
  docID_ = docID;
  page_ = TRef<IznLinkObj>(page);
  layer_ = Supports<IEditableLayer>(page);
}

void TMdiDocWindow::SetHost(IEditWindowHost* host) {
  host_ = host;
  if (host_) host_->RegisterEditWindow(this);
}

void TMdiDocWindow::Close(bool freeWindow) {
  // The host may hold the last reference besides the caller's.
  const TRef<IEditWindow> keep(this);
  if (host_) host_->UnregisterEditWindow(this);
  host_ = nullptr;
  active_ = false;
  page_.Reset();
  layer_.Reset();
  docID_ = -1;
  if (freeWindow && form_) {
    form_->setProperty(kEditWindowProperty, QVariant());
    form_->deleteLater();
    // Forgetting the form keeps the destructor from deleting it as well; without freeWindow it
    // stays and the destructor deletes it.
    form_.clear();
  }
}

TRef<IEditableLayer> TMdiDocWindow::GetLayerForMode(IAppEditMode* mode) {
  if (!mode || !layer_ || !AcceptsLayer(layer_.get()) || !mode->AcceptsLayer(layer_.get())) return nullptr;
  return layer_;
}

bool TMdiDocWindow::AcceptsLayer(IEditableLayer* layer) {
  return layer && (layer->GetLayerCaps() & kLayerCapEditable) != 0;
}

bool TMdiDocWindow::ShowItem(IznLinkObj* item) {
  if (!item || item == page_.get()) return false;
  TRef<IEditableLayer> layer;
  // An item that is IEditable answers through GetEditableLayer alone: if that gives null, the item
  // itself is not tried as a layer.
  if (auto editable = Supports<IEditable>(item))
    layer = editable->GetEditableLayer();
  else
    layer = Supports<IEditableLayer>(item);
  if (!layer) return false;
  layer_ = layer;
  return true;
}

TMdiDocWindowFactory::TMdiDocWindowFactory(QMdiArea* area) : area_(area) {
  if (area)
    activation_ = QObject::connect(area, &QMdiArea::subWindowActivated,
                                   [this](QMdiSubWindow* form) { SubWindowActivated(form); });
}

// The lambda captures this and the area may live longer than the factory, so the connection must
// end here.
TMdiDocWindowFactory::~TMdiDocWindowFactory() { QObject::disconnect(activation_); }

TRef<IEditWindow> TMdiDocWindowFactory::CreateDocWindow(const TDocWindowRequest& request) {
  if (!area_) return nullptr;
  QMdiSubWindow* active = area_->activeSubWindow();
  const bool maximised = !active || active->isMaximized();
  auto* form = new QMdiSubWindow;
  form->setAttribute(Qt::WA_DeleteOnClose, false);
  form->setWidget(new QLabel(QString::fromStdString(request.Caption)));
  form->setWindowTitle(QString::fromStdString(request.Caption));
  form->setProperty(kFormCommandIdProperty, QVariantList{request.CommandIds[0], request.CommandIds[1]});
  area_->addSubWindow(form);
  form->hide();
  if (maximised)
    form->setWindowState(Qt::WindowMaximized);
  else
    form->setWindowState(Qt::WindowNoState);
  auto window = MakeRef<TMdiDocWindow>(form);
  // Stored as a TMdiDocWindow address, the type WindowOfForm casts back to. It holds no reference,
  // and activations before this point find no window and are ignored.
  form->setProperty(kEditWindowProperty, QVariant::fromValue(reinterpret_cast<quintptr>(window.get())));
  return window;
}

void TMdiDocWindowFactory::SubWindowActivated(QMdiSubWindow* form) {
  TMdiDocWindow* window = WindowOfForm(form);
  if (!window || window->IsActive() || !window->Host()) return;
  window->Host()->EditWindowActivated(window);
}

}  // namespace zn
