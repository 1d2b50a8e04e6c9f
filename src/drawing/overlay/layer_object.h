#pragma once
// Overlay layers of a document view: what a view shows over the painted
// document (selection handles, rubber bands, transform feedback, hints, the
// text caret, previews, bitmaps that fade in). A layer manager holds them by
// ID and composes them with the view's content by level:
//   1  painted into the manager's base bitmap (self-inverse drawing, removed
//      by painting it a second time);
//   2, 3  composed over the base bitmap wherever the view is recomposed;
//   4  drawn on the view itself, over everything, when it is shown.
#include <cstdint>
#include <memory>

#include "drawing/overlay/canvas.h"
#include "foundation/bitmap/bitmap32.h"
#include "foundation/delegate.h"
#include "foundation/release_obj.h"
#include "platform/perf_counter.h"
#include "platform/point_rect.h"

class QImage;
class QPainter;
class QPicture;
class QRegion;

namespace zn {

class TCanvasEx;

// Layer levels.
inline constexpr uint8_t kLayerInBase = 1;
inline constexpr uint8_t kLayerComposed = 2;
inline constexpr uint8_t kLayerComposedTop = 3;
inline constexpr uint8_t kLayerOnScreen = 4;

// Milliseconds of Clock, wrapping like a 32-bit millisecond counter.
int32_t ClockMilliseconds(const IPerfCounter& clock);

class TLayerObject {
 public:
  // Empty bounds, no offset, visible, scrolling with the view, in the base,
  // not excluded from the clip. Fades are timed by Clock.
  TLayerObject(int32_t layerID, uint8_t level, const IPerfCounter& clock = SystemPerfCounter());
  virtual ~TLayerObject();
  TLayerObject(const TLayerObject&) = delete;
  TLayerObject& operator=(const TLayerObject&) = delete;

  // False only when the bounds lie wholly left of, right of, above or below
  // R; touching edges count.
  bool Intersects(const TRect& r) const;
  void SetVisible(bool value) { Visible = value; }
  // Fades from FromValue towards ToValue by Step every animation tick, after
  // Delay ms from now; with Cycle back and forth, resting Delay ms at each end.
  void StartFade(int32_t delay, int32_t fromValue, int32_t toValue, int32_t step, bool cycle);

  // One animation tick: true when the layer's look changed. The base layer
  // does not animate.
  virtual bool Animate();
  // Draws the layer into Bitmap, which shows the view's rectangle Clip.
  virtual void PaintTo(TBitmap32& bitmap, const TRect& clip);
  // Draws the layer on the view's canvas (view pixels) inside Clip.
  virtual void PaintToCanvas(TCanvas& canvas, const TRect& clip);
  // Moves offset and bounds.
  virtual void MoveBy(int32_t dx, int32_t dy);
  // The area the layer covers, moved by (DX, DY): its bounds.
  virtual QRegion GetRegion(int32_t dx, int32_t dy) const;

  // The key under which the manager holds the layer.
  int32_t LayerID;
  uint8_t Level;
  TRect Bounds;
  int32_t OffsetX = 0;
  int32_t OffsetY = 0;
  // Moves with the view's content when it scrolls; false keeps the layer
  // fixed to the window.
  bool Scrolls = true;
  // For level 1: the layer's image is painted into the base bitmap now.
  bool InBase = true;
  // Level-4 drawing leaves this layer's region alone.
  bool ExcludeFromClip = false;
  bool Visible = true;
  bool Fading = false;
  int32_t FadeStart = 0;
  int32_t FadeDelay = 0;
  int32_t FadeFrom = 0;
  int32_t FadeTo = 0;
  int32_t FadeValue = 0;
  int32_t FadeStep = 0;
  bool FadeCycle = false;
  int32_t FadeDirection = 1;

 protected:
  // The fade step of the fading layers: true when FadeValue changed.
  bool AnimateFade();
  // A fading layer at value 0 shows nothing.
  bool FadedOut() const { return Fading && FadeValue == 0; }

 private:
  const IPerfCounter& clock_;
};

// A layer drawn as a recorded picture, in view pixels.
class TVectorLayer : public TLayerObject {
 public:
  TVectorLayer(int32_t layerID, uint8_t level, const IPerfCounter& clock = SystemPerfCounter());
  ~TVectorLayer() override;

