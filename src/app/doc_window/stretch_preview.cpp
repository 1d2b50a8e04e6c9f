/*
 * Makes a picture of unchanged size for a zoom step by cutting out, or shrinking into, one centred
 * rectangle.
 */
#include "app/doc_window/stretch_preview.h"

#include <QPainter>

#include "app/doc_window/zoom_math.h"

namespace zn {

QImage StretchPreview(const QImage& picture, bool zoomIn) {
  if (picture.isNull()) return {};
  const int w = picture.width(), h = picture.height();
  // A 120 x 60 picture has insets of 10 and 5, so the centre is 100 x 50 and the stretch is 1.2,
  // the same as the zoom step factor.
  const QRect inset = picture.rect().adjusted(StretchInset(w), StretchInset(h), -StretchInset(w), -StretchInset(h));
  if (inset.isEmpty()) return picture.convertToFormat(QImage::Format_ARGB32);
  if (zoomIn)
    return picture.copy(inset).scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation).convertToFormat(
        QImage::Format_ARGB32);
  QImage shrunk(w, h, QImage::Format_ARGB32);
  // A new QImage has undefined pixels, and the border around the inset is not painted later.
  shrunk.fill(0xFFFFFFFF);
  QPainter painter(&shrunk);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(inset.topLeft(), picture.scaled(inset.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
  return shrunk;
}

}  // namespace zn
