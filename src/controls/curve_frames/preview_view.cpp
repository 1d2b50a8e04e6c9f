/*
 * FitView replaces the view matrix outright, while Zoom and Pan change the one in place, so a fit
 * after either drops the placement they made.
 */
#include "controls/curve_frames/preview_view.h"

#include <algorithm>
#include <cmath>

#include "foundation/general_utils.h"

namespace zn {

void TPreviewView::FitView(int32_t width, int32_t height) {
  if (width == 0 || height == 0 || !RectIsValid(ContentBounds)) return;
  const float w = RectWidth(ContentBounds), h = RectHeight(ContentBounds);
  if (AlmostZero(w) || AlmostZero(h)) return;
  const int32_t availableW = width - kFitMargin, availableH = height - kFitMargin;
  if (availableW <= 0 || availableH <= 0) return;
  // The smaller ratio keeps both sides inside. Content of 200 x 100 in a 480 x 480 view has 400
  // pixels each way: min(2, 4) = 2, placed at left 40, top 140.
  const float s = std::min(static_cast<float>(availableW) / w, static_cast<float>(availableH) / h);
  const auto left = static_cast<float>(std::lround((static_cast<float>(width) - s * w) / 2));
  const auto top = static_cast<float>(std::lround((static_cast<float>(height) - s * h) / 2));
  AffineRectToRect(ContentBounds, {left, top, left + s * w, top + s * h}, ViewAffine);
}

void TPreviewView::Zoom(float factor) {
  ViewAffine = AffineConcat(ViewAffine, TAffineMatrix{0, 0, factor, 0, 0, factor});
}

void TPreviewView::Pan(int32_t dx, int32_t dy) {
  ViewAffine.DX += static_cast<float>(dx);
  ViewAffine.DY += static_cast<float>(dy);
}

}  // namespace zn
