#pragma once
// TPrintDialogModel: the state and rules of the "Print Options" dialog
// without widgets. It owns the dialog's printer geometry, print items and
// preview (TPrintPreview) and keeps them in step with the values the
// controls show: the print range, copies and extras, the scale and the
// position of the placed item, and the drag of the placed item over the
// preview.
//
// Values are exchanged by property id (the dialog's own ids below): Value
// answers none while a print run is busy or there is no current item (the
// bound controls are then disabled), and SetValue lays every item out again
// after a change it took.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "output/printing/print_preview.h"

namespace zn {

// The document's grid spacing properties (millimetres), which its windows
// show and the printed grid follows.
inline constexpr int32_t kDocGridSpacingXProp = 1221;
inline constexpr int32_t kDocGridSpacingYProp = 1222;

inline constexpr int32_t kPrintOwnerID = 260;
inline constexpr char kPrintDialogCaption[] = "Print Options";
inline constexpr char kPrintHelpLink[] = "PrintDlg";

// Property ids of the print dialog.
enum : int32_t {
  kPrintPropAction = 1,
  kPrintPropRulers = 2,
  kPrintPropAsImage = 10,
  kPrintPropGuides = 20,
  kPrintPropIncludeMasters = 21,
  kPrintPropGrid = 22,
  kPrintPropBackground = 23,
  kPrintPropPrintRulers = 24,
  kPrintPropScaleMode = 30,
  kPrintPropPositionMode = 31,
  kPrintPropRotate = 32,
  kPrintPropMirror = 33,
  kPrintPropPreviousPage = 40,
  kPrintPropNextPage = 41,
  kPrintPropCollate = 42,
  kPrintPropToFile = 43,
  kPrintPropDottedLine = 44,
  kPrintPropDimensions = 50,
  kPrintPropBorder = 51,
  kPrintPropUseMasters = 52,
  kPrintPropWireframe = 53,
  kPrintPropInBlack = 54,
  kPrintPropImages = 55,
  kPrintPropRegColor = 56,
  kPrintPropCutColor = 57,
  kPrintPropBaseColor = 58,
  kPrintPropScale = 100281,
  kPrintPropLeft = 100282,
  kPrintPropTop = 100283,
  kPrintPropWidth = 100284,
  kPrintPropHeight = 100285,
  kPrintPropCopies = 100286,
  kPrintPropRegMarks = 100287,
  kPrintPropColorMode = 100288,
  kPrintPropLayout = 100289,
};

// The items of the "Print Range" combo.
inline constexpr const char* kPrintRangeItems[] = {"All Pages ", "Current Page ", "Page Content",
                                                   "Current Selection", "Selected Pages"};
inline constexpr int32_t kRangeItemAllPages = 0;
inline constexpr int32_t kRangeItemCurrentPage = 1;
inline constexpr int32_t kRangeItemContent = 2;
inline constexpr int32_t kRangeItemSelection = 3;
inline constexpr int32_t kRangeItemSelectedPages = 4;

// "Enlarge" and "Reduce" scale by this factor.
inline constexpr float kPrintZoomStep = 1.05f;
// A dragged edge this close to the printable area's edge (preview pixels)
// snaps onto it.
inline constexpr float kPrintSnapPixels = 8;
inline constexpr TColor32 kPrintPreviewFill = 0xFFF8F8F8;

class TPrintDialogModel {
 public:
  // Job: the job to use, or null for a new one with the defaults, printing
  // all pages on PrinterIndex (PrinterName). Either way the job belongs to
  // Document from now on. The document's pages are renumbered.
  TPrintDialogModel(TRef<TZnDocument> document, TRef<TznPageObj> page, TRef<TznPrintJobInfo> job,
                    int32_t printerIndex, const std::string& printerName);

  TPrintPreview& Preview() { return preview_; }
  const TPrintPreview& Preview() const { return preview_; }
  TznPrintJobInfo& Job() const { return *preview_.Job; }
  TznPrinter& Printer() const { return *preview_.Printer; }

  // ---- Printer ----
  // Takes the chosen printer's metrics (none: a printer without paper) and
  // lays the items out on its paper.
  void SetPrinter(int32_t index, const std::string& name, const TPrinterDeviceMetrics* metrics);
  // The paper size in the user's unit, compacted, then ", (", the
  // resolution and ")".
  std::string PrinterLabel() const;

  // ---- Print range and items ----
  // The combo item the job's range shows.
  int32_t RangeItem() const;
  void SetRangeItem(int32_t item);
  // The pages chosen with "Select" (the current page's index when none):
  // the job's selected pages, the range "Selected Pages".
  void SetSelectedPages(std::vector<int32_t> pages);
  // The indices "Select" preselects: the job's, else the current page's.
  std::vector<int32_t> PagesToPreselect() const;
  int32_t CurrentPageIndex() const;
  // Rebuilds and lays out the items of the range; item 0 current.
  void RebuildPrintPages();
  void LayoutAll();
  // -1 for an index past the items.
  void SelectPrintPage(int32_t index);
  int32_t PrintPageCount() const { return static_cast<int32_t>(preview_.PrintPages.size()); }

  // ---- Values of the controls ----
  std::optional<double> Value(int32_t id) const;
  // False for ids the dialog does not know.
  bool SetValue(int32_t id, double value);
  void Enlarge() { SetValue(kPrintPropScale, preview_.Job->Scale * kPrintZoomStep); }
  void Reduce() { SetValue(kPrintPropScale, preview_.Job->Scale / kPrintZoomStep); }
  // "Reset" of size and position: actual size at the paper's origin.
  void ResetSizeAndPosition();
  // "Reset" of the layout options: the job's defaults.
  void ResetLayoutOptions();

  // ---- Dragging the placed item (preview pixels) ----
  TPoint2D PreviewToPaper(const TPoint2D& pixel) const;
  // False without a current item with a placed rectangle.
  bool BeginDrag(const TPoint2D& pixel);
  void DragTo(const TPoint2D& pixel);
  void EndDrag(const TPoint2D& pixel);
  bool Dragging = false;
  TPoint2D GrabPoint;
  TRect2D DragStartRect;
  TRect2D DragRect;

  bool Busy = false;
  bool AbortRequested = false;
  bool PrintToFile = false;
  bool UseDottedLine = false;

 private:
  bool SetOption(uint16_t bit, double value);
  void SetScale(float scale);
  void SetPosition(float left, float top);

  TPrintPreview preview_;
};

}  // namespace zn
