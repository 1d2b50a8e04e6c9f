#pragma once
// The folder tree of a resource catalogue: root folders given by full path
// and the sub-folders found below them, in one flat list whose positions are
// the folders' lasting indexes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zn {

class TPathNode {
 public:
  TPathNode(int32_t index, std::string name, TPathNode* parent) : Index(index), Name(std::move(name)), Parent(parent) {}
  TPathNode(const TPathNode&) = delete;
  TPathNode& operator=(const TPathNode&) = delete;

  // Links Child under this folder (the tree owns both).
  void AddChild(TPathNode* child) { children_.push_back(child); }
  int32_t GetChildCount() const { return static_cast<int32_t>(children_.size()); }
  // Null for an index out of range.
  TPathNode* GetChild(int32_t index) const;
  // The parent's full path, a separator and the name; a root's name alone.
  std::string GetFullPath() const;

  const int32_t Index;
  // A root's full path without trailing separator; else the bare folder name.
  const std::string Name;
  TPathNode* const Parent;  // null for a root

 private:
  std::vector<TPathNode*> children_;
};

class TPathTree {
 public:
  int32_t Count() const { return static_cast<int32_t>(nodes_.size()); }

  // A root folder (trailing separators removed); its index.
  int32_t AddRoot(const std::string& path);
  // A folder named Name, linked under ParentIndex when that folder exists;
  // its index.
  int32_t AddFolder(int32_t parentIndex, const std::string& name);
  // Adds the sub-folders of folder Index as its children, in name order, and
  // with Recursive theirs below them, depth first. Only real folders count:
  // any name, with or without a point, and never a link to a folder, so that
  // a link cannot lead the scan round in a circle. A folder that cannot be
  // read has no children. Folder Index must have no children yet.
  void ScanFolder(int32_t index, bool recursive);
  // The full path of folder Index; empty for a bad index.
  std::string GetPath(int32_t index) const;
  // Null for a bad index.
  TPathNode* GetNode(int32_t index) const;

 private:
  std::vector<std::unique_ptr<TPathNode>> nodes_;
};

}  // namespace zn
