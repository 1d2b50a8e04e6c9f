/*
 * Compares fonts by face name and style, and copies entries without duplicating the font object.
 */
#include "text/stored_font.h"

namespace zn {

bool TStoredFont::Equals(const TStorageItem& item) const {
  const auto* other = dynamic_cast<const TStoredFont*>(&item);
  // An entry without font object equals nothing, not even itself.
  if (!other || !FontObj || !other->FontObj) return false;
  return FontObj->GetFaceName() == other->FontObj->GetFaceName() &&
         FontObj->GetStyle() == other->FontObj->GetStyle();
}

TRef<TStorageItem> TStoredFont::MakeCopy() const {
  auto copy = MakeRef<TStoredFont>(FontObj);
  CopyStateTo(*copy);
  return copy;
}

}  // namespace zn
