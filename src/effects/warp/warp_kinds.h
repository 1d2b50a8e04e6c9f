#pragma once
// The seven envelope warps: each gives its point map of the box, how it
// fits a rectangle, its handles and what dragging them does.
#include "effects/warp/warp_shape.h"

namespace zn {

// The box bent onto a sector of a ring: x along the arc, y across the ring
// from the outer radius (top) to the inner one (bottom).
class TWarpCircle final : public TWarpOf<TWarpCircle, TGeoParamWarpCircle> {
 public:
  static TPoint2D Map(const TGeoParamWarpCircle& b, const TPoint2D& p);
  int32_t GetKindCode() const override { return 510; }
  const char* GetIconName() const override { return "OM_WarpCirc"; }
  // SrcJtm, a turn by the start angle, then the frame.
  TAffineMatrix GetTransform() const override;
  std::string GetHandleHint(int32_t index, const TWorkSpace& units) const override;

 protected:
  void FitTo(const TRect2D& r) override;
  bool PreviewsDrag() const override { return true; }
  std::vector<int32_t> HitOrder() const override { return {4, 5, 3, 2, 1}; }
  // The radius handles are hit anywhere on their circles.
  int32_t FindHandle(const TPoint2D& p, int32_t modeID, float scale) const override;
  bool GetLocalHandle(int32_t index, const TGeoParamObj& block, THandleInfo& info) const override;
  void DragLocal(int32_t index, const TPoint2D& local, const TMouseData& mouse) override;
  void DrawOverlay(TWarpOverlayPen& pen, const TGeoParamObj& block, int32_t active) const override;

 private:
  // The document units per pixel of the last hit test: the angle handles
  // stand 8 pixels beyond the outer circle.
  mutable float handleScale_ = 0.25f;
};

// Top and bottom edges bowed into circular arcs, as lettering on a tube.
class TWarpSkirt final : public TWarpOf<TWarpSkirt, TGeoParamWarpSkirt> {
 public:
  static TPoint2D Map(const TGeoParamWarpSkirt& b, const TPoint2D& p);
  // The offset at U of the arc through (0, 0), (100, S) and (200, 0).
  static float ArcOffset(float s, float u);
  int32_t GetKindCode() const override { return 550; }
  const char* GetIconName() const override { return "OM_WarpTube"; }
  // 1 straight, 2 bulging, 3 bent upwards; others change nothing.
  void LoadPreset(int32_t index) override;
  std::string GetHandleHint(int32_t index, const TWorkSpace& units) const override;

 protected:
  void FitTo(const TRect2D& r) override;
  bool PreviewsDrag() const override { return true; }
  std::vector<int32_t> HitOrder() const override { return {5, 4, 3, 2}; }
  bool GetLocalHandle(int32_t index, const TGeoParamObj& block, THandleInfo& info) const override;
  void DragLocal(int32_t index, const TPoint2D& local, const TMouseData& mouse) override;
  void DrawOverlay(TWarpOverlayPen& pen, const TGeoParamObj& block, int32_t active) const override;
};

// Vertical lines stay vertical; the top and bottom edges follow four nodes
// each, as two quadratic pieces (smooth) or three straight ones.
class TWarpFlag final : public TWarpOf<TWarpFlag, TGeoParamWarpFlag> {
 public:
  static TPoint2D Map(const TGeoParamWarpFlag& b, const TPoint2D& p);
  int32_t GetKindCode() const override { return 530; }
  const char* GetIconName() const override { return "OM_WarpFlag"; }
  std::string GetHandleHint(int32_t index, const TWorkSpace& units) const override { return NodeHint(index, units); }

 protected:
  void FitTo(const TRect2D& r) override;
  bool PreviewsDrag() const override { return true; }
  std::vector<int32_t> HitOrder() const override { return {1, 2, 3, 4, 5, 6, 7, 8}; }
  bool GetLocalHandle(int32_t index, const TGeoParamObj& block, THandleInfo& info) const override;
  void DragLocal(int32_t index, const TPoint2D& local, const TMouseData& mouse) override;
  void DrawOverlay(TWarpOverlayPen& pen, const TGeoParamObj& block, int32_t active) const override;
};

// The box onto a trapezoid with vertical sides, foreshortened.
class TWarpTrap final : public TWarpOf<TWarpTrap, TGeoParamWarpTrap> {
 public:
  static TPoint2D Map(const TGeoParamWarpTrap& b, const TPoint2D& p);
  int32_t GetKindCode() const override { return 560; }
  const char* GetIconName() const override { return "OM_WarpPersp"; }
  std::string GetHandleHint(int32_t index, const TWorkSpace& units) const override { return NodeHint(index, units); }

