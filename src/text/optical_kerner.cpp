/*
 * Keeps one borrowed kerner pointer, null until one is installed, and a fixed tightness for each
 * optical kerning mode.
 */
#include "text/optical_kerner.h"

namespace zn {
namespace {

IOpticalKerner*& Installed() {
  static IOpticalKerner* kerner = nullptr;
  return kerner;
}

}  // namespace

float KerningTightness(int32_t mode) {
  switch (mode) {
    case 2: return 0.06f;
    case 3: return 0.0f;
    case 4: return 0.03f;
    case 5: return 0.04f;
    case 6: return 0.066f;
    case 7: return 0.075f;
    case 8: return 0.1f;
    // Negative, because 0 is already a real tightness, that of mode 3.
    default: return -1.0f;
  }
}

IOpticalKerner* OpticalKerner() { return Installed(); }

void SetOpticalKerner(IOpticalKerner* kerner) { Installed() = kerner; }

}  // namespace zn
