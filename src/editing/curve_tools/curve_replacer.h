#pragma once
// TCurveReplacer: the replace-section tool. The user places a chain of
// section points whose first and last lie on one contour (interior points
// may leave it, the ends slide along it), marks points as corners with a
// right click, and "Apply" (or a right click elsewhere) replaces the part
// of the contour between the end points by a smooth spline through the
// points, as one change. "Cancel" ends the tool.
#include <cstdint>
#include <memory>
#include <vector>

#include "editing/curve_tools/curve_pick.h"
#include "editing/curve_tools/curve_tool_editor.h"
#include "geometry/curve/geo_curve.h"

namespace zn {

// Drag states.
enum : int32_t {
  rdsIdle = 0,
  rdsApply = 6,
  rdsCancel = 8,
  rdsPoint = 11,
};

class TCurveReplacer : public TCurveToolEditor {
 public:
  void Attach(int32_t modeID, IViewLayer* viewLayer, TBaseCurve* curve, IMouseEditWindow* window) override;
  void Detach() override;
  void ModeChanged(int32_t modeID) override;
  void HideOverlays() override;
  bool MouseDown(uint8_t flags, const TMouseData& mouse) override;
  uint8_t MouseMove(const TMouseData& mouse) override;
  uint8_t MouseUp(const TMouseData& mouse) override;
  std::unique_ptr<TFocusInfo> GetFocusInfo(int32_t mode, uint8_t shift, const TMouseData& mouse) override;

  const TPoint2DArray& GetSectionPoints() const { return points_; }
  const std::vector<bool>& GetSectionCorners() const { return corners_; }
  const TCurvePick& GetFirstPick() const { return firstPick_; }
  const TCurvePick& GetLastPick() const { return lastPick_; }
  // The spline through the section points (document coordinates); null for
  // fewer than two points.
  TGeoCurvePtr SectionCurve() const;

 private:
  void ClearSection();
  TCurvePick BuildSectionPick(float tol, float pos) const;
  TCurvePick FindSectionPick(const TMouseData& data) const;
  // The pick on the first pick's contour within 100 pixels; with Orient the
  // first and the new pick are turned to run the way the section does.
  TCurvePick PickOnFirstContour(const TMouseData& data, bool orient);
  int32_t AddSectionPoint(const TCurvePick& pick, bool corner);
  int32_t HitSectionPoint(const TMouseData& data) const;
  void DragSectionPoint();
  TPoint2D EndTangent(const TCurvePick& pick, bool corner, const TPoint2D& from, const TPoint2D& to) const;
  TQRSplineList SectionSplines(bool reverse) const;
  TCurveChange ReplaceUndo() const;
  void ShowSection();
  std::unique_ptr<TVectorLayer> SectionLayer() const;

  TCurvePick firstPick_;
  TCurvePick lastPick_;
  TPoint2DArray points_;
  std::vector<bool> corners_;
  int32_t hotIndex_ = -1;
};

}  // namespace zn
