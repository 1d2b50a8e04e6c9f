#pragma once
// The colour library as the colour library dialog shows it: a root with four
// fixed group nodes ("Default Colors", "Vinyl Colors", "Ink Colors",
// "Custom Palettes"), under them vendor nodes gathering the palettes of one
// vendor, and palette nodes. Nodes hold counted references to their
// palettes and children; the tree does not change the library.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/ref_obj_list.h"
#include "foundation/release_obj.h"

namespace zn {

class TColorLib;
class TUniColorPalette;

enum TPalNodeKind : int32_t { pnRoot = 0, pnGroup = 1, pnVendor = 2, pnPalette = 3 };

inline constexpr const char16_t* kPaletteGroupNames[4] = {u"Default Colors", u"Vinyl Colors", u"Ink Colors",
                                                          u"Custom Palettes"};

// ID: 0 for the root, -1 for group and vendor nodes, the palette's ID for a
// palette node.
class TPalNode : public TRefObj {
 public:
  TPalNode(TPalNodeKind kind, std::u16string text, TUniColorPalette* palette = nullptr);
  ~TPalNode() override;

  // Appends Node (the caller's reference passes to this node) and makes this
  // node its parent.
  void AddChild(TPalNode* node);
  int32_t GetCount() const { return Children ? Children->Count() : 0; }
  // Null when out of range.
  TPalNode* GetItem(int32_t index) const;
  // Text, or the palette's name for a palette node.
  std::u16string GetText() const;

  // Made with the first child.
  std::unique_ptr<TReleaseList<TPalNode>> Children;
  // Written by the dialog as the user opens and closes nodes.
  bool Expanded = false;
  TPalNodeKind Kind;
  int32_t GroupIndex = 0;
  std::u16string Text;
  TRef<TUniColorPalette> Palette;
  TPalNode* Parent = nullptr;  // not counted
};

// The tree of Lib's palettes in library order; the caller owns the root.
TRef<TPalNode> BuildPaletteTree(const TColorLib& lib);

}  // namespace zn
