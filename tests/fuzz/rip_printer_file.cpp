// ctest-label: output
// A RIP printer description file: whatever its text, reading it gives no
// printer or one with an id above 0 and a positive media width.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "output/print_dialogs/rip_dialog_model.h"
#include "platform/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const zn::TznInifile file = zn::TznInifile::FromText(std::string(reinterpret_cast<const char*>(data), size));
  if (const std::optional<zn::TRipPrinter> printer = zn::ReadRipPrinter(file, 1))
    if (printer->PrinterID <= 0 || !(printer->MaxWidthMM > 0) || printer->Name.empty()) std::abort();
  return 0;
}
