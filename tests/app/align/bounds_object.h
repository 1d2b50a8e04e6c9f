#pragma once
// An object that only reports fixed bounds: the stand-in for a selected
// object in the align tests. Transforms change nothing.
#include "drawing/shapes/shape_interfaces.h"

namespace zn::test {

class TBoundsObject final : public TInterfacedObj, public ISizeable {
 public:
  explicit TBoundsObject(const TRect2D& r) : r_(r) {}
  TRect2D GetLocalBounds() const override { return r_; }
  TAffineMatrix GetPlacement() const override { return {}; }
  TRect2D GetBounds(const IMatrix*) const override { return r_; }
  TRect2D GetPreviewLocalBounds() const override { return r_; }
  TAffineMatrix GetPreviewPlacement() const override { return {}; }
  TRect2D GetPreviewBounds(const IMatrix*) const override { return r_; }
  void ApplyTransform(const IMatrix*, int32_t) override {}

 private:
  TRect2D r_;
};

}  // namespace zn::test
