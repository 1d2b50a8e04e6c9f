#include "geometry/complex_utils.h"

#include <cmath>

namespace zn {

TComplex ComplexDiv(const TComplex& a, const TComplex& b) {
  // Divide through by the larger part of B (ties take the real part).
  if (std::fabs(b.Re) >= std::fabs(b.Im)) {
    const double r = b.Im / b.Re;
    const double d = b.Re + b.Im * r;
    return {(a.Re + a.Im * r) / d, (a.Im - a.Re * r) / d};
  }
  const double r = b.Re / b.Im;
  const double d = b.Im + b.Re * r;
  return {(a.Im + a.Re * r) / d, (a.Im * r - a.Re) / d};
}

}  // namespace zn
