#pragma once
// TfmDropDown: a borderless pop-up window shown next to a control until the
// user picks something, clicks elsewhere, presses Escape or the program
// loses the activation; the window around the control keeps its active
// look meanwhile. Popup returns at once: when the window has closed, the
// focus goes back to the control and DoCloseUp runs, where descendants act
// on what was chosen. A press that starts inside and ends outside does not
// close it.
//
// While Sizeable, the bottom and right borders and the bottom-right corner
// are sizing grips.
#include <QPointer>
#include <QWidget>
#include <functional>

namespace zn {

enum TDropDownGrip : uint8_t { dgNone, dgBottom, dgRight, dgBottomRight };

class TfmDropDown : public QWidget {
 public:
  TfmDropDown();
  ~TfmDropDown() override;

  // Where a window of Size goes for a control at ControlRect (both in
  // screen coordinates) on a monitor of Screen: below the control, or above
  // it where there is no room below; shifted left to end at the monitor's
  // right edge; never past the monitor's left or top edge.
  static QPoint DropDownPosition(const QRect& controlRect, const QRect& screen, const QSize& size);
  // Which grip a point of a window of Size is on, for a grip of Grip pixels.
  static TDropDownGrip GripAt(const QPoint& p, const QSize& size, int32_t grip);

  // Popup below Control (or above it, see DropDownPosition).
  void DropDownFor(QWidget* control);
  // Shows the window at (X, Y) for Control. Nothing when CanDropDown says
  // no (the window is released with FreeOnClose). A null Control is an
  // assertion failure "DropDownForm must have a parent form.".
  void Popup(QWidget* control, int32_t x, int32_t y);
  // Closes the window; DoCloseUp follows.
  void CloseUp();
  bool IsOpen() const { return open_; }

  bool Sizeable = true;
  // Released (deleteLater) after it closed.
  bool FreeOnClose = false;
  std::function<void()> OnDropDown;
  std::function<void()> OnCloseUp;

 protected:
  virtual void DoDropDown();
  virtual void DoCloseUp();
  virtual bool CanDropDown() { return true; }

  void hideEvent(QHideEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Finish();
  int32_t GripSize() const { return 2; }

  QPointer<QWidget> control_;
  QPointer<QWidget> previousFocus_;
  bool open_ = false;
  TDropDownGrip sizing_ = dgNone;
  QPoint sizingFrom_;
  QSize sizingSize_;
};

}  // namespace zn
