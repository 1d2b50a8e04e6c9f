#pragma once
// TZnGroupObj: the document object that holds other objects as its
// children: a grouping, a pasted set of objects, the base of the effect
// group. Its bounds, hit testing, drawing and curves are its children's,
// gathered in child order. Its own state (TGroupData) adds a group fill the
// children may inherit, a clip mode that lets the children filled with a
// mask fill clip the others, a placement, the generic flags and a name.
//
// Stored as type code 200 with stream kind 1 (its TGroupData); a group
// without that block keeps its default state.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "document/group/group_data.h"
#include "document/group/state_group.h"
#include "document/output_tree/cmf_source.h"
#include "geometry/curve/compound_geo.h"

namespace zn {

// The object kind of groups in the link tree.
inline constexpr int32_t kGroupObjKind = 150;
// The clip mode property.
inline constexpr int32_t kPropClipMode = 100519;

// Fill references 0xC0000000 to 0xCFFFFFFF are the mask fills.
bool IsMaskFillRef(int32_t ref);

class TZnGroupObj : public TStateGroup<TGroupData>, public ICmfSource {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }

  // The default state, type code 200.
  TZnGroupObj();

  // ---- Tree ----
  // The inherited name, then " (" name ")" when the group has a name.
  std::string GetDisplayName() const override;
  // A hidden or locked group shows state 3 where others show 1.
  uint8_t GetStateIndex() const override;
  int32_t GetObjKind() const override { return kGroupObjKind; }
  // Onto the group: drawing objects (not guides) that are not its
  // ancestors. Beside it: as any shape.
  bool CanDrop(const TInterfaceList& items, uint8_t mode, bool isMove) const override;

  // ---- Status ----
  void DoStatusSet(TznStatusFlags flags) override;
  void DoChildStatusSet(TznStatusFlags flags) override;
  void StatusNotify(TznStatusFlag flag) override;

  // ---- Properties (Flags bit 0: only update properties already listed) ----
  std::unique_ptr<TData> GetPropData(int32_t id) override;
  bool ExecutePropAction(int32_t id) override;
  bool SetPropData(const TData* data) override;
  void GetPropList(TDataList& list, uint8_t flags) override;

  // ---- Preview ----
  void PreviewUpdated(bool invalidate) override;
  void ApplyPreviewData(TPreviewData* data, bool redo) override;

  // ---- Drawing and bounds ----
  void Draw(TDrawSurface& surface) override;
  // The children's drawn area grown by Inflate once more.
  TRect2D GetDrawBounds(const IMatrix* matrix, float inflate) const override;
  TRect2D GetPreviewDrawBounds(const IMatrix* matrix, float inflate) const override;
  // The children's bounds taken back through the placement.
  TRect2D GetLocalBounds() const override;
  TAffineMatrix GetPlacement() const override { return State->Matrix; }
  TRect2D GetBounds(const IMatrix* matrix) const override;
  TRect2D GetPreviewLocalBounds() const override;
  TAffineMatrix GetPreviewPlacement() const override { return {}; }
  TRect2D GetPreviewBounds(const IMatrix* matrix) const override;
  // The placement takes Matrix after it; every child is transformed.
  void ApplyTransform(const IMatrix* matrix, int32_t flags) override;

  // ---- Editing ----
  uint16_t GetEditFlags() override;
  bool SupportsEditMode(int32_t mode) override;
  // No hit on a hidden or locked group; else the best child hit.
  uint8_t HitTest(uint8_t flags, const TPoint2D& p, float tolerance) override;
  bool MouseDown(IEditMode*, uint8_t, const TMouseData&, uint8_t) override { return false; }
  uint8_t MouseMove(const TMouseData&, uint8_t) override { return 0; }
  uint8_t MouseUp(const TMouseData&, TRef<TZnUndo>& undo) override {
    undo.Reset();
    return 0;
  }
  void DrawEditDecoration(uint8_t kind, TCanvasEx& canvas, const IMatrix* matrix) override;
  bool PaintEditOverlay(int32_t stage, TCanvasEx& canvas, const IMatrix* matrix, void* userData,
                        const TEditPaintCheck& check) override;
  std::unique_ptr<TFocusInfo> GetFocusInfo(int32_t, uint8_t, const TMouseData&, const TRect&,
                                           const IMatrix*) override {
    return nullptr;
  }
  std::unique_ptr<TLayerObject> GetEditLayer(int32_t, uint8_t, const TMouseData&, const TRect&,
                                             const IMatrix*) override {
    return nullptr;
  }

  // ---- Group ----
  // Always true.
  bool GetGroupAttrs(bool preview, TGroupAttrs& attrs) const;
  // New curves of the children filled with a mask fill; null without any.
  TRef<TCompoundGeo> GetMaskGeometry() const;
  uint32_t GetContentCrc() { return GetGeometryCRC(); }

  static TRef<TZnLink> LoadLinkObj(const TObjDataRec* rec, IDataBlockServer* server);

  // ---- IFilledObj ----
  void GetFillPosInfo(bool preview, TFillPosInfo& info) override { GetGroupAttrs(preview, info); }

  // ---- IGeoSource ----
  TGeoCurveList GetCurves() override;
  TGeoCurveList GetCurvesIf(uint32_t mask) override;
  uint32_t GetCurveCaps() override { return 0; }
  // CRC-32 over the children's geometry checksums.
  uint32_t GetGeometryCRC() override;

  // ---- ICmfSource ----
  // A group node with the group's fill and clip mode over the nodes of its
  // children; nothing when no child adds a node.
  void BuildOutputNode(TcmfGeneric& parent, float precision) override;

 protected:
  ~TZnGroupObj() override = default;

 private:
  // Draws the drawable children, masks left out unless WithMasks, until
  // the surface is aborted.
  void DrawChildren(TDrawSurface& surface, bool masks, bool others);
  // The curves of the children (of the mask children only), through their
  // GetCurvesIf when Mask is given.
  TGeoCurveList GatherCurves(bool masksOnly, std::optional<uint32_t> mask) const;
};

// Registers the group class under type code 200 with the link factory.
void RegisterGroupLinkClass();

}  // namespace zn
