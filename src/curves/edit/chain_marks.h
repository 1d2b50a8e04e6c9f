#pragma once
// The marking protocol shared by the node edits: backups saved before a
// node changes, replace marks from the comparison with the backup, new
// nodes inserted behind their anchor.
#include <initializer_list>

#include "curves/curve_node.h"

namespace zn {

// Saves the backup of every node given (null ignored).
void SaveBackups(std::initializer_list<TCurveNode*> nodes);
// Marks every node given (null ignored) replaced exactly when it differs
// from its backup.
void MarkChangedNodes(std::initializer_list<TCurveNode*> nodes);
// A new node at Pt (weight and sliders 0) linked right after After, marked
// insert and carrying its anchor's Index.
TCurveNode* InsertNewAfter(TCurveNode& after, const TPoint2D& pt);
// Frees Node when it carries no change mark and anchors no new node, and
// sets it to null; its neighbours are joined.
void DropIfUnmarked(TCurveNode*& node);

}  // namespace zn
