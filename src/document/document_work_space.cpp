#include "document/document_work_space.h"

#include "document/zn_document.h"
#include "drawing/link_tree_utils.h"

namespace zn {

const TWorkSpace& DocumentWorkSpace(IznLinkObj* link) {
  static const TWorkSpace millimetres;
  const TRef<IznLinkObj> root = GetRootLink(link);
  const auto* document = dynamic_cast<const TZnDocument*>(root.get());
  return document && document->WorkSpace ? *document->WorkSpace : millimetres;
}

}  // namespace zn
