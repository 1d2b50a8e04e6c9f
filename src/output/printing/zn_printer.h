#pragma once
// TznPrinter: the geometry of the chosen printer in millimetres (resolution,
// paper size, unprintable margins), the matrix that fits its paper into the
// print preview, and the layout of print items on its paper.
//
// Failure: a printer whose paper size reads as zero, a preview of 84 pixels
// or less, or an item whose source rectangle is empty leaves the identity /
// zero state: nothing is placed and the preview shows an empty paper.
#include <cstdint>

#include "foundation/release_obj.h"
#include "geometry/affine_matrix.h"
#include "geometry/matrix_obj.h"
#include "output/printing/printer_device.h"

namespace zn {

class TznPrintJobInfo;
class TznPrintPage;

// Room the preview keeps around the paper: all of it, and the part that
// centres it (the rest holds the paper dimensions).
inline constexpr int32_t kPreviewRoom = 84;
inline constexpr int32_t kPreviewCentreRoom = 26;

class TznPrinter : public TRefObj {
 public:
  // No metrics yet: zero paper, identity preview matrix, preview scale 1.
  TznPrinter();

  // Takes the metrics of Device; false (and nothing changed) when it has
  // none or its resolution is not positive.
  bool ReadPrinterMetrics(const IPrinterDevice& device);
  // The same from a record.
  bool ReadPrinterMetrics(const TPrinterDeviceMetrics& metrics);
  // Fits the paper into PreviewWidth x PreviewHeight; the identity when the
  // preview or the paper has no room.
  void UpdatePreviewMatrix();

  // (MarginLeft, MarginTop, PaperWidth - MarginRight, PaperHeight - MarginBottom).
  TRect2D GetPrintableRect() const;
  TPoint2D GetPaperSize() const { return {PaperWidth, PaperHeight}; }
  float GetPrintableWidth() const { return PaperWidth - MarginLeft - MarginRight; }
  float GetPrintableHeight() const { return PaperHeight - MarginTop - MarginBottom; }
  bool HasPaper() const;
  // The printable area and the paper in preview pixels.
  TRect GetPrintablePreviewRect() const;
  TRect GetPaperPreviewRect() const;

  // Chooses the job's scale and position modes for Page by its layout mode.
  void AutoLayout(const TznPrintPage& page, TznPrintJobInfo& job) const;
  // AutoLayout, then Page's SourceRect, PlacedRect and Transform, and the
  // job's Scale. Without a job, paper or source Page is cleared (zero
  // rectangles, identity).
  void LayoutPage(TznPrintPage& page, TznPrintJobInfo* job) const;

  float DpiX = 0;
  float DpiY = 0;
  float PaperWidth = 0;
  float PaperHeight = 0;
  float MarginLeft = 0;
  float MarginTop = 0;
  float MarginRight = 0;
  float MarginBottom = 0;
  int32_t PhysicalWidth = 0;
  int32_t PhysicalHeight = 0;
  int32_t PhysicalOffsetX = 0;
  int32_t PhysicalOffsetY = 0;
  int32_t RightOffset = 0;
  int32_t BottomOffset = 0;
  TRef<IMatrix> PreviewMatrix;
  int32_t PreviewWidth = 0;
  int32_t PreviewHeight = 0;
  float PreviewScale = 1;
  float PreviewOffsetX = 0;
  float PreviewOffsetY = 0;
  // Paper millimetres to device pixels.
  TAffineMatrix DeviceMatrix;

 protected:
  ~TznPrinter() override = default;
};

}  // namespace zn
