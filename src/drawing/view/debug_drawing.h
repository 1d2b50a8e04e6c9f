#pragma once
// IDebugDrawing: a view that follows the developer's debug-drawing switch.
// While it is on, editing overlays add their debug panels. Edit windows
// offer it beside IViewLayer; a view without it draws no debug panels.
#include "drawing/view/view_layer.h"

namespace zn {

class IDebugDrawing {
 public:
  virtual bool DebugDrawing() const = 0;

 protected:
  ~IDebugDrawing() = default;
};

inline bool ViewDrawsDebug(IViewLayer* view) {
  const auto* debug = dynamic_cast<const IDebugDrawing*>(view);
  return debug && debug->DebugDrawing();
}

}  // namespace zn
