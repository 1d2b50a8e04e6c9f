/*
 * Keeps a view's picture in two bitmaps and its overlay layers in a list. Base holds the document
 * with the level-1 layers painted in; RepaintRect copies part of it, adds levels 2 and 3 and
 * stores the result in screen_; PaintScreen shows screen_ and draws level 4 on top. Changes pass
 * through InvalidateRect, which repaints at once or, between BeginUpdate and EndUpdate, collects
 * areas for a later flush. Level-1 outlines are self-inverse, so painting one again takes it out,
 * and the code must keep track of whether each is in Base.
 */
#include "drawing/overlay/layer_manager.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTimer>
#include <algorithm>

#include "drawing/qt_bridge.h"
#include "foundation/assertion.h"
#include "foundation/bitmap/bitmap_pixel_ops.h"
#include "geometry/vector2d.h"

namespace zn {

namespace {

// One flag for all managers in the program, not one per view.
bool highlight = false;

// Widened before multiplying, so that large rectangles do not overflow 32 bits.
int64_t Area(const TRect& r) { return int64_t(r.Right - r.Left) * int64_t(r.Bottom - r.Top); }

// Neither rectangle may be empty: an all-zero one would stretch the result to the origin. SetLayer
// checks this first.
TRect UnionRect(const TRect& a, const TRect& b) {
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

TRect IntersectRect(const TRect& a, const TRect& b) {
  const TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                std::min(a.Bottom, b.Bottom)};
  // Disjoint input gives crossed edges, which become all zeros: {0, 0, 10, 10} with {20, 0, 30,
  // 10} would be {20, 0, 10, 10}.
  return IsIntRectEmpty(r) ? TRect{} : r;
}

void DeleteLayer(int32_t, TLayerObject* layer) { delete layer; }
const auto kDeleteLayer = TLookupDeleteEvent<TLayerObject>::Bind<&DeleteLayer>();

}  // namespace

bool TLayerManager::Highlight() { return highlight; }
void TLayerManager::SetHighlight(bool value) { highlight = value; }

TLayerManager::TLayerManager() : timer_(std::make_unique<QTimer>()) {
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { AnimateTimer(); });
  timer_->start(kLayerAnimationInterval);
}

TLayerManager::~TLayerManager() {
  // The timer goes first because its callback uses this object. Then canvas, painter and image go
  // in that order, as each draws through the next.
  timer_.reset();
  directCanvas_.reset();
  directPainter_.reset();
  directImage_.reset();
  FreeAllLayers();
}

void TLayerManager::FreeAllLayers() { Layers.Clear(kDeleteLayer); }

// The part of the box that the bitmaps cover. Without a box it is empty.
TRect TLayerManager::BoxRect() const {
  if (!paintBox_) return {};
  return {0, 0, std::min(paintBox_->BoxWidth(), screen_.Width()),
          std::min(paintBox_->BoxHeight(), screen_.Height())};
}

void TLayerManager::SetSize(int32_t width, int32_t height, bool clearLayers) {
  Updates.Clear();
  Updates.SetSize(width, height, false);
  for (TBitmap32* bitmap : {&Base, &screen_}) {
    bitmap->SetSize(width, height);
    bitmap->Clear(kEmptyViewColor);
  }
  // Layers that are kept are no longer in the cleared Base; UpdateBase paints the level-1 ones in
  // again.
  if (clearLayers) FreeAllLayers();
}

// Puts a layer in or takes it out with the same call, and returns the area the caller must
// recompose. Levels 2 and 3 only report their bounds, because RepaintRect draws them from the list
// each time.
TRect TLayerManager::ToggleLayer(TLayerObject& layer, bool repaint) {
  if (!layer.Visible) return {};
  switch (layer.Level) {
    case kLayerOnScreen:
      // The view draws its level-4 layers afresh whenever it shows an area,
      // so showing the area again is what puts the layer in or out.
      if (repaint) {
        if (UpdateCount > 0)
          Updates.AddRect(layer.Bounds, false);
        else if (paintBox_)
          paintBox_->ScreenChanged(IntersectRect(layer.Bounds, BoxRect()));
      }
      return {};
    case kLayerInBase:
      // Done even without repaint, so that Base stays in step with the list.
      layer.PaintTo(Base, Base.BoundsRect());
      return layer.Bounds;
    case kLayerComposed:
    case kLayerComposedTop:
      return layer.Bounds;
    default:
      return {};
  }
}

