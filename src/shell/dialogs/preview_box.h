#pragma once
// The preview area of the page and print dialogs: it shows the picture its
// owner draws into a bitmap of the box's size, asks for a new picture when
// it is resized, and passes mouse events on.
#include <QWidget>

#include <functional>

#include "foundation/bitmap/bitmap32.h"

namespace zn {

class TPreviewBox final : public QWidget {
 public:
  explicit TPreviewBox(QWidget* parent = nullptr);

  // The picture; its size follows the box's.
  TBitmap32& Picture() { return picture_; }
  // Called after a resize with the picture already at the new size.
  std::function<void()> OnResized;
  std::function<void(QMouseEvent*)> OnMousePress;
  std::function<void(QMouseEvent*)> OnMouseMove;
  std::function<void(QMouseEvent*)> OnMouseRelease;
  // Drawn over the picture, for marks that come and go (a drag frame).
  std::function<void(QPainter&)> OnOverlay;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TBitmap32 picture_;
};

}  // namespace zn
