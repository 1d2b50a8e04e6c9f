#pragma once
// A paint box with a 32-bit back buffer: the owner draws into Buffer and
// calls Repaint; the box shows the buffer and, while the pointer hovers a
// cell, a dotted focus rectangle over it. Mouse presses, moves and resizes
// go to the owner's callbacks.
#include <QWidget>
#include <functional>
#include <optional>

#include "foundation/bitmap/bitmap32.h"
#include "platform/point_rect.h"

namespace zn {

class TPalPaintBox final : public QWidget {
 public:
  explicit TPalPaintBox(QWidget* parent = nullptr);

  TBitmap32 Buffer;
  std::function<void(Qt::MouseButton button, int x, int y)> OnMouseDown;
  std::function<void(int x, int y)> OnMouseMove;
  std::function<void()> OnResize;
  std::function<void()> OnLeave;

  // Shows the buffer again, with the focus rectangle when one is given.
  void Repaint(std::optional<TRect> focus = std::nullopt);
  const std::optional<TRect>& Focus() const { return focus_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  std::optional<TRect> focus_;
};

}  // namespace zn
