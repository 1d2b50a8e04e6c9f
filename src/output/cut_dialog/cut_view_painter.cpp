/*
 * Paints the cut view into a bitmap: first the background, then the arrange or tile view through a
 * QPainter, and last the rulers, blended straight into the pixels. Curves are mapped to screen
 * coordinates before they reach the painter, so pen widths, shadows and label offsets are plain
 * pixels. Both views pass their curves as lists of plain and selected ones and use clip regions to
 * show parts beyond the media or the clip rectangle at half strength. The draw order matters
 * throughout, since later steps cover earlier ones. The helpers rely on Paint having checked the
 * viewer, its layout and the current group.
 */
#include "output/cut_dialog/cut_view_painter.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "drawing/qt_bridge.h"
#include "foundation/general_utils.h"
#include "drawing/qt_path.h"
#include "geometry/curve/compound_geo.h"
#include "geometry/matrix_obj.h"
#include "output/cut_dialog/cut_dialog_model.h"
#include "output/cutting/bounding_box.h"
#include "output/printing/preview_dimension.h"
#include "output/printing/preview_rulers.h"

namespace zn {

namespace {

constexpr float kFlatness = 0.5f;
constexpr float kShadow = 8;
constexpr int kDimAlpha = 0x80;
const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kTileBlue(0, 128, 255);
constexpr uint32_t kRulerBack = 0x80F8F8F8;

// fromRgba keeps the alpha of the value, which the QColor constructor for QRgb would ignore.
// Dimming replaces that alpha by 0x80 and does not scale it.
QColor Argb(uint32_t c, bool dimmed = false) {
  QColor q = QColor::fromRgba(c);
  if (dimmed) q.setAlpha(kDimAlpha);
  return q;
}

QPointF Map(const TAffineMatrix& m, TPoint2D p) {
  const TPoint2D q = AffineTransformPt(m, p);
  return {q.X, q.Y};
}

// Gives the upright bounds of the mapped rectangle. Under a rotation other than quarter turns that
// is larger than the shape itself, which ScreenPolygon follows exactly.
QRectF ScreenRect(const TAffineMatrix& m, const TRect2D& r) {
  const TRect2D s = MapRectBounds(m, r);
  return QRectF(QPointF(s.Left, s.Top), QPointF(s.Right, s.Bottom));
}

// The corners go round the rectangle in order; any other order would make the outline cross
// itself.
QPolygonF ScreenPolygon(const TAffineMatrix& m, const TRect2D& r) {
  return QPolygonF({Map(m, {r.Left, r.Top}), Map(m, {r.Right, r.Top}), Map(m, {r.Right, r.Bottom}),
                    Map(m, {r.Left, r.Bottom})});
}

QPainterPath CurvePath(const TGeoCurve& curve, const TAffineMatrix& m) {
  const TRef<TMatrixObj> map = TMatrixObj::CreateFromElements(AffineToElements(m));
  return GeoCurveToPath(curve, map.get(), kFlatness);
}

// The drop shadow right and below the paper, then the paper.
void DrawPaper(QPainter& p, const QRectF& r, const QColor& fill) {
  p.fillRect(r.translated(kShadow, kShadow), QColor(0, 0, 0, 40));
  p.fillRect(r.translated(kShadow / 2, kShadow / 2), QColor(0, 0, 0, 30));
  p.fillRect(r, fill);
}

// A shadow inside the paper below its top edge, from 9 pixels left of the
// paper to the end of its drop shadow.
void DrawTopShadow(QPainter& p, const QRectF& paper) {
  // For a paper from x 100 to 300 the band runs from 99 to 308, which takes in the drop shadow's 8
  // pixels on the right.
  const QRectF band(paper.left() - 9 + kShadow, paper.top(), paper.width() + 9, kShadow);
  QLinearGradient fade(band.topLeft(), band.bottomLeft());
  fade.setColorAt(0, QColor(0, 0, 0, 70));
  fade.setColorAt(1, QColor(0, 0, 0, 0));
  p.fillRect(band, fade);
}

// Width 0 and the cosmetic flag keep the line one pixel wide under any painter transform.
QPen Hairline(const QColor& c, Qt::PenStyle style = Qt::SolidLine) {
  QPen pen(c, 0, style);
  pen.setCosmetic(true);
  return pen;
}

}  // namespace

void TCutViewPainter::Paint(TBitmap32& bitmap) {
  // Kept for DrawPageBackdrop, which works on the pixels directly instead of through the painter.
  // The bitmap stays the caller's.
  bitmap_ = &bitmap;
  bitmap.Clear(kCutViewBackground);
  const TCutGroupViewer* viewer = model_.Viewer();
  if (!viewer || !viewer->LayoutValid || !model_.CurrentGroup()) return;
  {
    // The inner block ends the painter before the rulers are blended into the same bitmap, so that
    // its drawing is finished by then.
    QImage image = WrapBitmap(bitmap);
    QPainter p(&image);
    if (viewer->ArrangeMode)
      DrawArrangeView(p);
    else
      DrawTileView(p);
  }
  DrawRulers(bitmap);
}

QColor TCutViewPainter::CurveColor(const TGeoCurve& curve, bool dimmed) const {
  if (model_.AllBlack) return Argb(0xFF000000, dimmed);
  return Argb(model_.GetDisplayColor(static_cast<int32_t>(curve.Color), false), dimmed);
}

void TCutViewPainter::DrawCurves(QPainter& p, const std::vector<TGeoCurve*>& curves, bool selected, bool dimmed,
                                 const TAffineMatrix& m) {
  // The solid branch below reads the first curve's colour, so an empty list must leave here.
  if (curves.empty()) return;
  p.setRenderHint(QPainter::Antialiasing, !model_.DraftView);
  QPen pen = selected ? QPen(Argb(kCutSelectionColor, dimmed), 2, Qt::DashDotLine) : Hairline(Qt::black);
  // Applies when a single colour is being shown. With a negative colour index the curves may
  // differ in colour, so they take the loop further down, where each is filled by itself.
  if (!selected && model_.SolidView && model_.ColorIndex() >= 0) {
    // One colour for the whole list: closed areas share one fill, so holes
    // of combined contours stay open.
    const QColor color = CurveColor(*curves.front(), dimmed);
    pen.setColor(color);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPainterPath areas;
    // The winding rule adds up contour directions: a hole running against its outer contour gives
    // 1 - 1 = 0 and stays open, while one running the same way gives 2 and is filled.
    areas.setFillRule(Qt::WindingFill);
    for (const TGeoCurve* curve : curves) {
      const QPainterPath path = CurvePath(*curve, m);
      // Open curves and closed ones without area would leave nothing visible when filled, so they
      // are drawn as lines.
      if (!curve->Closed || AlmostZero(curve->GetArea()))
        p.drawPath(path);
      else
        areas.addPath(path);
    }
    p.fillPath(areas, color);
    return;
  }
  for (const TGeoCurve* curve : curves) {
    const QColor color = selected ? Argb(kCutSelectionColor, dimmed) : CurveColor(*curve, dimmed);
    const QPainterPath path = CurvePath(*curve, m);
    // Selected curves are left unfilled even in solid view, so the dash-dot outline remains
    // readable and the artwork beneath shows.
    if (curve->Closed && !selected && model_.SolidView) p.fillPath(path, color);
    pen.setColor(color);
    p.strokePath(path, pen);
  }
}

void TCutViewPainter::DrawCurveBoxes(QPainter& p, const std::vector<TGeoCurve*>& curves, bool selected,
                                     bool dimmed, const TAffineMatrix& m) {
  if (!model_.ShowBorder) return;
  p.setRenderHint(QPainter::Antialiasing, false);
  const QPen pen = selected ? QPen(Argb(0xFF808080, dimmed), 2) : Hairline(Argb(0xFFC0C0C0, dimmed));
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // The half pixel moves the lines from pixel borders to pixel centres, so that without
  // antialiasing they do not waver between neighbouring pixels.
  for (const TGeoCurve* curve : curves) p.drawRect(ScreenRect(m, curve->GetBounds()).translated(0.5, 0.5));
}

void TCutViewPainter::DrawWeedGeometry(QPainter& p, bool dimmed, const TAffineMatrix& m) {
  const TGeoCutGroup* group = model_.CurrentGroup();
  if (!group || !group->WeedGeometry) return;
  p.setRenderHint(QPainter::Antialiasing, false);
  const QPen pen = Hairline(Argb(kCutSelectionColor, dimmed));
  for (int32_t i = 0; i < group->WeedGeometry->GetCount(); ++i)
    p.strokePath(CurvePath(*group->WeedGeometry->GetCurve(i), m).translated(0.5, 0.5), pen);
}

// Boxes lie under the outlines, selected curves over plain ones, and the weed geometry on top of
// both. The views call this once per clip region, so the same lists may be drawn twice with
// different strength.
void TCutViewPainter::DrawLayer(QPainter& p, const TCurveLists& lists, bool dimmed, const TAffineMatrix& m) {
  DrawCurveBoxes(p, lists.Plain, false, dimmed, m);
  DrawCurveBoxes(p, lists.Selected, true, dimmed, m);
  DrawCurves(p, lists.Plain, false, dimmed, m);
  DrawCurves(p, lists.Selected, true, dimmed, m);
  DrawWeedGeometry(p, dimmed, m);
}

// ---- Arrange view ----

void TCutViewPainter::DrawArrangeView(QPainter& p) {
  DrawArrangeBackground(p);
  DrawDimensions(p);
  DrawArrangeCurves(p);
}

void TCutViewPainter::DrawArrangeBackground(QPainter& p) {
  const TCutGroupViewer& v = *model_.Viewer();
  // The paper is drawn longer than the media by an eighth of its widened width: a job media width
  // of 610 adds 640 / 8 = 80 units. This strip is only decoration, and DrawArrangeCurves does not
  // count it as media.
  const float extra = (model_.JobMediaWidth + 30) / 8;
  const QRectF media = ScreenRect(v.ViewMatrix, {0, 0, v.MediaWidth, v.MediaLength + extra}).adjusted(0, 0, 1, 1);
  DrawPaper(p, media, Qt::white);
  const TGeoCutGroup* group = model_.CurrentGroup();
  if (!group) return;
  const bool tiled = group->TileToMedia != 0;
  const QColor edge = tiled ? kTileBlue : QColor(200, 200, 200);
  const QColor right = tiled ? kSilver : QColor(200, 200, 200);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setBrush(Qt::NoBrush);
  p.setPen(Hairline(kSilver, Qt::DotLine));
  // All cut rectangles are drawn before the first cell, so that no tile's cut rectangle covers a
  // cell edge of its neighbour.
  for (const auto& tile : group->Tiles) p.drawPolygon(ScreenPolygon(v.TileScreenMatrix, tile->CutRect));
  for (const auto& tile : group->Tiles) {
    const TRect2D c = tile->CellRect;
    p.setPen(Hairline(edge, Qt::DotLine));
    // Each cell draws its left and top edges in the main colour and its right edge in a colour of
    // its own; the bottom edge is left out. In a group tiled to the media the first two are blue
    // and the right one is silver.
    p.drawLine(Map(v.TileScreenMatrix, {c.Left, c.Top}), Map(v.TileScreenMatrix, {c.Left, c.Bottom}));
    p.drawLine(Map(v.TileScreenMatrix, {c.Left, c.Top}), Map(v.TileScreenMatrix, {c.Right, c.Top}));
    p.setPen(Hairline(right, Qt::DotLine));
    p.drawLine(Map(v.TileScreenMatrix, {c.Right, c.Top}), Map(v.TileScreenMatrix, {c.Right, c.Bottom}));
  }
}

void TCutViewPainter::DrawArrangeCurves(QPainter& p) {
  const TCutGroupViewer& v = *model_.Viewer();
  const TGeoCutGroup* group = model_.CurrentGroup();
  TCurveLists lists;
  for (TGeoCurve* curve : group->GetCurves())
    (TCutDialogModel::IsCurveSelected(curve) ? lists.Selected : lists.Plain).push_back(curve);
  QPainterPath inside;
  // One pixel wider on each side, so curves lying exactly on the media's edge count as inside and
  // show at full strength.
  inside.addRect(ScreenRect(v.ViewMatrix, {0, 0, v.MediaWidth, v.MediaLength}).adjusted(-1, -1, 1, 1));
  inside = QPainterPath().united(inside);
  QPainterPath all;
  all.addRect(QRectF(p.viewport()));
  // Beyond the media at half strength, on it at full.
  p.save();
  // The two clip regions complement each other, so a curve crossing the media's edge is drawn in
  // both passes but each part shows at one strength. Dimming replaces alpha, so overlapping
  // regions would blend the curve twice.
  p.setClipPath(all.subtracted(inside));
  DrawLayer(p, lists, true, v.ScreenMatrix);
  p.restore();
  p.save();
  p.setClipPath(inside);
  DrawLayer(p, lists, false, v.ScreenMatrix);
  p.restore();
}

// ---- Tile view ----

void TCutViewPainter::DrawTileView(QPainter& p) {
  DrawTileBackground(p);
  DrawDimensions(p);
  const TGeoCutGroup* group = model_.CurrentGroup();
  if (model_.CurrentTile()) {
    // Several copies are drawn from the packed layout; a single one takes the path that also shows
    // the clip rectangle, the page backdrop and the frame.
    if (group->Copies > 1)
      DrawTileCopies(p);
    else
      DrawTileContent(p);
  }
}

void TCutViewPainter::DrawCutterPicture(QPainter& p, const QRectF& r) const {
  // A roll cutter seen from the front: body, roll slot, stand.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // All parts are fractions of the given rectangle: the body takes 5 to 40 percent of the height,
  // the legs reach down to 92 and the foot bar ends at 97. Changing one fraction opens gaps unless
  // its neighbours follow.
  const QRectF body(r.left() + r.width() * 0.05, r.top() + r.height() * 0.05, r.width() * 0.9, r.height() * 0.35);
  p.setPen(QPen(QColor(90, 90, 90), 1));
  p.setBrush(QColor(210, 214, 220));
  p.drawRoundedRect(body, 6, 6);
  p.setBrush(QColor(60, 60, 60));
  p.drawRect(QRectF(body.left() + body.width() * 0.08, body.top() + body.height() * 0.15, body.width() * 0.84,
                    body.height() * 0.12));
  p.setBrush(QColor(120, 120, 130));
  const double legW = r.width() * 0.03;
  for (double x : {body.left() + body.width() * 0.1, body.right() - body.width() * 0.1 - legW})
    p.drawRect(QRectF(x, body.bottom(), legW, r.bottom() - body.bottom() - r.height() * 0.08));
  p.drawRect(QRectF(body.left(), r.bottom() - r.height() * 0.08, body.width(), r.height() * 0.05));
  p.restore();
}

void TCutViewPainter::DrawTileBackground(QPainter& p) {
  const TCutGroupViewer& v = *model_.Viewer();
  const float w = v.MediaWidth + 30;
  const float l = v.MediaLength;
  // A media width of 600 makes w 630, so the picture runs from -126 to about 712 across and is
  // 157.5 units deep, starting at the media's end.
  const QRectF picture = ScreenRect(v.ViewMatrix, {-0.2f * w, l, 1.13f * w, l + 0.25f * w});
  if (v.SideView) {
    p.save();
    p.setOpacity(0.6);
    p.translate(picture.center());
    p.rotate(90);
    // Width and height are swapped because the painter is turned by 90 degrees about the picture's
    // centre; after the turn the rectangle covers the same screen area as before.
    const QRectF turned(-picture.height() / 2, -picture.width() / 2, picture.height(), picture.width());
    DrawCutterPicture(p, turned);
    p.restore();
  } else {
    DrawCutterPicture(p, picture);
  }
  // Labels above the picture's top edge on the screen.
  const double top = picture.top();
  QFont font("Trebuchet MS");
  font.setPointSize(8);
  p.setFont(font);
  const QString cutterLine =
      QString::fromStdString(model_.CutterName + (model_.CutterName.empty() ? "" : ", ") +
                             model_.FormatLength(model_.JobMediaWidth));
  const TGeoCutGroup* group = model_.CurrentGroup();
  const TGeoCutTile* tile = model_.CurrentTile();
  // The offset is in pixels above the picture. When the tile line takes the place at 20, the
  // cutter line moves one 16 pixel row up to 36.
  auto label = [&](const QString& text, double above, const QColor& color) {
    p.setPen(color);
    p.drawText(QRectF(picture.left(), top - above, picture.width(), 16), Qt::AlignHCenter | Qt::AlignTop, text);
  };
  if (group && group->TileToMedia && tile) {
    // Number counts from zero, hence the 1 added for display.
    label(QString("Tile: %1 of %2").arg(tile->Number + 1).arg(group->OutputTileCount()), 20, kTileBlue);
    label(cutterLine, 36, Qt::black);
  } else {
    label(cutterLine, 20, Qt::black);
  }
  // The paper extends 15 units past the media, plus an eighth of w at the end. It is painted after
  // the cutter picture and covers the part they share: with w 630 that is 15 + 78.75 of its 157.5
  // units.
  const TRect2D area{-15, -15, v.MediaWidth + 15, v.MediaLength + 15 + w / 8};
  const QRectF screen = ScreenRect(v.ViewMatrix, area);
  DrawPaper(p, screen.adjusted(0, 0, 1, 1), QColor(0xFC, 0xFC, 0xFC));
  // The media runs under the cutter: a shadow falls along its top edge too.
  if (!v.SideView) DrawTopShadow(p, screen);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Hairline(kSilver, Qt::DotLine));
  p.setBrush(Qt::NoBrush);
  p.drawRect(ScreenRect(v.ViewMatrix, {0, 0, v.MediaWidth, v.MediaLength + w / 8}).adjusted(-1, -1, 1, 1));
}

