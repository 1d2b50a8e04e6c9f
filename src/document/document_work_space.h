#pragma once
// The measurement work space of a document, or of the document that holds a
// link: the units in which its dialogs, handles, overlays and readouts write
// lengths.
#include "foundation/text/work_space.h"

namespace zn {

class IznLinkObj;
class TZnDocument;

// The work space handed to Document; millimetres without a document or
// when none was handed to it.
const TWorkSpace& DocumentWorkSpace(const TZnDocument* document);
// The work space of the document that holds Link; millimetres for a link
// outside a document (or none).
const TWorkSpace& DocumentWorkSpace(IznLinkObj* link);

}  // namespace zn