// Takes ownership of the layer and deletes the one it replaces; null only removes. The list is
// changed first, then the pixels, so that a repaint finds the new state.
void TLayerManager::SetLayer(int32_t id, TLayerObject* layer, bool repaint) {
  // Negative ids are commands: -1 turns highlighting on, any other turns it off. The whole box is
  // repainted whatever the repaint argument.
  if (id < 0) {
    delete layer;
    SetHighlight(id == -1);
    RepaintRect(BoxRect(), kRepaintEverything);
    return;
  }
  TLayerObject* old = Layers.Find(id);
  if (old != layer) {
    Layers.Remove(id);
    if (layer) {
      layer->LayerID = id;
      Layers.Add(id, layer);
    }
  }
  TRect oldRect, newRect;
  if (old) {
    oldRect = ToggleLayer(*old, repaint);
    // The old layer is needed until it has been toggled out. Setting the layer that is already
    // there toggles it twice and keeps it.
    if (old != layer) delete old;
  }
  if (layer) newRect = ToggleLayer(*layer, repaint);
  if (!repaint) return;

  const bool oldEmpty = IsIntRectEmpty(oldRect), newEmpty = IsIntRectEmpty(newRect);
  if (oldEmpty && newEmpty) return;
  if (oldEmpty || newEmpty) {
    InvalidateRect(oldEmpty ? newRect : oldRect);
    return;
  }
  const TRect both = UnionRect(oldRect, newRect);
  // Two 10 x 10 areas 100 apart cover 200 pixels against 1100 for their union, so they are
  // repainted apart; shifted by only 2 the union is 120 and is repainted once.
  if (Area(oldRect) + Area(newRect) < Area(both)) {
    InvalidateRect(oldRect);
    InvalidateRect(newRect);
  } else {
    InvalidateRect(both);
  }
}

void TLayerManager::RemoveAllLayers(bool repaint) {
  if (!repaint) {
    FreeAllLayers();
    return;
  }
  // Removal goes from the last entry down, each SetLayer shortening the list, and the areas are
  // repainted together at the end.
  BeginUpdate();
  while (Layers.GetCount() > 0) SetLayer(Layers.GetEntry(Layers.GetCount() - 1)->Key, nullptr, true);
  EndUpdate();
}

// Stamps an alpha or level-3 layer into Base. With remove the layer is then deleted without being
// toggled out, so its picture stays there as part of the base.
void TLayerManager::RefreshLayer(int32_t id, bool remove, bool invalidate) {
  TLayerObject* layer = Layers.Find(id);
  if (!layer) return;
  // Once, also for an alpha layer of level 3: blending it twice would
  // darken it.
  if (dynamic_cast<TAlphaLayer*>(layer) || layer->Level == kLayerComposedTop)
    layer->PaintTo(Base, Base.BoundsRect());
  if (invalidate) InvalidateRect(layer->Bounds);
  if (remove) {
    Layers.Remove(id);
    delete layer;
  }
}

void TLayerManager::BeginUpdate() {
  // Only the outermost call empties the list; nested ones keep adding to it.
  if (UpdateCount++ == 0) Updates.Clear();
}

void TLayerManager::EndUpdate() {
  if (--UpdateCount > 0) return;
  // A surplus EndUpdate would leave the count negative; it is set back to 0 and the flush still
  // runs.
  UpdateCount = 0;
  FlushUpdates();
}

void TLayerManager::FlushUpdates() {
  // The list is taken over and emptied before painting, so areas added meanwhile are not lost in
  // the loop.
  const std::vector<TUpdateArea> areas = std::move(Updates.Areas);
  Updates.Clear();
  for (const TUpdateArea& area : areas) RepaintRect(area.Rect, kRepaintEverything);
}

