#pragma once
// The state of the cut file manager dialog, apart from its widgets: the job
// (a cut maker with its viewer and group manager), the view options, the
// mouse tool, the curve selection and the edit bracket that every command
// changing the job follows:
//
//   BeginChange(); ...change the job...; EndChange(refit) or CancelChange();
//
// EndChange files an undo step and leads to JobChanged, which refreshes the
// host's lists and controls and repaints the view.
//
// Properties: GetData answers the dialog's and the job's own values first,
// then asks the levels added with AddLevel in their order (colour group,
// tile, selection); null disables a control. SetData applies a control's
// value the same way. Without a job (no group manager) every property reads
// null and SetData does nothing.
//
// Commands bound in Commands are the job's buttons and menu entries; the
// selection command property (2) runs the command of its value. Point tools
// of arrange mode (align marks, weed lines, split lines) go through the
// installed IArrangePointTools.
//
// The widgets come in through ICutDialogHost; a model without host works
// headless (tests), its refreshes then do nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/data/data.h"
#include "foundation/release_obj.h"
#include "geometry/affine_matrix.h"
#include "output/cut_dialog/cut_dialog_commands.h"
#include "output/cut_dialog/cut_dialog_props.h"
#include "output/cutting/cut_maker.h"
#include "output/output_services.h"

namespace zn {

class TGeoCurve;
class TWorkSpace;

// What the dialog's widgets do for the model.
class ICutDialogHost {
 public:
  virtual ~ICutDialogHost() = default;
  // Size of the view in pixels.
  virtual int32_t ViewWidth() const = 0;
  virtual int32_t ViewHeight() const = 0;
  // Refill the colour list (and the colour choice), keeping the current
  // colour and the groups' selected flags.
  virtual void FillColorList() = 0;
  // Refill the tile choices of the current group and the list of tiles.
  virtual void FillTileList() = 0;
  // Show every control's value again.
  virtual void UpdateControls() = 0;
  virtual void UpdateScrollBars() = 0;
  // Draw the view anew and show it.
  virtual void RepaintView() = 0;
};

// A level of properties: a colour group's, a tile's or the selection's.
class ICutPropertyLevel {
 public:
  virtual ~ICutPropertyLevel() = default;
  // Null for an id the level does not know or cannot answer now.
  virtual std::unique_ptr<TData> GetData(int32_t id) = 0;
  // False for an id the level does not handle.
  virtual bool SetData(const TData& data) = 0;
};

// The tools of arrange mode that act at a point of the view.
class IArrangePointTools {
 public:
  virtual ~IArrangePointTools() = default;
  // Align mark tool: a pair of marks at P (page-job space).
  virtual void PlaceAlignMark(TPoint2D p) = 0;
  // Double click at P with Scale (world units per pixel) on a weed element:
  // true when the click was taken.
  virtual bool ToggleWeedLineAt(TPoint2D p, float scale) = 0;
  // Cut the selection at Position (job space) into two overlapping panels.
  virtual void SplitSelection(bool vertical, float position) = 0;
};

class TCutDialogModel {
 public:
  // Maker holds the page; its job is built by BuildJob.
  explicit TCutDialogModel(TRef<TCutMaker> maker);
  ~TCutDialogModel();
  TCutDialogModel(const TCutDialogModel&) = delete;
  TCutDialogModel& operator=(const TCutDialogModel&) = delete;

  // ---- The job ----
  TCutMaker* CutMaker() const { return maker_.get(); }
  TCutGroupViewer* Viewer() const { return maker_ ? maker_->Viewer.get() : nullptr; }
  TGeoGroupManager* Manager() const { return maker_ ? maker_->Manager() : nullptr; }
  TCompoundGeo* JobGeometry() const;
  TGeoCutGroup* CurrentGroup() const;
  TGeoCutTile* CurrentTile() const;
  int32_t ColorIndex() const;
  bool ArrangeMode() const;
  // Replaces the cut maker (a loaded job) and shows its colour 0, tile 0.
  void SetCutMaker(TRef<TCutMaker> maker);
  // Builds the groups from the page, groups nearby curves, and shows colour
  // 0, tile 0.
  void BuildJob();
  // Throws the edits and undo steps away and builds the job again.
  void ResetToJob();
  // The media size of the cut maker into JobMediaWidth and JobMediaLength.
  void ReadMediaSize();

