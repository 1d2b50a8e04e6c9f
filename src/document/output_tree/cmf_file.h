#pragma once
// TcmfFile: one output tree - a root node with its subtree and the colours,
// gradients and textures its fill references point into. The output builder
// fills the tree from a page's objects, resolves inherited fills and indexes
// the resources; the output writer stores it and the renderer paints it.
// Every walk over the tree keeps its own stack, so a deep tree read from a
// file cannot exhaust the call stack.
#include <string>
#include <vector>

#include "document/output_tree/cmf_node.h"
#include "foundation/release_obj.h"
#include "foundation/resources/storage_item.h"

namespace zn {

// In a finished tree a fill reference to a gradient is this plus the
// gradient's index in Gradients, to a texture this plus its index in
// Textures; a colour is referred to by its index in Colors.
inline constexpr int32_t kCmfGradientRefBase = 0x40000000;
inline constexpr int32_t kCmfTextureRefBase = 0x60000000;
// The fill reference of contour-cut lines.
inline constexpr int32_t kCmfContourCutFill = 0x20000001;

class TcmfFile : public TRefObj {
 public:
  // An empty generic root and three empty lists.
  TcmfFile();

  // Every node, depth first, parents before children, children in order;
  // each node's NodeID becomes its position and its ParentIndex that of its
  // parent (-1 for the root). The nodes stay owned by the tree.
  std::vector<TcmfGeneric*> Flatten() const;
  // The geometry nodes whose fill reference is FillRef, in the order of
  // Flatten; empty when there is none.
  std::vector<TRef<TcmfGeo>> FindGeoNodes(int32_t fillRef) const;
  // Walks Node's subtree handing each node its parent's attribute block
  // (Node its own): a node whose fill is kCmfInheritFill takes the handed
  // block's fill, so chains of inheriting nodes take the fill of the nearest
  // ancestor that has one of its own. Outline, transparency and bounds stay.
  static void ResolveInheritedAttrs(TcmfGeneric* node);
  // Replaces the root (not null); the same root again changes nothing.
  void SetRoot(TRef<TcmfGeneric> root) { Root = std::move(root); }

  // The page, from (0, 0) to its width and height.
  TRect2D Bounds;
  TRef<TcmfGeneric> Root;
  // TStoredGradient, TStoredTexture32 and TuniColorObj items.
  std::vector<TRef<TStorageItem>> Gradients;
  std::vector<TRef<TStorageItem>> Textures;
  std::vector<TRef<TStorageItem>> Colors;
  std::u16string Title;
  // The page value the output builder passes to the writer (the bleed).
  float Bleed = 0;
};

}  // namespace zn
