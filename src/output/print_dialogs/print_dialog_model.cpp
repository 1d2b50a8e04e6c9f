/*
 * Keeps a print job, its printer and the list of print pages in one preview state, and reads and
 * changes the dialog's values by property id. A change of the range, the guides or the included
 * masters rebuilds the page list and goes back to its first page; the other accepted values lay
 * the existing pages out again. Dragging works in paper units: BeginDrag records the grab point
 * and the starting rectangle, DragTo moves and snaps it, and EndDrag fixes the result with a new
 * layout. DragTo and EndDrag do nothing while Dragging is false.
 */
#include "output/print_dialogs/print_dialog_model.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "document/pages/page_list.h"
#include "foundation/data/data.h"
#include "foundation/general_utils.h"
#include "foundation/text/work_space.h"
#include "output/print_dialogs/dialog_preview.h"
#include "output/printing/print_items.h"

namespace zn {
namespace {

// A job passed in is used unchanged, and the printer arguments are then ignored. A new job starts
// with defaults and all pages; a negative printer index leaves its printer name empty.
TRef<TznPrintJobInfo> JobOrDefault(TRef<TznPrintJobInfo> job, int32_t printerIndex, const std::string& printerName) {
  if (job) return job;
  job = MakeRef<TznPrintJobInfo>();
  job->SetDefaults();
  job->PrintRange = kPrintRangeAllPages;
  job->PrinterIndex = printerIndex;
  job->PrinterName = printerIndex >= 0 ? printerName : std::string();
  return job;
}

// The one of the two edge distances that is smaller in size, when it is
// within the snap distance on the preview.
float SnapShift(float toNear, float toFar, float previewScale) {
  // The distances are in paper units and are scaled to pixels for the test, so snapping feels the
  // same at each preview scale. With 3 and -40 at scale 2, the shift is 3 and 6 pixels are
  // compared with the limit; past the limit the result is 0.
  const float shift = std::abs(toNear) <= std::abs(toFar) ? toNear : toFar;
  return std::abs(shift * previewScale) <= kPrintSnapPixels ? shift : 0;
}

TRect2D Moved(const TRect2D& r, float dx, float dy) { return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; }

// Rounds to the nearest whole number, so 599.9 is shown as 600 rather than cut to 599.
std::string FormatDpi(float dpi) { return std::to_string(static_cast<int32_t>(std::lround(dpi))); }

}  // namespace

TPrintDialogModel::TPrintDialogModel(TRef<TZnDocument> document, TRef<TznPageObj> page, TRef<TznPrintJobInfo> job,
                                     int32_t printerIndex, const std::string& printerName)
    : preview_(document, std::move(page), JobOrDefault(std::move(job), printerIndex, printerName),
               MakeRef<TznPrinter>()) {
  if (document) {
    preview_.Job->DocID = document->GetID();
    if (document->PageList) document->PageList->ReindexChildren(false);
    // The grid printed is the one the document's windows show.
    for (const auto& [id, spacing] : {std::pair{kDocGridSpacingXProp, &preview_.GridSpacingX},
                                      std::pair{kDocGridSpacingYProp, &preview_.GridSpacingY}})
      if (const std::unique_ptr<TData> value = document->GetPropData(id)) value->GetFloat(*spacing);
  }
  // Comes last, because building and laying out the pages uses the job, the printer and the
  // document set up above.
  RebuildPrintPages();
}

// ---- Printer ------------------------------------------------------------------

void TPrintDialogModel::SetPrinter(int32_t index, const std::string& name, const TPrinterDeviceMetrics* metrics) {
  Job().PrinterIndex = index;
  Job().PrinterName = name;
  // Without metrics the printer keeps the ones it had. The preview matrix is updated after they
  // are read, and the layout follows so that the pages fit the new paper.
  if (metrics) Printer().ReadPrinterMetrics(*metrics);
  Printer().UpdatePreviewMatrix();
  LayoutAll();
}

std::string TPrintDialogModel::PrinterLabel() const {
  const TznPrinter& p = Printer();
  const TWorkSpace millimetres;
  // A workspace with default settings formats the size when the preview has none of its own.
  const TWorkSpace& units = preview_.WorkSpace ? *preview_.WorkSpace : millimetres;
  const std::string size =
      CompactSizeText(units.FormatSize(units.FromMM(p.PaperWidth), units.FromMM(p.PaperHeight), kFormatAddSuffix));
  // The vertical resolution comes first when the two differ: 600 across and 1200 down gives
  // "1200_x_600_dpi", while 600 both ways gives "600_dpi".
  const std::string dpi = AlmostEqual(p.DpiX, p.DpiY) ? FormatDpi(p.DpiY) + "_dpi"
                                                      : FormatDpi(p.DpiY) + "_x_" + FormatDpi(p.DpiX) + "_dpi";
  return size + ", (" + dpi + ")";
}

// ---- Range and items ----------------------------------------------------------

int32_t TPrintDialogModel::RangeItem() const {
  // The reverse of SetRangeItem. Two items share the current-page range and are told apart by
  // ContentOnly; a range not listed here shows as all pages.
  switch (Job().PrintRange) {
    case kPrintRangeCurrentPage:
      return Job().ContentOnly ? kRangeItemContent : kRangeItemCurrentPage;
    case kPrintRangeSelection:
      return kRangeItemSelection;
    case kPrintRangeSelectedPages:
      return kRangeItemSelectedPages;
    default:
      return kRangeItemAllPages;
  }
}

void TPrintDialogModel::SetRangeItem(int32_t item) {
  static constexpr uint8_t kRanges[] = {kPrintRangeAllPages, kPrintRangeCurrentPage, kPrintRangeCurrentPage,
                                        kPrintRangeSelection, kPrintRangeSelectedPages};
  // The item is an index into kRanges, so the clamp must match its five entries, and their order
  // must match the kRangeItem constants.
  item = std::clamp(item, 0, 4);
  Job().PrintRange = kRanges[item];
  // A selection is marked as content only as well, although its range alone identifies it in
  // RangeItem.
  Job().ContentOnly = item == kRangeItemContent || item == kRangeItemSelection;
  RebuildPrintPages();
}

int32_t TPrintDialogModel::CurrentPageIndex() const {
  return preview_.Document ? PageIndexOf(*preview_.Document, preview_.Page.get()) : -1;
}

std::vector<int32_t> TPrintDialogModel::PagesToPreselect() const {
  if (!Job().SelectedPages.empty()) return Job().SelectedPages;
  // With no earlier choice the current page is offered; without a document that index is -1.
  return {CurrentPageIndex()};
}

void TPrintDialogModel::SetSelectedPages(std::vector<int32_t> pages) {
  // An empty choice falls back to the current page, so the stored list is not left empty.
  if (pages.empty()) pages.push_back(CurrentPageIndex());
  Job().SelectedPages = std::move(pages);
  SetRangeItem(kRangeItemSelectedPages);
}

// Without a document the list is not built anew, but layout and selection still run. Selecting
// index 0 gives the first page, or -1 when the list is empty.
void TPrintDialogModel::RebuildPrintPages() {
  if (preview_.Document) BuildPrintPages(Job(), *preview_.Document, preview_.Page.get(), preview_.PrintPages);
  LayoutAll();
  SelectPrintPage(0);
}

// The namespace has to be written out: inside the class the plain name finds this member and hides
// the free function.
void TPrintDialogModel::LayoutAll() { zn::LayoutAll(Printer(), preview_.PrintPages, Job()); }

void TPrintDialogModel::SelectPrintPage(int32_t index) {
  // An index outside the list becomes -1, which stands for no current page.
  preview_.CurrentIndex = index >= 0 && index < PrintPageCount() ? index : -1;
}

// ---- Values -------------------------------------------------------------------

std::optional<double> TPrintDialogModel::Value(int32_t id) const {
  const TznPrintPage* item = preview_.CurrentPrintPage();
  // While Busy is set or no page is current, no id has a value, not even those that do not depend
  // on a page.
  if (Busy || !item) return std::nullopt;
  const TznPrintJobInfo& job = Job();
  auto option = [&](uint16_t bit) -> double { return job.HasOption(bit) ? 1 : 0; };
  switch (id) {
    case kPrintPropAction: return 1;
    case kPrintPropRulers: return preview_.ShowRulers ? 1 : 0;
    case kPrintPropAsImage: return job.PrintAsImage;
    case kPrintPropGuides: return option(kPrintGuides);
    case kPrintPropIncludeMasters: return option(kPrintIncludeMasters);
    case kPrintPropGrid: return option(kPrintGrid);
    case kPrintPropBackground: return option(kPrintBackground);
    case kPrintPropPrintRulers: return option(kPrintRulers);
    case kPrintPropScaleMode: return job.ScaleMode;
    case kPrintPropPositionMode: return job.PositionMode;
    case kPrintPropRotate: return job.Rotate;
    case kPrintPropMirror: return job.Mirror;
    case kPrintPropPreviousPage:
      // For the two paging ids a value means that there is a page to step to; no value means the
      // end of the list is reached.
      if (preview_.CurrentIndex > 0) return 1;
      return std::nullopt;
    case kPrintPropNextPage:
      if (preview_.CurrentIndex + 1 < PrintPageCount()) return 1;
      return std::nullopt;
    case kPrintPropCollate:
      // Collating has a meaning from two copies on, so with fewer there is no value to show.
      if (job.Copies < 2) return std::nullopt;
      return option(kPrintCollate);
    case kPrintPropToFile: return PrintToFile ? 1 : 0;
    case kPrintPropDottedLine:
      // The dotted line belongs to the cut colour and has no value while that option is off.
      if (!job.HasOption(kPrintCutColor)) return std::nullopt;
      return UseDottedLine ? 1 : 0;
    case kPrintPropDimensions: return option(kPrintDimensions);
    case kPrintPropBorder: return option(kPrintBorder);
    case kPrintPropUseMasters: return option(kPrintUseMasters);
    case kPrintPropWireframe: return option(kPrintWireframe);
    case kPrintPropInBlack: return option(kPrintInBlack);
    case kPrintPropImages: return option(kPrintImages);
    case kPrintPropRegColor: return option(kPrintRegColor);
    case kPrintPropCutColor: return option(kPrintCutColor);
    case kPrintPropBaseColor: return option(kPrintBaseColor);
    case kPrintPropScale: return job.Scale;
    case kPrintPropLeft: return item->PlacedRect.Left;
    case kPrintPropTop: return item->PlacedRect.Top;
    // The size comes from the unscaled source and the job's scale, matching how SetValue turns a
    // size back into a scale. A source 100 wide at scale 0.5 reads as 50.
    case kPrintPropWidth: return RectWidth(item->SourceRect) * job.Scale;
    case kPrintPropHeight: return RectHeight(item->SourceRect) * job.Scale;
    case kPrintPropCopies: return job.Copies;
    case kPrintPropRegMarks: return job.RegMarks;
    case kPrintPropColorMode: return preview_.PreviewColorMode;
    case kPrintPropLayout: return job.LayoutMode;
    default: return std::nullopt;
  }
}

bool TPrintDialogModel::SetOption(uint16_t bit, double value) {
  uint16_t& options = Job().PrintOptions;
  // The casts are needed because the bit operations are done in int. Other bits keep their state.
  options = value != 0 ? static_cast<uint16_t>(options | bit) : static_cast<uint16_t>(options & ~bit);
  return true;
}

void TPrintDialogModel::SetScale(float scale) {
  TznPrintJobInfo& job = Job();
  if (scale < 0) scale = 0;
  // A scale of zero would make the page vanish, so zero and, through the line above, negative
  // values become 1.
  if (AlmostZero(scale)) scale = 1;
  job.Scale = scale;
  // The mode is derived from the number, so typing 1 or 0.1 selects the matching preset instead of
  // the custom mode. A typed scale also ends any automatic layout.
  job.ScaleMode = AlmostEqual(scale, 1) ? kScaleActual : AlmostEqual(scale, 0.1f) ? kScaleOneTenth : kScaleCustom;
  job.LayoutMode = kLayoutManual;
}

// Both coordinates are stored together, and the modes are switched to custom and manual to record
// that the user chose the place.
void TPrintDialogModel::SetPosition(float left, float top) {
  TznPrintJobInfo& job = Job();
  job.SetLeft(left);
  job.SetTop(top);
  job.PositionMode = kPositionCustom;
  job.LayoutMode = kLayoutManual;
}

bool TPrintDialogModel::SetValue(int32_t id, double value) {
  TznPrintJobInfo& job = Job();
  const TznPrintPage* item = preview_.CurrentPrintPage();
  // Clamped before the cast, since converting a double that does not fit into the integer type is
  // undefined.
  const auto asByte = [&] { return static_cast<uint8_t>(std::clamp(value, 0.0, 255.0)); };
  switch (id) {
    case kPrintPropAction: break;
    case kPrintPropRulers: preview_.ShowRulers = value != 0; break;
    case kPrintPropAsImage: job.PrintAsImage = value != 0; break;
    case kPrintPropGuides:
    case kPrintPropIncludeMasters:
      SetOption(id == kPrintPropGuides ? kPrintGuides : kPrintIncludeMasters, value);
      // These two options affect which pages are built, so a new layout is not enough.
      // RebuildPrintPages does the layout itself, hence the return before the shared call at the
      // end.
      RebuildPrintPages();
      return true;
    case kPrintPropGrid: SetOption(kPrintGrid, value); break;
    case kPrintPropBackground: SetOption(kPrintBackground, value); break;
    case kPrintPropPrintRulers: SetOption(kPrintRulers, value); break;
    case kPrintPropScaleMode:
      job.ScaleMode = asByte();
      job.LayoutMode = kLayoutManual;
      // A new scale mode changes the printed size, so the page is centred again instead of keeping
      // its old place.
      job.PositionMode = kPositionCentred;
      break;
    case kPrintPropPositionMode:
      job.PositionMode = asByte();
      job.LayoutMode = kLayoutManual;
      break;
    case kPrintPropRotate:
      job.Rotate = value != 0;
      job.LayoutMode = kLayoutManual;
      break;
    case kPrintPropMirror: job.Mirror = value != 0; break;
    case kPrintPropPreviousPage:
      // At the end of the list the step is ignored, but the id still counts as taken.
      if (preview_.CurrentIndex > 0) SelectPrintPage(preview_.CurrentIndex - 1);
      break;
    case kPrintPropNextPage:
      if (preview_.CurrentIndex + 1 < PrintPageCount()) SelectPrintPage(preview_.CurrentIndex + 1);
      break;
    case kPrintPropCollate: SetOption(kPrintCollate, value); break;
    case kPrintPropToFile: PrintToFile = value != 0; break;
    case kPrintPropDottedLine: UseDottedLine = value != 0; break;
    case kPrintPropDimensions: SetOption(kPrintDimensions, value); break;
    case kPrintPropBorder: SetOption(kPrintBorder, value); break;
    case kPrintPropUseMasters: SetOption(kPrintUseMasters, value); break;
    case kPrintPropWireframe: SetOption(kPrintWireframe, value); break;
    case kPrintPropInBlack: SetOption(kPrintInBlack, value); break;
    case kPrintPropImages: SetOption(kPrintImages, value); break;
    case kPrintPropRegColor: SetOption(kPrintRegColor, value); break;
    case kPrintPropCutColor: SetOption(kPrintCutColor, value); break;
    case kPrintPropBaseColor: SetOption(kPrintBaseColor, value); break;
    case kPrintPropScale: SetScale(static_cast<float>(value)); break;
    case kPrintPropLeft:
    case kPrintPropTop: {
      if (!item) return false;
      const float v = static_cast<float>(value);
      // One coordinate is edited at a time; the other is read from the current placement, so the
      // page does not jump along that axis.
      SetPosition(id == kPrintPropLeft ? v : item->PlacedRect.Left, id == kPrintPropTop ? v : item->PlacedRect.Top);
      break;
    }
    case kPrintPropWidth:
    case kPrintPropHeight: {
      if (!item) return false;
      const float source = id == kPrintPropWidth ? RectWidth(item->SourceRect) : RectHeight(item->SourceRect);
      // The source size is the divisor of the scale below.
      if (AlmostZero(source)) return false;
      // The size is raised to at least 1 and turned into one scale for both directions. A width of
      // 50 for a source 200 wide gives 50 / 200 = 0.25, and the height follows.
      SetScale(static_cast<float>(std::max(value, 1.0)) / source);
      break;
    }
    case kPrintPropCopies: job.Copies = static_cast<int32_t>(std::clamp(value, 1.0, 9999.0)); break;
    case kPrintPropRegMarks: job.RegMarks = static_cast<int32_t>(std::clamp(value, 0.0, 4.0)); break;
    case kPrintPropColorMode:
      preview_.PreviewColorMode = static_cast<uint8_t>(std::clamp(value, 0.0, 2.0));
      // The colour tables are needed just for the modes other than RGB, so they are prepared when
      // such a mode is first wanted.
      if (preview_.PreviewColorMode != kPreviewRGB) preview_.EnsureColorLuts();
      break;
    case kPrintPropLayout: job.LayoutMode = static_cast<uint8_t>(std::clamp(value, 0.0, 4.0)); break;
    default: return false;
  }
  // Every case that ends in a break arrives here, so the placed rectangles match the job again
  // before the caller reads them.
  LayoutAll();
  return true;
}

void TPrintDialogModel::ResetSizeAndPosition() {
  Job().PositionMode = kPositionPaperOrigin;
  Job().SetLeft(0);
  Job().SetTop(0);
  SetValue(kPrintPropScaleMode, kScaleActual);
}

void TPrintDialogModel::ResetLayoutOptions() {
  Job().SetDefaults();
  // The page list depends on the job's options, so after a reset it is built again and not merely
  // laid out.
  RebuildPrintPages();
}

// ---- Dragging -----------------------------------------------------------------

TPoint2D TPrintDialogModel::PreviewToPaper(const TPoint2D& pixel) const {
  const TznPrinter& p = Printer();
  // A scale that is not positive counts as 1, which keeps the division below defined.
  const float s = p.PreviewScale > 0 ? p.PreviewScale : 1;
  // Undoes the preview's offset and then its scale: pixel 120 with an offset of 20 and a scale of
  // 2 is 50 on the paper.
  return {(pixel.X - p.PreviewOffsetX) / s, (pixel.Y - p.PreviewOffsetY) / s};
}

bool TPrintDialogModel::BeginDrag(const TPoint2D& pixel) {
  const TznPrintPage* item = preview_.CurrentPrintPage();
  if (Busy || !item || !RectIsValid(item->PlacedRect)) return false;
  GrabPoint = PreviewToPaper(pixel);
  // The starting rectangle stays fixed during the drag, while DragRect follows the pointer.
  DragStartRect = DragRect = item->PlacedRect;
  Dragging = true;
  return true;
}

void TPrintDialogModel::DragTo(const TPoint2D& pixel) {
  if (!Dragging) return;
  const TPoint2D at = PreviewToPaper(pixel);
  // Moves from the starting rectangle and not from the last one, so earlier snaps do not add up
  // and the page can leave an edge again.
  TRect2D r = Moved(DragStartRect, at.X - GrabPoint.X, at.Y - GrabPoint.Y);
  const TRect2D printable = Printer().GetPrintableRect();
  const float s = Printer().PreviewScale;
  // Each axis snaps on its own, to whichever printable edge is nearer. With the printable left at
  // 5 and the page at 4, the shift is +1 if that lies within the snap distance.
  r = Moved(r, SnapShift(printable.Left - r.Left, printable.Right - r.Right, s),
            SnapShift(printable.Top - r.Top, printable.Bottom - r.Bottom, s));
  DragRect = r;
  // The job receives the position during the drag, but the pages are not laid out until EndDrag;
  // until then DragRect holds the moving place.
  Job().PositionMode = kPositionCustom;
  Job().SetLeft(r.Left);
  Job().SetTop(r.Top);
}

void TPrintDialogModel::EndDrag(const TPoint2D& pixel) {
  if (!Dragging) return;
  // Has to run before Dragging is cleared, because DragTo returns at once without it. It also
  // takes in the release point, which may differ from the last move.
  DragTo(pixel);
  Dragging = false;
  Job().LayoutMode = kLayoutManual;
  Job().PositionMode = kPositionCustom;
  LayoutAll();
}

}  // namespace zn
