/*
 * Prints a preview's items one to a sheet: the sheet order is worked out first, then one surface
 * on the full paper serves the whole run. An item is drawn either straight onto that surface
 * through its own matrix or into a bitmap that is then stretched onto the paper; both ways end in
 * TPrintPreview::DrawPrintPage. Placement is read here, not computed, so the items must be laid
 * out and the printer's metrics read beforehand. TPrintRunState carries the abort flag in and the
 * progress out.
 */
#include "output/printing/print_run.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/draw_surface32.h"
#include "drawing/qt_bridge.h"
#include "foundation/checked_int.h"
#include "output/printing/print_preview.h"

namespace zn {
namespace {

// The order of the sheets: item indices, copies counted.
std::vector<int32_t> SheetOrder(int32_t items, int32_t copies, bool collate) {
  // Two items in two copies give 0 1 0 1 when collated and 0 0 1 1 when not. A copy count of zero
  // or less prints one copy.
  std::vector<int32_t> order;
  copies = std::max(copies, 1);
  for (int32_t outer = 0; outer < (collate ? copies : items); ++outer)
    for (int32_t inner = 0; inner < (collate ? items : copies); ++inner) order.push_back(collate ? inner : outer);
  return order;
}

// Item drawn into a bitmap of the paper at up to kPrintImageMaxDpi, then
// onto the printer's paper.
void PrintItemAsImage(TPrintPreview& preview, const TznPrintPage& item, TDrawSurface& printerSurface,
                      const TPrintDrawSetup& setup) {
  const TznPrinter& printer = *preview.Printer;
  const TRect2D placed = item.PlacedRect;
  const std::optional<TPrintImageSize> size =
      PrintImageSize(placed, std::min({printer.DpiX, printer.DpiY, kPrintImageMaxDpi}));
  if (!size) return;
  const int32_t w = size->Width, h = size->Height;
  const float pixelsPerMm = size->PixelsPerMm;
  TAffineMatrix toImage;
  // Paper millimetres to bitmap pixels, with the placed rectangle's corner at pixel (0, 0): at 10
  // pixels per mm, a left edge at 20 mm needs an offset of -200.
  AffineScaleOffset(toImage, pixelsPerMm, pixelsPerMm, -placed.Left * pixelsPerMm, -placed.Top * pixelsPerMm);
  const TRef<IMatrix> matrix = AffineToIMatrix(AffineConcat(item.Transform, toImage));
  TznDrawSurface32 surface(w, h, nullptr, nullptr, matrix.get(), printerSurface.AbortFlag);
  surface.Bitmap->Clear(0xFFFFFFFF);
  surface.InitGraphics();
  surface.DrawFlags = setup.SurfaceFlags;
  preview.DrawPrintPage(surface, item);
  surface.FreeGraphics();
  TBitmap32 picture(w, h);
  surface.CopyDrawingArea(picture);
  // The target comes from the placed millimetres, not the bitmap's size, so an image made at a
  // reduced resolution still fills the item's full place.
  const TRect2D target = AffineToIMatrix(printer.DeviceMatrix)->TransformRect(placed);
  printerSurface.Graphics->drawImage(ToQRectF(target), WrapBitmap(picture));
}

}  // namespace

std::optional<TPrintImageSize> PrintImageSize(const TRect2D& placed, float dpi) {
  double pixelsPerMm = dpi / 25.4;
  const double width = RectWidth(placed), height = RectHeight(placed);
  const double pixels = width * height * pixelsPerMm * pixelsPerMm;
  // Each side is tested by itself because two negative sides would multiply to a positive pixel
  // count.
  if (!std::isfinite(pixels) || !(width > 0) || !(height > 0) || !(pixelsPerMm > 0)) return std::nullopt;
  // Pixels grow with the square of the resolution, hence the root: four times too many pixels
  // halve pixelsPerMm.
  if (pixels > kPrintImageMaxPixels) pixelsPerMm *= std::sqrt(kPrintImageMaxPixels / pixels);
  TPrintImageSize size;
  // At 300 dpi a width of 210 mm is 2480.3 pixels and becomes 2481, so no edge is cut off.
  size.Width = ClampedToInt(width * pixelsPerMm, 0, TIntRounding::Ceil);
  size.Height = ClampedToInt(height * pixelsPerMm, 0, TIntRounding::Ceil);
  size.PixelsPerMm = static_cast<float>(pixelsPerMm);
  // Rounding up adds at most a row and a column; an item so thin that one
  // side rounds up to a pixel may still be far too long.
  const int64_t made = int64_t{size.Width} * size.Height;
  if (size.Width <= 0 || size.Height <= 0 || made > 2 * kPrintImageMaxPixels) return std::nullopt;
  return size;
}

bool PrintJobItems(QPrinter& printer, TPrintPreview& preview, TPrintRunState& state) {
  state.SheetsPrinted = 0;
  if (!preview.Job || !preview.Printer || preview.PrintPages.empty()) return false;
  const TznPrintJobInfo& job = *preview.Job;
  const std::vector<int32_t> order = SheetOrder(static_cast<int32_t>(preview.PrintPages.size()), job.Copies,
                                                job.HasOption(kPrintCollate));
  state.SheetsTotal = static_cast<int32_t>(order.size());

  // The run prints the copies itself: a copy count left on the printer
  // would print each of them that many times again.
  printer.setCopyCount(1);
  // Item positions count from the paper's corner, so the margins must not shift the origin. The
  // caller's mode is put back on both exits below.
  const bool wasFullPage = printer.fullPage();
  printer.setFullPage(true);
  const TRect paper{0, 0, preview.Printer->PhysicalWidth, preview.Printer->PhysicalHeight};
  const TRef<IMatrix> identity = TMatrixObj::Create();
  TDrawSurface surface(&printer, paper, nullptr, nullptr, identity.get(), state.Abort);
  if (!surface.Graphics || !surface.Graphics->isActive()) {
    printer.setFullPage(wasFullPage);
    return false;
  }
  const TPrintDrawSetup setup = preview.GetDrawFlags(true);
  const TScopedPrintColors colors(setup.Render);
  const TRef<IMatrix> device = AffineToIMatrix(preview.Printer->DeviceMatrix);

  bool ok = true;
  for (size_t sheet = 0; sheet < order.size(); ++sheet) {
    if (surface.IsAborted()) {
      ok = false;
      break;
    }
    // QPrinter starts with its first page open, so a new one is asked for only between sheets.
    if (sheet > 0 && !printer.newPage()) {
      ok = false;
      break;
    }
    const TznPrintPage& item = *preview.PrintPages[order[sheet]];
    surface.DrawFlags = setup.SurfaceFlags;
    // An item without a valid place still uses up its sheet, left blank, and is counted.
    if (RectIsValid(item.PlacedRect)) {
      if (job.PrintAsImage) {
        PrintItemAsImage(preview, item, surface, setup);
      } else {
        // The item's transform applies first, then the device matrix. DocRectF is derived from
        // Matrix, so Matrix has to be set before it.
        surface.Matrix = TMatrixObj::CreateProduct(AffineToIMatrix(item.Transform).get(), device.get());
        surface.Matrix2 = surface.Matrix;
        surface.DocRectF = surface.Matrix->UntransformRect(surface.DeviceRectF);
        surface.UpdateOrigin();
        preview.DrawPrintPage(surface, item);
      }
    }
    ++state.SheetsPrinted;
    if (state.OnSheet) state.OnSheet(&state);
  }
  surface.FreeGraphics();
  printer.setFullPage(wasFullPage);
  // An abort during the last sheet comes after the loop's final test, so the flag is read once
  // more.
  return ok && !surface.IsAborted() && printer.printerState() != QPrinter::Error;
}

}  // namespace zn
