/*
 * Answers a view box's requests for stages and painters by calling the state function afresh for
 * each, so two answers for one job come from two separate readings of the window.
 */
#include "app/view_paint/view_painting.h"

#include "drawing/view/view_box.h"

namespace zn {

void TViewPainting::Attach(TViewBox& box) {
  box.SetOnGetPaintStages(TSnapin_Get_PaintStages::Bind<&TViewPainting::GetStages>(this));
  box.SetOnGetPainterList(TSnapin_Get_Painterlist::Bind<&TViewPainting::GetPainters>(this));
}

void TViewPainting::GetStages(TDrawQuality, TPaintStageArray& stages) { stages = ViewPaintStages(state_()); }

void TViewPainting::GetPainters(TDrawQuality quality, TStagePainterList& painters) {
  painters = ViewPainterList(state_(), quality);
}

}  // namespace zn
