#pragma once
// The picture shown at once when a document view zooms by one step, before
// the view has painted the new zoom: the current picture stretched, coarse
// and fast (nearest pixels, no smoothing).
#include <QImage>

namespace zn {

// Zoom in: the centre part of Picture, inset on every side by a twelfth of
// that side, stretched to the whole size. Zoom out: the whole picture shrunk
// into that inset rectangle on white. A null picture gives a null image.
QImage StretchPreview(const QImage& picture, bool zoomIn);

}  // namespace zn
