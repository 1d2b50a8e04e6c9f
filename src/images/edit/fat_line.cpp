/*
 * Separates the two sides of a picture with a wide band along an editable spline and paints guide
 * colours into a trimap. Edits change the nodes in Segment or the two stroke lists; UpdateSamples
 * then refits the curve and flattens it into Samples, from which the band, the areas and the
 * handle positions are built. The const helpers only read Samples, so their callers refresh them
 * first. Hit is the item being dragged: HitTest reports into its argument, and the caller has to
 * store that in Hit before calling Drag.
 */
#include "images/edit/fat_line.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <cstdio>

#include "geometry/spline/bezier_utils.h"

namespace zn {
namespace {

// The band runs on straight past the line's end, so that it parts the
// picture in two even where the line stops short of its border.
constexpr float kEndExtension = 100000;
constexpr QRgb kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kGreen = 0xFF00FF00, kBlack = 0xFF000000;
constexpr int32_t kNodeHitID = 0xFFEB;
constexpr int32_t kHandleHitID = 0xFFF4;
constexpr int32_t kAreaEndHitID = 0xFFF0;

QPolygonF Polygon(const std::vector<TPoint2D>& points, const TAffineMatrix* m = nullptr) {
  QPolygonF polygon;
  for (const TPoint2D& p : points) {
    const TPoint2D q = m ? AffineTransformPt(*m, p) : p;
    polygon << QPointF(q.X, q.Y);
  }
  return polygon;
}

// Fewer than three points give an empty path, which fills nothing. Winding fill keeps parts filled
// where the outline overlaps itself in the same direction; the odd-even rule would leave holes
// there.
QPainterPath Area(const std::vector<TPoint2D>& points, const TAffineMatrix* m = nullptr) {
  QPainterPath path;
  if (points.size() < 3) return path;
  path.addPolygon(Polygon(points, m));
  path.closeSubpath();
  path.setFillRule(Qt::WindingFill);
  return path;
}

// A picture over the trimap's pixels, drawn without smoothing so that every
// pixel keeps one of the guide colours.
QImage TrimapImage(TBitmap32& trimap) {
  // The image wraps the trimap's own memory without copying, so painting on it changes the trimap,
  // which must outlive it.
  return QImage(reinterpret_cast<uchar*>(trimap.Bits()), trimap.Width(), trimap.Height(),
                qsizetype(trimap.Width()) * 4, QImage::Format_ARGB32);
}

std::string Caption(const char* label, const TPoint2D& p) {
  char text[96];
  std::snprintf(text, sizeof text, "%s: %.1f , y: %.1f", label, p.X, p.Y);
  return text;
}

}  // namespace

TFatLine::TFatLine() = default;

// Reports the new node in h only; Hit stays as it was. The -1 stands for no curve parameter, which
// only a hit on a span carries.
void TFatLine::AddNode(const TPoint2D& pt, TFatLineHit& h) {
  TBSNode* node = Segment.AddNode(pt, false);
  h = {fhNode, node, -1, pt};
  Empty = false;
}

// The new node goes after Hit.Node and becomes the hit itself, so a following Drag moves it. When
// the insertion yields no node, h and Hit are left alone.
void TFatLine::InsertNode(const TPoint2D& pt, TFatLineHit& h) {
  TBSNode* node = Segment.InsertNodeAfter(std::make_unique<TBSNode>(pt, false), Hit.Node);
  if (!node) return;
  Hit = {fhNode, node, -1, pt};
  h = Hit;
  Empty = false;
}

void TFatLine::DeleteNode(TBSNode* node) {
  Segment.RemoveNode(node);
  // Hit may hold a plain pointer to the removed node, so it is dropped.
  Hit = {};
}

void TFatLine::AddOutsidePoint(const TPoint2D& pt) {
  OutsidePoints.push_back(pt);
  Empty = false;
}

void TFatLine::AddInsidePoint(const TPoint2D& pt) {
  InsidePoints.push_back(pt);
  Empty = false;
}

// Runs again before each use instead of being told about changes, which is why Drag can write
// straight into a node.
void TFatLine::UpdateSamples() {
  Segment.Refit();
  Samples.clear();
  for (const TBSNode* node = Segment.Head; node; node = node->Next) {
    if (!node->Bezier) continue;
    // The parameter stops short of 1, since a span's end is the start of the next. The end of the
    // last span is therefore absent, and BuildBand adds the tail node for it.
    for (int32_t i = 0; i < kFatLineSamplesPerSpan; ++i)
      Samples.push_back(BezierPointAt(*node->Bezier, float(i) / kFatLineSamplesPerSpan));
  }
}

void TFatLine::GetHandlePoint(uint8_t kind, TPoint2D& p) {
  UpdateSamples();
  HandlePoint(kind, p);
}

// Points that do not exist come back as kFatLineNowhere, for a line with fewer than two samples or
// an area without a stroke. Start handles sit beside the first sample, just beyond the band; an
// area's handle is the last point of its stroke.
void TFatLine::HandlePoint(uint8_t kind, TPoint2D& p) const {
  p = {kFatLineNowhere, kFatLineNowhere};
  if (kind == fhOutsideHandle || kind == fhInsideHandle) {
    if (Samples.size() < 2) return;
    const float h = HalfBand() + kFatLineHandleGap;
    // The outside handle takes the positive offset, as sideA does in BuildBand; the signs have to
    // agree, or the handle would sit on the wrong side.
    p = PtOffsetSide(Samples[0], VecFromTo(Samples[0], Samples[1]), kind == fhOutsideHandle ? h : -h);
    return;
  }
  const std::vector<TPoint2D>& area = kind == fhOutsideArea ? OutsidePoints : InsidePoints;
  if ((kind == fhOutsideArea || kind == fhInsideArea) && !area.empty()) p = area.back();
}

// The order decides what wins: nodes first, because they lie on the spans and could not be grabbed
// otherwise, then spans, start handles and area ends.
void TFatLine::HitTest(const TPoint2D& pt, TFatLineHit& h, float scale) {
  UpdateSamples();
  h = {};
  const float t = kFatLineHitPixels * scale;
  // The node search takes a squared distance, the span test below the plain one.
  if (TBSNode* node = Segment.FindNearestNode(pt, t * t)) {
    h = {fhNode, node, -1, node->Pt};
    return;
  }
  TBSNode* node = nullptr;
  float param = 0;
  if (Segment.HitTest(pt, node, t, param) && node && node->Bezier) {
    h = {fhSpan, node, param, BezierPointAt(*node->Bezier, param)};
    return;
  }
  // The start handles hide the areas' ends that lie as near.
  const auto tryKinds = [&](uint8_t first, uint8_t second) {
    // Starting from the squared tolerance makes one comparison serve both as range check and as
    // choice of the nearer handle.
    float best = t * t;
    for (uint8_t kind : {first, second}) {
      TPoint2D p;
      HandlePoint(kind, p);
      const float d = DistSqr(pt, p);
      if (d < best) {
        best = d;
        h = {kind, nullptr, -1, p};
      }
    }
  };
  tryKinds(fhOutsideHandle, fhInsideHandle);
  if (h.Kind == fhNone) tryKinds(fhOutsideArea, fhInsideArea);
}

void TFatLine::Drag(const TPoint2D& pt) {
  if (!Segment.Head) return;
  // Pulling a start handle begins a new stroke: the old one is cleared once and the kind changes
  // to the area, so later moves append. Without that change each move would clear the stroke
  // again.
  if (Hit.Kind == fhOutsideHandle) {
    OutsidePoints.clear();
    Hit.Kind = fhOutsideArea;
  } else if (Hit.Kind == fhInsideHandle) {
    InsidePoints.clear();
    Hit.Kind = fhInsideArea;
  }
  switch (Hit.Kind) {
    case fhOutsideArea:
    case fhInsideArea:
      (Hit.Kind == fhOutsideArea ? OutsidePoints : InsidePoints).push_back(pt);
      Hit.Pt = pt;
      Hit.Node = nullptr;
      Empty = false;
      break;
    case fhNode:
      if (Hit.Node) Hit.Node->Pt = pt;
      Hit.Pt = pt;
      break;
    // A span is not moved by dragging; InsertNode has to turn the hit into a node first.
    default: break;
  }
}

// Tests afresh without touching Hit. A span gives no focus, and the node held in Hit gets 0
// instead of 5 as its last value.
std::optional<TFatLineFocus> TFatLine::GetFocusInfo(const TPoint2D& pt, float scale) {
  TFatLineHit h;
  HitTest(pt, h, scale);
  switch (h.Kind) {
    case fhNode:
      return TFatLineFocus{kNodeHitID, Caption("Node", h.Pt), h.Pt, h.Node == Hit.Node ? 0.f : 5.f};
    case fhOutsideHandle: return TFatLineFocus{kHandleHitID, Caption("Outside Area", h.Pt), h.Pt, 6};
    case fhInsideHandle: return TFatLineFocus{kHandleHitID, Caption("Inside Area", h.Pt), h.Pt, 6};
    case fhOutsideArea: return TFatLineFocus{kAreaEndHitID, Caption("Add to Outside Area", h.Pt), h.Pt, 6};
    case fhInsideArea: return TFatLineFocus{kAreaEndHitID, Caption("Add to Inside Area", h.Pt), h.Pt, 6};
    default: return std::nullopt;
  }
}

// Offsets a centre line by half the band width to both sides and joins the two into one outline.
// Fails, with the three lists emptied, when there is no curve yet.
bool TFatLine::BuildBand(std::vector<TPoint2D>& sideA, std::vector<TPoint2D>& sideB,
                         std::vector<TPoint2D>& band) const {
  sideA.clear();
  sideB.clear();
  band.clear();
  if (Samples.size() < 2 || !Segment.Tail) return false;
  // The centre line: the samples, the last node, and far on past it in the
  // direction the line ends in.
  std::vector<TPoint2D> centre = Samples;
  centre.push_back(Segment.Tail->Pt);
  TPoint2D end{0, 1};
  if (const TBSNode* last = Segment.Tail->Prev; last && last->Bezier) {
    const TPoint2D d = VecFromTo(last->Bezier->P1, last->Bezier->P3);
    if (d.X != 0 || d.Y != 0) end = d;
  }
  centre.push_back(VecAdd(Segment.Tail->Pt, VecSetLength(end, kEndExtension)));
  const float h = HalfBand();
  for (size_t i = 0; i < centre.size(); ++i) {
    const TPoint2D& before = centre[i == 0 ? 0 : i - 1];
    const TPoint2D& after = centre[i + 1 < centre.size() ? i + 1 : i];
    // The direction runs from the previous point to the next, one-sided at the ends. For (0,0),
    // (10,0), (10,10) the middle point gets the diagonal (10,10), so the offset halves the corner.
    const TPoint2D dir = VecFromTo(before, after);
    sideA.push_back(PtOffsetSide(centre[i], dir, h));
    sideB.push_back(PtOffsetSide(centre[i], dir, -h));
  }
  band = sideA;
  // The second side is added backwards, so that the outline runs down one side and returns along
  // the other instead of crossing itself.
  band.insert(band.end(), sideB.rbegin(), sideB.rend());
  return true;
}

// Builds the region between line and stroke: along the samples from the line's start, across to
// the stroke's tip, then back along the stroke to its first point. Closing the path joins that
// point to the start.
std::vector<TPoint2D> TFatLine::BuildArea(const std::vector<TPoint2D>& area) const {
  if (area.empty() || Samples.size() < 2) return {};
  // The span start (or the line's last segment) nearest to the area's end.
  size_t k = 0;
  float best = 3.4e38f, nx = 0, ny = 0;
  const TPoint2D& tip = area.back();
  for (size_t i = 0; i + 1 < Samples.size(); ++i) {
    // Only the first segment of each span and the very last segment are measured, so the region
    // ends at a node or near the line's end.
    if (i % kFatLineSamplesPerSpan != 0 && i + 2 != Samples.size()) continue;
    if (UpdateNearestOnSegment(best, nx, ny, Samples[i].X, Samples[i].Y, Samples[i + 1].X, Samples[i + 1].Y, tip.X,
                               tip.Y))
      k = i;
  }
  // Sample k itself is left out. With k = kFatLineSamplesPerSpan the first span's samples are
  // taken; with k = 0 only the stroke remains.
  std::vector<TPoint2D> polygon(Samples.begin(), Samples.begin() + std::ptrdiff_t(k));
  polygon.push_back(tip);
  polygon.insert(polygon.end(), area.rbegin(), area.rend());
  return polygon;
}

// Shared frame of both renderers: refreshes the samples, builds the band and hands over a painter
// on the trimap. Without a band or pixels nothing is painted, and what the trimap already holds is
// not cleared.
void TFatLine::PaintTrimap(TBitmap32& trimap, const TTrimapPainter& paint) {
  UpdateSamples();
  std::vector<TPoint2D> sideA, sideB, band;
  if (trimap.Empty() || !BuildBand(sideA, sideB, band)) return;
  QImage image = TrimapImage(trimap);
  // Declared after the image, so it is destroyed first and painting has ended before the image
  // goes.
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  paint(painter, sideA, sideB, band);
}

void TFatLine::RenderEdges(TBitmap32& trimap) {
  PaintTrimap(trimap, [this](QPainter& painter, const std::vector<TPoint2D>& sideA, const std::vector<TPoint2D>& sideB,
                             const std::vector<TPoint2D>& band) {
    painter.setPen(QPen(QColor::fromRgba(Invert ? kBlue : kRed), 2));
    painter.drawPolyline(Polygon(sideA));
    painter.setPen(QPen(QColor::fromRgba(Invert ? kRed : kBlue), 2));
    painter.drawPolyline(Polygon(sideB));
    // The band covers half of each side line.
    painter.fillPath(Area(band), QColor::fromRgba(kGreen));
  });
}

void TFatLine::RenderAreas(TBitmap32& trimap) {
  PaintTrimap(trimap, [this](QPainter& painter, const std::vector<TPoint2D>&, const std::vector<TPoint2D>&,
                             const std::vector<TPoint2D>& band) {
    painter.fillPath(Area(BuildArea(OutsidePoints)), QColor::fromRgba(Invert ? kBlue : kRed));
    painter.fillPath(Area(BuildArea(InsidePoints)), QColor::fromRgba(Invert ? kRed : kBlue));
    // Painted last, so the band covers whatever the areas put beneath it; where the areas overlap
    // each other, the inside one wins.
    painter.fillPath(Area(band), QColor::fromRgba(kBlack));
  });
}

// The points are transformed, not the painter, so rings and crosses keep their size in view pixels
// at any zoom, and pens of width 0 stay one pixel wide.
void TFatLine::DrawOverlay(QPainter& painter, const TAffineMatrix& toView) {
  UpdateSamples();
  const auto view = [&](const TPoint2D& p) {
    const TPoint2D q = AffineTransformPt(toView, p);
    return QPointF(q.X, q.Y);
  };
  const auto cross = [&](const QPointF& c) {
    painter.setPen(QPen(Qt::black, 0));
    painter.drawLine(c + QPointF(-4, 0), c + QPointF(4, 0));
    painter.drawLine(c + QPointF(0, -4), c + QPointF(0, 4));
  };
  const auto ring = [&](const QPointF& c, float r, const QColor& pen, const QBrush& brush) {
    painter.setPen(QPen(pen, 0));
    painter.setBrush(brush);
    painter.drawEllipse(c, r, r);
  };
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  std::vector<TPoint2D> sideA, sideB, band;
  // A line that has only just been started has no band yet; its first node is still shown, and the
  // painter is restored on this path too.
  if (!BuildBand(sideA, sideB, band)) {
    if (Segment.Head) {
      ring(view(Segment.Head->Pt), 2, Qt::black, Qt::white);
      cross(view(Segment.Head->Pt));
    }
    painter.restore();
    return;
  }
  const QColor reddish(255, 100, 100, 128), bluish(100, 100, 255, 128);
  painter.fillPath(Area(BuildArea(OutsidePoints), &toView), Invert ? reddish : bluish);
  painter.fillPath(Area(BuildArea(InsidePoints), &toView), Invert ? bluish : reddish);
  const QColor red(255, 0, 0, 180), blue(0, 0, 255, 180);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(Invert ? red : blue, 0));
  painter.drawPolyline(Polygon(sideA, &toView));
  painter.setPen(QPen(Invert ? blue : red, 0));
  painter.drawPolyline(Polygon(sideB, &toView));
  painter.fillPath(Area(band, &toView), QColor(0, 255, 0, 60));
  for (const TBSNode* node = Segment.Head; node; node = node->Next) {
    ring(view(node->Pt), 2, Qt::black, Qt::white);
    // The cross marks the node held in Hit.
    if (node == Hit.Node) cross(view(node->Pt));
  }
  TPoint2D outside, inside, outsideEnd, insideEnd;
  // BuildBand succeeded, so there are at least two samples and both start handles exist.
  HandlePoint(fhOutsideHandle, outside);
  HandlePoint(fhInsideHandle, inside);
  HandlePoint(fhOutsideArea, outsideEnd);
  HandlePoint(fhInsideArea, insideEnd);
  painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
  painter.drawLine(view(outside), view(inside));
  const QColor outsideColour(128, 128, 255), insideColour(255, 128, 128);
  ring(view(outside), 4, Qt::black, outsideColour);
  ring(view(inside), 4, Qt::black, insideColour);
  // Without a stroke the end point is kFatLineNowhere, so its ring is skipped.
  if (!OutsidePoints.empty()) ring(view(outsideEnd), 4, outsideColour, Qt::NoBrush);
  if (!InsidePoints.empty()) ring(view(insideEnd), 4, insideColour, Qt::NoBrush);
  painter.restore();
}

}  // namespace zn
