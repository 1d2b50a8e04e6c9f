#pragma once
// A straight weed line span, horizontal or vertical, and the cutting of it by
// the extent of an object it would run into.
#include <optional>

#include "geometry/vector2d.h"

namespace zn {

struct TLineSpan {
  bool Vertical = false;
  TPoint2D A;
  TPoint2D B;

  static TLineSpan CreateH(float FromX, float ToX, float Y) { return {false, {FromX, Y}, {ToX, Y}}; }
  static TLineSpan CreateV(float FromY, float ToY, float X) { return {true, {X, FromY}, {X, ToY}}; }
  TPoint2D GetA() const { return A; }
  TPoint2D GetB() const { return B; }
  // The end coordinate is not above the start coordinate.
  bool IsBackward() const;

  // Cuts [Lo, Hi] out of the span along x (CutH) or y (CutV). False, with
  // no pieces, when the span does not reach into the interval; else true
  // and the pieces that remain, in the span's direction.
  bool CutH(float Lo, float Hi, std::optional<TLineSpan>& First, std::optional<TLineSpan>& Second) const;
  bool CutV(float Lo, float Hi, std::optional<TLineSpan>& First, std::optional<TLineSpan>& Second) const;

 private:
  float Start() const { return Vertical ? A.Y : A.X; }
  float End() const { return Vertical ? B.Y : B.X; }
  TLineSpan Piece(float From, float To) const;
  bool Cut(float Lo, float Hi, std::optional<TLineSpan>& First, std::optional<TLineSpan>& Second) const;
};

}  // namespace zn
