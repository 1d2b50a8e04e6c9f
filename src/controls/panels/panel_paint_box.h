#pragma once
// TPanelPaintBox: a paint box that hands its painting and the mouse (press,
// moves with the buttons held, leaving, release) to its owner: the cell
// grids, the light sphere and the profile editor of the panels.
#include <QWidget>
#include <cstdint>
#include <functional>

namespace zn {

class TPanelPaintBox final : public QWidget {
 public:
  explicit TPanelPaintBox(QWidget* parent = nullptr) : QWidget(parent) { setMouseTracking(true); }

  using TMouseEvent = std::function<void(int32_t x, int32_t y, Qt::MouseButtons buttons)>;
  std::function<void(QPainter& painter)> OnPaint;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseMove;
  std::function<void()> OnMouseLeave;
  TMouseEvent OnMouseUp;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace zn
