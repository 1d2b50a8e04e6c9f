#pragma once
// The services the shell hands to the curve frames' entry points.
#include <functional>
#include <string>
#include <vector>

#include "geometry/curve/compound_geo.h"

namespace zn {

class IHelpDesk;
class TBtnDrawerSlot;

struct TCurveFrameServices {
  // Where the dialog's "Help" and its groups' help pages go; null: the
  // help buttons are disabled.
  IHelpDesk* Help = nullptr;
  // Asks a yes/no question; unset: a message box asks.
  std::function<bool(const std::string& question)> Confirm;
  // Traces the contours of image and effect objects (document
  // coordinates); unset: nothing is traced.
  std::function<TRef<TCompoundGeo>(const std::vector<TRef<IInterface>>& objects)> TraceImages;
  std::function<TRef<TCompoundGeo>(const std::vector<TRef<IInterface>>& objects)> TraceEffects;
  // The current button drawer, behind the dialog's pages; null: plain pages.
  const TBtnDrawerSlot* Drawers = nullptr;
};


}  // namespace zn
