#pragma once
// The common body of the parametric shapes: the committed parameter block
// and its working copy during a drag, the cached geometry built from the
// block, and the handle-drag and creation-drag protocol with its feedback
// layers, overlays, focus information and hints. A concrete shape gives its
// curve, its handles and what dragging each handle does.
//
// Drag protocol: BeginEdit starts a creation drag (flag 8) or a drag of the
// handle under the pointer; TrackEdit waits until the pointer has left the
// start tolerance, then writes the new values into the working copy only
// and shows its outline; EndEdit hands the working copy back (132 for a new
// object, 4 for a changed handle drag, else 0 and nothing).
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "document/parametric/geo_shape.h"

namespace zn {

class TBlockShape : public TGeoShape {
 public:
  // The placement's origin.
  TPoint2D GetCenter() const override;
  TAffineMatrix GetPlacement() const override;
  bool HandlesProp(int32_t id) const override;
  bool ApplyProp(const TData& data) override;
  void PublishProps(TDataList& list, bool onlyExisting) const override;
  void BuildGeometry() override;
  // The bounds of the working copy's outline while a drag runs.
  TRect2D GetEditBounds() const override;

  bool BeginEdit(IEditMode* mode, uint8_t flags, const TMouseData& mouse, const TWorkSpace& units) override;
  uint8_t TrackEdit(const TMouseData& mouse) override;
  uint8_t EndEdit(const TMouseData& mouse, std::unique_ptr<TGeoParamObj>& newParams) override;
  void DrawHandles(uint8_t kind, TCanvasEx& canvas, const IMatrix& view) const override;
  void GetOverlayLayer(int32_t kind, const TEditLayerCallback& callback, const IMatrix& view) override;
  void ClearOverlayLayer(const TEditLayerCallback& callback) override;
  std::unique_ptr<TFocusInfo> GetFocusInfo(int32_t modeID, uint8_t shift, const TMouseData& mouse,
                                           const IMatrix& view, const TWorkSpace& units) override;
  std::unique_ptr<TLayerObject> CreateHandleHint(int32_t modeID, const TRect& r, const TMouseData& mouse,
                                                 const IMatrix& view, const TWorkSpace& units) override;

  // The document point of handle Index of Block (the committed block when
  // none is given); (2147483648, 2147483648) for no such handle.
  TPoint2D GetHandlePoint(int32_t index, const TGeoParamObj* block = nullptr) const;
  // The text of the handle's hint: its label and value in Units (with the
  // trailing blanks the shape wants); empty for none.
  virtual std::string GetHandleHint(int32_t /*index*/, const TWorkSpace& /*units*/) const { return {}; }

  // The working copy of a running drag; null outside one.
  const TGeoParamObj* GetEditParams() const { return EditParams.get(); }

