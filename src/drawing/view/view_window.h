#pragma once
// TViewWindow: one document view on its paint box. It couples a view manager
// (the view state) to the background painter through an update region with
// invalid areas per draw quality, to the overlay layers (a layer manager,
// only in layered mode), to the screen zones of the view (rulers, edit
// bands) and to the hosting paint box.
//
// The window keeps the pixels the box shows: in layered mode the layer
// manager's screen image, otherwise a bitmap of its own into which finished
// paint jobs go and which scrolls with the view. The box shows them in its
// paint event (ShowScreen) and learns of every change through
// ScreenChanged.
//
// Until the host enables it, the window makes no paint jobs and ignores
// invalidations. Every change of what a paint job would draw first cancels
// the window's jobs. GUI thread only.
#include <cstdint>
#include <memory>

#include "drawing/draw_types.h"
#include "drawing/overlay/layer_object.h"
#include "drawing/overlay/screen_zone.h"
#include "drawing/update_region.h"
#include "drawing/view/view_manager.h"
#include "foundation/bitmap/bitmap32.h"
#include "foundation/data/data_mouse.h"
#include "foundation/delegate.h"
#include "foundation/lookup_list.h"
#include "platform/perf_counter.h"
#include "platform/point_rect.h"

class QPainter;

namespace zn {

class ILayerPaintBox;
class TBackgroundPainter;
class TCanvas;
class TDrawResult;
class TDrawSurface32;
class TLayerManager;
class TViewWindow;

using TUpdateScrollBarProc = TDelegate<void(const TRangeBarInfo& info)>;
using TRebuildLayerProc = TDelegate<void(TViewWindow* window)>;
using TViewNotifyEvent = TDelegate<void(TViewWindow* sender)>;
// Asked for the painters and the stages of each paint job.
using TSnapin_Get_Painterlist = TUpdateRegion::TGetPaintersEvent;
using TSnapin_Get_PaintStages = TUpdateRegion::TGetStagesEvent;
// Lets the host adjust (or replace) each new paint surface.
using TSurfaceCreatedEvent = TDelegate<void(std::unique_ptr<TDrawSurface32>& surface, TViewWindow* sender)>;

inline constexpr int32_t kDefaultTileSize = 256;
// Repaints of exposed pixels cover whole cells of this size.
inline constexpr int32_t kTileAlignment = 32;
// InvalidateTiled with this size makes one tile of the whole view.
inline constexpr int32_t kOneTile = 2147483647;
// How much ZoomIn and ZoomOut change the radius.
inline constexpr double kZoomStep = 1.2;

// R grown outwards to multiples of kTileAlignment.
TRect TileAlignRect(const TRect& r);

class TViewWindow {
 public:
  // Not layered, not primary, not enabled, no draw levels, tile size 256;
  // jobs go to Painter, mouse records are stamped by Clock.
  explicit TViewWindow(TBackgroundPainter& painter, const IPerfCounter& clock = SystemPerfCounter());
  // Cancels the window's jobs and stops being the primary window.
  ~TViewWindow();
  TViewWindow(const TViewWindow&) = delete;
  TViewWindow& operator=(const TViewWindow&) = delete;

  // The host (not owned; null detaches); in layered mode the layer manager
  // shows through it too.
  void SetViewBox(ILayerPaintBox* box);
  ILayerPaintBox* ViewBox() const { return viewBox_; }
  // (0, 0, box width, box height); empty without a host.
  TRect ClientRect() const;

  // Sizes the region, the layers (clearing them) and the view to R.
  void SetSize(const TRect& r);
  // Follows the host's size.
  void Resize();

  bool IsEnabled() const { return isEnabled_; }
  void SetIsEnabled(bool value);
  bool IsLayered() const { return isLayered_; }
  void SetIsLayered(bool value);
  bool IsPrimary() const { return isPrimary_; }
  // Makes the region the painter's first source and the window the primary
  // one (or, when this window was the primary one, none).
  void SetIsPrimary(bool value);
  TDrawQualitys DrawLevels() const { return drawLevels_; }
  void SetDrawLevels(TDrawQualitys value);
  void SetPainterListHandler(const TSnapin_Get_Painterlist& handler);
  void SetPaintStagesHandler(const TSnapin_Get_PaintStages& handler);

  // ---- The view ------------------------------------------------------------
  TRect2D GetVisibleRect() const { return ViewManager->VisibleRect; }
  TRect2D GetExtentRect() const { return ViewManager->ExtentRect; }
  void SetExtentRect(const TRect2D& r) { ViewManager->SetExtentRect(r); }
  // A new reference to the current view matrix (document to pixels).
  TRef<IMatrix> GetMatrix() const { return ViewManager->Matrix; }
  TPoint2D GetCenter() const { return ViewManager->Center; }
  float GetRadius() const { return ViewManager->Radius; }
  void SetRadius(float value) { ViewManager->SetRadius(value); }
  float GetUnitsPerPixel() const { return ViewManager->UnitsPerPixel; }
  TPoint2D ScrollPosToCenter(float x, float y) const { return ViewManager->ScrollPosToCenter(x, y); }
  TPoint2D GetAutoScrollVector(const TPoint2D& p) const { return ViewManager->GetAutoScrollVector(p); }
  bool InAutoScrollBand(const TPoint2D& p) const { return ViewManager->InAutoScrollBand(p); }
  // The bounds are stored only; the radius is clamped at its next change.
  float GetMinRadius() const { return ViewManager->MinRadius; }
  void SetMinRadius(float value) { ViewManager->MinRadius = value; }
  float GetMaxRadius() const { return ViewManager->MaxRadius; }
  void SetMaxRadius(float value) { ViewManager->MaxRadius = value; }

