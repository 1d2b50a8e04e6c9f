/*
 * Lets mouse clients run without a window. TFakeView answers coordinate questions from Matrix and
 * Client and keeps what a client sets, so a test can inspect it afterwards; its painting and
 * scrolling calls do nothing. TFakeHost logs captures, and TSnappingHost adds snapping against
 * Targets, with the result left in Data.
 */
#pragma once
// Stand-ins for the edit window around the mouse clients: a view that keeps
// the layers and the cursor it is given, and a dispatcher that records the
// capture, optionally snapping points onto target rectangles.
#include <map>
#include <memory>
#include <vector>

#include "drawing/mouse_clients/mouse_client.h"
#include "drawing/snapping/snap_manager.h"
#include "drawing/view/view_layer.h"
#include "geometry/matrix_obj.h"

namespace zn::mouse_test {

class TFakeView final : public TInterfacedObj, public IViewLayer {
 public:
  TFakeView(TRef<IMatrix> matrix, const TRect& client) : Matrix(std::move(matrix)), Client(client) {}

  void SetCursor(int16_t index) override { Cursor = index; }
  void ZoomToDocRect(const TRect2D&) override {}
  void SetStatusText(const std::string&, int32_t) override {}
  TRef<IMatrix> GetMatrix() override { return Matrix; }
  TRect2D GetVisibleRect() override { return Matrix->UntransformRect(ToRect2D(Client)); }
  TRect GetClientRect() override { return Client; }
  void FlushPainting() override {}
  void ScrollIntoView(const TRect2D&) override {}
  void InvalidateDocRect(const TRect2D&, TDrawQualitys) override {}
  void BeginUpdate() override {}
  void EndUpdate() override {}
  // A null layer removes the entry. Storing under a used id destroys the earlier layer, so
  // pointers obtained from Layer for that id become invalid.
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

  // Uses find because operator[] would insert an empty entry for an unknown id. The map keeps
  // ownership of the result.
  TLayerObject* Layer(int32_t id) const {
    const auto found = Layers.find(id);
    return found != Layers.end() ? found->second.get() : nullptr;
  }

  TRef<IMatrix> Matrix;
  TRect Client;
  int16_t Cursor = 0;
  std::map<int32_t, std::unique_ptr<TLayerObject>> Layers;

 private:
  static TRect2D ToRect2D(const TRect& r) {
    return {float(r.Left), float(r.Top), float(r.Right), float(r.Bottom)};
  }
};

class TFakeHost : public TInterfacedObj, public IMouseEditWindow {
 public:
  void SetAutoScroll(uint8_t) override {}
  // The pointers are logged as given, null included, and are not owned.
  void SetCapture(IMouseClient* client) override { Captures.push_back(client); }
  IInterface* GetEditWindow() override { return this; }
  void SetZone(int32_t, std::unique_ptr<TScreenZone>) override {}
  bool InAutoScrollBand(const TPoint2D&) override { return false; }
  TRect2D GetExtentRect() override { return {}; }
  void AddClient(IMouseClient*) override {}
  void RemoveClient(IMouseClient*) override {}

  // Every SetCapture call in order.
  std::vector<IMouseClient*> Captures;
};

// Snaps points onto the edges and centres of Targets.
class TSnappingHost final : public TFakeHost, public ISnapManager {
 public:
  TSnapData* GetSnapData() override { return &Data; }
  void ClearSnap() override { InitSnapData(Data); }
  void SnapRect(const TRect2D&, TSnapEdges, float) override {}
  // Data is not reset here: targets are tried in list order against the same Data, starting from
  // whatever an earlier call left. Call ClearSnap first when a point must be judged on its own.
  void SnapPoint(const TPoint2D& p, float scale) override {
    const TSnapEdges all{seLeft, seTop, seRight, seBottom, seCenterX, seCenterY};
    for (const TRect2D& target : Targets) SnapPointToRect(p, target, all, Data, "target", scale);
  }

  std::vector<TRect2D> Targets;
  TSnapData Data;
};

}  // namespace zn::mouse_test
