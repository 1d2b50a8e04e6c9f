#pragma once
// The process-wide current fill style belongs to the text state, a layer
// above the resources. The colour server loads a document's default fill and
// line into it when the document becomes current and stores them back when
// it stops being current; the text layer installs the access here at
// start-up (tests install their own). Without one, nothing is swapped.
#include "geometry/fill/fill_style.h"

namespace zn {

class ICurrentFillStyle {
 public:
  virtual ~ICurrentFillStyle() = default;
  // The current fill style; null when there is none.
  virtual TFillStyle* GetCurrentFillStyle() = 0;
};

// Source (not owned; null removes it) must outlive its installation.
void InstallCurrentFillStyle(ICurrentFillStyle* source);
// Null when nothing is installed or the source has none.
TFillStyle* CurrentFillStyle();

}  // namespace zn
