#include "output/printing/qt_printer_device.h"

#include <QPrinter>
#include <QRect>

namespace zn {

bool TQtPrinterDevice::GetDeviceMetrics(TPrinterDeviceMetrics& metrics) const {
  const QRect paper = printer_.paperRect(QPrinter::DevicePixel).toAlignedRect();
  const QRect page = printer_.pageRect(QPrinter::DevicePixel).toAlignedRect();
  const int dpi = printer_.resolution();
  if (dpi <= 0 || paper.isEmpty()) return false;
  // Qt reports one resolution for both axes.
  metrics.DpiX = dpi;
  metrics.DpiY = dpi;
  metrics.PhysicalWidth = paper.width();
  metrics.PhysicalHeight = paper.height();
  metrics.PhysicalOffsetX = page.left() - paper.left();
  metrics.PhysicalOffsetY = page.top() - paper.top();
  metrics.PageWidth = page.width();
  metrics.PageHeight = page.height();
  return true;
}

}  // namespace zn
