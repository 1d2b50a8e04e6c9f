#include "document/output_tree/cmf_file.h"

#include <utility>

namespace zn {

TcmfFile::TcmfFile() : Root(MakeRef<TcmfGeneric>()) {}

std::vector<TcmfGeneric*> TcmfFile::Flatten() const {
  std::vector<TcmfGeneric*> nodes;
  if (!Root) return nodes;
  // (node, parent position); children are pushed last-first to keep their order.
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

std::vector<TRef<TcmfGeo>> TcmfFile::FindGeoNodes(int32_t fillRef) const {
  std::vector<TRef<TcmfGeo>> found;
  if (!Root) return found;
  std::vector<TcmfGeneric*> pending{Root.get()};
  while (!pending.empty()) {
    TcmfGeneric* node = pending.back();
    pending.pop_back();
    if (node->GetKind() == cnkGeo && node->Attrs.FillRef == fillRef) found.emplace_back(static_cast<TcmfGeo*>(node));
    for (int32_t k = node->GetChildCount() - 1; k >= 0; --k) pending.push_back(node->GetChild(k));
  }
  return found;
}

void TcmfFile::ResolveInheritedAttrs(TcmfGeneric* node) {
  if (!node) return;
  // (node, the block its parent hands it); a node's block is final once it
  // is taken from the stack, before its children see it.
  std::vector<std::pair<TcmfGeneric*, const TcmfNodeAttrs*>> pending{{node, &node->Attrs}};
  while (!pending.empty()) {
    auto [current, handed] = pending.back();
    pending.pop_back();
    if (current->Attrs.FillRef == kCmfInheritFill && handed != &current->Attrs) current->Attrs.InheritFill(*handed);
    for (int32_t k = current->GetChildCount() - 1; k >= 0; --k)
      pending.emplace_back(current->GetChild(k), &current->Attrs);
  }
}

}  // namespace zn
