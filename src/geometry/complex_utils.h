#pragma once
// The few complex operations the Euler spiral series and continued fractions
// need; pure functions on a small value record.
namespace zn {

struct TComplex {
  double Re = 0;
  double Im = 0;
  friend bool operator==(const TComplex&, const TComplex&) = default;
};

inline TComplex MakeComplex(double re, double im) { return {re, im}; }
inline TComplex ComplexAdd(const TComplex& a, const TComplex& b) { return {a.Re + b.Re, a.Im + b.Im}; }
inline TComplex ComplexSub(const TComplex& a, const TComplex& b) { return {a.Re - b.Re, a.Im - b.Im}; }
inline TComplex ComplexScale(const TComplex& a, double k) { return {k * a.Re, k * a.Im}; }
inline TComplex ComplexMul(const TComplex& a, const TComplex& b) {
  return {a.Re * b.Re - a.Im * b.Im, a.Re * b.Im + a.Im * b.Re};
}
// A / B by Smith's method, which never forms |B|^2 and so cannot overflow
// for large B. A zero divisor gives NaN in both parts.
TComplex ComplexDiv(const TComplex& a, const TComplex& b);

}  // namespace zn
