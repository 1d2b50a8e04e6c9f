#pragma once
// The services the shell hands to the curve frames' entry points.
#include <functional>
#include <string>
#include <vector>

#include "geometry/curve/compound_geo.h"

class QWidget;

namespace zn {

struct TCurveFrameServices {
  // Shows a help page ("contour_cut_outline_options.html", ...) beside
  // Control; unset: the help buttons do nothing.
  std::function<void(QWidget* control, const std::string& page)> ShowHelp;
  // Opens the dialog's help topic; unset: "Help" does nothing.
  std::function<void(const std::string& topic)> OpenHelp;
  // Asks a yes/no question; unset: a message box asks.
  std::function<bool(const std::string& question)> Confirm;
  // Traces the contours of image and effect objects (document
  // coordinates); unset: nothing is traced.
  std::function<TRef<TCompoundGeo>(const std::vector<TRef<IInterface>>& objects)> TraceImages;
  std::function<TRef<TCompoundGeo>(const std::vector<TRef<IInterface>>& objects)> TraceEffects;
};


}  // namespace zn