void TCutViewPainter::DrawTileContent(QPainter& p) {
  const TCutGroupViewer& v = *model_.Viewer();
  const TGeoCutGroup* group = model_.CurrentGroup();
  const TGeoCutTile* tile = model_.CurrentTile();
  const QRectF tileRect = ScreenRect(v.ViewMatrix, v.TileRect);
  const QRectF area = ScreenRect(v.ViewMatrix, v.ClipRect);
  p.fillRect(tileRect, QColor(0, 0, 0, 0x08));
  if (RectIsValid(v.ClipRect)) p.fillRect(area.adjusted(1, 1, -1, -1), Qt::white);
  // The backdrop must come after the white fill, which would hide it, and before the curves, which
  // it would hide. DrawPageBackdrop uses Page without testing it, so the test belongs here.
  if (model_.CutMaker()->Mode == cmContourCut && model_.CutMaker()->Page && RectIsValid(v.ClipRect))
    DrawPageBackdrop(area);
  const bool excluded = group->Excluded != 0;
  TCurveLists lists;
  lists.Plain = tile->GetCurvesInTile();
  // True when the clip rectangle is a real area that differs from the tile. The ring between the
  // two is then drawn dimmed first, and the clip for the normal pass narrows to the inner area.
  const bool bleed = RectIsValid(v.ClipRect) && !SameRect(v.ClipRect, v.TileRect, 0);
  if (bleed) {
    QPainterPath outer, inner;
    outer.addRect(tileRect.adjusted(-1, -1, 1, 1));
    inner.addRect(area);
    p.save();
    p.setClipPath(outer.subtracted(inner));
    DrawLayer(p, lists, true, v.ScreenMatrix);
    p.restore();
    p.save();
    p.setClipRect(area);
  } else {
    p.save();
    p.setClipRect(tileRect.adjusted(-1, -1, 1, 1));
  }
  // Shared by both branches, each of which has saved the painter and set its clip; the restore
  // below closes whichever ran. An excluded group is dimmed here as well.
  DrawLayer(p, lists, excluded, v.ScreenMatrix);
  p.restore();
  QColor frame = bleed ? QColor(Qt::black) : QColor(240, 240, 240);
  if (model_.CutMaker()->Mode == cmContourCut)
    frame = Qt::black;
  else if (group->TileToMedia)
    frame = bleed ? QColor(Qt::blue) : kTileBlue;
  // Inverted against what lies below, so the frame shows on any artwork.
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  // The result is the inverted source XOR the destination. Over white the frame thus shows in its
  // own colour, so grey 240 stays faint there, while a black frame inverts whatever it crosses.
  p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  p.setPen(Hairline(frame, Qt::DotLine));
  p.setBrush(Qt::NoBrush);
  p.drawPolygon(ScreenPolygon(v.ViewMatrix, v.TileRect));
  p.restore();
}

