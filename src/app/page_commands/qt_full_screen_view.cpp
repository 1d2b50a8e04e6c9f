/*
 * Shows a rendered page on the whole primary screen and supplies the screen size and busy cursor
 * used while it is drawn. The picture is handed to a modal form, so Show returns only once that
 * form is closed.
 */
#include "app/page_commands/qt_full_screen_view.h"

#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

namespace zn {
namespace {

class TFullScreenForm final : public QDialog {
 public:
  explicit TFullScreenForm(QImage image) : image_(std::move(image)) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle("Full Screen Preview");
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
  }
  void keyPressEvent(QKeyEvent*) override { accept(); }
  void mousePressEvent(QMouseEvent*) override { accept(); }

 private:
  QImage image_;
};

}  // namespace

// Gives an empty point when Qt reports no primary screen.
TPoint TQtFullScreenView::DesktopSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  const QSize size = screen->size();
  return {size.width(), size.height()};
}

// Qt keeps override cursors on a stack, so each SetBusy(true) needs one matching SetBusy(false).
void TQtFullScreenView::SetBusy(bool busy) {
  if (busy)
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QGuiApplication::restoreOverrideCursor();
}

void TQtFullScreenView::Show(const TBitmap32& bitmap) {
  if (bitmap.Empty()) return;
  // The form paints from its own copy; the bitmap's rows are ARGB32.
  QImage image(reinterpret_cast<const uchar*>(bitmap.ScanLine(0)), bitmap.Width(), bitmap.Height(),
               bitmap.Width() * 4, QImage::Format_ARGB32);
  // The QImage above only refers to the bitmap's memory, with rows of width times 4 bytes (7680
  // for 1920 pixels); copy() gives the form pixels of its own.
  TFullScreenForm form(image.copy());
  form.showFullScreen();
  form.exec();
}

}  // namespace zn
