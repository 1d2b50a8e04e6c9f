#pragma once
// IGroupFrame: the rectangle a group lays its content out in. A warp group
// answers the rectangle its envelope was fitted to, which stays put while
// the envelope bends and its children move inside it.
#include "foundation/release_obj.h"
#include "geometry/affine_matrix.h"

namespace zn {

inline constexpr char kIGroupFrameGUID[] = "{2B4ADD7C-08FD-412E-B9E5-396C312A0B00}";

class IGroupFrame : public virtual IInterface {
 public:
  virtual void GetFrame(bool preview, TRect2D& r) = 0;
};

}  // namespace zn
