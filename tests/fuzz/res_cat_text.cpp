// ctest-label: foundation
// Category lists of the resource pick lists. Any text gives a numbered tree
// or nothing; in a tree every node is found by its number, knows its parent
// and lies one level below it.
#include "foundation/resources/res_cat_node.h"
#include "fuzz/fuzz_check.h"

namespace zn {
namespace {

// Checks Node's subtree; the number of nodes in it.
int32_t CheckSubtree(TResCatNode& root, TResCatNode& node) {
  ZN_FUZZ_CHECK(root.FindNode(node.ID) == &node);
  int32_t count = 1;
  for (int32_t i = 0; i < node.GetChildCount(); ++i) {
    TResCatNode* child = node.GetChild(i);
    ZN_FUZZ_CHECK(child->Parent == &node && child->Depth == node.Depth + 1);
    count += CheckSubtree(root, *child);
  }
  return count;
}

}  // namespace
}  // namespace zn

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zn;
  const TRef<TResCatNode> root = ParseResCatText(fuzz::TextOf(data, size));
  if (!root) return 0;
  ZN_FUZZ_CHECK(root->Parent == nullptr && root->Depth == 0);
  const int32_t count = CheckSubtree(*root, *root);
  ZN_FUZZ_CHECK(root->NumberNodes(root->ID) == root->ID + count);
  return 0;
}
