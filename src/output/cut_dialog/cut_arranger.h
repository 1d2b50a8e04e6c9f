#pragma once
// The arrange commands of the cut file manager: they rework the curves of
// the current colour of a cut job before it is cut (duplicate, delete,
// group, break, combine, move, resize, rotate, weed boxes, align marks,
// splitting into overlapping panels, nesting and grouping). They work on
// the dialog's model, not on widgets, so the dialog and tests drive them
// alike.
//
// Every command that changes the job is one undo step: the model's
// BeginChange, the change, then EndChange, or CancelChange when nothing
// changed. Each returns true when it made a step. The selection is the
// curves whose selected bit is set; its rectangle is in page-job space, and
// sizes and positions the user types are in job space (the current group's
// layout).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "geometry/affine_matrix.h"

namespace zn {

class TCutDialogModel;
class TCutGroupViewer;
class TGeoCurve;

// Tag2 values the arrange commands give new curves.
inline constexpr int32_t kTagCombined = 1;       // combined curve, selected
inline constexpr int32_t kTagWeedLine = 2;       // weed line or edge line
inline constexpr int32_t kTagWeedBox = 3;        // weed or speed box, selected
inline constexpr int32_t kTagAlignMark = 4;      // align mark
inline constexpr int32_t kTagAlignSelected = 5;  // align mark, selected

inline constexpr float kRotateStep = 0.08726646f;  // 5 degrees
inline constexpr float kQuarterTurn = 1.5707964f;
// Align marks and split marks sit this far outside what they mark.
inline constexpr float kMarkDistance = 15;
inline constexpr float kMarkSize = 10;
inline constexpr float kTriangleHalfWidth = 10.6066f;  // 15 * sqrt(0.5)
// Points of new curves closer than this merge.
inline constexpr float kArrangeMergeTol = 0.0001f;
// Automatic grouping joins objects closer than this (mm).
inline constexpr float kAutoGroupDistance = 5;

class TCutArranger {
 public:
  explicit TCutArranger(TCutDialogModel& model) : Model(model) {}

  TCutDialogModel& Model;

  // Binds the commands to the model's command table.
  void BindCommands();

  // ---- Selection commands (arrange mode, with a selection) ----
  bool DuplicateSelection();
  bool DeleteSelection();
  bool GroupSelection();
  bool UngroupSelection();
  bool BreakSelection();
  bool CombineSelection();

  // ---- Selection geometry (job space) ----
  bool HasSelection() const;
  // Union of the bounds of every selected curve of the job, any colour.
  TRect2D SelectionRect() const;
  std::optional<float> GetSelectionValue(int32_t property) const;
  // False for a property this level does not know.
  bool SetSelectionValue(int32_t property, float value);
  bool RotateSelection(float angle);
  bool RotateSelection90() { return RotateSelection(kQuarterTurn); }
  // Selects the whole current colour and turns it a quarter about the top
  // left corner of its bounds.
  bool RotateAll();
  bool FitSelectionToMedia();
  // Every selected curve of the job mapped by its matrix followed by Map.
  bool TransformSelection(const TAffineMatrix& map);
  // Selects the curves of the current colour, and only those.
  void SelectCurrentColor();

  // ---- Weeding and marks ----
  // A weed box (Weed) or a speed box around the selection, grouped with it.
  bool AddWeedBox(bool weed);
  bool SpeedBox();  // Break Contours, then a speed box
  bool DeleteWeedBoxes();
  // Turns the group's automatic weed boxes into curves of the job.
  bool FlattenWeedBoxes();
  bool AddAlignMarks();
  // A pair of chevrons, apex to apex at P, as a new selected group.
  bool PlaceAlignMark(TPoint2D p);
  // Double click at P (page-job space) with Scale world units per pixel:
  // toggles a weed line of the weed element under P. False when no weed
  // element of the current colour is under P (the click is not consumed).
  bool ToggleWeedLineAt(TPoint2D p, float scale);
  // Cuts the selection at P (job space) into two panels that overlap by the
  // group's bleed.
  bool SplitSelection(bool vertical, float p);

  // ---- Whole colour ----
  bool AutoNest();
  bool AutoGroup();
  bool ResetOrigin();

 private:
  TCutGroupViewer& Viewer() const;
  // One undo step around Change, which says whether it changed the job.
  bool Bracket(bool refit, const std::function<bool()>& change);
  TAffineMatrix JobMatrix() const;
  // The selection rectangle mapped into job space (corner by corner).
  TRect2D SelectionInJob() const;
  // The map taking job-space rectangle From onto To, in page-job space.
  TAffineMatrix JobRectMap(const TRect2D& from, const TRect2D& to) const;
  bool SetSelectionRect(const TRect2D& to);
  bool NestCurrentColor();
};

// Union of the world bounds of Curves; kEmptyCutBounds for none.
TRect2D CurvesBounds(const std::vector<TGeoCurve*>& curves);

// ---- Mark shapes (page-job space) ----
// Chevron with its apex at P opening toward +x (D = 1) or -x (D = -1).
std::unique_ptr<TGeoCurve> MakeChevronH(TPoint2D p, float d);
// The same along y.
std::unique_ptr<TGeoCurve> MakeChevronV(TPoint2D p, float d);
// A closed triangle with its base on P's line, pointing down 15 mm.
std::unique_ptr<TGeoCurve> MakeTriangleMark(TPoint2D p);

}  // namespace zn
