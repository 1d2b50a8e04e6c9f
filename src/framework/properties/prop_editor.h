#pragma once
// The property editor as the property registry keeps it: the controls that
// edit property values implement this interface and register under their
// editor-type code. What an editor does is the controls' business.
#include "foundation/release_obj.h"

namespace zn {

class IPropEditor : public virtual IInterface {};

}  // namespace zn
