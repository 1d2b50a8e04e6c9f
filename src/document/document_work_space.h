#pragma once
// The measurement work space of the document that holds a link: the units
// in which the link's handles, overlays and readouts write lengths.
#include "foundation/text/work_space.h"

namespace zn {

class IznLinkObj;

// The work space of the document that holds Link; millimetres for a link
// outside a document (or none).
const TWorkSpace& DocumentWorkSpace(IznLinkObj* link);

}  // namespace zn