void TCutViewPainter::DrawPageBackdrop(const QRectF& area) {
  TCutMaker& maker = *model_.CutMaker();
  const TPoint2D page = maker.Page->GetPageSize();
  // The page size divides the screen size below, so a page without width or height is left out.
  if (!bitmap_ || AlmostZero(page.X) || AlmostZero(page.Y)) return;
  // The page rectangle onto the tile area as it shows on the screen.
  const TRef<TMatrixObj> toScreen = TMatrixObj::CreateScaleOffset(
      static_cast<float>(area.width()) / page.X, static_cast<float>(area.height()) / page.Y,
      static_cast<float>(area.left()), static_cast<float>(area.top()));
  // Scales each axis by itself: an area 300 pixels wide starting at x 50 and a page 600 wide give
  // a scale of 0.5, so page position 600 lands on 350.
  maker.RenderPreview(*bitmap_, toScreen.get());
  // The pixel loops write without further checks, so the area is cut to the bitmap here. Both ends
  // are inclusive, hence Width() - 1 and Height() - 1; an area wholly outside leaves the loops
  // empty.
  const int32_t left = std::max(0, static_cast<int32_t>(std::floor(area.left())));
  const int32_t top = std::max(0, static_cast<int32_t>(std::floor(area.top())));
  const int32_t right = std::min(bitmap_->Width() - 1, static_cast<int32_t>(std::ceil(area.right())));
  const int32_t bottom = std::min(bitmap_->Height() - 1, static_cast<int32_t>(std::ceil(area.bottom())));
  for (int32_t y = top; y <= bottom; ++y) {
    TColor32* row = bitmap_->ScanLine(y);
    // The shift acts on the whole pixel word, so the two low bits of a channel move into the top
    // bits of the next lower one. Changes to the shift or the constant have to take this into
    // account.
    for (int32_t x = left; x <= right; ++x) row[x] = (row[x] >> 2) | kPageBackdropLighten;
  }
}

