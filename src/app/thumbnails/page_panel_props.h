#pragma once
// The document window's properties behind the page thumbnail panel's
// buttons; the window serves them, the panel only names them.
#include <cstdint>

namespace zn {

enum : int32_t {
  kPropThumbnailsHidden = 219,
  kPropFrostMasterPage = 222,
  kPropShowMasterPage = 230,
  kPropSetMasterPage = 231,
  kPropNewPage = 232,
  kPropDeletePage = 233,
  kPropPageSettings = 234,
};

}  // namespace zn
