#pragma once
// TcmfFile: one output tree - a root node with its subtree and the colours,
// gradients and textures its fill references point into.
#include <string>
#include <vector>

#include "foundation/release_obj.h"
#include "foundation/resources/storage_item.h"
#include "output/metafile/cmf_node.h"

namespace zn {

class TcmfFile : public TRefObj {
 public:
  // An empty generic root and three empty lists.
  TcmfFile();

  // Every node, depth first, parents before children, children in order;
  // each node's NodeID becomes its position and its ParentIndex that of its
  // parent (-1 for the root). The nodes stay owned by the tree.
  std::vector<TcmfGeneric*> Flatten() const;
  // Replaces the root (not null).
  void SetRoot(TRef<TcmfGeneric> root) { Root = std::move(root); }
  // From Node down, depth first: a node whose FillRef is the inherit value
  // takes FillRef, FillFlags, FillMatrix, GradientRect, TextureRect and
  // Placement from its parent's (already resolved) block; its outline,
  // transparency and bounds stay. Node itself is measured against its own
  // block, so it keeps what it has. Null is ignored.
  static void ResolveInheritedAttrs(TcmfGeneric* node);
  // The geometry nodes whose FillRef equals FillRef, depth first, each held;
  // empty when there is none.
  std::vector<TRef<TcmfGeo>> FindGeoNodes(int32_t fillRef) const;

  TRect2D Bounds;
  TRef<TcmfGeneric> Root;
  // TStoredGradient, TStoredTexture32 and TuniColorObj items.
  std::vector<TRef<TStorageItem>> Gradients;
  std::vector<TRef<TStorageItem>> Textures;
  std::vector<TRef<TStorageItem>> Colors;
  std::u16string Title;
  float Bleed = 0;
};

}  // namespace zn
