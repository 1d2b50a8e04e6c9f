#pragma once
// TCurveJoiner: the mouse editor of the join, range and break tools. Two
// picks on the curve (a press and a second press, each adjustable by
// dragging) are joined by a spiral, a corner or a line, or the range
// between them is reduced or deleted; the break tool cuts the contour at one
// pick. Each finished gesture leaves one change; a right click, "Cancel" or
// a click on nothing ends the tool.
#include <cstdint>
#include <memory>

#include "editing/curve_tools/curve_pick.h"
#include "editing/curve_tools/curve_tool_editor.h"
#include "geometry/conic/qr_spline.h"

namespace zn {

enum TJoinKind : uint8_t { jkNone, jkSpiral, jkLine, jkSharp, jkRange };

// Drag states.
enum : int32_t {
  jdsIdle = 0,
  jdsFinish = 6,
  jdsStart = 12,
  jdsEnd = 13,
};

struct TPickPair {
  TCurvePick Start;
  TCurvePick End;
};

class TCurveJoiner : public TCurveToolEditor {
 public:
  // Sets the tool (111 .. 116) and clears the picks.
  void SetJoinMode(int32_t toolID);

  void Attach(int32_t modeID, IViewLayer* viewLayer, TBaseCurve* curve, IMouseEditWindow* window) override;
  void ModeChanged(int32_t modeID) override;
  void HideOverlays() override;
  bool MouseDown(uint8_t flags, const TMouseData& mouse) override;
  uint8_t MouseMove(const TMouseData& mouse) override;
  uint8_t MouseUp(const TMouseData& mouse) override;
  std::unique_ptr<TFocusInfo> GetFocusInfo(int32_t mode, uint8_t shift, const TMouseData& mouse) override;

  TJoinKind GetJoinKind() const { return joinKind_; }
  const TPickPair& GetPicks() const { return picks_; }

  // ---- Picking ----
  TCurvePick FindStartPick(const TMouseData& data) const;
  // The pair with its end found near P (the start kept); the end stays
  // empty within 18 pixels of the start or away from a usable contour.
  TPickPair FindEndPick(const TPickPair& pair, const TPoint2D& p, TShiftState shift, float pixel) const;
  // A press on the pair: 1 the start was (re)picked, 2 the end was picked,
  // 0 nothing.
  int32_t TrackPick(TPickPair& pair, const TMouseData& data) const;

  // ---- Results (document coordinates) ----
  // The pieces joining First to Second by the tool's kind; empty when none.
  TQRSplineList MakeJoinSplines(const TCurvePick& first, const TCurvePick& second, float pixel, bool ctrl) const;
  TCurveChange MakeJoinUndo(const TCurvePick& start, const TCurvePick& end, float pixel, bool ctrl) const;
  TCurveChange ReduceRangeUndo(const TCurvePick& start, const TCurvePick& end) const;
  TCurveChange DeleteRangeUndo(const TCurvePick& start, const TCurvePick& end) const;
  TCurveChange BreakUndo(const TCurvePick& start) const;

 private:
  TCurvePick BuildPick(float tol, float pos) const;
  TQRSplineList SharpSplines(const TCurvePick& first, const TCurvePick& second) const;
  TQRSplineList RangeSplines(const TCurvePick& first, const TCurvePick& second) const;
  void ClearPicks() { picks_ = {}; }
  void UpdateStart();
  void UpdateEnd();
  // ---- Overlays (curve_joiner_layers.cpp) ----
  void ShowNodes();
  void ShowMarkers(bool on);
  void ShowPreview(bool on);
  void DrawArrow(TCanvasEx& canvas, const TCurvePick& pick, bool reversed, bool big, TColor32 color) const;
  const char* BandCaption() const;

  TJoinKind joinKind_ = jkNone;
  bool sameContourOnly_ = false;
  bool orderByPosition_ = false;
  TPickPair picks_;
  bool startMarkerReversed_ = false;
};

}  // namespace zn
