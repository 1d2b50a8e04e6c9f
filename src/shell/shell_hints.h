#pragma once
// The program's control hints as balloons: while an object of this class
// lives, a tool tip that Qt is about to show for any widget of the program
// shows instead as a hint balloon beside the pointer, titled with the
// widget's short hint over its long hint (the part of the tool tip after
// "|", or the widget's status tip). The balloon goes when the pointer
// leaves, a key or button is pressed, or after the hint pause.
#include <QObject>
#include <QTimer>
#include <memory>

class QWidget;

namespace zn {

class IIconResources;
class THintEx32;

class TShellHints final : public QObject {
 public:
  // Icons (may be null) give the information icon of titles.
  explicit TShellHints(const IIconResources* icons);
  ~TShellHints() override;

  // Shows the hint of Widget (or of the nearest parent that has one) at At;
  // false when there is none.
  bool ShowHint(QWidget* widget, QPoint at);
  void HideHint();
  // Null until the first hint.
  THintEx32* Window() const { return window_.get(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const IIconResources* icons_;
  std::unique_ptr<THintEx32> window_;
  QTimer hideTimer_;
};

}  // namespace zn
