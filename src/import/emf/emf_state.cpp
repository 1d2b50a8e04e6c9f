#include "import/emf/emf_state.h"

#include <cmath>

#include "import/emf/emf_records.h"
#include "import/model/mfp_logo.h"

namespace zn {
namespace {

float Divide(float a, float b) {
  const float q = a / b;
  return b != 0 && std::isfinite(q) ? q : kEmfFailedDivision;
}

// The usual colours of the system's display elements, by index; indexes
// not listed are black.
uint32_t SystemColor(uint32_t index) {
  switch (index) {
    case 1: return 0x00A56E3A;   // desktop
    case 2: return 0x00D1B499;   // active caption
    case 3: return 0x00DBCDBF;   // inactive caption
    case 4: return 0x00F0F0F0;   // menu
    case 5: return 0x00FFFFFF;   // window
    case 12: return 0x00ABABAB;  // application workspace
    case 13: return 0x00FF9933;  // highlight
    case 14: return 0x00FFFFFF;  // highlight text
    case 15: return 0x00F0F0F0;  // button face
    case 16: return 0x00A0A0A0;  // button shadow
    case 17: return 0x006D6D6D;  // grey text
    case 20: return 0x00FFFFFF;  // button highlight
    default: return 0;
  }
}

// Device pixels per logical unit of a fixed-scale map mode, 0 for others.
float FixedModeScale(uint32_t mode) {
  switch (mode) {
    case MM_LOMETRIC: return 1 / 254.0f;
    case MM_HIMETRIC: return 1 / 2540.0f;
    case MM_LOENGLISH: return 1 / 100.0f;
    case MM_HIENGLISH: return 1 / 1000.0f;
    case MM_TWIPS: return 1 / 1440.0f;
    default: return 0;
  }
}

}  // namespace

int32_t EmfColorToFill(uint32_t colorRef) {
  const uint32_t c = static_cast<int32_t>(colorRef) < 0 ? SystemColor(colorRef & 0xFF) : colorRef;
  return MfpRgb(static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c >> 16));
}

TAffineMatrix EmfMappingMatrix(const TemfState& state, const TPoint2D& dpi) {
  float m11, m22;
  if (const float unit = FixedModeScale(state.MapMode); unit > 0) {
    m11 = dpi.X * unit;
    m22 = -dpi.Y * unit;
  } else {
    m11 = Divide(state.ViewportExt.X, state.WindowExt.X);
    m22 = Divide(state.ViewportExt.Y, state.WindowExt.Y);
    if (state.MapMode == MM_ISOTROPIC) {
      const float scale = std::min(std::abs(m11), std::abs(m22));
      m11 = std::copysign(scale, m11);
      m22 = std::copysign(scale, m22);
    }
  }
  TAffineMatrix m;
  AffineSet(m, state.ViewportOrg.X - state.WindowOrg.X * m11, state.ViewportOrg.Y - state.WindowOrg.Y * m22, m11, 0,
            0, m22);
  return m;
}

}  // namespace zn
