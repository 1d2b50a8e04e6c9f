#pragma once
// The contracts between the application state, the document windows and the
// edit modes. The object-facing part of an edit mode (IEditMode), the layer
// and object protocol (IEditableLayer, IEditable) and the mouse dispatch
// (IMouseClient, IMouseEditWindow) are declared with the document objects
// that call them; this header adds what only the application layer uses.
#include <cstdint>
#include <functional>
#include <memory>

#include "drawing/link_interfaces.h"
#include "drawing/mouse_clients/mouse_client.h"
#include "drawing/shapes/editing_interfaces.h"
#include "foundation/data/data_list.h"
#include "foundation/interface_list.h"
#include "foundation/release_obj.h"
#include "geometry/vector2d.h"

namespace zn {

class IEditWindow;
class IEditModeHost;

// True when every bit of Required is present in a layer's capability byte.
constexpr bool LayerCapsAccept(uint8_t required, uint8_t caps) { return (required & ~caps & 0xFF) == 0; }

// What an edit mode is handed when it becomes current for a window. The mode
// owns it until it is finalised.
struct TEditModeInfo {
  TRef<IEditWindow> EditWindow;
  // The application state as host of the modes; it outlives every
  // initialisation, so the mode does not count it.
  IEditModeHost* ModeHost = nullptr;
  // The link-tree root of the window's document.
  TRef<IznLinkObj> DocLink;
  // The creation template of the current creation tool, or null.
  TRef<IznLinkObj> Template;
};

// Snaps a document point (or rectangle) in place; false when nothing snapped.
using TPointSnapper = std::function<bool(TPoint2D& p)>;
using TRectSnapper = std::function<bool(TRect2D& r)>;

// The whole edit-mode contract as the application state drives it; the mode
// number is its identity.
class IAppEditMode : public virtual IEditMode {
 public:
  // The result of the last CheckSelection; when true the mode's properties
  // replace the selection's.
  virtual bool CanEditSelection() = 0;
  // The document of the window the mode works in, -1 when not initialised.
  virtual int32_t GetDocID() = 0;
  virtual TPointSnapper GetPointSnapper() = 0;
  virtual TRectSnapper GetRectSnapper() = 0;
  // Info may be null: the mode then works without a window.
  virtual void Initialize(std::unique_ptr<TEditModeInfo> info) = 0;
  // Drops overlays, registrations and the mode info; a second call does
  // nothing.
  virtual void Finalize() = 0;
  // Called before the document changes through its undo manager.
  virtual void Suspend() = 0;
  // Null gives false; else LayerCapsAccept(GetRequiredCaps(), caps).
  virtual bool AcceptsLayer(IEditableLayer* layer) = 0;
  // An empty list gives false; true when the mode can edit every item.
  virtual bool AcceptsItems(const TInterfaceList& items) = 0;
  // The items that support IEditable and that the mode can edit.
  virtual TInterfaceList FilterItems(const TInterfaceList& items) = 0;
  virtual uint8_t GetRequiredCaps() = 0;
  virtual int32_t GetDisplayFlags() = 0;
  virtual void RebuildEditables() = 0;
  virtual void CheckSelection() = 0;
};

// A document window as the application state and the modes see it; the
// window id is its identity.
class IEditWindow : public virtual IInterface {
 public:
  virtual int32_t GetWindowID() = 0;
  virtual void SetWindowID(int32_t id) = 0;
  virtual bool IsActive() = 0;
  // Nothing while the window is not registered with its host.
  virtual void SetActive(bool value) = 0;
  virtual bool IsVisible() = 0;
  virtual void Show(bool visible) = 0;
  virtual void SetDocument(int32_t docID, IznLinkObj* page) = 0;
  // Stores the host and registers the window with it.
  virtual void SetHost(class IEditWindowHost* host) = 0;
  // Unregisters, deactivates, drops document and layer; FreeWindow releases
  // the window as well.
  virtual void Close(bool freeWindow) = 0;
  virtual int32_t GetDocID() = 0;
  // The page link the window shows.
  virtual TRef<IznLinkObj> GetDocLink() = 0;
  // The layer shown and edited (normally the page).
  virtual TRef<IEditableLayer> GetLayer() = 0;
  virtual TRef<IMouseEditWindow> GetMouseWindow() = 0;
  // A layer under the page link that both the mode and the window accept,
  // or null.
  virtual TRef<IEditableLayer> GetLayerForMode(IAppEditMode* mode) = 0;
  // Null gives false; else the layer's caps have kLayerCapEditable.
  virtual bool AcceptsLayer(IEditableLayer* layer) = 0;
  // Shows the item's layer; false for null and for the window's own page.
  virtual bool ShowItem(IznLinkObj* item) = 0;
};

// The application state as host of the edit modes.
class IEditModeHost : public virtual IInterface {
 public:
  // Switches to the registered mode ModeID unless it is current already.
  virtual void SetEditMode(int32_t modeID) = 0;
  // The registered curve editor with that id; null for a negative id or none.
  virtual TRef<IInterface> GetCurveEditor(int32_t editorID) = 0;
};

// The application state as host of the document windows.
class IEditWindowHost : public virtual IInterface {
 public:
  virtual void RegisterEditWindow(IEditWindow* window) = 0;
  virtual void UnregisterEditWindow(IEditWindow* window) = 0;
  // The window came to the front: it becomes the current window.
  virtual void EditWindowActivated(IEditWindow* window) = 0;
  // The window's layer (or its page) becomes the selection.
  virtual void SelectWindowLayer(IEditWindow* window) = 0;
};

// Identifies a registered curve editor.
class IEditorID : public virtual IInterface {
 public:
  virtual int32_t GetEditorID() = 0;
};

// Told about window changes: the window that was current before another one
// was activated, and the window that is current after a committed change.
class IEditWindowListener : public virtual IInterface {
 public:
  virtual void WindowDeactivating(IEditWindow* previous) = 0;
  virtual void WindowActivated(IEditWindow* current) = 0;
};

// The actions a mode or window offers while it is current; the application
// state adds them to the published actions.
class IActionPublisher : public virtual IInterface {
 public:
  virtual void GetActionList(TDataList& list) = 0;
};

}  // namespace zn
