// Drawing of an image object: the composed display bitmap (or its half or
// quarter copy at small zoom) mapped onto the placement's parallelogram and
// clipped by the clip curve, dimmed in the wireframe view and with the
// clipped-away parts tinted in the show-clipped view; and its node in the
// output tree. Inside an envelope warp the picture is drawn through the
// warp's mesh over the visible part of the view, clipped by the warped clip
// outline, with the bent pixel grid in the wireframe view.
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <cmath>

#include "document/output_tree/cmf_node.h"
#include "document/fill_source.h"
#include "document/shapes/app_draw_options.h"
#include "drawing/draw_surface.h"
#include "drawing/qt_bridge.h"
#include "drawing/qt_path.h"
#include "foundation/document_lock.h"
#include "geometry/warp/warp_chain.h"
#include "images/zn_image_shape.h"

namespace zn {
namespace {

// Squared deviation of drawn cubics from their conics, in device pixels.
constexpr float kClipFlatness = 0.25f;
// The wireframe view: the picture at a quarter of its strength over
// half-transparent white.
constexpr int32_t kWireframeDimLevel = 2;
constexpr QRgb kWireframeBackground = 0x80FFFFFF;
// The show-clipped view tints what the clip outline leaves out.
constexpr QRgb kClippedTint = 0x64FF8080;
// A warped picture is drawn through a mesh of this many cells a side; the
// wireframe view shows it as a grid of as many lines.
constexpr int32_t kWarpDivisions = 20;
constexpr QRgb kWarpGridColor = 0x80C0C0C0;

float Distance(const TPoint2D& a, const TPoint2D& b) { return std::hypot(b.X - a.X, b.Y - a.Y); }

// The copy that fits the frame's size on the device: a quarter or a half
// of the full bitmap when that is all the screen shows.
const TBitmap32* ChooseBitmap(const TBitmapComposeData& data, float shownWidth, float shownHeight) {
  const TBitmap32& full = *data.Result;
  const float shown = full.Height() < full.Width() ? std::round(shownWidth) / full.Width()
                                                   : std::round(shownHeight) / full.Height();
  if (data.QuarterBitmap && data.QuarterBitmap->Width() > 0 && data.QuarterBitmap->Height() > 0 && shown <= 0.25f)
    return data.QuarterBitmap.get();
  if (data.HalfBitmap && data.HalfBitmap->Width() > 0 && data.HalfBitmap->Height() > 0 && shown <= 0.5f)
    return data.HalfBitmap.get();
  return &full;
}

// The composed pixels with straight alpha, as output nodes hold them.
std::unique_ptr<TBitmap32> StraightCopy(const TBitmap32& premultiplied) {
  auto copy = std::make_unique<TBitmap32>(premultiplied.Width(), premultiplied.Height());
  const QImage from(reinterpret_cast<const uchar*>(premultiplied.Bits()), premultiplied.Width(),
                    premultiplied.Height(), qsizetype(premultiplied.Width()) * 4, QImage::Format_ARGB32_Premultiplied);
  const QImage straight = from.convertToFormat(QImage::Format_ARGB32);
  for (int32_t y = 0; y < copy->Height(); ++y)
    std::copy_n(reinterpret_cast<const TColor32*>(straight.constScanLine(y)), copy->Width(), copy->ScanLine(y));
  return copy;
}

}  // namespace

void TznImageShape::DrawNormal(TDrawSurface& surface) {
  if (IsHidden()) return;
  TDocumentReadGuard lock(DocumentLock());
  const TRef<TPicData> state = PicData;
  DrawWithPicData(*state, surface);
}

void TznImageShape::DrawPreview(TDrawSurface& surface) {
  if (IsHidden()) return;
  TDocumentReadGuard lock(DocumentLock());
  const TRef<TPicData> state(&GetPicData(true));
  DrawWithPicData(*state, surface);
}

void TznImageShape::DrawInteractive(TDrawSurface& surface) {
  if (surface.Quality >= dqDraft)
    DrawPreview(surface);
  else
    DrawDraft(surface);
}

void TznImageShape::DrawWithPicData(const TPicData& state, TDrawSurface& surface) {
  if (surface.IsAborted() || !surface.Graphics) return;
  PrepareGraphics(surface);
  const TRef<TBitmapComposeData> data = BuildComposeData();
  if (!data || !data->Result || data->Result->Width() == 0 || data->Result->Height() == 0) return;
  const TAppDrawOptions options = GetAppDrawOptions();
  const TAffineMatrix view = IMatrixToAffine(*surface.Matrix);
  if (HasStatus(sfWarpChild, false)) {
    DrawWarpedPicture(state, *data, surface, options.Wireframe);
    return;
  }
  const TTriPoints frame = GetImageFrame(&state);
  const TTriPoints device{AffineTransformPt(view, frame.P0), AffineTransformPt(view, frame.P1),
                          AffineTransformPt(view, frame.P2)};
  // The wireframe view shows the picture at a quarter of its strength.
  const TBitmap32* bitmap =
      ChooseBitmap(*data, Distance(device.P0, device.P1), Distance(device.P0, device.P2));
  std::unique_ptr<TBitmap32> dimmed;
  if (options.Wireframe) {
    dimmed = DimBitmap(*bitmap, kWireframeDimLevel);
    bitmap = dimmed.get();
  }
  const QImage image(reinterpret_cast<const uchar*>(bitmap->Bits()), bitmap->Width(), bitmap->Height(),
                     qsizetype(bitmap->Width()) * 4, QImage::Format_ARGB32_Premultiplied);
  QPolygonF framePolygon;
  for (const TPoint2D& p : {device.P0, device.P1, TPoint2D{device.P1.X + device.P2.X - device.P0.X,
                                                          device.P1.Y + device.P2.Y - device.P0.Y},
                            device.P2})
    framePolygon << QPointF(p.X, p.Y);
  QPainterPath framePath;
  framePath.addPolygon(framePolygon);
  framePath.closeSubpath();

  // The clip outline on the device; the nodes sit under the committed
  // placement, a preview shows them under its own.
  QPainterPath clip;
  const bool hasClip = ClipCurve && ClipCurve->GetControlPtCount() > 0;
  if (hasClip) {
    TQtPathSink sink(clip);
    const TAffineMatrix map = AffineConcat(AffineConcat(ClipCurve->GetInvMatrix(), state.GetPlacement()), view);
    const TRef<IMatrix> mapping = AffineToIMatrix(map);
    const bool closed = ClipCurve->Closed;
    ClipCurve->Closed = true;
    ClipCurve->GetPath(sink, true, mapping.get(), kClipFlatness);
    ClipCurve->Closed = closed;
    clip.setFillRule(Qt::OddEvenFill);
  }

  QPainter& painter = *surface.Graphics;
  painter.save();
  if (options.Wireframe) painter.fillPath(framePath, QColor::fromRgba(kWireframeBackground));
  // The show-clipped view paints the whole picture and tints what the clip
  // outline leaves out; otherwise only the clipped part shows.
  if (hasClip && !options.ShowMasks) painter.setClipPath(clip, Qt::IntersectClip);
  const auto w = static_cast<qreal>(bitmap->Width()), h = static_cast<qreal>(bitmap->Height());
  painter.save();
  painter.setTransform(QTransform((device.P1.X - device.P0.X) / w, (device.P1.Y - device.P0.Y) / w,
                                  (device.P2.X - device.P0.X) / h, (device.P2.Y - device.P0.Y) / h, device.P0.X,
                                  device.P0.Y),
                       true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, surface.Quality >= dqNormal);
  painter.drawImage(QPointF(0, 0), image);
  painter.restore();
  if (hasClip && options.ShowMasks && !options.Wireframe) {
    QPainterPath outside = clip;
    outside.addPath(framePath);
    outside.setFillRule(Qt::OddEvenFill);
    painter.fillPath(outside, QColor::fromRgba(kClippedTint));
  }
  if (hasClip && options.Wireframe && !HasStatus(sfWarpChild, false)) {
    painter.setClipping(false);
    painter.setPen(QPen(QColor(128, 128, 128), 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(clip);
  }
  painter.restore();
}

void TznImageShape::DrawWarpedPicture(const TPicData& state, const TBitmapComposeData& data, TDrawSurface& surface,
                                      bool wireframe) {
  const TRef<TWarpChain> chain = BuildWarpChain(this);
  if (!chain) return;
  const TPoint2D size = GetImageSize();
  chain->BuildMesh({0, 0, size.X, size.Y}, state.GetPlacement(), kWarpDivisions);
  const TWarpMesh* mesh = chain->Mesh.get();
  if (!mesh || mesh->Divisions == 0) return;
  // Only the part of the bent picture the view shows is rendered.
  const IMatrix& view = *surface.Matrix;
  const TRect2D area = RectIntersect(view.TransformRect(mesh->WarpedBounds), surface.ClipRectF);
  if (!RectIsValid(area)) return;
  const float scale = view.GetScale();
  const TBitmap32* source = ChooseBitmap(data, scale * mesh->MaxWidth, scale * mesh->MaxHeight);
  std::unique_ptr<TBitmap32> dimmed;
  if (wireframe) {
    dimmed = DimBitmap(*source, kWireframeDimLevel);
    source = dimmed.get();
  }
  const auto left = static_cast<int32_t>(std::floor(area.Left)), top = static_cast<int32_t>(std::floor(area.Top));
  TBitmap32 target(static_cast<int32_t>(std::ceil(area.Right)) - left, static_cast<int32_t>(std::ceil(area.Bottom)) - top);
  target.Clear(0);
  TAffineMatrix shift;
  AffineScaleOffset(shift, 1, 1, -float(left), -float(top));
  const TAffineMatrix toTarget = AffineConcat(IMatrixToAffine(view), shift);
  mesh->DrawImage(source, &target, AffineToIMatrix(toTarget).get());

  // The warped clip outline the fill style keeps for this state.
  QPainterPath clip;
  const TGeoCurve* outline = state.FillStyle->GetCurve(kFillCurve);
  if (outline) {
    TQtPathSink sink(clip);
    bool allClosed = true;
    // The path is put under the outline's own matrix first, then the view.
    outline->MakeFillPath(sink, allClosed, &view, kClipFlatness);
    clip.setFillRule(Qt::OddEvenFill);
  }
  QPainter& painter = *surface.Graphics;
  painter.save();
  if (outline) painter.setClipPath(clip, Qt::IntersectClip);
  const QImage image(reinterpret_cast<const uchar*>(target.Bits()), target.Width(), target.Height(),
                     qsizetype(target.Width()) * 4, QImage::Format_ARGB32_Premultiplied);
  painter.drawImage(QPoint(left, top), image);
  painter.restore();
  if (wireframe) DrawWarpGrid(painter, *chain, state.GetPlacement(), view);
}

void TznImageShape::DrawWarpGrid(QPainter& painter, const TWarpChain& chain, const TAffineMatrix& placement,
                                 const IMatrix& view) const {
  const TPoint2D size = GetImageSize();
  constexpr int32_t n = kWarpDivisions;
  std::vector<QPointF> grid;
  grid.reserve(size_t(n + 1) * size_t(n + 1));
  for (int32_t r = 0; r <= n; ++r)
    for (int32_t c = 0; c <= n; ++c) {
      TPoint2D p = AffineTransformPt(placement, {c * size.X / n, r * size.Y / n});
      chain.MapPointChain(p, p);
      p = view.TransformPt(p);
      grid.emplace_back(p.X, p.Y);
    }
  auto at = [&](int32_t r, int32_t c) { return grid[size_t(r) * size_t(n + 1) + size_t(c)]; };
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(QColor::fromRgba(kWarpGridColor), 0));
  for (int32_t r = 0; r < n; ++r)
    for (int32_t c = 0; c < n; ++c) {
      painter.drawLine(at(r, c), at(r + 1, c));
      painter.drawLine(at(r, c), at(r, c + 1));
      painter.drawLine(at(r + 1, c), at(r, c + 1));
    }
  painter.restore();
}

void TznImageShape::BuildOutputNode(TcmfGeneric& parent, float /*precision*/) {
  if (IsHidden()) return;
  const TRef<TBitmapComposeData> data = BuildComposeData();
  if (!data || !data->Result) return;
  auto node = MakeRef<TcmfImage>();
  node->SetBitmap(StraightCopy(*data->Result));
  node->Placement = GetImageFrame();
  // The outline the screen clips by: bent inside a warp.
  UpdateFillStyle(*PicData);
  const TGeoCurve* styled = PicData->FillStyle->GetCurve(kFillCurve);
  node->SetClipPath(styled ? styled->Clone() : MakeClipGeo(*PicData));
  parent.AddChild(std::move(node));
}

}  // namespace zn
