#pragma once
// The hook between a document window and its view box: for every paint job
// the box asks for stages and painters, and TViewPainting answers from the
// window's current paint state (ViewPaintStages, ViewPainterList). The
// state is read on the GUI thread when a job is made; the painters then run
// on the background painter's worker thread.
#include <functional>

#include "app/view_paint/view_painter_list.h"

namespace zn {

class TViewBox;

class TViewPainting {
 public:
  explicit TViewPainting(std::function<TViewPaintState()> state) : state_(std::move(state)) {}

  // Box asks this object for its stages and painters from now on; the
  // object must outlive the box or be detached by the box's end.
  void Attach(TViewBox& box);

  void GetStages(TDrawQuality quality, TPaintStageArray& stages);
  void GetPainters(TDrawQuality quality, TStagePainterList& painters);

 private:
  std::function<TViewPaintState()> state_;
};

}  // namespace zn
