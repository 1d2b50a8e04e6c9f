#pragma once
// IDrawable: what every document shape implements to paint itself onto a
// drawing surface.
#include "foundation/release_obj.h"

namespace zn {

class TDrawSurface;

class IDrawable : public virtual IInterface {
 public:
  virtual void Draw(TDrawSurface& surface) = 0;
};

}  // namespace zn
