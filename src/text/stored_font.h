#pragma once
// TStoredFont: a font as the font server's catalogue and a document's font
// list keep it. Copies share the font object, so a document's font entry
// keeps its font alive even when the catalogue drops the family.
#include <string>

#include "foundation/resources/storage_item.h"
#include "text/font_obj.h"

namespace zn {

class TStoredFont : public TStorageItem {
 public:
  explicit TStoredFont(TRef<TZNFontObj> fontObj) : FontObj(std::move(fontObj)) {}

  // Same face name (exact) and style number.
  bool Equals(const TStorageItem& item) const override;
  // Shares the font object; usage count, list position and ID copied.
  TRef<TStorageItem> MakeCopy() const override;
  // The face name; empty without font object.
  std::string GetName() const override { return FontObj ? FontObj->GetFaceName() : std::string(); }

  TRef<TZNFontObj> FontObj;
  // Used only while a similar-fonts list is sorted.
  float Similarity = 0.0f;
};

}  // namespace zn
