/*
 * Holds a printer's geometry in millimetres and works out from it where items land on the paper
 * and how the paper sits in the preview. Metrics have to be read first; after a new reading the
 * preview matrix and the layouts are out of date until UpdatePreviewMatrix and LayoutPage run
 * again. LayoutPage lets AutoLayout settle the modes, then picks source, scale and position and
 * maps the source's corners onto the paper. The job is input and output at once: modes and scale
 * are written back into it.
 */
#include "output/printing/zn_printer.h"

#include <algorithm>

#include "foundation/general_utils.h"
#include "output/printing/print_job_info.h"
#include "output/printing/print_page.h"

namespace zn {
namespace {

constexpr float kMmPerInch = 25.4f;

// 600 pixels at 300 dpi are 50.8 mm.
float PixelsToMm(int32_t pixels, float dpi) { return static_cast<float>(pixels) * kMmPerInch / dpi; }

// The comparison is strict, so an item of exactly the given size counts as fitting.
bool IsWiderOrTaller(const TRect2D& r, float width, float height) {
  return RectWidth(r) > width || RectHeight(r) > height;
}

// The three paper points the source's top-left, top-right and bottom-left
// corners go to, for the placed rectangle (h, g)-(l, m).
TTriPoints PlacedCorners(bool mirror, bool rotate, float h, float g, float l, float m) {
  if (!mirror && !rotate) return {{h, g}, {l, g}, {h, m}};
  // A quarter turn clockwise: the source's top-left goes to the top right, its top-right to the
  // bottom right.
  if (!mirror) return {{l, g}, {l, m}, {h, g}};
  if (!rotate) return {{l, g}, {h, g}, {l, m}};
  // Mirrored left to right first, then turned clockwise.
  return {{l, m}, {l, g}, {h, m}};
}

}  // namespace

TznPrinter::TznPrinter() : PreviewMatrix(TMatrixObj::Create()) {}

bool TznPrinter::ReadPrinterMetrics(const IPrinterDevice& device) {
  TPrinterDeviceMetrics metrics;
  return device.GetDeviceMetrics(metrics) && ReadPrinterMetrics(metrics);
}

bool TznPrinter::ReadPrinterMetrics(const TPrinterDeviceMetrics& metrics) {
  // Tested before anything is stored, because the resolutions are divisors below and a refusal
  // must leave the old metrics whole.
  if (metrics.DpiX <= 0 || metrics.DpiY <= 0) return false;
  DpiX = static_cast<float>(metrics.DpiX);
  DpiY = static_cast<float>(metrics.DpiY);
  PhysicalWidth = metrics.PhysicalWidth;
  PhysicalHeight = metrics.PhysicalHeight;
  PhysicalOffsetX = metrics.PhysicalOffsetX;
  PhysicalOffsetY = metrics.PhysicalOffsetY;
  // Paper 2480 wide with an offset of 50 and a printable width of 2380 leaves 50 at the right.
  RightOffset = PhysicalWidth - PhysicalOffsetX - metrics.PageWidth;
  BottomOffset = PhysicalHeight - PhysicalOffsetY - metrics.PageHeight;
  PaperWidth = PixelsToMm(PhysicalWidth, DpiX);
  MarginLeft = PixelsToMm(PhysicalOffsetX, DpiX);
  MarginRight = PixelsToMm(RightOffset, DpiX);
  PaperHeight = PixelsToMm(PhysicalHeight, DpiY);
  MarginTop = PixelsToMm(PhysicalOffsetY, DpiY);
  MarginBottom = PixelsToMm(BottomOffset, DpiY);
  // No margin offset: the origin is the paper's corner, as the print run's full-page mode needs.
  AffineScaleOffset(DeviceMatrix, DpiX / kMmPerInch, DpiY / kMmPerInch, 0, 0);
  return true;
}

bool TznPrinter::HasPaper() const { return !AlmostZero(PaperWidth) && !AlmostZero(PaperHeight); }

void TznPrinter::UpdatePreviewMatrix() {
  PreviewMatrix = TMatrixObj::Create();
  PreviewOffsetX = 0;
  PreviewOffsetY = 0;
  const float w = static_cast<float>(PreviewWidth - kPreviewRoom);
  const float h = static_cast<float>(PreviewHeight - kPreviewRoom);
  if (w <= 0 || h <= 0 || !HasPaper()) return;
  // The smaller ratio keeps both sides inside. Paper of 210 x 297 in a 504 x 678 preview gets
  // scale 2 and offsets of 29, which leaves 55 pixels at the right and bottom.
  PreviewScale = std::min(w / PaperWidth, h / PaperHeight);
  PreviewOffsetX = (static_cast<float>(PreviewWidth - kPreviewCentreRoom) - PaperWidth * PreviewScale) / 2;
  PreviewOffsetY = (static_cast<float>(PreviewHeight - kPreviewCentreRoom) - PaperHeight * PreviewScale) / 2;
  PreviewMatrix = TMatrixObj::CreateScaleOffset(PreviewScale, PreviewScale, PreviewOffsetX, PreviewOffsetY);
}

TRect2D TznPrinter::GetPrintableRect() const {
  return {MarginLeft, MarginTop, PaperWidth - MarginRight, PaperHeight - MarginBottom};
}

TRect TznPrinter::GetPrintablePreviewRect() const { return PreviewMatrix->TransformRectRounded(GetPrintableRect()); }

TRect TznPrinter::GetPaperPreviewRect() const {
  return PreviewMatrix->TransformRectRounded({0, 0, PaperWidth, PaperHeight});
}

void TznPrinter::AutoLayout(const TznPrintPage& page, TznPrintJobInfo& job) const {
  const bool usePage = !page.IsSelection() && !job.ContentOnly;
  const TRect2D r = usePage ? page.PageRect : page.ContentBounds;
  switch (job.LayoutMode) {
    case kLayoutAuto:
      // Measured against the whole paper, while the fit in LayoutPage uses the printable area: an
      // item 205 mm wide on 210 mm paper stays at actual size even if it reaches into the margins.
      if (IsWiderOrTaller(r, PaperWidth, PaperHeight))
        job.ScaleMode = usePage ? kScaleFitPage : kScaleFitAll;
      else
        job.ScaleMode = kScaleActual;
      job.PositionMode = kPositionCentred;
      break;
    case kLayoutAutoWithContent:
      job.ScaleMode = IsWiderOrTaller(RectUnion(page.PageRect, page.ContentBounds), PaperWidth, PaperHeight)
                          ? kScaleFitAll
                          : kScaleActual;
      job.PositionMode = kPositionCentred;
      break;
    case kLayoutActualCentred:
      job.ScaleMode = kScaleActual;
      job.PositionMode = kPositionCentred;
      break;
    case kLayoutActualTopLeft:
      job.ScaleMode = kScaleActual;
      job.PositionMode = kPositionPrintableTopLeft;
      break;
    // Other layout modes keep the scale and position modes already in the job.
    default:
      break;
  }
}

void TznPrinter::LayoutPage(TznPrintPage& page, TznPrintJobInfo* job) const {
  if (job) AutoLayout(page, *job);
  // Cleared ahead of the early returns, so an item that cannot be placed keeps no old place; the
  // print run then leaves its sheet blank.
  page.PlacedRect = {};
  page.SourceRect = {};
  page.Transform = {};
  if (!job || !HasPaper()) return;

  TRect2D source = page.PageRect;
  if (job->ContentOnly)
    source = page.ContentBounds;
  else if (job->ScaleMode == kScaleFitAll)
    source = RectUnion(page.ContentBounds, page.PageRect);
  if (!RectIsValid(source)) return;
  page.SourceRect = source;

  float c = RectWidth(source), b = RectHeight(source);
  // From here c and b are measured along the paper's width and height, so a turned 297 x 210
  // source is fitted as 210 x 297.
  if (job->Rotate) std::swap(c, b);
  if (AlmostZero(c) || AlmostZero(b)) return;

  float d = 1;
  switch (job->ScaleMode) {
    case kScaleOneTenth:
      d = 0.1f;
      break;
    case kScaleFitPage:
    case kScaleFitAll:
      // A 400 x 287 item on a printable 200 x 287 has ratios 0.5 and 1 and takes 0.5.
      d = std::min(GetPrintableWidth() / c, GetPrintableHeight() / b);
      break;
    case kScaleCustom:
      d = job->Scale;
      break;
    default:
      break;
  }
  job->Scale = d;

  const float e = c * d, f = b * d;
  float h = 0, g = 0;
  switch (job->PositionMode) {
    case kPositionCentred:
      // Centred on the paper, not on the printable area, so uneven margins do not shift it.
      h = (PaperWidth - e) / 2;
      g = (PaperHeight - f) / 2;
      break;
    case kPositionPrintableTopLeft:
      h = MarginLeft;
      g = MarginTop;
      break;
    case kPositionCustom:
      h = job->Left;
      g = job->Top;
      break;
    default:
      break;
  }
  const float l = h + e, m = g + f;

  const TTriPoints placed = PlacedCorners(job->Mirror != 0, job->Rotate != 0, h, g, l, m);
  // The corners form a parallelogram, so the fourth is P1 + P2 - P0. All four go into the bounds
  // because a mirrored or turned item lists its corners in another order.
  const TPoint2D fourth = VecSub(VecAdd(placed.P1, placed.P2), placed.P0);
  TRect2D bounds = RectFromPts(placed.P0, placed.P1);
  bounds = RectIncludePt(RectIncludePt(bounds, placed.P2), fourth);
  page.PlacedRect = bounds;
  // Three point pairs fix the whole affine map, so scale, turn, mirroring and offset all come from
  // this one step.
  AffineMapTriPoints(RectToTriPoints(source), placed, page.Transform);
}

}  // namespace zn
