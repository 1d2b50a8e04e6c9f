#pragma once
// The editing interfaces between document objects and the edit modes.
// Objects implement IEditable (through the shape bases) and, for layers such
// as pages, IEditableLayer; the edit modes and the curve model live in
// higher layers and implement IEditMode and IEditCurve, which this layer only
// passes on. Tests give small fakes.
#include <cstdint>
#include <memory>

#include "drawing/link_interfaces.h"
#include "drawing/mouse_clients/mouse_client.h"
#include "drawing/overlay/focus_info.h"
#include "drawing/overlay/layer_object.h"
#include "foundation/data/data_mouse.h"
#include "foundation/delegate.h"
#include "foundation/release_obj.h"
#include "foundation/undo/undo_record.h"
#include "geometry/matrix_obj.h"
#include "geometry/vector2d.h"
#include "platform/point_rect.h"

namespace zn {

class TCanvasEx;
class TPreviewObj;

// The editable curve of an object whose outline can be node-edited. The
// curve model's editable curve derives from it; the edit modes that borrow
// one cast it back. Owned by its object.
class IEditCurve {
 public:
  virtual ~IEditCurve() = default;
};

// A link that edit modes can work in (a page, for example).
class IEditableLayer : public virtual IInterface {
 public:
  // Capability bits; bit value 2: a document window may edit this layer.
  virtual uint8_t GetLayerCaps() = 0;
  virtual TRef<IznLinkObj> GetLayerLink() = 0;
};

// What objects ask of the edit mode that drives them.
class IEditMode : public virtual IInterface {
 public:
  // The mode number (1 object mode, 3 node editing, 20 text, ...).
  virtual int32_t GetModeID() = 0;
  // The layer that new objects go into; null while the mode has no window.
  virtual TRef<IznLinkObj> GetLayerLink() = 0;
  // The edit window's mouse dispatcher.
  virtual TRef<IMouseEditWindow> GetMouseWindow() = 0;
  // The mode's live preview (owned by the mode).
  virtual TPreviewObj* GetPreview() = 0;
  // An object changed outside a mouse gesture; the mode takes over Undo
  // (may be null).
  virtual void HandleObjectChange(IInterface* object, TZnUndo* undo, int32_t flags) = 0;
  // Hides the mode's overlays for that long; 0 shows them again at once.
  virtual void SuspendOverlay(int32_t milliseconds) = 0;
};

// Asked by an object before each stage of its edit overlay: false stops.
using TEditPaintCheck = TDelegate<bool(int32_t stage, TCanvasEx& canvas)>;
// Puts Layer on the edit window under ID (null removes the layer of ID).
using TEditLayerCallback = TDelegate<void(int32_t id, std::unique_ptr<TLayerObject> layer)>;

// The editing protocol of document objects, driven by the edit modes.
class IEditable : public virtual IInterface {
 public:
  // Capability bits of the object for the edit modes.
  virtual uint16_t GetEditFlags() = 0;
  // The nearest ancestor, never the object itself, that is an editable layer.
  virtual TRef<IEditableLayer> GetEditableLayer() = 0;
  virtual bool SupportsEditMode(int32_t mode) = 0;
  // How well P hits the object: 0 no hit, larger answers better hits.
  virtual uint8_t HitTest(uint8_t flags, const TPoint2D& p, float tolerance) = 0;
  // A press: true when the object takes the drag.
  virtual bool MouseDown(IEditMode* mode, uint8_t shift, const TMouseData& mouse, uint8_t context) = 0;
  virtual uint8_t MouseMove(const TMouseData& mouse, uint8_t shift) = 0;
  // The release; Undo receives the step the drag made (the caller owns it),
  // or null.
  virtual uint8_t MouseUp(const TMouseData& mouse, TRef<TZnUndo>& undo) = 0;
  virtual void BeginEdit(IEditMode* mode) = 0;
  // The object that stays after the edit (not counted).
  virtual IEditable* EndEdit() = 0;
  virtual bool SetLocalEditor(IInterface* editor) = 0;
  // Borrows the object's editable curve (null when it has none) ...
  virtual IEditCurve* GetEditCurve() = 0;
  // ... and hands it back.
  virtual void NotifyEdit() = 0;
  virtual void DrawEditDecoration(uint8_t kind, TCanvasEx& canvas, const IMatrix* matrix) = 0;
  // False when painting stopped.
  virtual bool PaintEditOverlay(int32_t stage, TCanvasEx& canvas, const IMatrix* matrix, void* userData,
                                const TEditPaintCheck& check) = 0;
  // Builds the object's edit overlays and shows them through Callback.
  virtual void ExecuteEditCommand(int32_t mode, int32_t param, IInterface* context, int32_t value,
                                  const TEditLayerCallback& callback) = 0;
  // Removes them again through Callback.
  virtual void RefreshEditState(const TEditLayerCallback& callback, IInterface* context) = 0;
  // What the pointer is over, or null; R is the view's client rectangle.
  virtual std::unique_ptr<TFocusInfo> GetFocusInfo(int32_t mode, uint8_t shift, const TMouseData& mouse,
                                                   const TRect& r, const IMatrix* matrix) = 0;
  // A layer that explains what the pointer is over, or null.
  virtual std::unique_ptr<TLayerObject> GetEditLayer(int32_t mode, uint8_t shift, const TMouseData& mouse,
                                                     const TRect& r, const IMatrix* matrix) = 0;
};

}  // namespace zn
