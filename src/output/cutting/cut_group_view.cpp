/*
 * Draws a cut group through the matrices of a viewer that it does not own. Attaching a viewer
 * hooks its change event to a repaint and fits the layout to the widget; each resize fits it
 * again. Painting lays down the media first, then either the whole group with its tile cells and
 * weed lines in arrange mode, or the current tile and its cut contours.
 */
#include "output/cutting/cut_group_view.h"

#include <QPainter>
#include <QPainterPath>

#include "geometry/curve/compound_geo.h"
#include "output/cutting/cut_group_viewer.h"

namespace zn {

namespace {

const QColor kBackground(0xF0, 0xF0, 0xF0);
const QColor kMedia(Qt::white);
const QColor kMediaEdge(0x80, 0x80, 0x80);
const QColor kTileEdge(0x30, 0x60, 0xC0);
const QColor kCutLine(Qt::black);
const QColor kWeedLine(0xC0, 0x30, 0x30);

QPointF Map(const TAffineMatrix& M, TPoint2D P) {
  const TPoint2D Q = AffineTransformPt(M, P);
  return {Q.X, Q.Y};
}

// A rectangle as the quadrilateral its corners map to (the view turns).
QPolygonF MapRect(const TAffineMatrix& M, const TRect2D& R) {
  return QPolygonF({Map(M, {R.Left, R.Top}), Map(M, {R.Right, R.Top}), Map(M, {R.Right, R.Bottom}),
                    Map(M, {R.Left, R.Bottom})});
}

// Appends one line or quadratic piece, mapped by M, starting a new figure
// at the first piece.
void AddPiece(QPainterPath& Path, bool& First, const TAffineMatrix& M, bool IsLine, TPoint2D Start, TPoint2D Ctrl,
              TPoint2D End) {
  // Later pieces ignore Start and go on from the path's current point, so the pieces of a figure
  // must come in order, each beginning where the one before ended.
  if (First) Path.moveTo(Map(M, Start));
  First = false;
  if (IsLine)
    Path.lineTo(Map(M, End));
  else
    Path.quadTo(Map(M, Ctrl), Map(M, End));
}

QPainterPath CutPath(const TCutSegContourList& Contours, const TAffineMatrix& M) {
  QPainterPath Path;
  for (const auto& Contour : Contours) {
    bool First = true;
    for (const TCutSeg& Seg : Contour->Segments())
      AddPiece(Path, First, M, Seg.IsLine, Seg.StartPt, Seg.CtrlPt, Seg.EndPt);
    // Closing joins the last point to the figure's start; an open contour keeps its gap visible.
    if (Contour->Closed) Path.closeSubpath();
  }
  return Path;
}

// Gathers the curves into one path and strokes it with the painter's current pen. The brush must
// be off, or closed shapes would be filled.
void DrawCurves(QPainter& Painter, const std::vector<TGeoCurve*>& Curves, const TAffineMatrix& M) {
  QPainterPath Path;
  for (const TGeoCurve* Curve : Curves) {
    for (int32_t K = 0; K < Curve->GetContourCount(); ++K) {
      const TGeoContour* Contour = Curve->GetContour(K);
      bool First = true;
      for (const TQRSpline& S : Contour->GetSplineList()) AddPiece(Path, First, M, S.IsLine, S.StartPt, S.CtrlPt, S.EndPt);
      if (Contour->IsClosed()) Path.closeSubpath();
    }
  }
  Painter.drawPath(Path);
}

}  // namespace

TCutGroupView::TCutGroupView(QWidget* Parent) : QWidget(Parent) {}

// Detaching clears the viewer's callback, which is bound to this view and would otherwise be left
// pointing at a destroyed object. The viewer must therefore still exist here, or have been
// detached earlier with SetViewer(nullptr).
TCutGroupView::~TCutGroupView() { SetViewer(nullptr); }

void TCutGroupView::SetViewer(TCutGroupViewer* Viewer) {
  if (Viewer_ != nullptr) Viewer_->OnChange = {};
  Viewer_ = Viewer;
  if (Viewer_ == nullptr) return;
  Viewer_->OnChange = TCutViewerEvent::Bind<&TCutGroupView::ViewerChanged>(this);
  Refit();
}

// Repaints without calling Refit, which would throw away the current zoom on every change the
// viewer reports.
void TCutGroupView::ViewerChanged(TCutGroupViewer*) { update(); }

void TCutGroupView::Refit() {
  if (Viewer_ == nullptr) return;
  // The view size and the layout are brought up to date before zooming, since the fit is made from
  // the viewer's bounds to this widget's size.
  Viewer_->ViewWidth = width();
  Viewer_->ViewHeight = height();
  Viewer_->UpdateLayout();
  Viewer_->ZoomToRect(Viewer_->GetViewBounds(), true);
  update();
}

void TCutGroupView::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  Refit();
}

void TCutGroupView::paintEvent(QPaintEvent*) {
  QPainter Painter(this);
  Painter.fillRect(rect(), kBackground);
  if (Viewer_ == nullptr || !Viewer_->LayoutValid) return;
  Painter.setRenderHint(QPainter::Antialiasing);
  const TCutGroupViewer& V = *Viewer_;
  Painter.setPen(kMediaEdge);
  Painter.setBrush(kMedia);
  Painter.drawPolygon(MapRect(V.ViewMatrix, {0, 0, V.MediaWidth, V.MediaLength}));
  // The media's white brush is switched off so that the tile outlines and cut paths drawn next do
  // not cover what lies beneath them.
  Painter.setBrush(Qt::NoBrush);

  TGeoCutGroup* Group = V.CurrentGroup();
  if (V.ArrangeMode) {
    Painter.setPen(QPen(kTileEdge, 0, Qt::DashLine));
    // Cells go through TileScreenMatrix while curves and weed lines go through ScreenMatrix;
    // swapping the two would misplace the cells against the curves wherever the matrices differ.
    for (const auto& Tile : Group->Tiles) Painter.drawPolygon(MapRect(V.TileScreenMatrix, Tile->CellRect));
    Painter.setPen(kCutLine);
    DrawCurves(Painter, Group->GetCurves(), V.ScreenMatrix);
    if (Group->WeedGeometry) {
      std::vector<TGeoCurve*> Weed;
      for (int32_t I = 0; I < Group->WeedGeometry->GetCount(); ++I) Weed.push_back(Group->WeedGeometry->GetCurve(I));
      Painter.setPen(kWeedLine);
      DrawCurves(Painter, Weed, V.ScreenMatrix);
    }
    return;
  }
  Painter.setPen(kTileEdge);
  Painter.drawPolygon(MapRect(V.ViewMatrix, V.TileRect));
  // An index without a tile leaves just the tile outline on the media.
  if (const TGeoCutTile* Tile = Group->GetTile(V.TileIndex)) {
    Painter.setPen(kCutLine);
    Painter.drawPath(CutPath(Tile->GetCutContours(true), V.ViewMatrix));
  }
}

}  // namespace zn
