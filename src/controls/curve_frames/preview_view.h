#pragma once
// TPreviewView: how a curve frame shows document geometry in the views of
// the image editor dialog. The view matrix maps document millimetres to
// view pixels; it fits the content with a 40-pixel margin on every paint
// until the user zooms, pans or chooses 1:1, and stays where the user put
// it from then on, until "Zoom All".
#include <cstdint>

#include "geometry/affine_matrix.h"

namespace zn {

struct TPreviewView {
  // Pixels kept free around the fitted content, on both sides together.
  static constexpr int32_t kFitMargin = 80;
  // The factor of one zoom step.
  static constexpr float kZoomStep = 1.1f;

  // Fits ContentBounds into a W x H view, centred; nothing for an empty
  // view, invalid or flat content, or a view smaller than the margins.
  void FitView(int32_t width, int32_t height);
  // Scales the view matrix by Factor about the view's top-left corner.
  void Zoom(float factor);
  // Moves the picture by (DX, DY) whole pixels.
  void Pan(int32_t dx, int32_t dy);

  TAffineMatrix ViewAffine;
  // 0 one view, 1 the source view beside the result.
  int32_t ViewMode = 0;
  bool ManualView = false;
  bool MouseDown = false;
  float LastX = 0;
  float LastY = 0;
  TRect2D ContentBounds;
};

}  // namespace zn
