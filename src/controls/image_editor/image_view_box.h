#pragma once
// A paint box with a 32-bit buffer of its own size: the views of the image
// and mask editors draw into the buffer, the box shows it and reports the
// mouse in its own pixels.
#include <functional>

#include <QWidget>

#include "foundation/bitmap/bitmap32.h"
#include "geometry/vector2d.h"

namespace zn {

enum class TBoxMouse { Press, Move, Release };

class TImageViewBox final : public QWidget {
 public:
  using TMouseHandler = std::function<void(TBoxMouse kind, const TPoint2D& pos, QMouseEvent& event)>;
  explicit TImageViewBox(QWidget* parent = nullptr);

  // The buffer, resized to the box first when the sizes differ.
  TBitmap32& Buffer();
  void SetMouseHandler(TMouseHandler handler) { mouse_ = std::move(handler); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Report(TBoxMouse kind, QMouseEvent* event);

  TBitmap32 buffer_;
  TMouseHandler mouse_;
};

}  // namespace zn
