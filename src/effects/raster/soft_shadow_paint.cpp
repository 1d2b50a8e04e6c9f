// The soft shadow, glow, fire and reflection engine: building, painting,
// measuring and hit-testing the raster.
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <optional>

#include "drawing/draw_surface32.h"
#include "drawing/link_interfaces.h"
#include "drawing/qt_path.h"
#include "effects/engine/effect_content_painter.h"
#include "effects/raster/fire_raster.h"
#include "effects/raster/glow_map.h"
#include "effects/raster/raster_abort.h"
#include "effects/raster/reflection_fade.h"
#include "effects/raster/shadow_raster.h"
#include "effects/raster/soft_shadow_effect.h"
#include "foundation/checked_int.h"

namespace zn {
namespace {

constexpr float kMaskFlatness = 0.25f;
// Alpha must exceed this value, so 8 is the first that counts as a hit.
constexpr uint8_t kHitAlpha = 7;
constexpr TColor32 kMaskWhite = 0xFFFFFFFF;

// Raster builds under way on this thread. A raster effect that paints
// sibling objects paints only rasters that exist: two reflections in one
// group would otherwise build each other without end.
thread_local int32_t buildDepth = 0;

// Counts through construction and destruction, so every way out of a build lowers the depth again.
// A copy would lower it twice for one raise, hence no copying.
struct TBuildScope {
  TBuildScope() { ++buildDepth; }
  ~TBuildScope() { --buildDepth; }
  TBuildScope(const TBuildScope&) = delete;
  TBuildScope& operator=(const TBuildScope&) = delete;
};

// The image shares the bitmap's memory: painting into it changes the bitmap, and the bitmap must
// outlive it.
QImage WrapRaster(TBitmap32& bitmap) {
  return QImage(reinterpret_cast<uchar*>(bitmap.Bits()), bitmap.Width(), bitmap.Height(),
                qsizetype(bitmap.Width()) * 4, QImage::Format_ARGB32_Premultiplied);
}

QTransform ToQTransform(const TAffineMatrix& m) { return QTransform(m.M11, m.M12, m.M21, m.M22, m.DX, m.DY); }

}  // namespace

bool TGeoSoftShadowEffect::LayoutFrame(TRasterFrame& frame) const {
  // The group's source holds the outline rings of its vector effects too.
  if (!Source) return false;
  return LayoutRasterFrame(kind_, Source->GetBounds(), GetInt(kSlotResolution), GetFloat(kSlotSoftness), frame);
}

// The frame knows nothing of the offset; it is added here in local units. Painting, bounds and hit
// tests all go through this matrix and so agree on where the raster lies.
TAffineMatrix TGeoSoftShadowEffect::PaintMatrix(const TRasterFrame& frame) const {
  TAffineMatrix m = frame.RasterToLocal;
  m.DX += FromRelative(GetFloat(kSlotOffsetX));
  m.DY += FromRelative(GetFloat(kSlotOffsetY));
  return m;
}

// The lock guards raster_ against a thread that is building or reading it. A caller that already
// holds a reference keeps its raster alive past the reset.
void TGeoSoftShadowEffect::Invalidate() {
  TGeoEffect::Invalidate();
  std::lock_guard lock(rasterLock_);
  raster_.Reset();
}

TRect2D TGeoSoftShadowEffect::GetLocalBounds() {
  if (!Source) return kEmptyCurveBounds;
  TRasterFrame frame;
  if (!LayoutFrame(frame)) return Source->GetBounds();
  const TAffineMatrix m = PaintMatrix(frame);
  // Two opposite corners suffice while the matrix only scales, mirrors and moves. The minima and
  // maxima put the edges in order when an axis is mirrored.
  const TPoint2D a = AffineTransformPt(m, {0, 0});
  const TPoint2D b = AffineTransformPt(m, {float(frame.Width), float(frame.Height)});
  return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

// Returns the cached raster or builds it while holding the lock, so a second thread waits and then
// gets the finished one. Null means no source, no layout, a failed or aborted build, or a nested
// call that found nothing ready.
TRef<TEffectRaster> TGeoSoftShadowEffect::GetRaster(const TAffineMatrix& at, const std::atomic<uint8_t>* abort) {
  std::unique_lock lock(rasterLock_, std::defer_lock);
  // Inside another build on this thread it must neither wait nor build; it takes what exists if
  // the lock is free at once.
  if (buildDepth > 0) {
    if (!lock.try_lock()) return nullptr;
    return raster_;
  }
  lock.lock();
  if (raster_ || !Source) return raster_;
  // Built in a local object and stored in raster_ only when complete. An aborted build thus leaves
  // the cache empty, and the next call starts afresh.
  auto raster = MakeRef<TEffectRaster>();
  if (!LayoutFrame(raster->Frame)) return nullptr;
  raster->Bitmap.SetSize(raster->Frame.Width, raster->Frame.Height);
  // Has to live across BuildPixels, because painting the siblings there may come back to GetRaster
  // of other effects.
  const TBuildScope scope;
  if (!BuildPixels(*raster, at, abort) || RasterAborted(abort)) return nullptr;
  raster->Bitmap.SetDrawMode(dmBlend);
  raster_ = raster;
  return raster_;
}

// Works in place on a bitmap already sized to the frame. False tells GetRaster to discard it. The
// matrix at matters to the reflection alone.
bool TGeoSoftShadowEffect::BuildPixels(TEffectRaster& raster, const TAffineMatrix& at,
                                       const std::atomic<uint8_t>* abort) {
  TBitmap32& bitmap = raster.Bitmap;
  const float blur = raster.Frame.BlurRadius;
  switch (kind_) {
    case TRasterKind::SoftShadow:
      FillSourceMask(raster);
      if (RasterAborted(abort)) return false;
      BlurAndColorize(bitmap, blur,
                      MakeShadowPalette(GetFloat(kSlotScale), GetFloat(kSlotExponent),
                                        static_cast<uint32_t>(GetInt(kSlotColor)),
                                        static_cast<uint32_t>(GetInt(kSlotFaint))));
      return true;
    case TRasterKind::Glow: {
      FillSourceMask(raster);
      // The distances go into a map of their own, so ColorizeGlow can overwrite the mask they were
      // measured from.
      const TSingleMap distances = BuildGlowDistance(bitmap, kMaskWhite, 0.1f * blur);
      if (RasterAborted(abort)) return false;
      ColorizeGlow(distances, bitmap, GetFloat(kSlotExponent), blur,
                   OpaqueColor(static_cast<uint32_t>(GetInt(kSlotColor))), GetFloat(kSlotScale));
      ClearGlowBorder(bitmap, blur);
      return true;
    }
    case TRasterKind::Fire: {
      FillSourceMask(raster);
      TFireParams fire;
      fire.ColumnWidth = GetFloat(kSlotColumnWidth);
      fire.FlameHeight = GetFloat(kSlotFlameHeight);
      // Slots change meaning with the kind: the scale slot is the spark density here, and the
      // reflection reads the colour and faint slots as floats, where the shadow takes them as
      // integer colours.
      fire.SparkDensity = GetFloat(kSlotScale);
      fire.Seed = GetInt(kSlotSeed);
      fire.BlurRadius = blur;
      return BuildFireRaster(bitmap, fire, abort);
    }
    case TRasterKind::Reflection: {
      // The order matters: the siblings are painted upright, then flipped, and only then faded, so
      // that the fade follows the rows of the finished mirror image.
      PaintSiblings(raster, at);
      FlipVertically(bitmap);
      const float top = raster.Frame.RasterRect.Top;
      FadeRows(bitmap, top, raster.Frame.RasterRect.Bottom,
               {GetFloat(kSlotScale), GetFloat(kSlotColor), GetFloat(kSlotFaint)});
      return true;
    }
  }
  return false;
}

// Needs an owner that can paint its contents. Without one, or when the surface gets no graphics,
// it returns with nothing copied into the bitmap.
void TGeoSoftShadowEffect::PaintSiblings(TEffectRaster& raster, const TAffineMatrix& at) {
  auto* owner = dynamic_cast<IEffectContentPainter*>(Owner);
  TBitmap32& bitmap = raster.Bitmap;
  if (!owner || bitmap.Width() <= 0 || bitmap.Height() <= 0) return;
  // Undoes at first, then maps local space to raster pixels, so what the siblings draw placed by
  // at lands in the raster.
  const TRef<IMatrix> toRaster = AffineToIMatrix(AffineConcat(AffineInvert(at), raster.Frame.LocalToRaster));
  TDrawSurface32 surface(bitmap.Width(), bitmap.Height(), nullptr, toRaster.get(), toRaster.get());
  surface.Quality = dqHighQuality;
  surface.InitGraphics();
  if (!surface.Graphics) return;
  owner->PaintSiblings(surface);
  surface.FreeGraphics();
  surface.CopyDrawingArea(bitmap);
}

// Fills each curve on its own in opaque white, so overlapping curves join instead of cancelling
// out. Antialiasing leaves partial coverage along the edges.
void TGeoSoftShadowEffect::FillSourceMask(TEffectRaster& raster) const {
  if (!Source || raster.Bitmap.Width() <= 0 || raster.Bitmap.Height() <= 0) return;
  QImage image = WrapRaster(raster.Bitmap);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  const TRef<IMatrix> map = AffineToIMatrix(raster.Frame.LocalToRaster);
  for (int32_t i = 0; i < Source->GetCount(); ++i) {
    QPainterPath path;
    TQtPathSink sink(path);
    bool allClosed = true;
    // The map goes in with the curve, so the path is already in raster pixels and the flatness is
    // a quarter of a pixel.
    Source->GetCurve(i)->MakeFillPath(sink, allClosed, map.get(), kMaskFlatness);
    path.setFillRule(Qt::WindingFill);
    painter.fillPath(path, QColor::fromRgba(kMaskWhite));
  }
}

void TGeoSoftShadowEffect::Paint(QPainter& painter, const TAffineMatrix& at, const IMatrix* matrix, bool wireframe,
                                 const std::atomic<uint8_t>* abort, bool /*useCache*/) {
  if (wireframe) return;
  const TRef<TEffectRaster> raster = GetRaster(at, abort);
  if (!raster || raster->Bitmap.Empty()) return;
  // From raster pixels to local space with the offset, then through at, then through the optional
  // matrix. Passing true to setTransform below puts all this in front of the transform the painter
  // already has.
  TAffineMatrix m = AffineConcat(PaintMatrix(raster->Frame), at);
  if (matrix) m = AffineConcat(m, IMatrixToAffine(*matrix));
  QImage image = WrapRaster(raster->Bitmap);
  painter.save();
  painter.setTransform(ToQTransform(m), true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.drawImage(QPointF(0, 0), image);
  painter.restore();
}

// Gives the raster and the images of its top left, top right and bottom left corners; the fourth
// follows, as the map is affine. No abort flag is passed, so a build started here is not cut short
// by one.
bool TGeoSoftShadowEffect::GetRasterPlacement(const TAffineMatrix& at, TRef<TEffectRaster>& raster,
                                              TTriPoints& corners) {
  raster = GetRaster(at);
  if (!raster || raster->Bitmap.Empty()) return false;
  const TAffineMatrix m = AffineConcat(PaintMatrix(raster->Frame), at);
  const auto w = static_cast<float>(raster->Bitmap.Width()), h = static_cast<float>(raster->Bitmap.Height());
  corners = {AffineTransformPt(m, {0, 0}), AffineTransformPt(m, {w, 0}), AffineTransformPt(m, {0, h})};
  return true;
}

// Never builds a raster. The reference is copied under the lock and the pixel read after it, so an
// Invalidate in between cannot free the bitmap in use.
int32_t TGeoSoftShadowEffect::AlphaAt(const TAffineMatrix& at, const TPoint2D& p) {
  TRef<TEffectRaster> raster;
  {
    std::lock_guard lock(rasterLock_);
    raster = raster_;
  }
  if (!raster) return -1;
  const TPoint2D q = AffineUntransformPt(AffineConcat(PaintMatrix(raster->Frame), at), p);
  // Floor matters at the low edges: -0.5 becomes -1 and is rejected, where truncation would give 0
  // and count as inside.
  const std::optional<int32_t> x = CheckedToInt(q.X, TIntRounding::Floor), y = CheckedToInt(q.Y, TIntRounding::Floor);
  if (!x || !y || *x < 0 || *y < 0 || *x >= raster->Bitmap.Width() || *y >= raster->Bitmap.Height()) return -1;
  return AlphaComponent(raster->Bitmap.Pixel(*x, *y));
}

bool TGeoSoftShadowEffect::HitTest(const TAffineMatrix& at, const TPoint2D& p, float /*scale*/) {
  return AlphaAt(at, p) > kHitAlpha;
}

}  // namespace zn
