#pragma once
// One view of the "Vectorizer" dialog: the picture, its colour
// classification (background colours left as a checkerboard) or the traced
// curves (solid, wireframe over the dimmed picture, or both). The dialog
// zooms and pans both views alike: a zoom of Z view pixels per picture
// pixel shows the picture point (x, y) at Z (x - (w / 2 + PanX)) + W / 2,
// likewise for y. Mouse events are reported with their picture position.
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

#include "images/trace/real_canvas.h"

namespace zn {

class TVectorizeSession;
struct TTraceResult;

// DimmedPicture: the picture as the wireframe looks show it under curves.
enum class TPreviewContent { Picture, DimmedPicture, Classes, Curves };
enum class TCurvesLook { Solid = 0, Wire = 1, Both = 2 };

// A picture pixel as the dimmed picture under wireframe curves shows it.
uint32_t DimmedTracePixel(uint32_t pixel);

class TTracePreview final : public QWidget {
 public:
  TTracePreview(const TVectorizeSession& session, QWidget* parent = nullptr);

  void SetContent(TPreviewContent content);
  TPreviewContent Content() const { return content_; }
  void SetLook(TCurvesLook look);
  TCurvesLook Look() const { return look_; }
  // Not owned; null shows no curves.
  void SetResult(const TTraceResult* result);
  // Zoom 0 fits the picture into the view (less 40 pixels), centred.
  void SetView(float zoom, float panX, float panY);
  // The zoom that fits the picture.
  float FitZoom() const;
  float Zoom() const { return zoom_ > 0 ? zoom_ : FitZoom(); }
  // Picture pixels to view pixels as now shown.
  TRealCanvas Mapping() const;
  // The picture pixel at a view position; false outside the picture or
  // within 10 pixels of the view's left, top or right edge.
  bool PixelAt(QPointF at, int32_t& x, int32_t& y) const;
  // The view rectangle of the picture.
  QRectF PictureRect() const;
  // A rectangle of picture pixels drawn dotted over the view (the zoom
  // marquee or the brush); none to hide it.
  void SetOutline(std::optional<QRectF> pictureRect);
  const std::optional<QRectF>& Outline() const { return outline_; }

  // While the picture is set up: the edge map's first Rows rows are shown
  // (grey the stronger the edge); -1 shows the content again.
  void SetEdgeRows(int32_t rows);

  // Every press, move and release: the event, its picture position and
  // whether it lies on the picture (PixelAt).
  std::function<void(QMouseEvent& event, const TPoint2D& picture, bool inside)> OnMouse;
  // The pointer left the view.
  std::function<void()> OnLeave;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void PaintClasses(QPainter& p, const QRectF& r) const;
  void PaintCurves(QPainter& p, const QRectF& r) const;
  void Report(QMouseEvent* event);

  const TVectorizeSession& session_;
  TPreviewContent content_ = TPreviewContent::Picture;
  TCurvesLook look_ = TCurvesLook::Solid;
  const TTraceResult* result_ = nullptr;
  float zoom_ = 0, panX_ = 0, panY_ = 0;
  std::optional<QRectF> outline_;
  int32_t edgeRows_ = -1;
};

}  // namespace zn
