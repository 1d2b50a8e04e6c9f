/*
 * Small steps that node edits combine on a linked chain: back up, change, mark against the backup,
 * insert or drop.
 */
#include "curves/edit/chain_marks.h"

namespace zn {

void SaveBackups(std::initializer_list<TCurveNode*> nodes) {
  for (TCurveNode* node : nodes)
    if (node) node->SaveBackup();
}

void MarkChangedNodes(std::initializer_list<TCurveNode*> nodes) {
  for (TCurveNode* node : nodes)
    if (node) node->MarkIfChanged();
}

TCurveNode* InsertNewAfter(TCurveNode& after, const TPoint2D& pt) {
  auto* node = new TCurveNode(pt, 0);
  node->Index = after.Index;
  node->Flags = kNodeInsert;
  after.InsertAfter(node);
  return node;
}

void DropIfUnmarked(TCurveNode*& node) {
  if (!node || node->HasFlags(kNodeChangeMarks)) return;
  // InsertNewAfter gave the new node this node's Index, so the anchor has to stay; a node that is
  // its own Next anchors nothing.
  if (node->Next && node->Next != node && node->Next->HasFlags(kNodeInsert)) return;
  node->Unlink(true);
  delete node;
  node = nullptr;
}

}  // namespace zn
