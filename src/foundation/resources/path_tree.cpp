/*
 * Stores folders in a flat list that only grows, so an index stays valid for the life of the tree.
 * Paths are not stored but assembled through the parent links when asked for.
 */
#include "foundation/resources/path_tree.h"

#include <algorithm>
#include <filesystem>

#include "foundation/assertion.h"

namespace zn {

TPathNode* TPathNode::GetChild(int32_t index) const {
  return index >= 0 && index < GetChildCount() ? children_[index] : nullptr;
}

std::string TPathNode::GetFullPath() const {
  if (!Parent) return Name;
  // A folder "b" below the root "/a" gives "/a/b".
  return (std::filesystem::path(Parent->GetFullPath()) / Name).string();
}

int32_t TPathTree::AddRoot(const std::string& path) {
  // The first character is kept, so "/" remains a root while "/lib//" becomes "/lib".
  std::string name = path;
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  nodes_.push_back(std::make_unique<TPathNode>(Count(), std::move(name), nullptr));
  return Count() - 1;
}

int32_t TPathTree::AddFolder(int32_t parentIndex, const std::string& name) {
  // The pointer survives growth of the list because nodes are allocated one by one. With a bad
  // parent index the folder has no parent and its name serves as its full path.
  TPathNode* parent = GetNode(parentIndex);
  nodes_.push_back(std::make_unique<TPathNode>(Count(), name, parent));
  if (parent) parent->AddChild(nodes_.back().get());
  return Count() - 1;
}

void TPathTree::ScanFolder(int32_t index, bool recursive) {
  TPathNode* node = GetNode(index);
  if (!node) return;
  // A second scan would add the same sub-folders again under new indexes.
  ZN_ASSERT(node->GetChildCount() == 0);
  std::vector<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(node->GetFullPath(), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_directory(typeError) && !it->is_symlink(typeError)) names.push_back(it->path().filename().string());
  }
  // Directory iteration has no specified order; sorting makes the indexes repeatable for the same
  // folders.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const int32_t child = AddFolder(index, name);
    // Scanning root 0 with folders a (holding x) and b gives a 1, x 2 and b 3.
    if (recursive) ScanFolder(child, true);
  }
}

std::string TPathTree::GetPath(int32_t index) const {
  const TPathNode* node = GetNode(index);
  return node ? node->GetFullPath() : std::string();
}

TPathNode* TPathTree::GetNode(int32_t index) const {
  return index >= 0 && index < Count() ? nodes_[index].get() : nullptr;
}

}  // namespace zn
