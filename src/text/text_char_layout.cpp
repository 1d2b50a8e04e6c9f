// A character's part in layout: its unplaced cell, its proxy, and taking a
// placement back.
#include <algorithm>
#include <cmath>

#include "text/text_char.h"

namespace zn {

TRef<TPackedCell> TTextChar::MakeUnplacedCell(float tracking) const {
  if (!measured_) return nullptr;
  const TMeasuredGlyph& g = *measured_;
  const float size = StyleFloat(kStyleSize);
  float h, v;
  GetSizeScale(h, v);
  // A paragraph mark without advance takes no tracking.
  const float track = IsParagraphEnd() && g.Advance == 0.0f ? 0.0f : tracking;
  auto cell = MakeRef<TPackedCell>();
  // Ascent and descent use the plain size, while the advance below uses h, which includes case and
  // width scale.
  cell->Ascent = size * g.Ascent;
  cell->Descent = size * g.Descent;
  cell->BaselineShift = BaselineShiftOf();
  // The sum is in em units: with h = 10, spacing 0.05, advance 0.5, kerning -0.02 and tracking
  // 0.01 give 0.54, so 5.4 units.
  cell->Advance = h * (StyleFloat(kStyleSpacing) + g.Advance + g.Kerning + track);
  return cell;
}

TRef<TProxyChar> TTextChar::MakeProxy(float spaceFactor, float tracking) {
  if (!measured_) return nullptr;
  // An existing cell is kept, so the old placement is still there for ApplyPlacement to compare
  // with.
  if (!cell_) cell_ = MakeUnplacedCell(tracking);
  const TMeasuredGlyph& g = *measured_;
  const float size = StyleFloat(kStyleSize);
  float h, v;
  GetSizeScale(h, v);
  auto p = MakeRef<TProxyChar>();
  p->Char = this;
  p->Code = Code;
  p->ParagraphMark = IsParagraphEnd();
  p->Tab = IsTab();
  p->WhiteSpace = IsWhiteSpace();
  p->Width = g.Advance * h;
  // Only spaces take the factor; tabs keep their measured width.
  if (IsOrdinary() && Code == kSpaceCode) p->Width *= spaceFactor;
  // A character with zero advance takes no tracking but keeps its spacing and kerning.
  p->SpacingAfter = h * ((g.Advance != 0.0f ? tracking : 0.0f) + StyleFloat(kStyleSpacing) + g.Kerning);
  // Must follow the space factor: a space of width 3 with factor 1.5 gives -4.5.
  p->ShrinkAllowance = p->WhiteSpace ? -p->Width : 0.0f;
  p->Ascent = size * g.Ascent;
  p->Descent = size * g.Descent;
  p->BaselineShift = BaselineShiftOf();
  return p;
}

TRef<TEraseChar> TTextChar::MakeEraseRecord() const {
  auto e = MakeRef<TEraseChar>();
  e->CellValid = GetCellQuad(e->CellQuad);
  e->GlyphValid = GetGlyphQuad(e->GlyphQuad);
  // Null tells the caller there is no area; one valid quad is enough for a record.
  if (!e->CellValid && !e->GlyphValid) return nullptr;
  return e;
}

TRef<TEraseChar> TTextChar::ApplyPlacement(const TProxyChar& proxy) {
  bool isNew = false;
  if (!cell_) {
    cell_ = MakeUnplacedCell(0);
    // Without measured glyph there is nothing to derive the cell from; the
    // placement is still kept.
    if (!cell_) cell_ = MakeRef<TPackedCell>();
    isNew = true;
  }
  TPackedCell& cell = *cell_;
  bool changed = false;
  // Reads the bit left by the previous placement, so it must come before the state updates below.
  // A character that was not visible counts as changed but yields no erase record, even if it has
  // a cell.
  if (!GetState(ccVisible)) {
    changed = true;
    isNew = true;
  } else {
    // Exact comparison: the smallest difference counts as a move. Line offset, ascent and descent
    // are not compared.
    changed = proxy.Angle != cell.Angle || proxy.X != cell.X || proxy.Y != cell.Y || proxy.Advance != cell.Advance ||
              proxy.BaselineShift != cell.BaselineShift;
  }
  TRef<TEraseChar> erase;
  // Taken before the cell is overwritten, since the record is computed from the old placement.
  if (changed && !isNew) erase = MakeEraseRecord();

  cell.LineOffset = proxy.LineOffset;
  cell.Angle = proxy.Angle;
  cell.Descent = proxy.LineDescent;
  cell.Ascent = proxy.LineAscent;
  cell.Y = proxy.Y;
  cell.X = proxy.X;
  cell.Advance = proxy.Advance;
  cell.BaselineShift = proxy.BaselineShift;

  // Computed after the new placement is stored, because GetGlyphQuad reads the cell. It is the
  // distance from the origin to the farthest ink corner, and stays 0 without a valid glyph quad.
  cell.Radius = 0;
  TTransformedBounds quad;
  if (GetGlyphQuad(quad))
    for (int i = 0; i < 4; ++i)
      cell.Radius = std::max(cell.Radius, std::sqrt(DistSqr(quad[i], {cell.X, cell.Y})));

  SetState(ccLineStart, proxy.LineStart);
  // Visible and hidden are set as opposites. A character left unplaced therefore counts as new at
  // its next placement.
  SetState(ccVisible, !proxy.NotPlaced);
  SetState(ccHidden, proxy.NotPlaced);
  // The redraw clears the mark; a second placement before it keeps it.
  if (changed) SetState(ccMoved, true);
  return erase;
}

}  // namespace zn