void TLayerManager::InvalidateRect(const TRect& r) {
  if (UpdateCount > 0)
    Updates.AddRect(r, false);
  else
    RepaintRect(r, kRepaintEverything);
}

void TLayerManager::RepaintAll() {
  // The whole box covers whatever was pending. This repaints at once, even between BeginUpdate and
  // EndUpdate.
  Updates.Clear();
  RepaintRect(BoxRect(), kRepaintEverything);
}

void TLayerManager::RepaintRect(const TRect& rect, uint8_t flags) {
  if (!paintBox_) return;
  const TRect r = IntersectRect(rect, BoxRect());
  if (IsIntRectEmpty(r)) return;
  if (flags & kRepaintBase) {
    // Composed aside and copied over in one go, so screen_ never holds a half-painted state.
    TBitmap32 composed(r.Right - r.Left, r.Bottom - r.Top);
    Base.DrawTo(composed, 0, 0, r);
    // Lightened before the layers are added, so levels 2 and 3 keep their own colours.
    if (Highlight()) LightenBitmap(composed, 2);
    const auto paintLevels = [&](auto wanted) {
      for (int32_t i = 0; i < Layers.GetCount(); ++i) {
        TLayerObject* layer = Layers.GetValue(i);
        if (layer->Visible && wanted(layer->Level)) layer->PaintTo(composed, r);
      }
    };
    const bool level2 = flags & kRepaintLevel2, level3 = flags & kRepaintLevel3;
    if (level2 && level3) {
      // The two levels interleaved by ID.
      paintLevels([](uint8_t level) { return level == kLayerComposed || level == kLayerComposedTop; });
    } else {
      if (level2) paintLevels([](uint8_t level) { return level == kLayerComposed; });
      if (level3) paintLevels([](uint8_t level) { return level == kLayerComposedTop; });
    }
    composed.DrawTo(screen_, r.Left, r.Top);
  }
  if (flags & (kRepaintBase | kRepaintOnScreen)) paintBox_->ScreenChanged(r);
}

void TLayerManager::UpdateBase(const TRect& r, TBitmap32* bitmap, bool repaint) {
  if (bitmap) {
    if (bitmap->Empty()) return;
    ZN_ASSERT_MSG(bitmap->Width() == r.Right - r.Left, "BM.width <> R.width");
    ZN_ASSERT_MSG(bitmap->Height() == r.Bottom - r.Top, "BM.height <> R.height");
    // The new pixels come without the level-1 layers and replace those in Base, so the layers are
    // painted in before the copy.
    for (int32_t i = 0; i < Layers.GetCount(); ++i) {
      TLayerObject* layer = Layers.GetValue(i);
      if (layer->Visible && layer->Level == kLayerInBase) layer->PaintTo(*bitmap, r);
    }
    bitmap->DrawTo(Base, r.Left, r.Top);
  } else {
    // Paints over all of Base, not just r, so Base must hold none of the level-1 layers at this
    // point.
    RenderBaseLayers();
  }
  if (repaint) InvalidateRect(r);
}

// Called in pairs around a scroll: the first call takes the fixed level-1 layers out of Base, the
// second puts them back. Both record the bounds, covering the place the old picture moved to and
// the place the layer keeps.
void TLayerManager::ScrollFixedLayers(bool intoBase) {
  for (int32_t i = 0; i < Layers.GetCount(); ++i) {
    TLayerObject* layer = Layers.GetValue(i);
    if (layer->Scrolls || !layer->Visible) continue;
    Updates.AddRect(layer->Bounds, false);
    if (layer->Level == kLayerInBase) {
      layer->PaintTo(Base, Base.BoundsRect());
      layer->InBase = intoBase;
    }
  }
}

