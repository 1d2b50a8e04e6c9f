#pragma once
// What the print code needs to know of a printer device, in device pixels:
// its resolution, the physical page and the printable page inside it. A
// printer service answers it for the chosen printer (QPrinter in the
// program, a fixed record in tests).
#include <cstdint>

namespace zn {

struct TPrinterDeviceMetrics {
  int32_t DpiX = 0;
  int32_t DpiY = 0;
  // The physical page and the unprintable offsets at its left and top.
  int32_t PhysicalWidth = 0;
  int32_t PhysicalHeight = 0;
  int32_t PhysicalOffsetX = 0;
  int32_t PhysicalOffsetY = 0;
  // The printable page.
  int32_t PageWidth = 0;
  int32_t PageHeight = 0;
};

class IPrinterDevice {
 public:
  virtual ~IPrinterDevice() = default;
  // False when the device cannot say; Metrics is left as it was then.
  virtual bool GetDeviceMetrics(TPrinterDeviceMetrics& metrics) const = 0;
};

}  // namespace zn
