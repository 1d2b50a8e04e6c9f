#pragma once
// The view of the mask editor: the picture with its mask over a checkerboard
// or a solid colour, the mask alone in grey, or both side by side; zoom and
// pan; the brush outline and the gradient handles on top. Mouse events come
// out in picture pixels.
#include <functional>

#include <QWidget>

#include "images/edit/image_edit_view.h"
#include "images/edit/mask_edit_session.h"

namespace zn {

// Free space kept around the fitted picture.
inline constexpr int32_t kMaskFitMargin = 80;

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
  const TImageEditView& Mapping() const { return view_; }
  // The main view's width (narrower in split view).
  int MainWidth() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Report(QMouseEvent* event);
  void Fit();

  TMaskEditSession& session_;
  TImageEditView view_;
  TColor32 background_ = 0xFFFFFFFF;
  TMouseHandler mouse_;
  QPointF hover_{-1000, -1000};
};

}  // namespace zn
