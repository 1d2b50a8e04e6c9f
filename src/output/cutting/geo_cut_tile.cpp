/*
 * Takes a cell of job space through three rectangles to cut contours on the media.
 * UpdateContentRect measures the geometry, UpdateCutRect derives the cut rectangle from that, and
 * Relayout turns it into TileRect and TileMatrix, which GetCutContours then applies to the curves.
 * Each step reads the result of the one before, so the order matters. Refresh repeats the steps
 * from the cut rectangle on and packs the copies, but does not measure the content again, so a
 * change of geometry needs UpdateContentRect first.
 */
#include "output/cutting/geo_cut_tile.h"

#include <algorithm>
#include <cmath>

#include "geometry/curve/compound_geo.h"
#include "output/cutting/bounding_box.h"
#include "output/cutting/cut_round.h"
#include "output/cutting/geo_cut_group.h"

namespace zn {

namespace {

// Quarter turns built exactly: a turn by pi/2 maps (x, y) to (-y, x).
TAffineMatrix QuarterTurns(int32_t Turns) {
  // The remainder of a negative number is negative in C++, so 4 is added before the second
  // remainder: -1 becomes 3.
  switch (((Turns % 4) + 4) % 4) {
    case 1: return {0, 0, 0, 1, -1, 0};
    case 2: return {0, 0, -1, 0, 0, -1};
    case 3: return {0, 0, 0, -1, 1, 0};
    default: return {};
  }
}

constexpr int32_t kCopiesPopulation = 20;
constexpr int32_t kCopiesGenerations = 10;
// How far (mm) the plain quadratics the knife follows may stray from a
// weighted conic of the artwork: well below a cutter's step.
constexpr float kCutConicTolerance = 0.005f;

}  // namespace

// All rectangles start as the cell, so a new tile with a valid cell reports content until
// UpdateContentRect has measured it.
TGeoCutTile::TGeoCutTile(TGeoCutGroup* AGroup, const TRect2D& Cell, int32_t AIndex)
    : Group(AGroup), Index(AIndex), TileRect(Cell), CutRect(Cell), CellRect(Cell), ContentRect(Cell) {}

bool TGeoCutTile::HasGeometry() const { return Group != nullptr && Group->Geometry() != nullptr; }

bool TGeoCutTile::IsTiledToMedia() const { return Group != nullptr && Group->TileToMedia != 0; }

int32_t TGeoCutTile::CopyCount() const { return Group != nullptr ? Group->Copies : 0; }

// MakeTileCutfile takes the -1 of a tile without group as having no colour and writes a fill
// reference of 0.
int32_t TGeoCutTile::GetColorIndex() const { return Group != nullptr ? Group->ColorIndex : -1; }

void TGeoCutTile::UpdateContentRect() {
  // Starting from the empty bounds serves the unions below and also makes every early exit leave a
  // tile without content.
  ContentRect = kEmptyCutBounds;
  if (!HasGeometry() || !RectIsValid(CellRect)) return;
  if (Group->WholePage) {
    ContentRect = CellRect;
    return;
  }
  const TAffineMatrix Job = Group->GetJobMatrix();
  for (const TGeoCurve* Curve : Group->GetCurves()) {
    const TRect2D M = MapRectBounds(Job, Curve->GetBounds());
    if (Group->TileToMedia) {
      // Only the part inside the cell counts, so a curve crossing several cells adds its own share
      // to each tile.
      if (RectsOverlap(M, CellRect, 0)) ContentRect = RectUnion(ContentRect, RectIntersect(M, CellRect));
    } else if (M.Right >= 0 && M.Bottom >= 0) {
      // An untiled tile is measured from the job origin, not from the first curve: bounds of 30 to
      // 80 by 10 to 40 give 0 to 80 by 0 to 40. Curves wholly at negative x or y are skipped.
      ContentRect = RectUnion(ContentRect, {0, 0, M.Right, M.Bottom});
    }
  }
  if (RectIsValid(ContentRect)) {
    const TPoint2D S = Group->WeedShift;
    // Makes room for the weed boxes, which reach beyond the curves by this shift. A whole-page
    // tile has returned before and stays at its cell.
    ContentRect = {ContentRect.Left - S.X, ContentRect.Top - S.Y, ContentRect.Right + S.X,
                   ContentRect.Bottom + S.Y};
  }
}

// Top is the smallest y, so TrimBase moves Top and TrimTop moves Bottom. For a cell from 0 to 500
// and content from 95 to 505 the cut runs from 95 to 500, and with TrimLeft from 0 to 500. An
// untiled tile keeps the cell's left and top edges and lets the content set the other two.
void TGeoCutTile::UpdateCutRect() {
  CutRect = ContentRect;
  if (IsTiledToMedia()) {
    if (TrimLeft) CutRect.Left = CellRect.Left;
    if (TrimBase) CutRect.Top = CellRect.Top;
    if (TrimRight) CutRect.Right = CellRect.Right;
    if (TrimTop) CutRect.Bottom = CellRect.Bottom;
    CutRect = RectIntersect(CutRect, CellRect);
  } else {
    CutRect.Left = CellRect.Left;
    CutRect.Top = CellRect.Top;
  }
}

// The matrix, rectangle and packed copies are reset before the exits, so a tile with nothing to
// lay out keeps the identity matrix and no stale pack.
void TGeoCutTile::Relayout(bool AutoRotate) {
  TileRect = CutRect;
  TileMatrix = {};
  CopiesPack.reset();
  if (!HasGeometry()) return;
  const float W = RectWidth(CutRect);
  const float H = RectHeight(CutRect);
  if (W <= 0 && H <= 0) return;
  // The long side goes across the media when it fits, else along it.
  const float MediaWidth = Group->TileWidth;
  // With a media width of 570, a cut of 400 x 300 stays and 700 x 300 is turned, while 300 x 400
  // is turned to lie across and 300 x 700 stays.
  const bool Turn = (W > H && W >= MediaWidth) || (W <= H && H < MediaWidth);
  // Replaces bit 0 alone, so a half turn already set survives: 2 becomes 3 when a turn is needed.
  if (AutoRotate) Rotation = (Rotation & ~1) | (Turn ? 1 : 0);

  const TAffineMatrix R = QuarterTurns(Rotation);
  const TTriPoints Src = RectToTriPoints(CutRect);
  TTriPoints Dst{AffineTransformPt(R, Src.P0), AffineTransformPt(R, Src.P1), AffineTransformPt(R, Src.P2)};
  TRect2D B = MapRectBounds(R, CutRect);
  // Turning about the origin can leave the bounds at negative coordinates. A cut of 200 x 100 at
  // the origin, turned once, covers x from -100 to 0; at position 0 the shift is 100 and the tile
  // covers 100 x 200.
  const TRect2D T{PositionX, PositionY, PositionX + RectWidth(B), PositionY + RectHeight(B)};
  const TPoint2D Shift{T.Left - B.Left, T.Top - B.Top};
  for (TPoint2D* P : {&Dst.P0, &Dst.P1, &Dst.P2}) *P = PtAdd(*P, Shift);
  AffineMapTriPoints(Src, Dst, TileMatrix);
  TileRect = T;
}

std::vector<TGeoCurve*> TGeoCutTile::GetCurvesInTile() const {
  if (!HasGeometry()) return {};
  std::vector<TGeoCurve*> Curves = Group->GetCurves();
  if (Group->TileToMedia) {
    const TAffineMatrix Job = Group->GetJobMatrix();
    std::erase_if(Curves, [&](const TGeoCurve* C) {
      return !RectsOverlap(MapRectBounds(Job, C->GetBounds()), CellRect, 0);
    });
  }
  return Curves;
}

TCutSegContourList TGeoCutTile::GetCutContours(bool Clip) const {
  std::vector<TGeoCurve*> Curves = GetCurvesInTile();
  // This exit comes before the weeding is added, so a tile that holds no curves does not deliver
  // weed boxes alone.
  if (Curves.empty()) return {};
  if (Group->WeedGeometry)
    for (int32_t I = 0; I < Group->WeedGeometry->GetCount(); ++I)
      Curves.push_back(Group->WeedGeometry->GetCurve(I));

  // The job matrix applies first and the tile matrix second, taking points from group space
  // through job space to the media.
  const TAffineMatrix M = AffineConcat(Group->GetJobMatrix(), TileMatrix);
  auto Map = [&](TPoint2D P) { return AffineTransformPt(M, P); };
  TCutSegContourList Contours;
  int32_t Counter = -1;
  for (const TGeoCurve* Source : Curves) {
    // The plotter cuts plain quadratics only: weighted conics (circles,
    // ellipses, arcs) become runs of them that follow the true outline.
    const TGeoCurvePtr Plain = Source->MakeQuadraticCopy(AffineToIMatrix(Source->GetMatrix()).get(), kCutConicTolerance);
    // Plain owns the copy, so this pointer and the contours taken from it last for one pass of the
    // loop.
    const TGeoCurve* Curve = Plain.get();
    for (int32_t K = 0; K < Curve->GetContourCount(); ++K) {
      const TGeoContour* Contour = Curve->GetContour(K);
      const TQRSplineList Splines = Contour->GetSplineList();
      if (Splines.empty()) continue;
      // Counted after the empty contours are skipped and across all curves, so the numbers run
      // from 0 without holes.
      ++Counter;
      auto Cut = std::make_unique<TCutSegContour>();
      Cut->ContourNumber = Counter;
      Cut->ColorIndex = static_cast<int32_t>(Curve->Color);
      Cut->ObjectIndex = Curve->Tag;
      Cut->CurveClosed = Curve->Closed ? 1 : 0;
      Cut->Closed = Contour->IsClosed() ? 1 : 0;
      for (const TQRSpline& S : Splines)
        Cut->AddSegment(S.IsLine ? TCutSeg::CreateLine(Map(S.StartPt), Map(S.EndPt))
                                 : TCutSeg::CreateCurve(Map(S.StartPt), Map(S.EndPt), Map(S.CtrlPt)));
      if (Cut->SegCount() > 0) Contours.push_back(std::move(Cut));
    }
  }
  if (!Clip) return Contours;
  TCutSegContourList Clipped;
  // TileRect is in media space, so clipping has to follow the mapping. One contour may fall into
  // several pieces.
  for (const auto& Contour : Contours)
    for (auto& Piece : Contour->ClipToRect(TileRect)) Clipped.push_back(std::move(Piece));
  return Clipped;
}

void TGeoCutTile::PackCopies() {
  CopiesPack.reset();
  if (CopyCount() <= 1 || !HasContent()) return;
  if (!(RectWidth(CutRect) <= kMaxPackExtent && RectHeight(CutRect) <= kMaxPackExtent)) return;  // also NaN
  // The packer works in whole numbers; a side that rounds to 0 is raised to 1 so that each item
  // keeps an area.
  const TRect Item{0, 0, std::max(CutRound(RectWidth(CutRect)), 1), std::max(CutRound(RectHeight(CutRect)), 1)};
  const int32_t Length = Group->TileHeight > 1 ? CutRound(Group->TileHeight) : 2000;
  auto Pack = std::make_unique<TPackList>(CutRound(Group->TileWidth), Length);
  Pack->MarginX = Pack->MarginY = 2;
  for (int32_t K = 0; K < CopyCount(); ++K) Pack->NewItem(Item, nullptr, 0, 0, false, false);
  Pack->Nest(kCopiesPopulation, kCopiesGenerations);
  CopiesPack = std::move(Pack);
}

// An existing pack is kept without checking its size. That works because Relayout drops the pack
// whenever it recomputes the cut's placement.
void TGeoCutTile::EnsurePacked() {
  if (!CopiesPack) PackCopies();
}

TRect2D TGeoCutTile::GetCopiesBounds() const {
  if (!CopiesPack) return TileRect;
  TRect2D R = kEmptyCutBounds;
  for (const TPackItem& Item : CopiesPack->Items)
    R = RectUnion(R, {static_cast<float>(Item.Left), static_cast<float>(Item.Top), static_cast<float>(Item.Right),
                      static_cast<float>(Item.Bottom)});
  return R;
}

void TGeoCutTile::MarkChanged() {
  Refreshed = 0;
  Changed = 1;
}

// Relayout discards the packed copies, so packing has to come last. Passing false keeps the
// rotation already chosen.
bool TGeoCutTile::Refresh() {
  if (Refreshed) return false;
  Changed = 1;
  Refreshed = 1;
  UpdateCutRect();
  Relayout(false);
  EnsurePacked();
  return true;
}

// The finished layout is copied along with Refreshed, so a tile that was up to date is not laid
// out again under its new group.
std::unique_ptr<TGeoCutTile> TGeoCutTile::Clone(TGeoCutGroup* NewGroup) const {
  auto Copy = std::make_unique<TGeoCutTile>(NewGroup, CellRect, Index);
  Copy->TrimLeft = TrimLeft;
  Copy->TrimRight = TrimRight;
  Copy->TrimTop = TrimTop;
  Copy->TrimBase = TrimBase;
  Copy->Rotation = Rotation;
  Copy->PositionX = PositionX;
  Copy->PositionY = PositionY;
  Copy->TileMatrix = TileMatrix;
  Copy->TileRect = TileRect;
  Copy->CutRect = CutRect;
  Copy->ContentRect = ContentRect;
  Copy->Neighbours = Neighbours;
  Copy->Number = Number;
  Copy->TileBox = TileBox;
  if (CopiesPack) Copy->CopiesPack = CopiesPack->Clone(true);
  Copy->Changed = Changed;
  Copy->Refreshed = Refreshed;
  return Copy;
}

}  // namespace zn
