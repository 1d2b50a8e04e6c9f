/*
 * Cuts an interval out of a span by comparing coordinates along the span's own axis, in either
 * direction of travel.
 */
#include "output/cutting/line_span.h"

namespace zn {

bool TLineSpan::IsBackward() const { return End() <= Start(); }

TLineSpan TLineSpan::Piece(float From, float To) const {
  return Vertical ? CreateV(From, To, A.X) : CreateH(From, To, A.Y);
}

// Cutting [3, 5] from 0 to 10 leaves 0 to 3 and 5 to 10; from 10 to 0 it leaves 10 to 5 and 3 to
// 0. Merely touching an end of the interval is no cut.
bool TLineSpan::Cut(float Lo, float Hi, std::optional<TLineSpan>& First, std::optional<TLineSpan>& Second) const {
  First.reset();
  Second.reset();
  const float S = Start();
  const float E = End();
  if (!IsBackward()) {
    if (E <= Lo || S >= Hi) return false;
    if (Lo > S) First = Piece(S, Lo);
    if (E > Hi) Second = Piece(Hi, E);
  } else {
    if (S <= Lo || E >= Hi) return false;
    if (S > Hi) First = Piece(S, Hi);
    if (E < Lo) Second = Piece(Lo, E);
  }
  // A single remaining piece is moved to First, so Second is set only when both are.
  if (!First) std::swap(First, Second);
  return true;
}

bool TLineSpan::CutH(float Lo, float Hi, std::optional<TLineSpan>& First,
                     std::optional<TLineSpan>& Second) const {
  return Cut(Lo, Hi, First, Second);
}

bool TLineSpan::CutV(float Lo, float Hi, std::optional<TLineSpan>& First,
                     std::optional<TLineSpan>& Second) const {
  return Cut(Lo, Hi, First, Second);
}

}  // namespace zn
