/*
 * Gives tab pages a background painted by whichever button drawer is current when they repaint,
 * and turns existing forms into pages. Docking creates the page, moves the form into it and leaves
 * an event filter on the form that copies later title changes to the tab. A page finds its control
 * by walking up its parents instead of keeping a pointer to it.
 */
#include "controls/core/theme_page_control.h"

#include <QEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "controls/core/btn_drawer.h"

namespace zn {
namespace {

// Keeps a docked form's page caption in step with the form's title.
class TTitleFollower : public QObject {
 public:
  // The form is also the filter's parent, so the filter is deleted together with the form it
  // watches.
  TTitleFollower(QTabWidget* pages, QWidget* page, QWidget* form) : QObject(form), pages_(pages), page_(page) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowTitleChange) {
      const int index = pages_->indexOf(page_);
      // The index is looked up at each change because tabs can move; it is -1 once the page has
      // left the tab widget.
      if (index >= 0) pages_->setTabText(index, PageCaptionOf(static_cast<QWidget*>(watched)->windowTitle()));
    }
    // False lets the form still handle the event itself.
    return false;
  }

 private:
  QTabWidget* pages_;
  QWidget* page_;
};

}  // namespace

QString PageCaptionOf(const QString& title) {
  // Either break character ends the caption: "Tools\r\nmore" gives end 5 and "Tools", and a title
  // that starts with a break gives an empty caption.
  const qsizetype end = title.indexOf(QRegularExpression("[\r\n]"));
  return end < 0 ? title : title.left(end);
}

void TThemeTabSheet::paintEvent(QPaintEvent* event) {
  // The page control is two levels up: the tab widget's stack holds the page.
  QWidget* ancestor = parentWidget();
  while (ancestor && !dynamic_cast<TThemePageControl*>(ancestor)) ancestor = ancestor->parentWidget();
  auto* pages = static_cast<TThemePageControl*>(ancestor);
  IBtnDrawer* drawer = pages ? pages->Drawer() : nullptr;
  if (!drawer) {
    QWidget::paintEvent(event);
    return;
  }
  QPainter dc(this);
  drawer->PaintPageBackground(dc, TRect{0, 0, width(), height()});
}

TThemePageControl::TThemePageControl(const TBtnDrawerSlot* drawers, QWidget* parent)
    : QTabWidget(parent), drawers_(drawers) {}

IBtnDrawer* TThemePageControl::Drawer() const { return drawers_ ? drawers_->BtnDrawer() : nullptr; }

TThemeTabSheet* TThemePageControl::AddPage(const QString& caption) {
  auto* page = new TThemeTabSheet;
  addTab(page, caption);
  return page;
}

TThemeTabSheet* TThemePageControl::DockForm(QWidget* form) {
  // Must be read before setParent, which hides the widget; read afterwards it would be false.
  const bool visible = form->isVisible();
  TThemeTabSheet* page = AddPage(PageCaptionOf(form->windowTitle()));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  form->setParent(page, Qt::Widget);
  layout->addWidget(form);
  form->installEventFilter(new TTitleFollower(this, page, form));
  if (visible) {
    form->show();
    setCurrentWidget(page);
  }
  return page;
}

}  // namespace zn
