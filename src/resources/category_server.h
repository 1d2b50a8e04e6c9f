#pragma once
// ICategoryServer: the categories of a global resource server whose
// catalogue shows one category at a time (textures, gradients, paper sizes,
// effect presets, vector palettes). Pick-list painters forward it, so the
// category box of a picker needs only the painter.
#include <cstdint>
#include <string>

#include "foundation/release_obj.h"

namespace zn {

class ICategoryServer : public virtual IInterface {
 public:
  virtual int32_t GetCategoryCount() const = 0;
  // The index of the category shown; -1 for none.
  virtual int32_t GetCategoryIndex() const = 0;
  // Empty for an index out of range.
  virtual std::u16string GetCategoryName(int32_t index) const = 0;
  // Shows the category at Index.
  virtual void SetCategoryIndex(int32_t index) = 0;
};

}  // namespace zn
