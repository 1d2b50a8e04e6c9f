#pragma once
// ITextWrapSource: what an object that box text flows around tells the text:
// its wrap mode (0 none, 1 to 9), wrap distance, document bounds, a key that
// changes with its geometry, mode or distance, and the outline to keep the
// text away from.
#include <cstdint>

#include "foundation/release_obj.h"
#include "geometry/curve/compound_geo.h"

namespace zn {

inline constexpr char kITextWrapSourceGUID[] = "{CF0FD9E1-74D8-4B84-8AC0-DF3FECD1A3B6}";

class ITextWrapSource : public virtual IInterface {
 public:
  // False (outputs untouched) while the object's wrap mode is 0.
  virtual bool GetWrapInfo(TRect2D& bounds, float& distance, int32_t& key, int32_t& mode) = 0;
  // The object's outline, or its bounds as one closed curve; null when it
  // has none. The compound is the caller's.
  virtual TRef<TCompoundGeo> GetWrapOutline() = 0;
};

}  // namespace zn
