#include "output/metafile/cmf_file.h"

namespace zn {

TcmfFile::TcmfFile() : Root(MakeRef<TcmfGeneric>()) {}

std::vector<TcmfGeneric*> TcmfFile::Flatten() const {
  std::vector<TcmfGeneric*> nodes;
  // Explicit stack of (node, parent position) so deep trees cannot exhaust
  // the call stack; children are pushed last-first to keep their order.
  std::vector<std::pair<TcmfGeneric*, int32_t>> pending{{Root.get(), -1}};
  while (!pending.empty()) {
    auto [node, parent] = pending.back();
    pending.pop_back();
    node->NodeID = static_cast<int32_t>(nodes.size());
    node->ParentIndex = parent;
    nodes.push_back(node);
    for (int32_t k = node->GetChildCount() - 1; k >= 0; --k) pending.emplace_back(node->GetChild(k), node->NodeID);
  }
  return nodes;
}

}  // namespace zn
