/*
 * Keeps a view's picture in step with its state. A change in the view manager arrives at
 * ViewChanged, which updates the scroll bars and then, where needed, scrolls the pixels or
 * invalidates the whole view. Invalid areas go to the region, whose jobs get their surface from
 * CreateSurface and come back to PaintDone; that writes them into the layer manager's base image
 * or, without layers, into pixels_ and tells the box, which fetches them through ShowScreen. Many
 * methods branch on Layers, which is null when the view is not layered.
 */
#include "drawing/view/view_window.h"

#include <QGuiApplication>
#include <QPalette>
#include <cstdlib>
#include <vector>

#include "drawing/background_painter.h"
#include "drawing/draw_result.h"
#include "drawing/draw_surface32.h"
#include "drawing/overlay/canvas.h"
#include "drawing/overlay/layer_manager.h"
#include "drawing/overlay/layer_object.h"
#include "drawing/overlay/screen_zone.h"
#include "drawing/qt_bridge.h"
#include "drawing/view/view_window_manager.h"
#include "foundation/assertion.h"
#include "foundation/update_scope.h"
#include "foundation/bitmap/bitmap_pixel_ops.h"

namespace zn {

namespace {

// Changes that make the whole view repaint: radius, pixel size, aspect, zoom.
constexpr uint16_t kRepaintAllChanges = kViewRadius | kViewPixelSize | kViewAspect | kViewZoom;
constexpr uint16_t kCenterChanges = kViewCenterX | kViewCenterY;
static_assert(kRepaintAllChanges == 0xE2 && kCenterChanges == 0x0C);

const TDrawQualitys kTiledQualities{dqDraft, dqNormal, dqHighQuality};

// A move of the centre this many pixels or more leaves nothing of the view on
// screen, and moving layers by it could take their pixel positions out of the
// int range: such a move repaints the view as a zoom does.
constexpr int32_t kFarScrollPixels = 1 << 30;

bool IsFarScroll(const TViewManager& view) {
  const TScrollDelta d = view.GetScrollDelta();
  // DX and DY come saturated at plus or minus 2147483647, so std::abs cannot meet the one int that
  // has no positive counterpart.
  return d.ZoomUnchanged && d.CenterMoved && (std::abs(d.DX) >= kFarScrollPixels || std::abs(d.DY) >= kFarScrollPixels);
}

void DeleteZone(int32_t, TScreenZone* zone) { delete zone; }
const auto kDeleteZone = TLookupDeleteEvent<TScreenZone>::Bind<&DeleteZone>();

int32_t FloorToMultiple(int32_t v, int32_t m) {
  // Division truncates towards zero, which is too high for negative values: -40 / 32 gives -1, but
  // -32 lies above -40, so the quotient drops to -2 and the result is -64.
  const int32_t q = v / m;
  return (q * m > v ? q - 1 : q) * m;
}

int32_t CeilToMultiple(int32_t v, int32_t m) { return -FloorToMultiple(-v, m); }

TColor32 PaletteColor(QPalette::ColorRole role) { return QGuiApplication::palette().color(role).rgba() | 0xFF000000u; }

}  // namespace

TRect TileAlignRect(const TRect& r) {
  // (10, -5, 70, 32) becomes (0, -32, 96, 32); an edge already on a multiple stays where it is.
  return {FloorToMultiple(r.Left, kTileAlignment), FloorToMultiple(r.Top, kTileAlignment),
          CeilToMultiple(r.Right, kTileAlignment), CeilToMultiple(r.Bottom, kTileAlignment)};
}

TViewWindow::TViewWindow(TBackgroundPainter& painter, const IPerfCounter& clock)
    : Region(std::make_unique<TUpdateRegion>(&painter)),
      ViewManager(std::make_unique<TViewManager>()),
      painter_(painter),
      clock_(clock) {
  // Bound after the manager's constructor has run its first update, so that update does not reach
  // ViewChanged while the window is still being built.
  ViewManager->OnChange = TViewManager::TChangeEvent::Bind<&TViewWindow::ViewChanged>(this);
  Region->OnCreateSurface = TUpdateRegion::TCreateSurfaceEvent::Bind<&TViewWindow::CreateSurface>(this);
  Region->OnPaintResult = TUpdateRegion::TPaintResultEvent::Bind<&TViewWindow::PaintDone>(this);
}

TViewWindow::~TViewWindow() {
  CancelPaintJobs();
  // The manager must not keep pointing at a window that is gone.
  if (TViewWindowManager* manager = ViewWindowManager(); manager && manager->PrimaryWindow() == this)
    manager->SetPrimaryWindow(nullptr);
  Zones.Clear(kDeleteZone);
  // The region goes before the manager and the layers because its callbacks, CreateSurface and
  // PaintDone, use both.
  Region.reset();
  ViewManager.reset();
  Layers.reset();
}

void TViewWindow::SetViewBox(ILayerPaintBox* box) {
  viewBox_ = box;
  if (isLayered_ && Layers) Layers->SetPaintBox(box);
}

TRect TViewWindow::ClientRect() const {
  if (!viewBox_) return {};
  return {0, 0, viewBox_->BoxWidth(), viewBox_->BoxHeight()};
}

void TViewWindow::SetSize(const TRect& r) {
  const int32_t width = r.Right - r.Left, height = r.Bottom - r.Top;
  Region->SetSize(width, height);
  if (Layers) Layers->SetSize(width, height, true);
  if (width != pixels_.Width() || height != pixels_.Height()) {
    pixels_.SetSize(width, height);
    pixels_.Clear(kEmptyViewColor);
  }
  // Comes last: outside a bracket a new size runs ViewChanged at once, and the invalidation and
  // layer rebuild there need the region, layers and bitmap at their new size.
  ViewManager->SetPixelSize(width, height);
}

void TViewWindow::Resize() {
  CancelPaintJobs();
  if (!isEnabled_ || !Layers) {
    SetSize(ClientRect());
    return;
  }
  TUpdateScope<TViewWindow> bracket(*this);
  SetSize(ClientRect());
  FlushPainting();
  Layers->Updates.Clear();
}

void TViewWindow::SetIsEnabled(bool value) {
  if (value == isEnabled_) return;
  CancelPaintJobs();
  isEnabled_ = value;
  Region->SetEnabled(value);
}

void TViewWindow::SetIsLayered(bool value) {
  if (value == isLayered_) return;
  CancelPaintJobs();
  isLayered_ = value;
  if (value)
    CreateLayers();
  else
    DropLayers();
}

void TViewWindow::CreateLayers() {
  Layers.reset();
  if (!viewBox_) return;
  Layers = std::make_unique<TLayerManager>();
  Layers->SetPaintBox(viewBox_);
  Layers->SetSize(viewBox_->BoxWidth(), viewBox_->BoxHeight(), true);
  const std::vector<TRect> covered = Layers->CaptureScreen(true);
  if (isEnabled_)
    for (const TRect& r : covered) Region->Invalidate(TileAlignRect(r));
  if (OnRebuildLayers) OnRebuildLayers(this);
}

void TViewWindow::DropLayers() {
  if (!Layers) return;
  Layers->RemoveAllLayers(true);
  // The box goes on showing the painted view, now from the window's own pixels.
  if (Layers->Screen().Width() == pixels_.Width() && Layers->Screen().Height() == pixels_.Height())
    pixels_ = Layers->Screen();
  // The box is told after the layers are gone, because ShowScreen picks its source by testing
  // Layers.
  Layers.reset();
  ScreenChanged(ClientRect());
}

void TViewWindow::SetIsPrimary(bool value) {
  if (value == isPrimary_) return;
  isPrimary_ = value;
  Region->SetPriority(value);
  TViewWindowManager* manager = ViewWindowManager();
  if (!manager) return;
  // Stepping back clears the record only when it names this window.
  if (value)
    manager->SetPrimaryWindow(this);
  else if (manager->PrimaryWindow() == this)
    manager->SetPrimaryWindow(nullptr);
}

void TViewWindow::SetDrawLevels(TDrawQualitys value) {
  drawLevels_ = value;
  Region->SetQualities(value);
}

void TViewWindow::SetPainterListHandler(const TSnapin_Get_Painterlist& handler) {
  // The region works with its own copy, so assigning OnGetPainterList directly would not reach it;
  // the same holds for the paint stages below.
  OnGetPainterList = handler;
  Region->OnGetPainters = handler;
}

void TViewWindow::SetPaintStagesHandler(const TSnapin_Get_PaintStages& handler) {
  OnGetPaintStages = handler;
  Region->OnGetStages = handler;
}

void TViewWindow::SetCenter(const TPoint2D& p) {
  // Queued jobs hold the matrix and pixel rectangles of the old view, so they are cancelled before
  // the centre moves. The whole-pixel move then lets ScrollView shift the existing picture
  // exactly.
  CancelPaintJobs();
  ViewManager->SetCenter(p, true);
}

void TViewWindow::SetCenterAndRadius(const TPoint2D& p, float value) {
  CancelPaintJobs();
  ViewManager->SetCenterAndRadius(p, value);
}

void TViewWindow::ZoomToRect(const TRect2D& r) {
  CancelPaintJobs();
  ViewManager->ZoomToRect(r);
}

void TViewWindow::Zoom(float radius, TDrawQualitys levels, bool repaintLayers) {
  CancelPaintJobs();
  if (Layers) Layers->RenderBaseLayers();
  ViewManager->SetRadius(radius);
  if (isEnabled_) {
    // Outside a bracket a new radius has by now run ViewChanged, whose InvalidateAll asked for
    // realtime painting too. Clearing the region drops that and leaves just the given levels. At a
    // radius bound ViewChanged does not run, but the view is still queued at these levels.
    Region->Clear();
    Region->InvalidateQualities(ClientRect(), levels);
  }
  if (repaintLayers && Layers) Layers->RepaintRect(ClientRect(), kRepaintEverything);
}

void TViewWindow::ZoomIn() {
  Zoom(static_cast<float>(ViewManager->Radius / kZoomStep), {dqNormal, dqHighQuality}, true);
}

void TViewWindow::ZoomOut() { Zoom(static_cast<float>(ViewManager->Radius * kZoomStep), {dqHighQuality}, false); }

void TViewWindow::ZoomToExtent() {
  ZoomToRect(ViewManager->ExtentRect);
  FlushPainting();
}

void TViewWindow::BeginUpdate() {
  CancelPaintJobs();
  ViewManager->BeginUpdate();
  if (Layers) Layers->BeginUpdate();
}

void TViewWindow::EndUpdate() {
  // The manager closes first: layer changes made by ViewChanged then still fall inside the layers'
  // bracket and are collected with the rest.
  ViewManager->EndUpdate();
  if (Layers) Layers->EndUpdate();
}

void TViewWindow::CancelPaintJobs() { painter_.CancelOwner(this); }

void TViewWindow::FlushPainting() {
  // Repeats until PaintNow reports false; the slower qualities are not asked for here and stay
  // with the background painting.
  while (painter_.PaintNow({dqRealtime})) {
  }
}

void TViewWindow::InvalidateDocRect(const TRect2D& r, TDrawQualitys levels) {
  if (!isEnabled_) return;
  // Only the part near the view matters; cutting it off first keeps far
  // corners from leaving the int range (and wrapping) when they are rounded.
  const TRect2D view = RectInflate(ViewManager->VisibleRect, 2 * ViewManager->UnitsPerPixel);
  // Swapped corners are put in order first. The view was widened by two pixels on each side so
  // that rounding at its border loses nothing.
  const TRect2D near = RectIntersect(RectNormalize(r), view);
  if (!RectIsValid(near)) return;
  Region->InvalidateQualities(ViewManager->Matrix->TransformRectRounded(near), levels);
}

void TViewWindow::InvalidateRect(const TRect& r, bool alignToTiles) {
  if (!isEnabled_) return;
  if (Layers)
    Layers->RepaintRect(r, kRepaintEverything);
  else
    Region->Invalidate(alignToTiles ? TileAlignRect(r) : r);
}

void TViewWindow::InvalidateAll() {
  if (!isEnabled_) return;
  // The whole picture is about to be painted for the current state, so the next ScrollView has to
  // measure its move from here.
  ViewManager->SnapshotView();
  if (TileSize > 0) {
    Region->InvalidateTiled(kOneTile, {dqRealtime});
    Region->InvalidateTiled(TileSize, kTiledQualities);
  } else {
    Region->InvalidateAll();
  }
}

TPoint2D TViewWindow::PixelToDoc(float x, float y) const { return ViewManager->Matrix->UntransformXY(x, y); }

void TViewWindow::SetLayer(int32_t id, std::unique_ptr<TLayerObject> layer, bool repaint) {
  // The release() sits under the test: without layers the unique_ptr keeps the layer and frees it
  // on return.
  if (Layers) Layers->SetLayer(id, layer.release(), repaint);
}

TCanvas* TViewWindow::BeginDirectPaint() { return Layers ? Layers->BeginDirectPaint() : nullptr; }

void TViewWindow::EndDirectPaint(bool repaint) {
  if (Layers) Layers->EndDirectPaint(repaint);
}

void TViewWindow::SetDirectPaintRect(const TRect& r) {
  if (Layers) Layers->SetDirectRect(r);
}

void TViewWindow::MergeLayer(int32_t id, bool remove, bool repaint) {
  if (Layers) Layers->RefreshLayer(id, remove, repaint);
}

void TViewWindow::AddZone(std::unique_ptr<TScreenZone> zone) {
  ZN_ASSERT(zone);
  // Read before ownership moves to the list. An ID of 0 would not be usable, since ZoneIDAt
  // returns 0 for no zone and MakeMouseData takes it to mean the document.
  const int32_t id = zone->ZoneID;
  RemoveZone(id);
  Zones.Add(id, zone.release());
}

void TViewWindow::RemoveZone(int32_t id) { Zones.Remove(id, kDeleteZone); }

TScreenZone* TViewWindow::ZoneAt(const TPoint& p) const {
  for (int32_t i = Zones.GetCount() - 1; i >= 0; --i) {
    TScreenZone* zone = Zones.GetValue(i);
    if (zone->Contains(p)) return zone;
  }
  return nullptr;
}

int32_t TViewWindow::ZoneIDAt(int32_t x, int32_t y) const {
  const TScreenZone* zone = ZoneAt({x, y});
  return zone ? zone->ZoneID : 0;
}

TScreenZone* TViewWindow::ZoneChanged(int32_t oldID, int32_t newID) {
  TScreenZone* oldZone = Zones.Find(oldID);
  if (oldZone && oldZone->Handler) oldZone->Handler(oldID, newID);
  // Looked up after the old zone's handler, which may change the zones.
  TScreenZone* newZone = Zones.Find(newID);
  // Zones.Find(oldID) is asked again instead of comparing with oldZone, which the first handler
  // may have freed. With equal IDs the second call is skipped.
  if (newZone && newZone != Zones.Find(oldID) && newZone->Handler) newZone->Handler(oldID, newID);
  return newZone;
}

TMouseData TViewWindow::MakeMouseData(int32_t zoneID, int32_t x, int32_t y, TMouseDataEvent event,
                                      TShiftState shift) const {
  ZN_ASSERT_MSG(ViewManager, "No Viewman assigned");
  ZN_ASSERT_MSG(ViewManager->Matrix, "No Viewman.Viewmatrix assigned");
  TMouseData data;
  data.Event = event;
  // An ID that is 0 or has no zone falls back to document coordinates, and the record then carries
  // ZoneID 0.
  const TScreenZone* zone = zoneID != 0 ? Zones.Find(zoneID) : nullptr;
  if (zone) {
    const TPoint local = zone->ToLocal({x, y});
    data.ZoneID = zone->ZoneID;
    data.X = static_cast<float>(local.X);
    data.Y = static_cast<float>(local.Y);
    data.Scale = 1.0f;
  } else {
    const TPoint2D p = PixelToDoc(static_cast<float>(x), static_cast<float>(y));
    data.ZoneID = 0;
    data.X = p.X;
    data.Y = p.Y;
    // Scale is the size of one pixel in the record's own units: 1 inside a zone, UnitsPerPixel in
    // the document.
    data.Scale = ViewManager->UnitsPerPixel;
  }
  data.Shift = shift;
  // The 32-bit milliseconds wrap around after about 49.7 days, so two times compare correctly by
  // unsigned difference, not by size.
  data.Time = static_cast<uint32_t>(ClockMilliseconds(clock_));
  return data;
}

void TViewWindow::Paint(const TRect& r) {
  const TRect client = ClientRect();
  if (!isEnabled_ || client.Right < 1 || client.Bottom < 1) return;
  if (Layers) {
    Layers->InvalidateRect(r);
    return;
  }
  Region->Invalidate(TileAlignRect(r));
  FlushPainting();
}

bool TViewWindow::ShowScreen(QPainter& painter, const TRect& r) {
  const TRect client = ClientRect();
  const int32_t w = client.Right, h = client.Bottom;
  if (!isEnabled_ || w < 1 || h < 1) return false;
  if (Layers) {
    Layers->PaintScreen(painter, r);
    return true;
  }
  const TRect area = IntersectIntRect(r, pixels_.BoundsRect());
  if (!IsIntRectEmpty(area)) CopyBitmapTo(painter, area.Left, area.Top, pixels_, area);
  // The sunken frame around the view.
  TCanvas canvas(painter, client);
  canvas.Pen.Color = PaletteColor(QPalette::Dark);
  // One continuous line: dark up the left side and along the top, then light down the right side
  // and back along the bottom, each LineTo starting where the last one ended.
  canvas.MoveTo(0, h);
  canvas.LineTo(0, 0);
  canvas.LineTo(w - 1, 0);
  canvas.Pen.Color = PaletteColor(QPalette::Light);
  canvas.LineTo(w - 1, h - 1);
  canvas.LineTo(0, h - 1);
  return true;
}

void TViewWindow::ViewChanged(TViewManager*) {
  if (OnUpdateScrollbars) OnUpdateScrollbars(GetRangeBarInfo());
  const uint16_t changes = ViewManager->Changes;
  // A changed extent alone sets neither group of flags, so in that case just the scroll bars
  // follow it.
  if ((changes & kRepaintAllChanges) || ((changes & kCenterChanges) && IsFarScroll(*ViewManager))) {
    InvalidateAll();
    if (!OnRebuildLayers || !Layers) return;
    TUpdateScope<TLayerManager> bracket(*Layers);
    Layers->RemoveAllLayers(false);
    OnRebuildLayers(this);
    if (OnViewChange) OnViewChange(this);
    // InvalidateAll has already queued the view while enabled, and finished pieces arrive through
    // PaintDone, so the updates collected while the layers were replaced are dropped.
    Layers->Updates.Clear();
  } else if (changes & kCenterChanges) {
    ScrollView();
    if (OnViewChange) OnViewChange(this);
  }
}

void TViewWindow::ScrollView() {
  // Has to be read before SnapshotView, which would make the delta zero.
  const TScrollDelta delta = ViewManager->GetScrollDelta();
  ViewManager->SnapshotView();
  if (!delta.ZoomUnchanged || !delta.CenterMoved) return;
  // The picture moves against the centre: when the centre goes 3 pixels to the right, dx is -3 and
  // the pixels shift left.
  const int32_t dx = -delta.DX, dy = -delta.DY;
  if (Layers) {
    TUpdateScope<TLayerManager> bracket(*Layers);
    if (isEnabled_) Region->Scroll(dx, dy);
    Layers->Scroll(dx, dy, false);
    Layers->InvalidateRect(ClientRect());
    return;
  }
  // The window's own pixels stay valid wherever they are moved to, so only
  // the exposed bands need painting.
  if (isEnabled_) Region->Scroll(dx, dy);
  ScrollBitmap(pixels_, dx, dy, kEmptyViewColor);
  ScreenChanged(ClientRect());
}

std::unique_ptr<TDrawSurface32> TViewWindow::CreateSurface(const TRect& r, TDrawQuality quality) {
  auto surface = std::make_unique<TDrawSurface32>(r, nullptr, nullptr, ViewManager->Matrix.get());
  surface->Quality = quality;
  surface->Owner = this;
  if (OnSurfaceCreated) OnSurfaceCreated(surface, this);
  return surface;
}

void TViewWindow::PaintDone(TDrawResult* result) {
  if (!isEnabled_ || !result || result->Aborted || !result->Bitmap) return;
  if (Layers) {
    Layers->UpdateBase(result->DeviceRect, result->Bitmap.get(), true);
    return;
  }
  result->Bitmap->DrawTo(pixels_, result->DeviceRect.Left, result->DeviceRect.Top);
  ScreenChanged(result->DeviceRect);
}

void TViewWindow::ScreenChanged(const TRect& r) {
  if (!viewBox_) return;
  // Areas grown to tile multiples can reach past the box, so they are cut to it; when nothing is
  // left, the box is not told.
  const TRect shown = IntersectIntRect(r, ClientRect());
  if (!IsIntRectEmpty(shown)) viewBox_->ScreenChanged(shown);
}

}  // namespace zn
