#pragma once
// The interfaces through which inspectors, painters, edit modes and other
// objects reach document objects: properties, the preview protocol, drawn
// and shape bounds, placement and keyboard input. The shape base classes
// implement each method by one of their virtual operations of the same name,
// so an object that overrides the operation changes the interface too.
// (IDrawable is in drawable.h, the editing interfaces in editing_interfaces.h.)
#include <cstdint>
#include <memory>
#include <string>

#include "drawing/shapes/preview_data.h"
#include "foundation/data/data.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_mouse.h"
#include "foundation/release_obj.h"
#include "geometry/affine_matrix.h"
#include "geometry/matrix_obj.h"
#include "geometry/vector2d.h"

namespace zn {

// Reading and writing single properties by property ID.
class IPropAccess : public virtual IInterface {
 public:
  // A new value owned by the caller, or null for a property the object lacks.
  virtual std::unique_ptr<TData> GetPropData(int32_t id) = 0;
  // Applies Data to the property of its data ID; the caller keeps Data.
  // True when the object handled it.
  virtual bool SetPropData(const TData* data) = 0;
  // SetPropData for every item in list order; the results are not collected.
  virtual void SetPropList(const TDataList& list) = 0;
};

// The whole property protocol of an object.
class IPropHost : public IPropAccess {
 public:
  // Adds the object's properties to List.
  virtual void GetPropList(TDataList& list, uint8_t flags) = 0;
  // Adds the properties of the edit in progress.
  virtual void GetEditPropList(TDataList& list, uint8_t flags) = 0;
  // Runs an action-type property; true when there was one to run.
  virtual bool ExecutePropAction(int32_t id) = 0;
};

// Showing an edit on a preview copy of the object's state, then committing
// or discarding it: BeginPreview; any ApplyPreviewData and PreviewUpdated;
// then CreatePreviewData and CommitPreview, or neither; finally EndPreview.
class IPreviewState : public virtual IInterface {
 public:
  virtual bool IsInPreview() const = 0;
  virtual void BeginPreview() = 0;
  virtual void EndPreview() = 0;
  virtual void PreviewUpdated(bool invalidate) = 0;
  // Applies Data's new values (Redo) or its old ones to the preview copy.
  virtual void ApplyPreviewData(TPreviewData* data, bool redo) = 0;
  // A new record of the preview's difference from the committed state,
  // owned by the caller; null when there is none.
  virtual TRef<TPreviewData> CreatePreviewData() = 0;
  virtual void CommitPreview() = 0;
};

// The document-space box of what an object draws.
class IDrawBounds : public virtual IInterface {
 public:
  // Mapped by Matrix when given, grown by Inflate on every side.
  virtual TRect2D GetDrawBounds(const IMatrix* matrix, float inflate) const = 0;
  // The same for the preview copy.
  virtual TRect2D GetPreviewDrawBounds(const IMatrix* matrix, float inflate) const = 0;
};

class IShapeBoundsInfo : public virtual IInterface {
 public:
  // The bounds of the preview copy (Preview) or of the object, mapped by
  // Matrix when given; true when R is a proper rectangle.
  virtual bool GetShapeBounds(bool preview, TRect2D& r, const IMatrix* matrix) const = 0;
  virtual std::string GetDescription() const = 0;
};

// Geometry: the box in the object's own coordinates, its placement on the
// page, and the box the two give. The queries are const: painters on worker
// threads ask them, so objects fill what they cache when they change.
class ISizeable : public virtual IInterface {
 public:
  virtual TRect2D GetLocalBounds() const = 0;
  virtual TAffineMatrix GetPlacement() const = 0;
  // The placed local box followed by Matrix when given, as an axis-parallel box.
  virtual TRect2D GetBounds(const IMatrix* matrix) const = 0;
  virtual TRect2D GetPreviewLocalBounds() const = 0;
  virtual TAffineMatrix GetPreviewPlacement() const = 0;
  virtual TRect2D GetPreviewBounds(const IMatrix* matrix) const = 0;
  virtual void ApplyTransform(const IMatrix* matrix, int32_t flags) = 0;
};

// Text input; offered by the objects that take it (the text object), not by
// the shape bases, whose operations of these names do nothing.
class IKeyboardClient : public virtual IInterface {
 public:
  virtual void SetKeyboardActive(bool active) = 0;
  virtual void PreviewKey(uint16_t& key, int32_t caretPos, TShiftState shift) = 0;
  virtual void KeyDown(uint16_t& key, TShiftState shift) = 0;
  virtual void ReceiveText(const std::string& text) = 0;
  virtual void EndTextInput() = 0;
};

}  // namespace zn
