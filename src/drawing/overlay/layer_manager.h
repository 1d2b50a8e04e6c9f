#pragma once
// TLayerManager: the overlay layers of one document view and the pixels the
// view shows.
//
// The manager keeps the view's base bitmap (the painted document, with the
// level-1 layers painted in), the layers by ID, and the screen image: what
// the view shows of levels 1 to 3, recomposed from the base bitmap and the
// level-2 and level-3 layers wherever something changed. The view's paint
// box shows the screen image and draws the level-4 layers over it in its
// paint event (PaintScreen). Background painting delivers its results into
// the base bitmap through UpdateBase, so the layers survive every repaint.
//
// Changes are collected between BeginUpdate and EndUpdate and repainted
// together when the outermost bracket closes. A 50 ms timer drives fading
// and blinking layers. GUI thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "drawing/overlay/canvas.h"
#include "drawing/overlay/layer_object.h"
#include "drawing/update_list.h"
#include "foundation/bitmap/bitmap32.h"
#include "foundation/lookup_list.h"
#include "platform/point_rect.h"

class QImage;
class QPainter;
class QTimer;

namespace zn {

// RepaintRect flags.
inline constexpr uint8_t kRepaintBase = 0x02;        // recompose from the base bitmap
inline constexpr uint8_t kRepaintLevel2 = 0x04;      // with the level-2 layers
inline constexpr uint8_t kRepaintLevel3 = 0x08;      // with the level-3 layers
inline constexpr uint8_t kRepaintOnScreen = 0x10;    // show again with the level-4 layers
inline constexpr uint8_t kRepaintEverything = 0x1E;  // what every invalidation uses

// What a view shows where nothing has been painted yet.
inline constexpr TColor32 kEmptyViewColor = 0xFFFFFFFF;

// The milliseconds between two animation ticks.
inline constexpr int32_t kLayerAnimationInterval = 50;

// The control that shows a manager's view: the view's paint box.
class ILayerPaintBox {
 public:
  virtual ~ILayerPaintBox() = default;
  // The client size in pixels.
  virtual int32_t BoxWidth() const = 0;
  virtual int32_t BoxHeight() const = 0;
  // What the view shows in R changed; the box shows R again from the
  // manager's PaintScreen, in its paint event.
  virtual void ScreenChanged(const TRect& r) = 0;
};

class TLayerManager {
 public:
  // No layers, empty bitmaps and update list, the animation timer running.
  TLayerManager();
  // Frees the layers without repainting.
  ~TLayerManager();
  TLayerManager(const TLayerManager&) = delete;
  TLayerManager& operator=(const TLayerManager&) = delete;

  // While set, every recomposed area of every view is shown lightened.
  // Process-wide, GUI thread only.
  static bool Highlight();
  static void SetHighlight(bool value);

  // The box is not owned; null detaches it.
  void SetPaintBox(ILayerPaintBox* box) { paintBox_ = box; }
  ILayerPaintBox* PaintBox() const { return paintBox_; }

  // Clears the update list and sizes it to W x H without invalidating; the
  // base bitmap and the screen image take that size, filled with opaque
  // white. With ClearLayers all layers are freed without repainting.
  void SetSize(int32_t width, int32_t height, bool clearLayers);

  // The layer of ID, or null.
  TLayerObject* GetLayer(int32_t id) const { return Layers.Find(id); }
  // Puts Layer (may be null) under ID in place of the layer there, and takes
  // it over. The old layer is removed from the view and freed (unless it is
  // Layer itself, which is then shown afresh); the new one is shown. With
  // Repaint the areas of both are repainted: separately when that covers
  // fewer pixels than their union, else the union once. A negative ID
  // changes no layer: -1 turns the lightened view on, any other negative ID
  // turns it off, and the whole view is repainted (a Layer given with it is
  // freed).
  void SetLayer(int32_t id, TLayerObject* layer, bool repaint);
  // Without Repaint every layer is freed at once; with Repaint each is
  // removed by SetLayer from the highest ID down, in one update bracket.
  void RemoveAllLayers(bool repaint);
  // Paints the layer of ID for good into the base bitmap (alpha layers and
  // level-3 layers), invalidates its bounds when asked, and with Remove takes
  // it out without repainting and frees it. Nothing for an ID without a layer.
  void RefreshLayer(int32_t id, bool remove, bool invalidate);

