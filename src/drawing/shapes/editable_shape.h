#pragma once
// TznEditableShape: the last shape base, from which every drawing object
// derives (groups, curves, parametric shapes, texts, images, effects, clones,
// dimensions, warp groups, 3-D logos). It adds geometry (local bounds,
// placement, bounds), keyboard input and the editing protocol that the edit
// modes drive. Every operation answers neutrally here: no box, the identity
// placement, no hit, no drag, nothing drawn, False, 0 or none, so that an
// object overrides only what it supports.
#include <cstdint>
#include <memory>
#include <string>

#include "drawing/shapes/draw_shape.h"
#include "drawing/shapes/editing_interfaces.h"

namespace zn {

class TznEditableShape : public TznDrawShape, public IShapeBoundsInfo, public ISizeable, public IEditable {
 public:
  static const TLinkClass LinkClass;
  const TLinkClass* GetLinkClass() const override { return &LinkClass; }

  // The display name, a carriage return, and the bounds' width and height
  // in Units with its suffix.
  std::string GetHint(const TWorkSpace& units) const override;

  // ---- Bounds and placement --------------------------------------------------

  bool GetShapeBounds(bool preview, TRect2D& r, const IMatrix* matrix) const override;
  // The display name in the base.
  std::string GetDescription() const override;
  // kEmptyShapeRect in the base.
  TRect2D GetLocalBounds() const override;
  // The identity in the base.
  TAffineMatrix GetPlacement() const override;
  // The local box through the placement, then through Matrix when given;
  // kEmptyShapeRect when the local box is not a proper rectangle.
  TRect2D GetBounds(const IMatrix* matrix) const override;
  // The preview variants answer GetLocalBounds, GetPlacement and GetBounds
  // in the base.
  TRect2D GetPreviewLocalBounds() const override;
  TAffineMatrix GetPreviewPlacement() const override;
  TRect2D GetPreviewBounds(const IMatrix* matrix) const override;
  void ApplyTransform(const IMatrix* matrix, int32_t flags) override;

  // ---- Keyboard --------------------------------------------------------------

  virtual void SetKeyboardActive(bool active);
  virtual void PreviewKey(uint16_t& key, int32_t caretPos, TShiftState shift);
  virtual void KeyDown(uint16_t& key, TShiftState shift);
  virtual void ReceiveText(const std::string& text);
  virtual void EndTextInput();
  virtual bool WantsKeyboard();

  // ---- Editing ---------------------------------------------------------------

  uint16_t GetEditFlags() override;
  TRef<IEditableLayer> GetEditableLayer() override;
  bool SupportsEditMode(int32_t mode) override;
  uint8_t HitTest(uint8_t flags, const TPoint2D& p, float tolerance) override;
  bool MouseDown(IEditMode* mode, uint8_t shift, const TMouseData& mouse, uint8_t context) override;
  uint8_t MouseMove(const TMouseData& mouse, uint8_t shift) override;
  uint8_t MouseUp(const TMouseData& mouse, TRef<TZnUndo>& undo) override;
  void BeginEdit(IEditMode* mode) override;
  // The object itself in the base.
  TznEditableShape* EndEdit() override;
  bool SetLocalEditor(IInterface* editor) override;
  IEditCurve* GetEditCurve() override;
  void NotifyEdit() override;
  void DrawEditDecoration(uint8_t kind, TCanvasEx& canvas, const IMatrix* matrix) override;
  // True in the base.
  bool PaintEditOverlay(int32_t stage, TCanvasEx& canvas, const IMatrix* matrix, void* userData,
                        const TEditPaintCheck& check) override;
  void ExecuteEditCommand(int32_t mode, int32_t param, IInterface* context, int32_t value,
                          const TEditLayerCallback& callback) override;
  void RefreshEditState(const TEditLayerCallback& callback, IInterface* context) override;
  std::unique_ptr<TFocusInfo> GetFocusInfo(int32_t mode, uint8_t shift, const TMouseData& mouse, const TRect& r,
                                           const IMatrix* matrix) override;
  std::unique_ptr<TLayerObject> GetEditLayer(int32_t mode, uint8_t shift, const TMouseData& mouse, const TRect& r,
                                             const IMatrix* matrix) override;

 protected:
  ~TznEditableShape() override = default;
};

}  // namespace zn