  // The centre moved by whole pixels, so that the view scrolls.
  void SetCenter(const TPoint2D& p);
  void SetCenterAndRadius(const TPoint2D& p, float value);
  void ZoomToRect(const TRect2D& r);
  // Radius / 1.2; the new view is painted at normal and high quality only
  // (the old pixels stay until then).
  void ZoomIn();
  // Radius * 1.2; painted at high quality only.
  void ZoomOut();
  void ZoomToExtent();
  // Brackets the view manager (and the layers): one repaint or one scroll
  // for everything changed inside.
  void BeginUpdate();
  void EndUpdate();

  // ---- Painting ------------------------------------------------------------
  void CancelPaintJobs();
  // Paints the pending realtime areas at once, on this thread.
  void FlushPainting();
  // Document rectangle R at the qualities of Levels.
  void InvalidateDocRect(const TRect2D& r, TDrawQualitys levels);
  // Pixel rectangle R (layered: recomposed from the base image).
  void InvalidateRect(const TRect& r, bool alignToTiles);
  // Everything: realtime as one tile, the other qualities in TileSize tiles.
  void InvalidateAll();
  TRangeBarInfo GetRangeBarInfo() const { return ViewManager->GetRangeBarInfo(); }
  TPoint2D PixelToDoc(float x, float y) const;

  // ---- Overlay layers --------------------------------------------------------
  // The window takes Layer over: layered, the layer manager shows it under
  // ID (null removes that layer); otherwise it is freed unseen.
  void SetLayer(int32_t id, std::unique_ptr<TLayerObject> layer, bool repaint);
  // Direct drawing on the view (null without layers).
  TCanvas* BeginDirectPaint();
  void EndDirectPaint(bool repaint);
  void SetDirectPaintRect(const TRect& r);
  // Paints layer ID into the base image for good (layered only).
  void MergeLayer(int32_t id, bool remove, bool repaint);

  // ---- Screen zones ----------------------------------------------------------
  // Takes Zone over, replacing (and freeing) a zone of the same ID. Fails
  // with the assertion "Assertion failure" for null.
  void AddZone(std::unique_ptr<TScreenZone> zone);
  void RemoveZone(int32_t id);
  // The zone of the highest ID containing P (right and bottom edges
  // excluded), or null.
  TScreenZone* ZoneAt(const TPoint& p) const;
  int32_t ZoneIDAt(int32_t x, int32_t y) const;
  // Tells the zone left and the zone entered (when another) through their
  // handlers; returns the zone entered.
  TScreenZone* ZoneChanged(int32_t oldID, int32_t newID);

  // A mouse record for pixel (X, Y): relative to zone ZoneID when it exists,
  // else in document coordinates.
  TMouseData MakeMouseData(int32_t zoneID, int32_t x, int32_t y, TMouseDataEvent event, TShiftState shift) const;

  // ---- The host's paint event -----------------------------------------------
  // The box lost what it showed in R: it is painted again (while enabled).
  void Paint(const TRect& r);
  // Shows the view's pixels of R through Painter, with the sunken frame when
  // not layered; false (nothing drawn) while not enabled or without size.
  bool ShowScreen(QPainter& painter, const TRect& r);

  // The view's pixels while not layered.
  const TBitmap32& Pixels() const { return pixels_; }

  std::unique_ptr<TLayerManager> Layers;  // only while layered and hosted
  TUpdateScrollBarProc OnUpdateScrollbars;
  TRebuildLayerProc OnRebuildLayers;
  TViewNotifyEvent OnViewChange;
  TSnapin_Get_Painterlist OnGetPainterList;
  TSnapin_Get_PaintStages OnGetPaintStages;
  std::unique_ptr<TUpdateRegion> Region;
  // Zone ID to zone (owned).
  TLookupList<TScreenZone> Zones;
  std::unique_ptr<TViewManager> ViewManager;
  int32_t TileSize = kDefaultTileSize;
  TSurfaceCreatedEvent OnSurfaceCreated;

 private:
  void CreateLayers();
  void DropLayers();
  void ViewChanged(TViewManager* sender);
  void ScrollView();
  std::unique_ptr<TDrawSurface32> CreateSurface(const TRect& r, TDrawQuality quality);
  void PaintDone(TDrawResult* result);
  void Zoom(float radius, TDrawQualitys levels, bool repaintLayers);
  void ScreenChanged(const TRect& r);

  TBackgroundPainter& painter_;
  const IPerfCounter& clock_;
  ILayerPaintBox* viewBox_ = nullptr;
  bool isLayered_ = false;
  bool isPrimary_ = false;
  bool isEnabled_ = false;
  TDrawQualitys drawLevels_;
  TBitmap32 pixels_;
};

}  // namespace zn
