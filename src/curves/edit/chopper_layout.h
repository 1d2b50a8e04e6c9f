#pragma once
// How the curve chopper turns its results into a TCurveUndo.
//
// TChopperLayout is the layout of an edit over several contours: every
// record starts marked with the scratch bit as removed; contours the edit
// does not touch are kept as they are, the node chains of touched contours
// place their kept records (by Index) and new records (marked insert) in
// contour order, and the records still marked at the end are removed.
#include <cstdint>
#include <memory>
#include <vector>

#include "curves/base_curve.h"
#include "curves/curve_undo.h"

namespace zn {

class TChopperLayout {
 public:
  // Clears the change and scratch bits of all records and marks every
  // record scratch.
  explicit TChopperLayout(TBaseCurve& curve);

  // The contour's records stay, in place.
  void KeepContour(const TBaseContour& contour);
  // Takes and frees a touched contour's chain (any node of it; a ring starts
  // at its node with the contour-start flag). A chain of fewer than two
  // nodes makes no contour.
  void AddChain(TCurveNode* chain);
  // The removed records, the terminator; the scratch bits cleared again.
  std::unique_ptr<TCurveUndo> Finish(int32_t contourIndex = -1);

 private:
  TBaseCurve& curve_;
  std::unique_ptr<TCurveUndo> undo_;
  std::vector<bool> claimed_;
  int32_t dst_ = 0;
  int32_t newIndex_ = 0;
};

// Makes every chain node that names a record already claimed (or no record)
// new, so that a record is kept at most once; claims the others. Nodes
// marked delete are left alone.
void ClaimRecords(TCurveNode* chain, std::vector<bool>& claimed);
// The change of one contour rebuilt from Chain (any node of it; null when
// nothing is left): the chain reconciled with the records (by curve
// positions when Positions, else by record index), the contour's unnamed
// records added as removed. A chain of fewer than two nodes removes the
// contour. The scratch bits are cleared again.
std::unique_ptr<TCurveUndo> ContourChainUndo(TBaseContour& contour, TCurveNode* chain, bool positions);
// The chain's first node: the head of an open chain, the node with the
// contour-start flag in a ring (else the node handed in).
TCurveNode* ChainStart(TCurveNode* chain);

}  // namespace zn
