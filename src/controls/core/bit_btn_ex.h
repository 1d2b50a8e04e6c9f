#pragma once
// TBitBtnEx: a window push button that its subclass draws entirely, with
// hot tracking, a pressed state while the left button is held on it, a
// checked state and an optional transparent look.
#include <QPushButton>

namespace zn {

class TBitBtnEx : public QPushButton {
 public:
  explicit TBitBtnEx(QWidget* parent = nullptr);

  int32_t Spacing() const { return spacing_; }
  void SetSpacing(int32_t value);
  int32_t Margin() const { return margin_; }
  // Values below -1 are ignored.
  void SetMargin(int32_t value);
  bool NoFocus() const { return focusPolicy() == Qt::NoFocus; }
  void SetNoFocus(bool value) { setFocusPolicy(value ? Qt::NoFocus : Qt::StrongFocus); }
  bool Checked() const { return checked_; }
  void SetChecked(bool value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);
  bool Hot() const { return hot_; }
  bool MousePressed() const { return mousePressed_; }

 protected:
  // Draws the whole button.
  virtual void DrawItem(QPainter& canvas) = 0;

  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  int32_t spacing_ = 4;
  int32_t margin_ = -1;
  bool checked_ = false;
  bool transparent_ = false;
  bool hot_ = false;
  bool mousePressed_ = false;
};

}  // namespace zn
