#pragma once
// TGradMakerView: the gradient maker's picture view. It shows the picture
// scaled about a movable origin with the sampling line on top, and turns
// the mouse into line drags, zoom rectangles and pans according to the
// tool mode. Picture points map to view pixels as p x Scale + Offset.
#include <QWidget>
#include <functional>

#include "controls/gradient/grad_maker_model.h"

namespace zn {

class TGradMakerView final : public QWidget {
 public:
  // Model (borrowed) outlives the view.
  TGradMakerView(TGradMakerModel& model, QWidget* parent = nullptr);

  int32_t Tool = 0;  // TGradMakerTool
  double Scale = 1;
  QPointF Offset;

  QPointF ToView(const TPoint2D& p) const;
  TPoint2D ToPicture(const QPointF& v) const;
  // Fits the picture into the view with a 20-pixel margin, centred.
  void ZoomAll();
  // Scales the view by Factor about its centre.
  void ZoomBy(double factor);
  // Shows the picture rectangle R (picture pixels) as large as fits.
  void ZoomToRect(const TRect2D& r);

  // The line moved (samples are due); the press ended (the gradient is
  // due); the tool changed by itself (a zoom ended, a first line began).
  std::function<void()> OnLineChanged;
  std::function<void()> OnLineDone;
  std::function<void(int32_t tool, bool newGradientUp)> OnToolChanged;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TGradMakerModel& model_;
  TGradLineTarget target_ = glNone;
  TPoint2D down_;     // picture point of the press
  TPoint2D second_;   // the other corner of a zoom, the last point of a drag
  QPointF panFrom_;   // view point of a pan press
  QPointF panOffset_;
  bool zooming_ = false;
};

}  // namespace zn