  // ---- Showing ----
  void SelectColorAndTile(int32_t colorIndex, int32_t tileIndex, bool clearListSelection);
  void ZoomToAll(bool repaint);
  void Redraw();
  // The viewer's layout made valid for the view's size; false when there is
  // nothing to show.
  bool PrepareView();
  // The "Tile View" box: arrange mode when ticked.
  void SetTileView(bool arrange);
  void SetSideView(bool side);
  void UpdateControls();
  // The viewer's OnChange.
  void JobChanged();

  // Display colour of a colour index of the job (an index outside the
  // colour list stands for the contour-cut colour), dimmed on request.
  uint32_t GetDisplayColor(int32_t colorIndex, bool dim) const;
  // A length in the user's unit with its suffix (millimetres without a
  // workspace).
  std::string FormatLength(float mm) const;
  std::string FormatSize(float width, float height) const;

  // ---- Edit bracket ----
  void BeginChange();
  void EndChange(bool refit);
  void CancelChange();
  bool Undo();
  bool Redo();
  // Undoes every edit the undo list still holds (the last three); they stay
  // to be redone.
  void RevertEdits();

  // ---- Selection (bit 0 of a curve's Tag2) ----
  static bool IsCurveSelected(const TGeoCurve* curve);
  static void SetCurveSelected(TGeoCurve* curve, bool selected);
  // The curve is of the current colour (every curve while it is -1).
  bool HasCurrentColor(const TGeoCurve& curve) const;
  // The largest group id (Tag) of the job's curves; -1 when none.
  int32_t MaxGroupID() const;
  // The selected curves of the current colour, in job order.
  std::vector<TGeoCurve*> SelectedCurves() const;
  bool HasSelection() const;
  void DeselectAll();
  // Index of the current-colour curve P hits best (outline over inside over
  // bounds, the lower index among equals); -1 when none.
  int32_t HitTestCurve(TPoint2D p, float scale) const;
  // True when any curve's state changed.
  bool SelectCurves(int32_t index, TCutSelectMode mode, bool withGroup);
  bool SelectInRect(const TRect2D& r, TCutSelectMode mode);
  // Selection bounds from the curves (arrange mode) or the current tile.
  void UpdateSelectionBounds();
  // Every selected curve of the job gets Map after its matrix.
  void TransformSelection(const TAffineMatrix& map);

  // ---- Properties ----
  std::unique_ptr<TData> GetData(int32_t id);
  bool SetData(const TData& data);
  // Levels are asked in the order added; the model does not own them.
  void AddLevel(ICutPropertyLevel* level);
  void RemoveLevel(ICutPropertyLevel* level);

  // ---- Hooks ----
  ICutDialogHost* Host = nullptr;
  // Units of lengths shown to the user; may stay null.
  TWorkSpace* WorkSpace = nullptr;
  // The spool folder, the cut spooler and the user's message boxes; the
  // job's failures are shown through it.
  TOutputServices Output;
  IArrangePointTools* PointTools = nullptr;
  TCutCommandTable Commands;

  // ---- Dialog state ----
  float JobMediaWidth = 0;
  float JobMediaLength = 0;
  int32_t ToolMode = ctPicker;
  bool ApplyToAll = false;
  bool ShowDimensions = true;
  bool SolidView = true;
  bool AllBlack = false;
  bool DraftView = false;
  bool ShowBorder = false;
  bool TileViewBox = false;  // "Tile View" ticked: arrange mode
  bool SideViewBox = false;
  // Page-job space in arrange mode, media space in tile mode.
  TRect2D SelectionBounds = kEmptyCutBounds;
  // The chosen cutter's name, shown under the cutter in the tile view.
  std::string CutterName;

 private:
  std::unique_ptr<TData> GetOwnData(int32_t id);
  bool SetOwnData(const TData& data);
  void AttachViewer();
  void TakeViewSize(TCutGroupViewer& viewer) const;
  void ViewerChanged(TCutGroupViewer* sender);
  void AutoGroupAll(float margin);
  void ClearView();

  TRef<TCutMaker> maker_;
  // Output must come first: the messages refer to it.
  TOutputCutMessages cutMessages_{Output};
  std::vector<ICutPropertyLevel*> levels_;
};

// The box test of the dialog: a flat side becomes half a unit wide; false
// when nothing of the box remains.
bool IsValidCutBox(TRect2D& r);

}  // namespace zn
