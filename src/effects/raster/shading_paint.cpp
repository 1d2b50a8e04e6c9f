// The shading effect's raster pipeline: the grown outline and its band,
// the distance map of the source, the lit tint layer, and painting it
// clipped to the outline with a layer kept for repaints at the same zoom.
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstring>
#include <numbers>

#include "curves/weld/geo_welder.h"
#include "document/fill_texture.h"
#include "drawing/qt_path.h"
#include "effects/raster/edge_profile.h"
#include "effects/raster/light_dir.h"
#include "effects/raster/raster_abort.h"
#include "effects/raster/shading_effect.h"
#include "effects/raster/tint_shader.h"
#include "effects/vector/effect_curves.h"
#include "foundation/general_utils.h"
#include "geometry/fill/fill_kinds.h"
#include "geometry/vector2d.h"
#include "platform/debug_output.h"

namespace zn {
namespace {

constexpr float kFlatness = 0.25f;
constexpr float kWeldTolerance = 0.25f;
constexpr uint8_t kRoundJoin = 3;
constexpr float kQuadraticTolerance = 0.51f;
constexpr float kBendLimit = std::numbers::pi_v<float> / 24;
constexpr float kCornerLimit = 0.3490658f;  // 20 degrees
constexpr uint8_t kFanMode = 3;
// A layer is made for the whole object below this many device pixels, or
// when about 77 percent of it shows; else for the visible part only.
constexpr float kFullLayerPixels = 1000000;
constexpr float kVisibleShare = 1.3f;
constexpr float kLayerBorder = 10;
constexpr float kSameScale = 0.0001f;
// No layer side beyond this many pixels.
constexpr float kMaxLayerSide = 6000;
constexpr uint32_t kDefaultBandColor = 0x10000000;
constexpr float kMaxOutputSide = 5000;

// Builds a Qt path of the curve as placed by m. Winding fill is what leaves the hole of the band
// empty: inside it the outer contour counts 1 and the reversed inner contour counts -1, which
// makes 0. The allClosed result is not used.
QPainterPath FillPath(const TGeoCurve& curve, const TAffineMatrix& m) {
  QPainterPath path;
  TQtPathSink sink(path);
  bool allClosed = true;
  const TRef<IMatrix> map = AffineToIMatrix(m);
  curve.MakeFillPath(sink, allClosed, map.get(), kFlatness);
  path.setFillRule(Qt::WindingFill);
  return path;
}

TRect2D MapBounds(const TRect2D& r, const TAffineMatrix& m) { return PlacedBounds(r, m); }

// The turn and miter direction of a contour point; 0 at an open end.
void CornerAngles(const std::vector<TPoint2D>& pts, size_t i, float& turn, float& dir) {
  // Neighbours wrap round, so the contour is treated as closed: with n = 4, point 0 has point 3
  // before it and point 3 has point 0 after it. Adding n before subtracting 1 keeps the unsigned
  // index from running below zero.
  const size_t n = pts.size();
  const TPoint2D& prev = pts[(i + n - 1) % n];
  const TPoint2D& p = pts[i];
  const TPoint2D& next = pts[(i + 1) % n];
  turn = VecAngleBetween({p.X - prev.X, p.Y - prev.Y}, {next.X - p.X, next.Y - p.Y});
  const TPoint2D m = MiterPoint(prev, p, next, 1);
  dir = std::atan2(m.Y - p.Y, m.X - p.X);
}

// Draws each edge of a closed contour into the map twice, once for the inset side and once for the
// outline side. The angles of all points are worked out first because each segment needs those of
// both its ends.
void DrawContour(const std::vector<TPoint2D>& pts, TDistMap32& map, float inset, float outline) {
  const size_t n = pts.size();
  if (n < 2) return;
  std::vector<float> turns(n), dirs(n);
  for (size_t i = 0; i < n; ++i) CornerAngles(pts, i, turns[i], dirs[i]);
  // Starting with i at the last point makes the closing edge the first one drawn: for n = 3 the
  // edges are 2-0, 0-1 and 1-2.
  for (size_t j = 0, i = n - 1; j < n; i = j++)
    for (const float dist : {inset, outline})
      map.DrawSegment(kFanMode, pts[i], dirs[i], turns[i], pts[j], dirs[j], turns[j], kCornerLimit, dist);
}

}  // namespace

void TGeoTintMapEffect::Invalidate() {
  TGeoEffect::Invalidate();
  // The lock covers only the drop of the kept layer. A paint that has already taken its reference
  // goes on using that layer until it ends.
  std::lock_guard lock(lock_);
  layer_.Reset();
}

TRef<TGeoTintMapEffect::TCurves> TGeoTintMapEffect::GetCurves() {
  const float width = GetFloat(kSlotOutline);
  // Held through the whole build, so a second thread waits here and then finds the finished curves
  // instead of welding again.
  std::lock_guard lock(lock_);
  if (curves_ && curves_->Width == width) return curves_;
  // Curves of another width are dropped before anything can fail, so a failed build leaves nothing
  // kept and the next call tries again.
  curves_.Reset();
  if (!Source || Source->GetCount() == 0) return nullptr;
  auto curves = MakeRef<TCurves>();
  curves->Width = width;
  weld::TGeoWelder welder;
  curves->Welded = welder.WeldGroup(Source.get(), 0);
  if (!curves->Welded) return nullptr;
  if (width > 0) {
    curves->Outer = welder.OffsetGroup(Source.get(), kRoundJoin, width, kWeldTolerance);
    if (curves->Outer) {
      curves->Band = curves->Outer->Clone();
      // The band is the grown outline with the welded shape cut out of it; the hole must run the
      // other way for the winding fill in FillPath to leave it open.
      AddReversedHole(*curves->Band, *curves->Welded);
    }
  } else {
    // Without an outline the welded shape itself is the outer edge, and Band stays null, which
    // callers must test for.
    curves->Outer = curves->Welded->Clone();
  }
  if (!curves->Outer) return nullptr;
  curves_ = curves;
  return curves_;
}

TRef<TCompoundGeo> TGeoTintMapEffect::BuildResult() {
  if (GetFloat(kSlotOutline) <= 0) return nullptr;
  const TRef<TCurves> curves = GetCurves();
  if (!curves) return nullptr;
  auto result = TCompoundGeo::Create();
  // A clone takes the colour, because the cached curves are shared with painting and hit tests.
  TGeoCurvePtr outer = curves->Outer->Clone();
  outer->Color = static_cast<uint32_t>(GetInt(kSlotBandColor));
  result->Add(std::move(outer));
  return result;
}

TRect2D TGeoTintMapEffect::GetLocalBounds() {
  if (!Source) return kEmptyCurveBounds;
  // While pending parameters exist the larger of the two widths counts, so the bounds cover both
  // states: 10 with 4 pending still grows by 10.
  const float grow = std::max(GetFloat(kSlotOutline), PendingParams ? PendingParams->GetFloat(kSlotOutline) : 0.0f);
  const TRect2D r = Source->GetBounds();
  return grow > 0 ? RectInflate(r, grow) : r;
}

bool TGeoTintMapEffect::HitTest(const TAffineMatrix& at, const TPoint2D& p, float /*scale*/) {
  const TRef<TCurves> curves = GetCurves();
  return curves && FillPath(*curves->Outer, at).contains(QPointF(p.X, p.Y));
}

// Fills the mask with the inside of the welded shape and the map with distances from its edge,
// both in raster pixels reached through the matrix. On failure or abort it returns false with a
// null map, and the mask is written only after the last abort test.
bool TGeoTintMapEffect::BuildDistanceMap(const TAffineMatrix& matrix, int32_t width, int32_t height, TByteMap& mask,
                                         std::unique_ptr<TDistMap32>& map,
                                         const std::atomic<uint8_t>* abort) {
  map.reset();
  const TRef<TCurves> curves = GetCurves();
  if (!curves || width <= 0 || height <= 0) return false;
  auto result = std::make_unique<TDistMap32>(width, height);
  const float s = AffineMeanScale(matrix);
  // Distances are negative outside the shape and positive inside, with 2 pixels to spare. An
  // outline of 5 and an inset of 12 at scale 2 give -12 and 24, and a largest distance of 26.
  result->OutlineDist = -(GetFloat(kSlotOutline) * s) - 2;
  result->InsetDist = GetFloat(kSlotInset) * s;
  result->SetMaxDist(std::max(std::fabs(result->OutlineDist) + 2, std::fabs(result->InsetDist) + 2));
  QImage inside(width, height, QImage::Format_Grayscale8);
  inside.fill(0);
  QPainter painter(&inside);
  if (RasterAborted(abort)) return false;
  const TGeoCurve& welded = *curves->Welded;
  // The curve's own matrix applies first, then the one to the raster. The polyline made from this
  // copy feeds both the mask and the distance map, so the two agree on where the edge runs.
  const TRef<IMatrix> toRaster = AffineToIMatrix(AffineConcat(welded.GetMatrix(), matrix));
  const TGeoCurvePtr quadratic = welded.MakeQuadraticCopy(toRaster.get(), kQuadraticTolerance);
  const TGeoCurvePtr polyline = quadratic ? quadratic->MakePolylineCopy(nullptr, kBendLimit) : nullptr;
  if (!polyline) return false;
  // No antialiasing is asked for here, so a mask pixel is either 0 or 255; the smooth edge comes
  // later, when the layer is painted through the outline path.
  painter.fillPath(FillPath(*polyline, {}), Qt::white);
  const TCurvePtArray& points = polyline->GetPoints();
  for (int32_t k = 0; k < polyline->GetContourCount() && !RasterAborted(abort); ++k) {
    const TGeoContour* contour = polyline->GetContour(k);
    std::vector<TPoint2D> pts;
    for (int32_t i = contour->FirstIndex; i <= contour->LastIndex; ++i) pts.push_back({points[i].X, points[i].Y});
    // A closing point that repeats the first adds no corner.
    if (pts.size() > 1 && pts.front() == pts.back()) pts.pop_back();
    DrawContour(pts, *result, result->InsetDist, result->OutlineDist);
  }
  // Painting must be finished before the scan lines are read below.
  painter.end();
  // The contour loop also ends early on an abort, so a map with only some contours drawn is thrown
  // away here.
  if (RasterAborted(abort)) return false;
  mask.SetSize(width, height);
  // Copied row by row because QImage pads its rows to four bytes, so they need not lie width bytes
  // apart.
  for (int32_t y = 0; y < height; ++y) std::copy_n(inside.constScanLine(y), width, mask.ScanLine(y));
  // The bevel runs from the profile's rim at the outline band's outer edge
  // to its top at the inset band's inner edge.
  TEdgeProfile profile;
  // Two zero slots leave the profile with the points it was constructed with.
  if (GetInt(kSlotProfileA) != 0 || GetInt(kSlotProfileB) != 0)
    profile.SetPoints(UnpackEdgeProfile(GetInt(kSlotProfileA), GetInt(kSlotProfileB)));
  profile.HeightScale = GetFloat(kSlotProfileHeight);
  // The tables are built only after the points and the height scale are in place.
  profile.BuildTables();
  const float maxDist = result->MaxDist();
  // Table index 512 stands for distance 0 and each 511 entries for one MaxDist. Distances of -12
  // and 24 with a MaxDist of 26 give i0 = 276 and i1 = 984.
  const auto i0 = static_cast<int32_t>(std::lround(512 + result->OutlineDist * 511 / maxDist));
  const auto i1 = static_cast<int32_t>(std::lround(512 + result->InsetDist * 511 / maxDist));
  for (int32_t j = 0; j < kDistNormalCount; ++j) {
    // Entries up to i0 take the profile's start and those from i1 on its end. With i0 = 276 and i1
    // = 984, entry 630 lies halfway and reads profile position 512 of 1024. When i1 is not above
    // i0, all entries take position 0, which also avoids a division by zero.
    const int32_t at = std::clamp(j, i0, std::max(i0, i1));
    const int32_t k = i1 > i0 ? std::clamp<int32_t>(std::lround(1024.0f * (at - i0) / (i1 - i0)), 0, 1024) : 0;
    result->NormalTable[j] = {profile.NormalX()[k], profile.NormalZ()[k]};
  }
  map = std::move(result);
  return true;
}

// Translates the slots into shader settings and shades one bitmap of the map's size. Null means
// that shading failed or was aborted, so a half shaded layer never reaches the caller.
std::unique_ptr<TBitmap32> TGeoTintMapEffect::ShadeTintLayer(const TDistMap32& map, const TByteMap& mask,
                                                             const TBumpSurface* bump, const TReflectionMap* refl,
                                                             const std::atomic<uint8_t>* abort) const {
  TTintMapShader shader;
  for (int32_t i = 0; i < 2; ++i) {
    const TLightDir dir = UnpackLightDir(GetInt(i == 0 ? kSlotLight1 : kSlotLight2));
    shader.Lights[i] = {AnglesToVec3(dir.Azimuth, dir.Elevation), GetFloat(i == 0 ? kSlotIntensity1 : kSlotIntensity2)};
  }
  // Ambient and diffuse share out the brightness: 0.8 with a diffuse slot of 0.25 gives 0.6
  // ambient and 0.2 diffuse, so raising one lowers the other.
  shader.Ambient = (1 - GetFloat(kSlotDiffuse)) * GetFloat(kSlotBrightness);
  shader.Diffuse = GetFloat(kSlotBrightness) * GetFloat(kSlotDiffuse);
  shader.Specular = 2 * GetFloat(kSlotHighlight);
  shader.Gloss = GetFloat(kSlotGloss);
  // Gloss counts twice, so reflections fade quickly on dull surfaces: gloss 0.5 with an amount of
  // 0.8 gives 0.2.
  shader.ReflectStrength = GetFloat(kSlotGloss) * GetFloat(kSlotGloss) * GetFloat(kSlotReflectAmount);
  auto layer = std::make_unique<TBitmap32>(map.Width(), map.Height());
  if (!shader.Shade(map, mask, bump, refl, *layer, abort) || RasterAborted(abort)) return nullptr;
  return layer;
}

std::unique_ptr<TBumpSurface> TGeoTintMapEffect::BuildBumpSurface(int32_t width, int32_t height,
                                                                  const TRect2D& outer, float scale) const {
  const int32_t ref = GetInt(kSlotBumpTexture);
  if (!GetBool(kSlotBump) || GetFillKind(ref) != fkTexture) return nullptr;
  // One tile of the texture covers the tile size times the larger side of
  // the outline, from its top-left corner.
  const float side = GetFloat(kSlotBumpTile) * std::max(outer.Right - outer.Left, outer.Bottom - outer.Top);
  // Written as a negated range so that NaN is refused too; the upper limit also keeps the rounding
  // to int32_t below in range.
  if (!(side >= 1 && side <= kMaxLayerSide * 4)) return nullptr;
  const std::unique_ptr<TByteMap> texture = CreateTextureMap(Owner, ref & kFillIndexMask, side);
  if (!texture || texture->Empty()) return nullptr;
  const auto left = static_cast<int32_t>(std::floor(outer.Left)), top = static_cast<int32_t>(std::floor(outer.Top));
  const auto size = static_cast<int32_t>(std::lround(side));
  auto surface = std::make_unique<TBumpSurface>(width, height);
  // The height, like the blur radius below, is multiplied by the drawing scale so that the relief
  // keeps its proportions when the zoom changes.
  surface->AddTexture(*texture, {left, top, left + size, top + size}, GetFloat(kSlotBumpHeight) * scale, true);
  const float smoothing = GetFloat(kSlotBumpSmoothing);
  surface->GaussianBlur(scale * FromRelative(smoothing * smoothing) * 0.2f, 0);
  return surface;
}

std::unique_ptr<TReflectionMap> TGeoTintMapEffect::BuildReflectionMap(const TRect2D& outer) const {
  const int32_t ref = GetInt(kSlotReflectTexture);
  if (!GetBool(kSlotReflection) || GetFloat(kSlotReflectAmount) == 0 || GetFillKind(ref) != fkTexture)
    return nullptr;
  const std::unique_ptr<TByteMap> texture = CreateTextureMap(Owner, ref & kFillIndexMask, 0);
  if (!texture || texture->Width() < 2 || texture->Height() < 2) return nullptr;
  auto map = std::make_unique<TReflectionMap>();
  map->LoadFromByteMap(*texture, false, 1);
  map->Reflectivity = GetFloat(kSlotReflectivity);
  // The negated corner shifts layer pixels so that the outline's top left becomes the origin: an
  // outline starting at x = 10 gets an offset of -10.
  map->SetViewport(outer.Right - outer.Left, outer.Bottom - outer.Top, -outer.Left, -outer.Top);
  return map;
}

// Shades the visible rectangle plus a border of 10 pixels on each side. Scale and IsFull are left
// for the caller to set before the layer is kept.
TRef<TGeoTintMapEffect::TTintLayer> TGeoTintMapEffect::MakeLayer(const TAffineMatrix& draw, const TRect2D& deviceRect,
                                                                 const TRect2D& visible,
                                                                 const std::atomic<uint8_t>* abort) {
  const float w = std::round(visible.Right - visible.Left), h = std::round(visible.Bottom - visible.Top);
  // Tested before the conversion to int32_t, and negated so that NaN fails as well. With both
  // borders the visible part may be at most 5980 pixels a side.
  if (!(w + 2 * kLayerBorder <= kMaxLayerSide && h + 2 * kLayerBorder <= kMaxLayerSide)) return nullptr;
  // Local coordinates straight to the layer's pixels, the visible part's
  // corner at (10, 10).
  TAffineMatrix toLayer = draw;
  // With visible.Left at 130 the shift is -120, so device x 130 lands on layer pixel 10.
  toLayer.DX += kLayerBorder - visible.Left;
  toLayer.DY += kLayerBorder - visible.Top;
  TByteMap mask;
  std::unique_ptr<TDistMap32> map;
  const auto width = static_cast<int32_t>(w + 2 * kLayerBorder), height = static_cast<int32_t>(h + 2 * kLayerBorder);
  if (!BuildDistanceMap(toLayer, width, height, mask, map, abort)) return nullptr;
  const TRef<TCurves> curves = GetCurves();
  if (!curves) return nullptr;
  // The whole outline in layer pixels, which may reach past the layer when only a part is shown.
  // Anchoring the textures to it keeps them fixed to the object and not to the view.
  const TRect2D outer = MapBounds(curves->Outer->GetBounds(), toLayer);
  const std::unique_ptr<TBumpSurface> bump = BuildBumpSurface(width, height, outer, AffineMeanScale(draw));
  const std::unique_ptr<TReflectionMap> refl = BuildReflectionMap(outer);
  std::unique_ptr<TBitmap32> bitmap = ShadeTintLayer(*map, mask, bump.get(), refl.get(), abort);
  if (!bitmap) return nullptr;
  auto layer = MakeRef<TTintLayer>();
  layer->Bitmap = std::move(*bitmap);
  layer->DeviceRect = deviceRect;
  layer->VisibleRect = visible;
  return layer;
}

void TGeoTintMapEffect::Paint(QPainter& painter, const TAffineMatrix& at, const IMatrix* matrix, bool wireframe,
                              const std::atomic<uint8_t>* abort, bool useCache) {
  if (wireframe || RasterAborted(abort)) return;
  TAffineMatrix draw = at;
  if (matrix) draw = AffineConcat(draw, IMatrixToAffine(*matrix));
  // Save and restore stand outside the try block, so the painter's state comes back even when
  // shading throws.
  painter.save();
  // A failing shading (out of memory for a huge layer, a texture that
  // cannot be read) must not take the rest of the drawing with it: the
  // view goes on without it.
  try {
    PaintBandAndTint(painter, draw, abort, useCache);
  } catch (...) {
    SystemDebugOutput().WriteLine("tintHqcrash");
  }
  painter.restore();
}

// Paints the band, finds or makes a tint layer, then fills the outline with it as a brush. The
// lock is taken only to read or replace the kept layer, not during shading, so two threads may
// each build one and the later one stays.
void TGeoTintMapEffect::PaintBandAndTint(QPainter& painter, const TAffineMatrix& draw,
                                         const std::atomic<uint8_t>* abort, bool useCache) {
  const TRef<TCurves> curves = GetCurves();
  if (!curves) return;
  painter.setRenderHint(QPainter::Antialiasing, true);
  // The band lies under the tint.
  if (curves->Band && GetFloat(kSlotOutline) > 0) {
    painter.fillPath(FillPath(*curves->Band, draw), QColor::fromRgba(BandColor()));
  }
  const TRect2D deviceRect = MapBounds(curves->Outer->GetBounds(), draw);
  // The device's area in the coordinates the painter currently draws in. An object wholly outside
  // it gives an invalid intersection, and then no layer is made.
  const QRectF shown = painter.transform().inverted().mapRect(QRectF(0, 0, painter.device()->width(),
                                                                    painter.device()->height()));
  TRect2D visible = RectIntersect(deviceRect, {float(shown.left()), float(shown.top()), float(shown.right()),
                                               float(shown.bottom())});
  const float scale = AffineMeanScale(draw);
  TRef<TTintLayer> layer;
  if (RectIsValid(visible) && useCache) {
    std::lock_guard lock(lock_);
    // A full layer fits any position at the same scale, while a partial one is reused only if the
    // visible rectangle is equal byte for byte.
    if (layer_ && std::fabs(layer_->Scale - scale) < kSameScale &&
        (layer_->IsFull || std::memcmp(&layer_->VisibleRect, &visible, sizeof(TRect2D)) == 0))
      layer = layer_;
  }
  if (RectIsValid(visible) && !layer) {
    const float width = deviceRect.Right - deviceRect.Left, height = deviceRect.Bottom - deviceRect.Top;
    const float visibleArea = (visible.Right - visible.Left) * (visible.Bottom - visible.Top);
    // A 2000 by 1000 object exceeds the pixel limit; with 1600000 pixels showing, 1.3 times that
    // is 2080000 and the whole is made, with 1500000 it is 1950000 and only the visible part is.
    const bool full = std::round(width) * std::round(height) < kFullLayerPixels || kVisibleShare * visibleArea > width * height;
    if (full) visible = deviceRect;
    layer = MakeLayer(draw, deviceRect, visible, abort);
    // An aborted layer is not kept, and Scale and IsFull are set before other threads can see it.
    if (layer && useCache && !RasterAborted(abort)) {
      layer->Scale = scale;
      layer->IsFull = full;
      std::lock_guard lock(lock_);
      layer_ = layer;
    }
  }
  if (layer && !RasterAborted(abort)) {
    // A scrolled view moves the kept layer with the object.
    const float dx = deviceRect.Left - layer->DeviceRect.Left, dy = deviceRect.Top - layer->DeviceRect.Top;
    // The image only wraps the layer's pixels, so the local reference must last until the fill is
    // done, even if another thread replaces layer_ meanwhile.
    QImage image(reinterpret_cast<const uchar*>(layer->Bitmap.Bits()), layer->Bitmap.Width(), layer->Bitmap.Height(),
                 qsizetype(layer->Bitmap.Width()) * 4, QImage::Format_ARGB32_Premultiplied);
    QBrush brush(image);
    // Subtracting the border puts layer pixel 10 on the visible corner. The border also keeps the
    // brush, which repeats its image, from showing the opposite side along the outline's soft
    // edge.
    brush.setTransform(QTransform::fromTranslate(layer->VisibleRect.Left - kLayerBorder + dx,
                                                 layer->VisibleRect.Top - kLayerBorder + dy));
    painter.fillPath(FillPath(*curves->Outer, draw), brush);
  }
}

uint32_t TGeoTintMapEffect::BandColor() const {
  const auto ref = static_cast<uint32_t>(GetInt(kSlotBandColor));
  return GetFillColor(ref ? ref : kDefaultBandColor);
}

// Renders the whole object at a scale of its own, without touching the kept layer and with no
// abort. The corners, clip and band come back in the coordinates that the matrix at leads to, not
// in pixels, and are set only on success.
bool TGeoTintMapEffect::RenderToImage(const TAffineMatrix& at, float scale, TTriPoints& corners,
                                      std::unique_ptr<TBitmap32>& bitmap, TGeoCurvePtr& clip, TGeoCurvePtr& band) {
  const TRef<TCurves> curves = GetCurves();
  if (!curves) return false;
  const TRect2D bounds = MapBounds(curves->Outer->GetBounds(), at);
  const float w = bounds.Right - bounds.Left, h = bounds.Bottom - bounds.Top;
  if (!RectIsValid(bounds) || AlmostZero(w) || AlmostZero(h)) return false;
  // A width of 2000 at scale 4 is cut to 2.5. Sides of at most 5000 plus the borders stay under
  // MakeLayer's limit; the zero tests above protect these divisions.
  scale = std::min({scale, kMaxOutputSide / w, kMaxOutputSide / h});
  const TAffineMatrix draw = AffineConcat(at, TAffineMatrix{0, 0, scale, 0, 0, scale});
  const TRect2D deviceRect = MapBounds(curves->Outer->GetBounds(), draw);
  const TRef<TTintLayer> layer = MakeLayer(draw, deviceRect, deviceRect, nullptr);
  if (!layer) return false;
  const auto corner = [&](float x, float y) {
    // Undoes the layer's shift and scale: with VisibleRect.Left at 100 and scale 2, pixel 10 maps
    // to 50 and pixel 0 to 45.
    return TPoint2D{(x + layer->VisibleRect.Left - kLayerBorder) / scale, (y + layer->VisibleRect.Top - kLayerBorder) / scale};
  };
  // The size is read before the bitmap is moved out of the layer.
  const auto lw = static_cast<float>(layer->Bitmap.Width()), lh = static_cast<float>(layer->Bitmap.Height());
  corners = {corner(0, 0), corner(lw, 0), corner(0, lh)};
  bitmap = std::make_unique<TBitmap32>(std::move(layer->Bitmap));
  const auto placed = [&](const TGeoCurve& curve) {
    // The copy gets the new matrix, so the shared cached curves keep theirs.
    TGeoCurvePtr copy = curve.Clone();
    copy->SetMatrix(AffineConcat(curve.GetMatrix(), at));
    return copy->MakeWorldCopy();
  };
  clip = placed(*curves->Outer);
  band = curves->Band && GetFloat(kSlotOutline) > 0 ? placed(*curves->Band) : nullptr;
  return true;
}

}  // namespace zn
