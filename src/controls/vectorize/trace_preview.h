#pragma once
// One view of the "Vectorizer" dialog: the picture, its colour
// classification (background colours left as a checkerboard) or the traced
// curves (solid, wireframe over the dimmed picture, or both), fitted into
// the view. Mouse positions are reported in picture pixels.
#include <QWidget>

#include <cstdint>
#include <functional>

namespace zn {

class TVectorizeSession;
struct TTraceResult;

enum class TPreviewContent { Picture, Classes, Curves };
enum class TCurvesLook { Solid = 0, Wire = 1, Both = 2 };

class TTracePreview final : public QWidget {
 public:
  TTracePreview(const TVectorizeSession& session, QWidget* parent = nullptr);

  void SetContent(TPreviewContent content);
  TPreviewContent Content() const { return content_; }
  void SetLook(TCurvesLook look);
  // Not owned; null shows no curves.
  void SetResult(const TTraceResult* result);
  // The picture pixel at a view position; false outside the picture.
  bool PixelAt(QPoint at, int32_t& x, int32_t& y) const;
  // The view rectangle the picture is fitted into.
  QRectF PictureRect() const;

  // Button pressed on a picture pixel.
  std::function<void(int32_t x, int32_t y, Qt::MouseButton button, Qt::KeyboardModifiers mods)> OnPixelClick;
  // The pointer moved over a picture pixel.
  std::function<void(int32_t x, int32_t y)> OnPixelHover;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void PaintClasses(QPainter& p, const QRectF& r) const;
  void PaintCurves(QPainter& p, const QRectF& r) const;

  const TVectorizeSession& session_;
  TPreviewContent content_ = TPreviewContent::Picture;
  TCurvesLook look_ = TCurvesLook::Solid;
  const TTraceResult* result_ = nullptr;
};

}  // namespace zn
