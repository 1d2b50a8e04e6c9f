#pragma once
// What the curve frames' entry points share: the services the shell hands
// in, and placing a frame's accepted geometry on the page as one undo step.
#include <functional>
#include <string>
#include <vector>

#include "geometry/curve/compound_geo.h"

class QWidget;

namespace zn {

class TZnDocument;
class TZnLink;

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

// Curve objects of Geo (one, or a group of several) appended to Page in one
// undo step Caption of Doc's undo manager, executed; with LineMode a curve
// object's fill style draws it as a line. False, with the document
// untouched, when Geo gives no object or Doc has no undo manager.
bool InsertFrameResult(TZnDocument& doc, TZnLink& page, const TCompoundGeo* geo, const std::string& caption,
                       bool lineMode);

}  // namespace zn