  // Starts recording the layer's drawing: Bounds := R, a new picture, and a
  // canvas recording into it, valid until EndPaint.
  TCanvas& BeginPaint(const TRect& r);
  // Ends the recording, which completes the picture.
  void EndPaint();
  // BeginPaint wrapped in a TCanvasEx; EndPaintEx frees it and ends the
  // recording.
  TCanvasEx& BeginPaintEx(const TRect& r);
  void EndPaintEx();

  bool Animate() override;
  // The picture at (OffsetX, OffsetY) of the view; nothing without a
  // picture or target, when the layer misses Clip, or when it faded out.
  void PaintTo(TBitmap32& bitmap, const TRect& clip) override;
  void PaintToCanvas(TCanvas& canvas, const TRect& clip) override;

  const QPicture* Metafile() const { return metafile_.get(); }

 private:
  bool ShowsIn(const TRect& clip) const;

  std::unique_ptr<QPicture> metafile_;
  std::unique_ptr<QPainter> recorder_;
  std::unique_ptr<TCanvas> canvas_;
  std::unique_ptr<TCanvasEx> canvasEx_;
};

// A bitmap that several owners share (layers, the painters of their content).
class ISharedBM32 : public virtual IInterface {
 public:
  virtual TBitmap32* GetBitmap() = 0;
  // An image over the same pixels (ARGB, 4 bytes a pixel, no gaps between
  // rows), valid while the bitmap keeps its size; a null image without one.
  virtual QImage CreateGPBitmap() = 0;
  // Keeps New and hands the old bitmap to the caller.
  virtual std::unique_ptr<TBitmap32> ExchangeBitmap(std::unique_ptr<TBitmap32> bitmap) = 0;
};

class TSharedBM32 : public TInterfacedObj, public ISharedBM32 {
 public:
  explicit TSharedBM32(std::unique_ptr<TBitmap32> bitmap) : bitmap_(std::move(bitmap)) {}
  TBitmap32* GetBitmap() override { return bitmap_.get(); }
  QImage CreateGPBitmap() override;
  std::unique_ptr<TBitmap32> ExchangeBitmap(std::unique_ptr<TBitmap32> bitmap) override;

 private:
  std::unique_ptr<TBitmap32> bitmap_;
};

// A layer that shows a shared bitmap, blended by its alpha (or xor-ed).
class TAlphaLayer : public TLayerObject {
 public:
  using TLayerObject::TLayerObject;

  // Stores the bitmap; Bounds := R.
  void SetBitmap(const TRef<ISharedBM32>& bitmap, const TRect& r);
  // Shows nothing for a second, then fades in over 17 animation ticks.
  void FadeIn() { StartFade(1000, 0, 255, 15, false); }

  bool Animate() override;
  // The bitmap at the bounds' top-left plus the offset: blended, faded by
  // FadeValue while fading, or with Invert xor-ed. With Backdrop a white
  // copy at half the bitmap's alpha goes underneath first. Nothing without a
  // bitmap or target, when the layer misses Clip, or when it faded out.
  void PaintTo(TBitmap32& bitmap, const TRect& clip) override;
  void PaintToCanvas(TCanvas& canvas, const TRect& clip) override;
  // Moves the bounds only.
  void MoveBy(int32_t dx, int32_t dy) override;

  TRef<ISharedBM32> Bitmap;
  bool Invert = false;
  bool Backdrop = false;

 protected:
  // The bitmap to show, or null when nothing is to be painted for Clip.
  TBitmap32* ShownBitmap(const TRect& clip) const;
};

// Draws into a view bitmap (the manager's base or a composed rectangle) that
// shows the view's rectangle Clip.
using TLayerPaintHandler = TDelegate<void(TBitmap32&, const TRect&)>;

// An alpha layer whose content a handler draws.
class TGDILayer : public TAlphaLayer {
 public:
  using TAlphaLayer::TAlphaLayer;

  // Bounds := R, and the handler.
  void SetPaintHandler(const TRect& r, const TLayerPaintHandler& handler);
  // The alpha layer's painting, then the handler when the layer meets Clip.
  void PaintTo(TBitmap32& bitmap, const TRect& clip) override;
  // Draws nothing on the view's canvas.
  void PaintToCanvas(TCanvas& canvas, const TRect& clip) override;

  TLayerPaintHandler PaintHandler;
};

}  // namespace zn
