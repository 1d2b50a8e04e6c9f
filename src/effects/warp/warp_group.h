#pragma once
// TznWarpGroup: the document object that bends its children through one
// envelope warp (object kind 510 to 570, the warp's kind code; stored as
// type code 202 with stream kind 1, its TWarpGroupData). The children map
// their own outlines, fills and images through the warps of their warp-group
// ancestors (sfWarpChild, BuildWarpChain); the group keeps its warp current,
// offers its mapping as IWarpObj, lets the warp's handles be dragged in the
// node-edit mode and gathers bounds, hits, properties and previews of its
// children. Box text flows around the whole warped group (its own wrap
// mode and distance, the children's bent curves as the outline), and the
// group's frame is the rectangle its envelope was fitted to.
#include <cstdint>
#include <memory>
#include <optional>

#include "document/group/state_group.h"
#include "document/shapes/group_frame.h"
#include "document/shapes/text_wrap_source.h"
#include "effects/warp/warp_group_data.h"
#include "geometry/warp/warp_obj.h"

namespace zn {

inline constexpr char kWarpSelectedCaption[] = "Warp Selected";
inline constexpr char kWarpNodeEditCaption[] = "Node edit shape";

class TznWarpGroup : public TStateGroup<TWarpGroupData>,
                     public IWarpObj,
                     public IGroupFrame,
                     public ITextWrapSource {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }

  // An empty state (no warp yet), type code 202, sfWarpGroup.
  TznWarpGroup();

  TWarpShape* GetWarp(bool preview = false) const { return GetState(preview).GetWarpShape(); }

  // ---- Tree ----
  // The warp's kind code; 0 without a warp.
  int32_t GetObjKind() const override;
  void StatusNotify(TznStatusFlag flag) override;

  // ---- Properties ----
  std::unique_ptr<TData> GetPropData(int32_t id) override;
  bool ExecutePropAction(int32_t id) override;
  bool SetPropData(const TData* data) override;
  void GetPropList(TDataList& list, uint8_t flags) override;

  // ---- Preview ----
  void BeginPreview() override;
  void EndPreview() override;
  void PreviewUpdated(bool invalidate) override;
  void ApplyPreviewData(TPreviewData* data, bool redo) override;

  // ---- Drawing and bounds ----
  void Draw(TDrawSurface& surface) override;
  TRect2D GetDrawBounds(const IMatrix* matrix, float inflate) const override;
  TRect2D GetPreviewDrawBounds(const IMatrix* matrix, float inflate) const override;
  // The box (0, 0, 200, 200).
  TRect2D GetLocalBounds() const override;
  TAffineMatrix GetPlacement() const override;
  // The warped source's bounds.
  TRect2D GetBounds(const IMatrix* matrix) const override;
  TRect2D GetPreviewLocalBounds() const override { return GetLocalBounds(); }
  TAffineMatrix GetPreviewPlacement() const override;
  TRect2D GetPreviewBounds(const IMatrix* matrix) const override;
  // The warp follows (unless the group sits in another warp group), and so
  // does every child.
  void ApplyTransform(const IMatrix* matrix, int32_t flags) override;

  // ---- Editing: the warp's handles ----
  uint16_t GetEditFlags() override { return 66; }
  bool SupportsEditMode(int32_t mode) override { return mode == 1 || mode == 3 || mode == 5; }
  uint8_t HitTest(uint8_t flags, const TPoint2D& p, float tolerance) override;
  bool MouseDown(IEditMode* mode, uint8_t shift, const TMouseData& mouse, uint8_t context) override;
  uint8_t MouseMove(const TMouseData& mouse, uint8_t shift) override;
  uint8_t MouseUp(const TMouseData& mouse, TRef<TZnUndo>& undo) override;
  void DrawEditDecoration(uint8_t kind, TCanvasEx& canvas, const IMatrix* matrix) override;
  void ExecuteEditCommand(int32_t mode, int32_t param, IInterface* context, int32_t value,
                          const TEditLayerCallback& callback) override;
  void RefreshEditState(const TEditLayerCallback& callback, IInterface* context) override;
  std::unique_ptr<TFocusInfo> GetFocusInfo(int32_t mode, uint8_t shift, const TMouseData& mouse, const TRect& r,
                                           const IMatrix* matrix) override;
  std::unique_ptr<TLayerObject> GetEditLayer(int32_t mode, uint8_t shift, const TMouseData& mouse, const TRect& r,
                                             const IMatrix* matrix) override;

  // ---- IWarpObj (the preview state's warp) ----
  void MapPoint(const TPoint2D& p, TPoint2D& q) const override;
  void GetTransform(TAffineMatrix& m) const override;
  // The rectangle the warp was fitted to.
  void GetBounds(TRect2D& r) const override;

  static TRef<TZnLink> LoadLinkObj(const TObjDataRec* rec, IDataBlockServer* server);

  // ---- IFilledObj ----
  void GetFillPosInfo(bool preview, TFillPosInfo& info) override;

  // ---- IGeoSource: the children's curves ----
  TGeoCurveList GetCurves() override;
  TGeoCurveList GetCurvesIf(uint32_t mask) override;
  uint32_t GetCurveCaps() override { return 0; }
  uint32_t GetGeometryCRC() override;

  // ---- IGroupFrame: the committed warp's fitted rectangle, also in a preview ----
  void GetFrame(bool preview, TRect2D& r) override;

  // ---- ITextWrapSource: the group's wrap mode and distance ----
  bool GetWrapInfo(TRect2D& bounds, float& distance, int32_t& key, int32_t& mode) override;
  // The children's bent curves; the group's bounds without any.
  TRef<TCompoundGeo> GetWrapOutline() override;

 protected:
  ~TznWarpGroup() override = default;

 private:
  // The children's curves (through their GetCurvesIf when Mask is given).
  TGeoCurveList GatherCurves(std::optional<uint32_t> mask) const;
  // Every link below Link carries sfWarpChild.
  static void MarkWarpChildren(TZnLink& link);
  // The children drop their warped geometry and build it anew.
  void InvalidateChildWarps();

  TRef<IEditMode> dragMode_;
  // A similarity applied during the preview keeps the children's warped
  // geometry valid.
  bool keepChildWarp_ = false;
};

// Registers the warp group under type code 202 with the link factory.
void RegisterWarpGroupLinkClass();

}  // namespace zn
