/*
 * Builds a display tree from a colour library: a root, four fixed group nodes, then one pass that
 * hangs palettes on their group or on a vendor node below it. The pass relies on the library's
 * sort order, because it remembers just the vendor node opened last.
 */
#include "resources/colour/colour_palette_tree.h"

#include "resources/colour/colour_library.h"

namespace zn {

TPalNode::TPalNode(TPalNodeKind kind, std::u16string text, TUniColorPalette* palette)
    : Kind(kind), Text(std::move(text)), Palette(palette) {
  ID = kind == pnRoot ? 0 : palette ? palette->GetID() : -1;
}

TPalNode::~TPalNode() = default;

void TPalNode::AddChild(TPalNode* node) {
  if (!Children) Children = std::make_unique<TReleaseList<TPalNode>>();
  node->Parent = this;
  Children->Add(node);
}

TPalNode* TPalNode::GetItem(int32_t index) const {
  return index >= 0 && index < GetCount() ? (*Children)[index] : nullptr;
}

// Palette nodes are built with empty text, so their name is read from the palette at each call.
std::u16string TPalNode::GetText() const { return Text.empty() && Palette ? Palette->PaletteName : Text; }

TRef<TPalNode> BuildPaletteTree(const TColorLib& lib) {
  auto root = MakeRef<TPalNode>(pnRoot, u"");
  TPalNode* groups[4];
  for (int32_t g = 0; g < 4; ++g) {
    groups[g] = new TPalNode(pnGroup, kPaletteGroupNames[g]);
    groups[g]->GroupIndex = g;
    groups[g]->Expanded = g == kGroupDefault || g == kGroupCustom;
    root->AddChild(groups[g]);
  }
  TPalNode* openVendor = nullptr;
  for (TUniColorPalette* palette : lib.Palettes) {
    auto* node = new TPalNode(pnPalette, u"", palette);
    const int32_t group = palette->Header.Group;
    // A group number outside the known range lands under the custom group instead of indexing past
    // the array.
    TPalNode* groupNode = groups[group >= kGroupDefault && group <= kGroupInk ? group : kGroupCustom];
    // Palettes come sorted by group, then vendor, so one vendor node per
    // group gathers a vendor's palettes.
    if (openVendor && openVendor->Parent == groupNode && openVendor->GetText() == palette->Vendor) {
      openVendor->AddChild(node);
      continue;
    }
    if (palette->Vendor.empty()) {
      groupNode->AddChild(node);
      openVendor = nullptr;
      continue;
    }
    openVendor = new TPalNode(pnVendor, palette->Vendor);
    groupNode->AddChild(openVendor);
    openVendor->AddChild(node);
  }
  return root;
}

}  // namespace zn
