/*
 * Finds a link's work space through its root: a root that is not a document casts to null, which
 * the first overload turns into millimetres.
 */
#include "document/document_work_space.h"

#include "document/zn_document.h"
#include "drawing/link_tree_utils.h"

namespace zn {

const TWorkSpace& DocumentWorkSpace(const TZnDocument* document) {
  return document && document->WorkSpace ? *document->WorkSpace : MillimetreWorkSpace();
}

const TWorkSpace& DocumentWorkSpace(IznLinkObj* link) {
  const TRef<IznLinkObj> root = GetRootLink(link);
  return DocumentWorkSpace(dynamic_cast<const TZnDocument*>(root.get()));
}

}  // namespace zn