void TCutViewPainter::DrawTileCopies(QPainter& p) {
  const TCutGroupViewer& v = *model_.Viewer();
  TGeoCutTile* tile = model_.CurrentTile();
  // Must run before CopiesPack is read. If there is still no pack afterwards, nothing is drawn.
  tile->EnsurePacked();
  if (!tile->CopiesPack || !RectIsValid(tile->TileRect)) return;
  TCurveLists lists;
  lists.Plain = tile->GetCurvesInTile();
  const TRect2D t = tile->TileRect;
  const float tw = RectWidth(t), th = RectHeight(t);
  for (const TPackItem& item : tile->CopiesPack->Items) {
    const TRect2D copy{static_cast<float>(item.Left), static_cast<float>(item.Top), static_cast<float>(item.Right),
                       static_cast<float>(item.Bottom)};
    const QRectF screen = ScreenRect(v.ViewMatrix, copy);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Hairline(kSilver));
    p.setBrush(Qt::NoBrush);
    p.drawRect(screen);
    const float cw = RectWidth(copy), ch = RectHeight(copy);
    // Compares how far the copy's size is from the tile's, upright and turned. A 100 by 50 tile in
    // a 50 by 100 copy differs by 100 upright and 0 turned, so it turns. The extra 1 keeps square
    // and nearly square tiles upright despite small size differences.
    const bool turn = std::fabs(cw - tw) + std::fabs(ch - th) >= std::fabs(cw - th) + std::fabs(ch - tw) + 1;
    // The tile's rectangle onto the copy, a quarter turned when it fits so.
    const TTriPoints dst = turn ? TTriPoints{{copy.Right, copy.Top}, {copy.Right, copy.Bottom}, {copy.Left, copy.Top}}
                                : RectToTriPoints(copy);
    TAffineMatrix onto;
    AffineMapTriPoints(RectToTriPoints(t), dst, onto);
    // Applied from left to right: into job space, onto the tile on the media, from there onto this
    // copy, and finally to the screen.
    const TAffineMatrix m = AffineConcat(AffineConcat(AffineConcat(v.JobMatrix, v.TileMatrix), onto), v.ViewMatrix);
    p.save();
    p.setClipRect(screen);
    DrawCurves(p, lists.Plain, false, false, m);
    DrawWeedGeometry(p, false, m);
    p.restore();
  }
}

