/*
 * Makes separate copies of a character's measured metrics and its placed cell, field by field, so
 * a field added to either class needs a line in its Clone.
 */
#include "text/glyph_metrics.h"

namespace zn {
TRef<TMeasuredGlyph> TMeasuredGlyph::Clone() const {
  auto c = MakeRef<TMeasuredGlyph>();
  c->Ascent = Ascent;
  c->CaseScale = CaseScale;
  c->CaseShift = CaseShift;
  c->Kerning = Kerning;
  c->Descent = Descent;
  c->Advance = Advance;
  return c;
}

TRef<TPackedCell> TPackedCell::Clone() const {
  auto c = MakeRef<TPackedCell>();
  c->LineOffset = LineOffset;
  c->Angle = Angle;
  c->Ascent = Ascent;
  c->BaselineShift = BaselineShift;
  c->Y = Y;
  c->X = X;
  c->Advance = Advance;
  c->Descent = Descent;
  c->Radius = Radius;
  return c;
}

}  // namespace zn
