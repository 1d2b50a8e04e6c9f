/*
 * Shows a help page in a popup window that deletes itself. ShowHelpPopup finds the file, creates
 * the form, places it beside the anchor, calls BeforePopup and only then shows the page. From
 * there on the form runs itself: it handles clicked links and closes when it loses activation.
 */
#include "controls/panels/help_popup.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace zn {

THtmlViewForm::THtmlViewForm(THelpServices services, QWidget* parent)
    : QFrame(parent, Qt::Popup | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint),
      services_(std::move(services)),
      browser_(new QTextBrowser(this)) {
  // ShowHelpPopup creates the form without a parent and keeps no pointer to it, so closing has to
  // free it.
  setAttribute(Qt::WA_DeleteOnClose);
  setFrameShape(QFrame::Box);
  setStyleSheet(QStringLiteral("background: white"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->addWidget(browser_);
  browser_->setFrameShape(QFrame::NoFrame);
  // Keeps the browser from following links itself; the handler below decides, resolving relative
  // links against the page shown.
  browser_->setOpenLinks(false);
  QObject::connect(browser_, &QTextBrowser::anchorClicked, [this](const QUrl& url) {
    if (url.isLocalFile() || url.isRelative())
      browser_->setSource(browser_->source().resolved(url));
    else
      OpenWebLink(services_, url.toString().toStdString());
  });
  resize(kDesignWidth, kDesignHeight);
}

void THtmlViewForm::ShowPage(const std::string& path) {
  browser_->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
  show();
}

bool THtmlViewForm::event(QEvent* event) {
  // Delete-on-close defers the deletion, so the object is still there for the base class call.
  if (event->type() == QEvent::WindowDeactivate) close();
  return QFrame::event(event);
}

void ShowHelpPopup(const THelpServices& services, const QRect& anchor, const std::string& page) {
  std::string path = QFileInfo(QString::fromStdString(page)).isFile() ? page : FindHelpPage(services, page);
  if (path.empty()) return;
  auto* form = new THtmlViewForm(services);
  QRect desktop;
  for (const QScreen* screen : QGuiApplication::screens()) desktop |= screen->geometry();
  const QScreen* primary = QGuiApplication::primaryScreen();
  const int primaryHeight = primary ? primary->geometry().height() : desktop.height();
  form->move(FitPopupRect(anchor, form->size(), desktop.size(), primaryHeight).topLeft());
  if (services.BeforePopup) services.BeforePopup();
  form->ShowPage(path);
}

}  // namespace zn
