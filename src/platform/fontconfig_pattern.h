#pragma once

#include <fontconfig/fontconfig.h>

#include <memory>

namespace zn {

// A fontconfig pattern that destroys itself.
struct TFcPatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using TFcPattern = std::unique_ptr<FcPattern, TFcPatternDeleter>;

}  // namespace zn
