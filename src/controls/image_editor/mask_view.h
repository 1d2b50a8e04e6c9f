#pragma once
// The view of the mask editor: the picture with its mask over a checkerboard
// or a solid colour, the mask alone in grey, or both side by side; zoom (to
// fit, by steps, to a dragged rectangle) and, while zoomed by hand, panning
// from a 20-pixel border along the view's edges; the clip outline, the brush
// outline, the gradient handles and the fat line on top. Mouse events the
// view does not take itself come out in picture pixels.
#include <functional>

#include <QWidget>

#include "images/edit/image_edit_view.h"
#include "images/edit/mask_edit_session.h"

namespace zn {

// Free space kept around the fitted picture.
inline constexpr int32_t kMaskFitMargin = 80;
// The pan border's width, and what a zoom rectangle leaves free.
inline constexpr int32_t kMaskPanBorder = 20;
inline constexpr int32_t kMaskZoomRectMargin = 20;
// Shorter drags zoom in one step instead.
inline constexpr int32_t kMaskZoomRectMinDrag = 4;

class TMaskView final : public QWidget {
 public:
  using TMouseHandler = std::function<void(QMouseEvent& event, const TPoint2D& picturePos)>;
  TMaskView(TMaskEditSession& session, QWidget* parent = nullptr);

  void SetMouseHandler(TMouseHandler handler) { mouse_ = std::move(handler); }
  void SetBackgroundColor(TColor32 color) { background_ = color; }
  TColor32 BackgroundColor() const { return background_; }
  // Fit again on every paint (zoom all), or keep the manual zoom.
  void ZoomAll();
  void ZoomBy(bool in);
  // The next drag draws the rectangle to zoom to; Done runs when it ends.
  void StartZoomRect(std::function<void()> done);
  // The next drag is the tool's again; Done does not run.
  void StopZoomRect();
  bool ZoomingToRect() const { return zoomRect_; }
  const TImageEditView& Mapping() const { return view_; }
  // The main view's width (narrower in split view).
  int MainWidth() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Report(QMouseEvent* event);
  void Fit();
  bool OnPanBorder(const QPointF& p) const;
  // True when the view takes the event itself (zoom rectangle, panning).
  bool OwnMouse(QMouseEvent* event);
  void PaintOverlays(QPainter& painter);

  TMaskEditSession& session_;
  TImageEditView view_;
  TColor32 background_ = 0xFFFFFFFF;
  TMouseHandler mouse_;
  QPointF hover_{-1000, -1000};
  std::function<void()> zoomRectDone_;
  bool zoomRect_ = false;
  bool panning_ = false;
  QPointF dragStart_, dragLast_;
  bool dragging_ = false;
};

}  // namespace zn
