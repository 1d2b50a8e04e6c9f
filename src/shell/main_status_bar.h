#pragma once
// The main form's status bar ("Panel2"): from left to right the document
// field with its picture and the lock picture, the painter-jobs field, the
// memory field, the mouse-position field and the information field, whose
// width follows the window. The fields sit at fixed places, as users know
// them; the view-mode buttons dock at the right end.
#include <QStatusBar>
#include <functional>
#include <memory>
#include <string>

#include "shell/status_router.h"

class QLabel;

namespace zn {

class TMainStatusBar final : public QStatusBar, public IStatusLockImage {
 public:
  explicit TMainStatusBar(QWidget* parent = nullptr);
  ~TMainStatusBar() override;

  TStatusRouter& Router() { return *router_; }
  // The information field shows a hint's long part as it comes.
  void ShowHintText(const std::string& text) { router_->ShowText(text, kStatusInfo); }
  void ShowPainterJobs(const std::string& text);
  void SetLockVisible(bool visible) override;
  // Places Panel at the right end, full height.
  void DockRight(QWidget* panel);
  // Called on Ctrl and a right click on the document picture.
  std::function<void()> OnRevealDeveloperStrip;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class TField;
  void LayoutRightEnd();

  std::unique_ptr<TField> info_, mouse_, document_, memory_;
  QLabel* lockImage_ = nullptr;
  QLabel* painterJobs_ = nullptr;
  QWidget* rightPanel_ = nullptr;
  std::unique_ptr<TStatusRouter> router_;
};

}  // namespace zn