  // A counted bracket: the outermost BeginUpdate clears the update list, the
  // closing EndUpdate repaints every rectangle collected meanwhile.
  void BeginUpdate();
  void EndUpdate();
  // Inside a bracket adds R to the update list, else repaints it at once.
  void InvalidateRect(const TRect& r);
  // Clears the update list and repaints the whole paint box.
  void RepaintAll();
  // Repaints R (cut to the paint box) by Flags (kRepaint...). Nothing
  // without a paint box.
  void RepaintRect(const TRect& r, uint8_t flags);

  // A finished background result for rectangle R of the view: the visible
  // level-1 layers are painted into Bitmap (which must be as large as R;
  // an empty one does nothing), which then goes into the base bitmap at R.
  // Without a bitmap the level-1 layers are painted into the base bitmap
  // afresh. With Repaint, R is invalidated.
  void UpdateBase(const TRect& r, TBitmap32* bitmap, bool repaint);
  // The view's content moved by (DX, DY) pixels: scrolling layers move with
  // it, the base bitmap and the screen image scroll (the uncovered part
  // white), the update list scrolls and gains the exposed bands, and fixed
  // layers are repainted where they were and are. With Repaint everything is
  // repainted.
  void Scroll(int32_t dx, int32_t dy, bool repaint);
  // One animation tick: every visible layer whose look changed is repainted
  // (a level-1 layer painted into the base bitmap again), all in one bracket.
  void AnimateTimer();
  // The rectangles of the base bitmap that do not hold what the view shows.
  // The screen image is the manager's own, so nothing needs copying from the
  // screen and the whole base bitmap counts as covered (nothing when it is
  // empty); with MarkCovered it is filled with opaque white, for the caller
  // to repaint.
  std::vector<TRect> CaptureScreen(bool markCovered);
  // Paints every visible level-1 layer into the whole base bitmap.
  void RenderBaseLayers();

  // A canvas for drawing straight onto the view (the screen image), clipped
  // to the paint box; null while direct painting is active or without a
  // paint box. SetDirectRect records what was drawn.
  TCanvas* BeginDirectPaint();
  void SetDirectRect(const TRect& r) { DirectRect = r; }
  // Ends direct painting and shows what was drawn; with Repaint and a
  // recorded rectangle, invalidates it, so that the view's regular content
  // replaces the direct drawing.
  void EndDirectPaint(bool repaint);

  // For the paint box's paint event: the screen image of R, then the visible
  // level-4 layers clipped to R minus the regions of the layers marked
  // ExcludeFromClip.
  void PaintScreen(QPainter& painter, const TRect& r);

  // The view's content with the level-1 layers painted in.
  TBitmap32 Base;
  // Layer ID to layer (owned), ascending: within a level, lower IDs paint
  // first.
  TLookupList<TLayerObject> Layers;
  // Rectangles to repaint when the update bracket closes.
  TUpdateList Updates;
  int32_t UpdateCount = 0;
  bool DirectActive = false;
  TRect DirectRect;

  // What the view shows of levels 1 to 3.
  const TBitmap32& Screen() const { return screen_; }

 private:
  // Puts a visible layer's image in or takes it out (its drawing is
  // self-inverse, so the same step does both): a level-4 layer is shown
  // again with Repaint (with the bracket's close inside one), a level-1 layer
  // is painted into the base bitmap. Returns the bounds of a level 1-3 layer
  // for the caller to repaint, else an empty rectangle.
  TRect ToggleLayer(TLayerObject& layer, bool repaint);
  void FlushUpdates();
  void FreeAllLayers();
  void ScrollFixedLayers(bool intoBase);
  TRect BoxRect() const;

  ILayerPaintBox* paintBox_ = nullptr;
  TBitmap32 screen_;
  std::unique_ptr<QTimer> timer_;
  // The screen image as direct painting draws on it.
  std::unique_ptr<QImage> directImage_;
  std::unique_ptr<QPainter> directPainter_;
  std::unique_ptr<TCanvas> directCanvas_;
};

}  // namespace zn
