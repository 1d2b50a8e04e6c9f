#pragma once
// The paint box of the cut file manager: draws the model's view through the
// painter, lays the mouse feedback over it, hands mouse events to the
// mouse tools and shows the pointer's position through OnStatus.
#include <QWidget>

#include <functional>
#include <memory>

#include "foundation/bitmap/bitmap32.h"
#include "output/cut_dialog/cut_view_mouse.h"

namespace zn {

class TCutDialogModel;
class TRulers;

class TCutViewWidget final : public QWidget {
 public:
  TCutViewWidget(TCutDialogModel& model, QWidget* parent = nullptr);
  ~TCutViewWidget() override;

  TCutViewMouse& Mouse() { return mouse_; }
  // The last picture drawn (tests look at its pixels).
  const TBitmap32& Picture() const { return picture_; }
  std::function<void(const QString&)> OnStatus;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TCutMouseEvent EventOf(int32_t kind, const QMouseEvent& event, uint32_t extra = 0) const;
  void DrawFeedback(QPainter& p) const;
  void UpdateCursor(const TCutMouseEvent& e);

  TCutDialogModel& model_;
  TCutViewMouse mouse_;
  std::unique_ptr<TRulers> rulers_;
  TBitmap32 picture_;
};

}  // namespace zn
