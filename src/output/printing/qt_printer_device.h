#pragma once
// The printer service on QPrinter: the metrics of a configured QPrinter (a
// CUPS printer or PDF output) in its device pixels.
#include "output/printing/printer_device.h"

class QPrinter;

namespace zn {

class TQtPrinterDevice final : public IPrinterDevice {
 public:
  // Printer must outlive the device.
  explicit TQtPrinterDevice(QPrinter& printer) : printer_(printer) {}
  // False for a printer without resolution or paper.
  bool GetDeviceMetrics(TPrinterDeviceMetrics& metrics) const override;

 private:
  QPrinter& printer_;
};

}  // namespace zn
