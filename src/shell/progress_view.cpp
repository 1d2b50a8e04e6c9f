/*
 * Shows the progress of work that blocks the GUI thread, so it paints by itself and does not rely
 * on the event loop. Open builds a fresh window, SetPosition moves its bar, and Close or the
 * destructor takes it down.
 */
#include "shell/progress_view.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace zn {
namespace {

class TQtProgressView final : public IProgressView {
 public:
  ~TQtProgressView() override {
    Close();
    // Undoes a busy cursor still set, which would otherwise stay on for the whole application.
    SetBusyCursor(false);
  }

  void Open(const char* caption, const char* label, int32_t max) override {
    Close();
    form_ = std::make_unique<QDialog>(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint);
    form_->setWindowTitle(QString::fromUtf8(caption));
    auto* layout = new QVBoxLayout(form_.get());
    layout->addWidget(new QLabel(QString::fromUtf8(label), form_.get()));
    bar_ = new QProgressBar(form_.get());
    bar_->setRange(0, max);
    bar_->setValue(0);
    layout->addWidget(bar_);
    form_->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect frame = form_->frameGeometry();
      // Centres on the area free of panels: a 200x100 frame in an 800x600 area at the origin goes
      // to (300, 250).
      frame.moveCenter(screen->availableGeometry().center());
      form_->move(frame.topLeft());
    }
    form_->show();
    form_->repaint();  // the export runs on this thread: paint before it starts
  }

  void SetPosition(int32_t position) override {
    if (!bar_) return;
    bar_->setValue(position);
    bar_->repaint();
  }

  void Close() override {
    // The bar dies with the form; clearing the pointer makes a later SetPosition do nothing.
    bar_ = nullptr;
    form_.reset();
  }

  void SetBusyCursor(bool busy) override {
    // Qt stacks override cursors, so busy twice and then not busy must push once and pop once.
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  }

 private:
  std::unique_ptr<QDialog> form_;
  QProgressBar* bar_ = nullptr;  // owned by form_
  bool busy_ = false;
};

}  // namespace

std::unique_ptr<IProgressView> CreateQtProgressView() { return std::make_unique<TQtProgressView>(); }

}  // namespace zn
