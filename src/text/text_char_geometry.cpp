// Where a placed character lies in the document: its matrices, quads, caret
// and underline, and hit testing against its glyph.
#include <cmath>
#include <numbers>

#include "foundation/general_utils.h"
#include "geometry/xform_utils.h"
#include "text/text_char.h"

namespace zn {
namespace {

// Angles here are in radians, while XformFromRotationSkew is given degrees.
constexpr float kRadToDeg = static_cast<float>(180.0 / std::numbers::pi);
// The caret reaches this part of the ascent up and of the descent down.
constexpr float kCaretReach = 0.8f;

}  // namespace

float TTextChar::BaselineShiftOf() const {
  // Uses the size without case scale: size 10, shift 0.2 and case shift 0.1 give 3 units.
  return StyleFloat(kStyleSize) * (StyleFloat(kStyleBaselineShift) + CaseShift());
}

bool TTextChar::GetOrigin(TPoint2D& p) const {
  if (!cell_) return false;
  p = {cell_->X, cell_->Y};
  return true;
}

float TTextChar::GetCellAngle() const { return cell_ ? cell_->Angle : 0.0f; }

float TTextChar::GetCellShift() const { return cell_ ? cell_->BaselineShift : 0.0f; }

bool TTextChar::GetCellMetrics(float& ascent, float& descent, float& advance) const {
  if (!cell_) return false;
  ascent = cell_->Ascent;
  descent = cell_->Descent;
  advance = cell_->Advance;
  return true;
}

bool TTextChar::GetSizeScale(float& h, float& v) const {
  // Size 10, case scale 0.8 and width scale 0.5 give v = 8 and h = 4.
  v = StyleFloat(kStyleSize) * CaseScale();
  h = v * WidthScale();
  return true;
}

bool TTextChar::GetShiftVector(TPoint2D& d) const {
  if (!cell_) return false;
  // Y runs downward, so a positive shift is negated to raise the glyph: shift 3 at angle 0 gives
  // (0, -3).
  d = VecRotate({0, -cell_->BaselineShift}, cell_->Angle);
  return true;
}

bool TTextChar::GetBaselinePoint(TPoint2D& p) const {
  TPoint2D d;
  if (!GetShiftVector(d)) return false;
  p = VecAdd({cell_->X, cell_->Y}, d);
  return true;
}

TAffineMatrix TTextChar::GetMatrix() const {
  // The slant works as a shear whose axis angle stays within 5..175 degrees.
  TMatrixElements shearRotate;
  // The style's own rotation is added to the angle of the cell, so a glyph can be turned against
  // its line.
  XformFromRotationSkew(shearRotate, (StyleFloat(kStyleRotation) + GetCellAngle()) * kRadToDeg,
                        StyleFloat(kStyleSlant) * kRadToDeg);
  TAffineMatrix widthScale;
  widthScale.M11 = WidthScale();
  // The width scale comes first, so it stretches along the glyph's own x axis; after the rotation
  // it would distort turned text.
  return AffineConcat(widthScale, ElementsToAffine(shearRotate));
}

bool TTextChar::GetGlyphMatrix(TAffineMatrix& m) const {
  TPoint2D base;
  if (!GetBaselinePoint(base)) return false;
  float h, v;
  GetSizeScale(h, v);
  m = GetMatrix();
  // Both axes take v, not h, because GetMatrix already holds the width scale; h would apply it
  // twice.
  m.M11 *= v;
  m.M12 *= v;
  m.M21 *= v;
  m.M22 *= v;
  m.DX = base.X;
  m.DY = base.Y;
  return true;
}

bool TTextChar::GetCellQuad(TTransformedBounds& q) const {
  if (!cell_) return false;
  const float a = cell_->Ascent, d = cell_->Descent, w = cell_->Advance;
  // Corners run top left, top right, bottom right, bottom left, then the first again to close the
  // outline. Ascent 8 and descent 2 give y from -8 to 2. The baseline shift is left out, so the
  // quad stays on the line.
  q = {TPoint2D{0, -a}, {w, -a}, {w, d}, {0, d}, {0, -a}};
  const TPoint2D origin{cell_->X, cell_->Y};
  for (auto& p : q) {
    // Rotation must come before the move to the origin, since it turns the corners about (0, 0).
    if (cell_->Angle != 0.0f) p = VecRotate(p, cell_->Angle);
    p = VecAdd(p, origin);
  }
  return true;
}

bool TTextChar::GetGlyphQuad(TTransformedBounds& q) const {
  // The cell test also guarantees that GetBaselinePoint below succeeds and fills base.
  if (!glyphBox_ || !cell_ || !RectIsValid(glyphBox_->Bounds)) return false;
  TPoint2D base;
  GetBaselinePoint(base);
  float h, v;
  GetSizeScale(h, v);
  // Ink bounds are y-up: Bottom holds the upper edge, Top the lower one.
  const TRect2D& ink = glyphBox_->Bounds;
  // Negating flips y-up to y-down: with v = 10, Bottom 0.7 and Top -0.2 become y = -7 and y = 2.
  const TRect2D r{ink.Left * v, -ink.Bottom * v, ink.Right * v, -ink.Top * v};
  // GetMatrix rather than GetGlyphMatrix, because r is already scaled by v.
  TAffineMatrix m = GetMatrix();
  m.DX = base.X;
  m.DY = base.Y;
  q = AffineTransformRect(m, r);
  return true;
}

bool TTextChar::GetGlyphBounds(TRect2D& r) const {
  TTransformedBounds q;
  if (!GetGlyphQuad(q)) return false;
  r = BoundsRect(q);
  return true;
}

bool TTextChar::GetCaretLine(TPoint2D& p0, TPoint2D& p1) const {
  TPoint2D base;
  if (!measured_ || !GetBaselinePoint(base)) return false;
  float h, v;
  GetSizeScale(h, v);
  const float angle = cell_->Angle;
  // The caret follows the cell angle only; slant and the style's rotation do not tilt it.
  const TPoint2D end = VecAdd(base, VecRotate({cell_->Advance, 0}, angle));
  // Takes the measured ascent, not the cell's, which ApplyPlacement replaces with the line's.
  // Ascent 0.9 at v = 10 gives 0.8 x 9 = 7.2 units up.
  p0 = VecAdd(end, VecRotate({0, -kCaretReach * measured_->Ascent * v}, angle));
  p1 = VecAdd(end, VecRotate({0, kCaretReach * measured_->Descent * v}, angle));
  return true;
}

bool TTextChar::GetUnderlineSegment(TPoint2D& p0, TPoint2D& p1, float offset) const {
  if (!cell_) return false;
  const TPoint2D origin{cell_->X, cell_->Y};
  // Starts at the cell origin, not the baseline point, so raised or lowered characters keep their
  // underline on the line.
  p0 = VecAdd(origin, VecRotate({0, offset}, cell_->Angle));
  p1 = VecAdd(origin, VecRotate({cell_->Advance, offset}, cell_->Angle));
  return true;
}

bool TTextChar::HitTest(const TPoint2D& p, const IMatrix* m, bool insideOutline, bool quadOnly,
                        float tolerance) const {
  TTransformedBounds quad;
  if (!GetGlyphQuad(quad)) return false;
  const TAffineMatrix view = m ? IMatrixToAffine(*m) : TAffineMatrix{};
  // The quad is brought into the space of p before it grows, so the tolerance is measured in that
  // space.
  quad = AffineTransformBounds(view, quad);
  InflateBounds(quad, tolerance);
  // The quad test rejects most points before the costlier outline work; it also bounds what the
  // outline test can hit.
  if (!PtInBounds(p, quad)) return false;
  if (quadOnly) return true;
  const TGMFPathList* outline = glyphBox_->Outline();
  if (!outline) return false;
  TAffineMatrix glyph;
  // Cannot fail here: GetGlyphQuad succeeded, so there is a cell.
  GetGlyphMatrix(glyph);
  const TAffineMatrix toView = AffineConcat(glyph, view);
  // The outline is in em units, so the point is taken back through both matrices instead of
  // transforming the path.
  const TPoint2D local = AffineUntransformPt(toView, p);
  if (insideOutline && outline->HitInside(local)) return true;
  const float meanScale = AffineMeanScale(toView);
  // A collapsed matrix would make the division below blow up.
  if (AlmostZero(meanScale)) return false;
  // The tolerance must be in em units too: 2 at a mean scale of 10 becomes 0.2.
  return outline->HitOutline(local, tolerance / meanScale);
}

}  // namespace zn
