#include "output/metafile/cmf_file.h"

namespace zn {
namespace {

// Every node below and including Start, depth first, parents before
// children, with an explicit stack so that deep trees cannot exhaust the
// call stack. Visit(node, parent) gets a null parent for Start.
template <class Visit>
void WalkTree(TcmfGeneric* start, Visit visit) {
  std::vector<std::pair<TcmfGeneric*, TcmfGeneric*>> pending{{start, nullptr}};
  while (!pending.empty()) {
    auto [node, parent] = pending.back();
    pending.pop_back();
    visit(*node, parent);
    for (int32_t k = node->GetChildCount() - 1; k >= 0; --k) pending.emplace_back(node->GetChild(k), node);
  }
}

}  // namespace

TcmfFile::TcmfFile() : Root(MakeRef<TcmfGeneric>()) {}

std::vector<TcmfGeneric*> TcmfFile::Flatten() const {
  std::vector<TcmfGeneric*> nodes;
  WalkTree(Root.get(), [&](TcmfGeneric& node, const TcmfGeneric* parent) {
    node.NodeID = static_cast<int32_t>(nodes.size());
    node.ParentIndex = parent ? parent->NodeID : -1;
    nodes.push_back(&node);
  });
  return nodes;
}

void TcmfFile::ResolveInheritedAttrs(TcmfGeneric* node) {
  if (node == nullptr) return;
  WalkTree(node, [](TcmfGeneric& n, const TcmfGeneric* parent) {
    if (parent == nullptr || n.Attrs.FillRef != kCmfInheritFill) return;
    const TcmfNodeAttrs& from = parent->Attrs;
    n.Attrs.FillRef = from.FillRef;
    n.Attrs.FillFlags = from.FillFlags;
    n.Attrs.FillMatrix = from.FillMatrix;
    n.Attrs.GradientRect = from.GradientRect;
    n.Attrs.TextureRect = from.TextureRect;
    n.Attrs.Placement = from.Placement;
  });
}

std::vector<TRef<TcmfGeo>> TcmfFile::FindGeoNodes(int32_t fillRef) const {
  std::vector<TRef<TcmfGeo>> found;
  WalkTree(Root.get(), [&](TcmfGeneric& n, const TcmfGeneric*) {
    if (n.GetKind() == cnkGeo && n.Attrs.FillRef == fillRef) found.emplace_back(static_cast<TcmfGeo*>(&n));
  });
  return found;
}

}  // namespace zn