 protected:
  // The committed block (never null) and its class's curve.
  virtual TGeoParamObj& Block() const = 0;
  // The figure of a block in local space with the placement as its matrix;
  // null when the parameters make no figure.
  virtual TGeoCurvePtr MakeCurveFrom(const TGeoParamObj& block) const = 0;
  // The handle under P, or -1: tolerances are pixels times Scale.
  virtual int32_t FindHandle(const TPoint2D& /*p*/, int32_t /*modeID*/, float /*scale*/) const { return -1; }
  // The nearest of the handles Order within Pixels screen pixels of P; on
  // equal distance the one tested first. None in the modes -2 and -4, which
  // allow no handle.
  int32_t NearestHandle(const TPoint2D& p, int32_t modeID, float scale, float pixels,
                        std::initializer_list<int32_t> order) const;
  // Whether kind 2 of DrawHandles (and the selected overlay) marks handle
  // Index of Block; centre crosses are drawn apart from these.
  virtual bool DrawsHandleMark(int32_t index, const TGeoParamObj& /*block*/) const { return index != 0; }
  // The pen of a drag's outline: the handle pen for creation and centre
  // drags, else not-xor dotted in the overlay's blue.
  virtual void SetFeedbackPen(TCanvasEx& canvas, bool create, bool centre) const;
  // Whether a handle drag's feedback shows the working copy's outline.
  virtual bool DrawsDragOutline() const { return true; }
  // What a handle drag's feedback shows besides the outline and the mark.
  // (lengths written in Units).
  virtual void DrawDragExtras(TCanvasEx& /*canvas*/, const IMatrix& /*view*/, const TGeoParamObj& /*block*/,
                              int32_t /*handle*/, const TWorkSpace& /*units*/) const {}
  // What the focus on a handle shows besides its marks.
  virtual void DrawFocusExtras(TCanvasEx& /*canvas*/, const IMatrix& /*view*/, int32_t /*handle*/,
                               const TWorkSpace& /*units*/) const {}
  // Whether the running creation drag shows the size feedback (layer 404).
  virtual bool ShowsRepoFeedback() const { return true; }
  // Handle Index of Block: false for no such handle. By default the local
  // handle placed by the block's placement.
  virtual bool GetHandleInfo(int32_t index, const TGeoParamObj& block, THandleInfo& info) const;
  // The centre (1, a cross at the origin) and radius (2, a square at
  // (1, 0)) handles of a figure on the unit circle; false for other indices.
  static bool UnitCircleHandle(int32_t index, THandleInfo& info);
  // Handle Index of Block with its point in the shape's local space.
  virtual bool GetLocalHandle(int32_t /*index*/, const TGeoParamObj& /*block*/, THandleInfo& /*info*/) const {
    return false;
  }
  // Whether dragging the handle snaps (centre handles).
  virtual bool HandleSnaps(int32_t /*index*/) const { return false; }
  // Write the new values of the drag into EditParams; the drag has started.
  // By default a handle that moves the shape carries its origin along with
  // the pointer, and any other goes to DragLocal with its dragged point in
  // the committed block's local space.
  virtual void DragHandle(int32_t index, const TMouseData& mouse);
  // The centre handle moves the shape.
  virtual bool HandleMovesShape(int32_t index) const;
  virtual void DragLocal(int32_t /*index*/, const TPoint2D& /*local*/, const TMouseData& /*mouse*/) {}
  virtual void DragCreate(const TMouseData& /*mouse*/) {}
  // The level of a creation drag's feedback layer.
  virtual uint8_t CreationLevel() const { return kLayerOnScreen; }
  // Marks the dragged handle at its new place in the feedback layer.
  virtual bool MarksDraggedHandle() const { return false; }

  // The committed block's handle Index in the same form as GetHandleInfo.
  bool HandleAt(int32_t index, THandleInfo& info) const { return GetHandleInfo(index, Block(), info); }

  std::unique_ptr<TGeoParamObj> EditParams;

 private:
  // Layer 403 (and 404 for creation drags) of the working copy.
  void ShowDragFeedback();
  std::unique_ptr<TVectorLayer> MakeOutlineLayer(const TGeoParamObj& block, const IMatrix& view,
                                                 uint8_t level) const;
  TPlacedParamObj* PlacedBlock() const;

  // The units of the running drag's texts, handed to BeginEdit.
  const TWorkSpace* dragUnits_ = nullptr;
};

// A shape of class TShape with a block of class TBlock.
template <class TShape, class TBlock>
class TParamShape : public TBlockShape {
 public:
  TParamShape() : Params(std::make_unique<TBlock>()) {}

  TGeoParamObj* GetParams() const override { return Params.get(); }
  void SetParams(std::unique_ptr<TGeoParamObj> p) override {
    if (!dynamic_cast<TBlock*>(p.get())) return;  // another class: freed
    if (p.get() == Params.get()) {
      p.release();
      return;
    }
    Params.reset(static_cast<TBlock*>(p.release()));
  }
  TRef<TGeoShape> CreateOfClass() const override { return TRef<TGeoShape>::Adopt(new TShape()); }

 protected:
  TGeoParamObj& Block() const override { return *Params; }
  TGeoCurvePtr MakeCurveFrom(const TGeoParamObj& block) const override {
    return static_cast<const TShape*>(this)->MakeCurve(static_cast<const TBlock&>(block));
  }
  TBlock* EditBlock() const { return static_cast<TBlock*>(EditParams.get()); }

  std::unique_ptr<TBlock> Params;
};

}  // namespace zn
