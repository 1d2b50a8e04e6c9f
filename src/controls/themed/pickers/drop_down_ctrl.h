#pragma once
// TDropDownCtrl: a value box that looks like an edit field with a button at
// its right end. It paints no value of its own: its owner paints the value
// through OnPaintValue. A click, or one of the opening keys, asks the owner
// to open a list or a dialog through OnDropDown (or OnButtonClick for mouse
// clicks, when the owner set it).
//
// Opening keys: Left and Right open and still move on; Enter, Space, F4 and
// Alt+Down open and are consumed. With ArrowStyle the button is a drop-down
// arrow and a press anywhere on the field opens; otherwise it is a plain
// button with an ellipsis, and the field opens when the button is released.
#include <QWidget>
#include <functional>

namespace zn {

class TDropDownCtrl : public QWidget {
 public:
  explicit TDropDownCtrl(QWidget* parent = nullptr);

  std::function<void()> OnDropDown;
  // Takes precedence over OnDropDown for mouse clicks when set.
  std::function<void()> OnButtonClick;
  std::function<void(QPainter& canvas, const QRect& rect, bool focused, bool enabled)> OnPaintValue;

  bool ArrowStyle() const { return arrowStyle_; }
  void SetArrowStyle(bool value);
  // The button at the right end, and the field left of it.
  QRect ButtonRect() const;
  QRect ValueRect() const;
  bool ButtonPressed() const { return buttonDown_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void Click();
  void DropDown();

  bool arrowStyle_ = true;
  bool buttonDown_ = false;
};

}  // namespace zn