void TLayerManager::Scroll(int32_t dx, int32_t dy, bool repaint) {
  for (int32_t i = 0; i < Layers.GetCount(); ++i) {
    TLayerObject* layer = Layers.GetValue(i);
    // Their pixels move with the bitmaps below, so only their position needs changing.
    if (layer->Scrolls) layer->MoveBy(dx, dy);
  }
  // Fixed layers leave the base where they were and come back where the
  // window still shows them.
  ScrollFixedLayers(false);
  Updates.Scroll(dx, dy, true);
  ScrollBitmap(Base, dx, dy, kEmptyViewColor);
  ScrollBitmap(screen_, dx, dy, kEmptyViewColor);
  if (paintBox_) paintBox_->ScreenChanged(BoxRect());
  ScrollFixedLayers(true);
  // Without repaint the collected areas stay in Updates.
  if (repaint) RepaintAll();
}

void TLayerManager::AnimateTimer() {
  // Batched, so that the areas of all layers animated in one tick are repainted together.
  BeginUpdate();
  for (int32_t i = 0; i < Layers.GetCount(); ++i) {
    TLayerObject* layer = Layers.GetValue(i);
    if (!layer->Visible || !layer->Animate()) continue;
    if (layer->Level == kLayerInBase) layer->PaintTo(Base, Base.BoundsRect());
    InvalidateRect(layer->Bounds);
  }
  EndUpdate();
}

std::vector<TRect> TLayerManager::CaptureScreen(bool markCovered) {
  if (Base.Empty()) return {};
  // Clears the level-1 layers' pixels from Base as well; screen_ is left alone.
  if (markCovered) Base.Clear(kEmptyViewColor);
  return {Base.BoundsRect()};
}

void TLayerManager::RenderBaseLayers() {
  for (int32_t i = 0; i < Layers.GetCount(); ++i) {
    TLayerObject* layer = Layers.GetValue(i);
    if (layer->Visible && layer->Level == kLayerInBase) layer->PaintTo(Base, Base.BoundsRect());
  }
}

// Gives a canvas straight onto screen_, bypassing Base, so the next repaint of the area wipes what
// was drawn. Null while another direct paint is active, without a box or with an empty bitmap;
// each success needs an EndDirectPaint.
TCanvas* TLayerManager::BeginDirectPaint() {
  if (DirectActive || !paintBox_ || screen_.Empty()) return nullptr;
  DirectActive = true;
  DirectRect = {};
  directImage_ = std::make_unique<QImage>(WrapBitmap(screen_));
  directPainter_ = std::make_unique<QPainter>(directImage_.get());
  directPainter_->setClipRect(ToQRect(BoxRect()));
  directCanvas_ = std::make_unique<TCanvas>(*directPainter_, BoxRect());
  return directCanvas_.get();
}

void TLayerManager::EndDirectPaint(bool repaint) {
  if (!DirectActive) return;
  directCanvas_.reset();
  directPainter_.reset();
  directImage_.reset();
  DirectActive = false;
  // An empty DirectRect stands for the whole box when showing, but recomposes nothing below.
  if (paintBox_)
    paintBox_->ScreenChanged(IsIntRectEmpty(DirectRect) ? BoxRect() : IntersectRect(DirectRect, BoxRect()));
  if (repaint && !IsIntRectEmpty(DirectRect)) InvalidateRect(DirectRect);
}

void TLayerManager::PaintScreen(QPainter& painter, const TRect& r) {
  const TRect area = IntersectRect(r, screen_.BoundsRect());
  if (IsIntRectEmpty(area)) return;
  // Copied before the clip is set, so excluded regions still show the composed picture and are
  // only kept free of level-4 layers.
  CopyBitmapTo(painter, area.Left, area.Top, screen_, area);
  QRegion clip(ToQRect(area));
  for (int32_t i = 0; i < Layers.GetCount(); ++i) {
    const TLayerObject* layer = Layers.GetValue(i);
    if (layer->ExcludeFromClip) clip -= layer->GetRegion(0, 0);
  }
  painter.save();
  painter.setClipRegion(clip);
  {
    // The canvas lives in its own block so that it is gone before the painter's state is restored.
    TCanvas canvas(painter, screen_.BoundsRect());
    for (int32_t i = 0; i < Layers.GetCount(); ++i) {
      TLayerObject* layer = Layers.GetValue(i);
      if (layer->Visible && layer->Level == kLayerOnScreen) layer->PaintToCanvas(canvas, area);
    }
  }
  painter.restore();
}

}  // namespace zn