// ---- Dimensions and rulers ----

void TCutViewPainter::DrawDimensions(QPainter& p) {
  const TCutGroupViewer& v = *model_.Viewer();
  IPreviewDimensionDrawer* drawer = model_.Output.Dimensions.get();
  if (!model_.ShowDimensions || v.SideView || !drawer) return;
  TRect2D r = v.TileRect;
  TPoint2D push{0, 0};
  const bool arrange = v.ArrangeMode != 0;
  if (!arrange) {
    if (TGeoCutTile* tile = model_.CurrentTile(); tile && tile->CopyCount() > 1) r = tile->GetCopiesBounds();
  } else if (const TGeoCutGroup* group = model_.CurrentGroup()) {
    // Past whatever of the layout reaches beyond the tile rectangle.
    const QRectF layout = ScreenRect(v.ViewMatrix, {0, 0, group->LayoutWidth, group->LayoutHeight});
    const QRectF tileRect = ScreenRect(v.ViewMatrix, r);
    // Measured in pixels and never negative, so a layout that ends within the tile rectangle
    // leaves the lines at their normal distance.
    push = {static_cast<float>(std::max(0.0, layout.right() - tileRect.right())),
            static_cast<float>(std::max(0.0, layout.bottom() - tileRect.bottom()))};
  }
  TPreviewDimColors colors;
  if (arrange) {
    colors.Line = kCutSelectionColor;
    colors.Text = 0xFF000000;
  } else {
    // A length or width past the media turns the dimensions dark red. The 0.001 absorbs rounding,
    // and a media length of 0 or less sets no limit on the length.
    const bool beyond = r.Right > v.MediaWidth + 0.001f || (v.MediaLength > 0 && r.Bottom > v.MediaLength + 0.001f);
    colors.Line = colors.Text = beyond ? 0xFF800000 : 0xFF000000;
  }
  p.setRenderHint(QPainter::Antialiasing);
  // The end points are mapped to the screen before the shift is added, so the shift stays the same
  // number of pixels at any zoom. The unshifted start goes along as the base point.
  auto dimension = [&](TPoint2D a, TPoint2D b, TPoint2D shift, float length) {
    const QPointF sa = Map(v.ViewMatrix, a), sb = Map(v.ViewMatrix, b);
    const TPoint2D base{static_cast<float>(sa.x()), static_cast<float>(sa.y())};
    const TPoint2D start = PtAdd(base, shift);
    const TPoint2D end = PtAdd({static_cast<float>(sb.x()), static_cast<float>(sb.y())}, shift);
    drawer->DrawPreviewDimension(p, {start, end, base, length, colors});
  };
  // Both lines start at the origin, not at the rectangle's near edge: a rectangle from 10 to 110
  // is labelled 110.
  dimension({0, -15}, {r.Right, -15}, {0, 40 + push.Y}, r.Right);
  dimension({-15, 0}, {-15, r.Bottom}, {40 + push.X, 0}, r.Bottom);
}

void TCutViewPainter::DrawRulers(TBitmap32& bitmap) {
  if (!rulers_) return;
  const TCutGroupViewer& v = *model_.Viewer();
  const TAffineMatrix inverse = AffineInvert(v.ViewMatrix);
  // The corners are mapped one by one because normalised bounds would lose the direction in which
  // each axis runs on the screen.
  TPoint2D a = AffineTransformPt(inverse, {0, 0});
  TPoint2D b = AffineTransformPt(inverse, {static_cast<float>(bitmap.Width()), static_cast<float>(bitmap.Height())});
  if (v.SideView) {
    std::swap(a.X, a.Y);
    std::swap(b.X, b.Y);
  }
  TRect2D world{a.X, a.Y, b.X, b.Y};
  // A descending axis is negated at both ends, which makes it ascend and keeps zero in place: 200
  // to -50 becomes -200 to 50.
  if (world.Left > world.Right) world.Left = -world.Left, world.Right = -world.Right;
  if (world.Top > world.Bottom) world.Top = -world.Top, world.Bottom = -world.Bottom;
  BlendPreviewRulers(*rulers_, bitmap, world, kRulerBack);
}

}  // namespace zn