 protected:
  void FitTo(const TRect2D& r) override;
  std::vector<int32_t> HitOrder() const override { return {5, 4, 3, 2, 1}; }
  bool GetLocalHandle(int32_t index, const TGeoParamObj& block, THandleInfo& info) const override;
  void DragLocal(int32_t index, const TPoint2D& local, const TMouseData& mouse) override;
  void DrawOverlay(TWarpOverlayPen& pen, const TGeoParamObj& block, int32_t active) const override;
};

// The free envelope: four cubic edges and the Coons patch between them.
class TWarpCoon final : public TWarpOf<TWarpCoon, TGeoParamWarpCoon> {
 public:
  static TPoint2D Map(const TGeoParamWarpCoon& b, const TPoint2D& p);
  int32_t GetKindCode() const override { return 520; }
  const char* GetIconName() const override { return "OM_WarpCoons"; }
  void LoadPreset(int32_t index) override { LoadCoonsPreset(Typed(), index); }
  std::string GetHandleHint(int32_t index, const TWorkSpace& units) const override { return NodeHint(index, units); }

 protected:
  void FitTo(const TRect2D& r) override;
  bool PreviewsDrag() const override { return true; }
  std::vector<int32_t> HitOrder() const override { return {13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}; }
  bool GetLocalHandle(int32_t index, const TGeoParamObj& block, THandleInfo& info) const override;
  void DragLocal(int32_t index, const TPoint2D& local, const TMouseData& mouse) override;
  void DrawOverlay(TWarpOverlayPen& pen, const TGeoParamObj& block, int32_t active) const override;
};

// Every point displaced by a sine wave, across or down the box.
class TWarpWave final : public TWarpOf<TWarpWave, TGeoParamWarpWave> {
 public:
  static TPoint2D Map(const TGeoParamWarpWave& b, const TPoint2D& p);
  int32_t GetKindCode() const override { return 570; }
  const char* GetIconName() const override { return "OM_WarpWaves"; }
  std::string GetHandleHint(int32_t index, const TWorkSpace& units) const override { return NodeHint(index, units); }

 protected:
  void FitTo(const TRect2D& r) override;
  std::vector<int32_t> HitOrder() const override { return {3, 2, 1}; }
  bool GetLocalHandle(int32_t index, const TGeoParamObj& block, THandleInfo& info) const override;
  void DragLocal(int32_t index, const TPoint2D& local, const TMouseData& mouse) override;
  void DrawOverlay(TWarpOverlayPen& pen, const TGeoParamObj& block, int32_t active) const override;
};

// The box onto a convex quadrilateral by the projective map of its corners.
class TWarpPersp final : public TWarpOf<TWarpPersp, TGeoParamWarpPersp> {
 public:
  static TPoint2D Map(const TGeoParamWarpPersp& b, const TPoint2D& p);
  int32_t GetKindCode() const override { return 540; }
  const char* GetIconName() const override { return "OM_WarpPersp"; }
  std::string GetHandleHint(int32_t index, const TWorkSpace& units) const override { return NodeHint(index, units); }

 protected:
  void FitTo(const TRect2D& r) override;
  std::vector<int32_t> HitOrder() const override { return {5, 4, 3, 2, 1}; }
  bool GetLocalHandle(int32_t index, const TGeoParamObj& block, THandleInfo& info) const override;
  void DragLocal(int32_t index, const TPoint2D& local, const TMouseData& mouse) override;
  void DrawOverlay(TWarpOverlayPen& pen, const TGeoParamObj& block, int32_t active) const override;
};

// A new warp for a stored type ID (40 to 46); null for any other.
TRef<TWarpShape> NewWarpOfType(int32_t typeID);
// The warp the warp command makes for its value: 1 circle, 2 skirt, 3 Coons
// patch, 4 smooth flag, 5 trapezoid, 6 wave, 7 straight flag, 8 perspective,
// 22 and 23 skirt presets 2 and 3, 32 and 33 Coons presets 2 and 3, any
// other value a plain Coons patch.
TRef<TWarpShape> NewWarpForCommand(int32_t value);
// The preset the warp command loads for its value (0: none).
int32_t WarpCommandPreset(int32_t value);

}  // namespace zn
