/*
 * Builds rulers for a workspace's unit and blends them over a picture, setting their geometry and
 * colours before either one is rendered.
 */
#include "output/printing/preview_rulers.h"

#include "foundation/text/work_space.h"

namespace zn {

std::unique_ptr<TRulers> MakePreviewRulers(TWorkSpace* workSpace) {
  auto rulers = std::make_unique<TRulers>();
  if (workSpace) {
    // The procedures are bound to the plain pointer, so the workspace must outlive the rulers.
    rulers->SetStepProc(TRulerStepProc::Bind<&TWorkSpace::GetRulerStep>(workSpace));
    rulers->SetLabelProc(TRulerLabelProc::Bind<&TWorkSpace::FormatRulerLabel>(workSpace));
  }
  return rulers;
}

void BlendPreviewRulers(TRulers& rulers, TBitmap32& picture, const TRect2D& world, TColor32 back) {
  rulers.SetPixelRect(picture.BoundsRect());
  rulers.SetWorldRect(world);
  // Back is split into colour and alpha: 0x80FFFFFF gives colour 0x00FFFFFF and alpha 128.
  rulers.BackColor = back & 0x00FFFFFF;
  rulers.Alpha = static_cast<int32_t>(back >> 24);
  // The vertical ruler has its own colour and alpha, which must be set to match.
  rulers.VertRuler().BackColor = rulers.BackColor;
  rulers.VertRuler().Alpha = rulers.Alpha;
  const auto blend = [&picture](std::unique_ptr<TBitmap32> bitmap, const TRect& at) {
    if (!bitmap) return;
    bitmap->SetDrawMode(dmBlend);
    bitmap->DrawTo(picture, at.Left, at.Top);
  };
  blend(rulers.RenderHorzRuler(), rulers.GetHorzRulerRect());
  blend(rulers.RenderVertRuler(), rulers.GetVertRulerRect());
}

}  // namespace zn
