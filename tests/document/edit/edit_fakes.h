#pragma once
// A fake edit window (the view, its zones and a snap manager in one) and edit mode for
// the tests of drags on document objects.
#include <map>
#include <memory>

#include "document/edit/edit_state_data.h"
#include "drawing/overlay/screen_zone.h"
#include "geometry/matrix_obj.h"

namespace zn {

// An edit window that is also the view and, when asked, a snap manager that
// always reports Shift and snaps when Snaps is set.
class TFakeWindow final : public TInterfacedObj, public IMouseEditWindow, public IViewLayer, public ISnapManager {
 public:
  void SetAutoScroll(uint8_t) override {}
  void SetCapture(IMouseClient*) override {}
  IInterface* GetEditWindow() override { return this; }
  void SetZone(int32_t id, std::unique_ptr<TScreenZone> zone) override {
    if (zone)
      Zones[id] = std::move(zone);
    else
      Zones.erase(id);
  }
  bool InAutoScrollBand(const TPoint2D&) override { return false; }
  TRect2D GetExtentRect() override { return {}; }
  void AddClient(IMouseClient*) override {}
  void RemoveClient(IMouseClient*) override {}

  void SetCursor(int16_t) override {}
  void ZoomToDocRect(const TRect2D&) override {}
  void SetStatusText(const std::string&, int32_t) override {}
  TRef<IMatrix> GetMatrix() override { return TMatrixObj::Create(); }
  TRect2D GetVisibleRect() override { return {}; }
  TRect GetClientRect() override { return Client; }
  void FlushPainting() override {}
  void ScrollIntoView(const TRect2D&) override {}
  void InvalidateDocRect(const TRect2D&, TDrawQualitys) override {}
  void BeginUpdate() override { ++Updates; }
  void EndUpdate() override {}
  void SetLayer(int32_t id, std::unique_ptr<TLayerObject> layer) override {
    if (layer)
      Layers[id] = std::move(layer);
    else
      Layers.erase(id);
  }
  void MergeLayer(int32_t, bool, bool) override {}
  TCanvas* BeginDirectPaint() override { return nullptr; }
  void EndDirectPaint(bool) override {}
  void SetDirectPaintRect(const TRect&) override {}

  TSnapData* GetSnapData() override { return &Data; }
  void ClearSnap() override { Data = {}; }
  void SnapRect(const TRect2D&, TSnapEdges, float) override { Snap(); }
  void SnapPoint(const TPoint2D&, float radius) override {
    Radius = radius;
    Snap();
  }
  void Snap() {
    Data.OffsetX = Shift.X;
    Data.OffsetY = Shift.Y;
    if (Snaps) Data.SnappedEdges = TSnapEdges{seLeft};
  }

  TSnapData Data;
  TPoint2D Shift;
  bool Snaps = false;
  float Radius = 0;
  TRect Client{0, 0, 400, 300};
  // The layers and zones handed to the view, by id.
  std::map<int32_t, std::unique_ptr<TLayerObject>> Layers;
  std::map<int32_t, std::unique_ptr<TScreenZone>> Zones;
  int Updates = 0;
};

class TFakeMode final : public TInterfacedObj, public IEditMode {
 public:
  explicit TFakeMode(TFakeWindow* window) : Window(window) {}
  int32_t GetModeID() override { return ModeID; }
  TRef<IznLinkObj> GetLayerLink() override { return nullptr; }
  TRef<IMouseEditWindow> GetMouseWindow() override { return TRef<IMouseEditWindow>(Window.get()); }
  TPreviewObj* GetPreview() override { return Preview; }
  void HandleObjectChange(IInterface*, TZnUndo*, int32_t) override {}
  void SuspendOverlay(int32_t) override {}
  TRef<TFakeWindow> Window;
  TPreviewObj* Preview = nullptr;
  int32_t ModeID = 4;  // creating
};

inline TMouseData Mouse(float x, float y, uint32_t time, float scale = 1.5f) {
  TMouseData m;
  m.X = x;
  m.Y = y;
  m.Time = time;
  m.Scale = scale;
  return m;
}

}  // namespace zn
