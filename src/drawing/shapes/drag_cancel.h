#pragma once
// IDragCancel: an object that drags its own handles (after its MouseDown
// took the press) and can drop such a drag midway. The edit mode asks it
// when Escape is pressed during the drag: the object restores what the drag
// showed and gives no undo step.
#include "foundation/release_obj.h"

namespace zn {

class IDragCancel : public virtual IInterface {
 public:
  // Drops the running drag; false when none runs.
  virtual bool CancelMouseDrag() = 0;
};

}  // namespace zn
