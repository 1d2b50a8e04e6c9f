#include "output/printing/qt_printer_device.h"

#include <QMargins>
#include <QPageLayout>
#include <QPrinter>
#include <QRect>

namespace zn {

bool TQtPrinterDevice::GetDeviceMetrics(TPrinterDeviceMetrics& metrics) const {
  const int dpi = printer_.resolution();
  if (dpi <= 0) return false;
  // The layout's margins whatever the printer's full-page mode, so that the
  // unprintable border reads the same before and after a print run.
  const QPageLayout layout = printer_.pageLayout();
  const QRect paper = layout.fullRectPixels(dpi);
  const QMargins margins = layout.marginsPixels(dpi);
  if (paper.isEmpty()) return false;
  // Qt reports one resolution for both axes.
  metrics.DpiX = dpi;
  metrics.DpiY = dpi;
  metrics.PhysicalWidth = paper.width();
  metrics.PhysicalHeight = paper.height();
  metrics.PhysicalOffsetX = margins.left();
  metrics.PhysicalOffsetY = margins.top();
  metrics.PageWidth = paper.width() - margins.left() - margins.right();
  metrics.PageHeight = paper.height() - margins.top() - margins.bottom();
  return true;
}

}  // namespace zn
