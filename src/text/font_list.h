#pragma once
// IZnFontList: how text finds the font object of a font entry (style value
// 0, an index into a document's local font server). Implemented by the
// local and the global font servers.
#include <cstdint>

#include "foundation/release_obj.h"

namespace zn {

class TZNFontObj;

class IZnFontList : public virtual IInterface {
 public:
  // Borrowed: the caller does not release it. A server answers the text
  // state's default font object for an entry it does not know.
  virtual TZNFontObj* GetFontObj(int32_t index) = 0;
};

}  // namespace zn
