/*
 * Times fades and draws overlay layers, either into a bitmap that stands for a rectangle of the
 * view or straight onto the view's canvas. StartFade sets the fade state, each Animate call moves
 * FadeValue on through AnimateFade, and the next painting reads that value. A vector layer has to
 * be recorded between BeginPaint and EndPaint before it can be played back, while alpha layers
 * draw a shared bitmap and GDI layers add a handler's drawing on top.
 */
#include "drawing/overlay/layer_object.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QRegion>

#include "drawing/overlay/canvas_ex.h"
#include "drawing/qt_bridge.h"
#include "foundation/assertion.h"
#include "foundation/bitmap/bitmap_pixel_ops.h"

namespace zn {

int32_t ClockMilliseconds(const IPerfCounter& clock) {
  const int64_t counter = clock.Counter(), frequency = clock.Frequency();
  // Whole seconds and the remainder are scaled separately, because counter * 1000 could overflow
  // 64 bits. With frequency 10000000 and counter 25000000 this gives 2 * 1000 + 500 = 2500.
  const int64_t ms = counter / frequency * 1000 + counter % frequency * 1000 / frequency;
  return int32_t(uint32_t(uint64_t(ms)));
}

// ---- TLayerObject ----------------------------------------------------------------

TLayerObject::TLayerObject(int32_t layerID, uint8_t level, const IPerfCounter& clock)
    : LayerID(layerID), Level(level), clock_(clock) {}

TLayerObject::~TLayerObject() = default;

bool TLayerObject::Intersects(const TRect& r) const {
  return !(Bounds.Right < r.Left || Bounds.Left > r.Right || Bounds.Bottom < r.Top || Bounds.Top > r.Bottom);
}

void TLayerObject::StartFade(int32_t delay, int32_t fromValue, int32_t toValue, int32_t step, bool cycle) {
  Fading = true;
  FadeStart = ClockMilliseconds(clock_);
  FadeDelay = delay;
  FadeFrom = fromValue;
  FadeTo = toValue;
  FadeValue = fromValue;
  FadeStep = step;
  FadeCycle = cycle;
  FadeDirection = 1;
}

bool TLayerObject::Animate() { return false; }
void TLayerObject::PaintTo(TBitmap32&, const TRect&) {}
void TLayerObject::PaintToCanvas(TCanvas&, const TRect&) {}

void TLayerObject::MoveBy(int32_t dx, int32_t dy) {
  OffsetX += dx;
  OffsetY += dy;
  Bounds = {Bounds.Left + dx, Bounds.Top + dy, Bounds.Right + dx, Bounds.Bottom + dy};
}

QRegion TLayerObject::GetRegion(int32_t dx, int32_t dy) const {
  return QRegion(ToQRect(Bounds).translated(dx, dy));
}

// Fading stays set after a one-way fade ends, so painting keeps using the final FadeValue; the
// first test then makes further ticks report no change.
bool TLayerObject::AnimateFade() {
  if (!Fading || (!FadeCycle && FadeValue == FadeTo)) return false;
  const int32_t now = ClockMilliseconds(clock_);
  // The difference of the wrapping counter, so that a wrap does not stall.
  if (int32_t(uint32_t(now) - uint32_t(FadeStart)) < FadeDelay) return false;
  const int32_t old = FadeValue;
  if (!FadeCycle) {
    FadeValue += FadeStep;
    // The last step may overshoot: from 250 with step 15 towards 255, the value 265 is cut to 255.
    // The sign of FadeStep tells which side of FadeTo is too far.
    if ((FadeStep > 0 && FadeValue > FadeTo) || (FadeStep < 0 && FadeValue < FadeTo)) FadeValue = FadeTo;
  } else {
    // Back and forth between the ends, resting FadeDelay at each.
    bool atEnd;
    // Cycling expects FadeFrom below FadeTo and a positive step, since direction alone decides
    // between adding and subtracting.
    if (FadeDirection > 0) {
      FadeValue += FadeStep;
      if (FadeValue > FadeTo) FadeValue = FadeTo;
      atEnd = FadeValue == FadeTo;
    } else {
      FadeValue -= FadeStep;
      if (FadeValue < FadeFrom) FadeValue = FadeFrom;
      atEnd = FadeValue == FadeFrom;
    }
    if (atEnd) {
      FadeDirection = -FadeDirection;
      // Restarting the delay here makes the layer rest at this end before it turns back.
      FadeStart = now;
    }
  }
  return FadeValue != old;
}

// ---- TVectorLayer --------------------------------------------------------------------

TVectorLayer::TVectorLayer(int32_t layerID, uint8_t level, const IPerfCounter& clock)
    : TLayerObject(layerID, level, clock) {}

TVectorLayer::~TVectorLayer() {
  // A recording still open ends before its picture goes.
  canvasEx_.reset();
  canvas_.reset();
  recorder_.reset();
}

TCanvas& TVectorLayer::BeginPaint(const TRect& r) {
  ZN_ASSERT_MSG(!recorder_, "Layer painting already begun");
  Bounds = r;
  metafile_ = std::make_unique<QPicture>();
  recorder_ = std::make_unique<QPainter>(metafile_.get());
  canvas_ = std::make_unique<TCanvas>(*recorder_, r);
  return *canvas_;
}

void TVectorLayer::EndPaint() {
  // Released in reverse order of creation, since each object draws through the one made before it.
  // The picture can be played back only once its painter has ended.
  canvasEx_.reset();
  canvas_.reset();
  if (recorder_) recorder_->end();
  recorder_.reset();
}

TCanvasEx& TVectorLayer::BeginPaintEx(const TRect& r) {
  canvasEx_ = std::make_unique<TCanvasEx>(BeginPaint(r));
  return *canvasEx_;
}

void TVectorLayer::EndPaintEx() { EndPaint(); }

bool TVectorLayer::Animate() { return AnimateFade(); }

bool TVectorLayer::ShowsIn(const TRect& clip) const {
  // An open recorder means the picture is still incomplete, so it is not played back.
  return metafile_ && !recorder_ && Intersects(clip) && !FadedOut();
}

void TVectorLayer::PaintTo(TBitmap32& bitmap, const TRect& clip) {
  if (bitmap.Empty() || !ShowsIn(clip)) return;
  QImage image = WrapBitmap(bitmap);
  QPainter painter(&image);
  // Pixel (0, 0) of the bitmap is the view's (clip.Left, clip.Top). With OffsetX 5 and clip.Left
  // 100, a point recorded at x 120 lands at 25.
  painter.drawPicture(OffsetX - clip.Left, OffsetY - clip.Top, *metafile_);
}

void TVectorLayer::PaintToCanvas(TCanvas& canvas, const TRect& clip) {
  if (!ShowsIn(clip)) return;
  canvas.Painter().drawPicture(OffsetX, OffsetY, *metafile_);
}

// ---- Shared bitmaps ------------------------------------------------------------------------

QImage TSharedBM32::CreateGPBitmap() { return bitmap_ ? WrapBitmap(*bitmap_) : QImage(); }

std::unique_ptr<TBitmap32> TSharedBM32::ExchangeBitmap(std::unique_ptr<TBitmap32> bitmap) {
  // After the swap the parameter holds the old bitmap, which is null if there was none.
  std::swap(bitmap, bitmap_);
  return bitmap;
}

// ---- TAlphaLayer ---------------------------------------------------------------------------

void TAlphaLayer::SetBitmap(const TRef<ISharedBM32>& bitmap, const TRect& r) {
  Bitmap = bitmap;
  Bounds = r;
}

bool TAlphaLayer::Animate() { return AnimateFade(); }

void TAlphaLayer::MoveBy(int32_t dx, int32_t dy) {
  // Painting adds the offset to the bounds, so moving both would shift the bitmap twice.
  Bounds = {Bounds.Left + dx, Bounds.Top + dy, Bounds.Right + dx, Bounds.Bottom + dy};
}

TBitmap32* TAlphaLayer::ShownBitmap(const TRect& clip) const {
  if (FadedOut() || !Bitmap || !Intersects(clip)) return nullptr;
  return Bitmap->GetBitmap();
}

void TAlphaLayer::PaintTo(TBitmap32& bitmap, const TRect& clip) {
  TBitmap32* shown = ShownBitmap(clip);
  if (!shown || bitmap.Empty()) return;
  const int32_t x = Bounds.Left + OffsetX - clip.Left, y = Bounds.Top + OffsetY - clip.Top;
  if (Backdrop) {
    // Works on a copy, so whitening leaves the shared pixels alone; full master alpha keeps the
    // backdrop from fading with the layer.
    TBitmap32 backdrop(*shown);
    backdrop.SetMasterAlpha(255);
    backdrop.SetDrawMode(dmBlend);
    ColorizeHalfAlpha(&backdrop, 0xFFFFFF);
    backdrop.DrawTo(bitmap, x, y);
  }
  if (Invert) {
    // Xor-ing the same pixels in again at the same place restores what was there. Fade value and
    // blending play no part.
    XorBitmapInto(*shown, bitmap, x, y);
    return;
  }
  // StartFade accepts any range, and without the clamp a value of 270 would wrap to 14 in the
  // cast.
  if (Fading) shown->SetMasterAlpha(uint8_t(std::clamp(FadeValue, 0, 255)));
  shown->SetDrawMode(dmBlend);
  shown->DrawTo(bitmap, x, y);
}

void TAlphaLayer::PaintToCanvas(TCanvas& canvas, const TRect& clip) {
  TBitmap32* shown = ShownBitmap(clip);
  if (!shown || shown->Empty()) return;
  if (Fading) shown->SetMasterAlpha(uint8_t(std::clamp(FadeValue, 0, 255)));
  QPainter& painter = canvas.Painter();
  // The painter belongs to the canvas, so its mode and opacity are restored for whatever is drawn
  // next.
  painter.save();
  painter.setCompositionMode(shown->DrawMode() == dmBlend ? QPainter::CompositionMode_SourceOver
                                                          : QPainter::CompositionMode_Source);
  painter.setOpacity(shown->MasterAlpha() / 255.0);
  painter.drawImage(Bounds.Left + OffsetX, Bounds.Top + OffsetY, WrapBitmap(std::as_const(*shown)));
  painter.restore();
}

// ---- TGDILayer -----------------------------------------------------------------------------

void TGDILayer::SetPaintHandler(const TRect& r, const TLayerPaintHandler& handler) {
  Bounds = r;
  PaintHandler = handler;
}

void TGDILayer::PaintTo(TBitmap32& bitmap, const TRect& clip) {
  TAlphaLayer::PaintTo(bitmap, clip);
  // The handler depends only on the bounds meeting Clip, so it also draws when there is no shared
  // bitmap or the layer has faded out.
  if (PaintHandler && Intersects(clip)) PaintHandler(bitmap, clip);
}

void TGDILayer::PaintToCanvas(TCanvas&, const TRect&) {}

}  // namespace zn
