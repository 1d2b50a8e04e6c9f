#pragma once
// Category trees that group resource item IDs for the pick lists, read from a
// small text format, one entry per line, told by its first character:
//   "+Name"  a new category under the current one (the first becomes the root)
//   ".Name"  a new category beside the current one (under its parent)
//   "-Name"  a new category beside the current one's parent (under its
//            grandparent)
//   "$1A"    an item ID of the current category, hexadecimal
// Other lines are ignored. Text is read in the stored 8-bit code page.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/release_obj.h"

namespace zn {

// One category; its ID is its number in the tree (NumberNodes). Releasing the
// root releases the whole tree.
class TResCatNode : public TRefObj {
 public:
  explicit TResCatNode(std::u16string name) : Name(std::move(name)) {}

  // Takes the child (the reference passes to this node), makes this node its
  // parent and sets its depth; the child's position.
  int32_t AddChild(TRef<TResCatNode> child);
  void AddItemID(int32_t id) { ItemIDs.push_back(id); }
  // Numbers this node Start and its subtree onwards, depth first, each node
  // before its children; the first number not given out.
  int32_t NumberNodes(int32_t start);
  // This node or the first node of its subtree with that ID, depth first;
  // null when none.
  TResCatNode* FindNode(int32_t id);
  // Null for an index out of range.
  TResCatNode* GetChild(int32_t index) const;
  int32_t GetChildCount() const { return static_cast<int32_t>(children_.size()); }
  // The parent's ID; -1 for the root.
  int32_t GetParentID() const { return Parent ? Parent->ID : -1; }

  std::u16string Name;
  std::vector<int32_t> ItemIDs;
  TResCatNode* Parent = nullptr;  // the parent holds this node, not the reverse
  int32_t Depth = 0;              // 0 for the root

 protected:
  ~TResCatNode() override;

 private:
  std::vector<TResCatNode*> children_;  // one counted reference each
};

// The numbered tree of category list Text; null when it holds no category,
// a "-" line comes before any category, or categories nest beyond 256 levels.
TRef<TResCatNode> ParseResCatText(std::string_view text);
// ParseResCatText of the file's text; null also when the file cannot be read.
TRef<TResCatNode> LoadResCatFile(const std::string& fileName);

}  // namespace zn
