#pragma once
// The print colour options: whether the system colours (registration,
// contour cut, under base) are printed, and in which colours. The print
// dialog sets them for the whole process; painters on any thread read a
// copy while a print job draws.
#include <cstdint>

namespace zn {

struct TPrintColorOptions {
  uint8_t PrintRegistration = 0;
  uint8_t PrintContourCut = 0;
  uint8_t PrintUnderBase = 0;
  uint32_t RegistrationColor = 0xFF000000;
  uint32_t ContourCutColor = 0xFF000000;
  uint32_t UnderBaseColor = 0xFF000000;
};

TPrintColorOptions GetPrintColorOptions();
void SetPrintColorOptions(const TPrintColorOptions& options);

// For the system fill references $20000001 contour cut, $20000002
// registration and $20000003 under base: true, with whether Options print
// it and its print colour. False for every other reference.
bool SystemColorPrintOption(const TPrintColorOptions& options, int32_t ref, bool& printed, uint32_t& color);

}  // namespace zn
