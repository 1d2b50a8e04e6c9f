/*
 * Reads a link's kind code by a dynamic cast, which also maps null to 0.
 */
#include "app/selection/object_kinds.h"

namespace zn {

int32_t ObjKindOf(const IInterface* link) {
  const auto* tree = dynamic_cast<const IznTreeLink*>(link);
  return tree ? tree->GetObjKind() : 0;
}

}  // namespace zn
