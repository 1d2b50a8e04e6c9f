#pragma once
// The mouse editors a curve object hosts while its nodes are edited. The
// node editor and the curve tools (join, slice, sketch, replace ...) live in
// the editing layer above the document model; this header declares what the
// curve object asks of them:
// - TCurveMouseEditor: the base of every mouse editor made for a curve. A
//   gesture or an editor action leaves its change in PendingChange, which
//   the curve object takes over. The base answers every operation
//   neutrally, so an editor overrides only what it offers.
// - ILocalCurveEditor: a curve tool that makes mouse editors for a curve
//   and takes them back.
// - the node-editor factory: the editing layer installs the maker of its
//   node editor at start-up; without one, curve objects edit nothing.
#include <cstdint>
#include <memory>

#include "document/curve_object/curve_change.h"
#include "drawing/mouse_clients/mouse_client.h"
#include "drawing/overlay/focus_info.h"
#include "drawing/overlay/layer_object.h"
#include "foundation/data/data_list.h"
#include "foundation/data/data_mouse.h"
#include "foundation/delegate.h"
#include "foundation/release_obj.h"

namespace zn {

// The edit modes in which a curve's nodes are edited: node editing and
// drawing curves and polylines.
inline bool IsCurveNodeEditMode(int32_t mode) { return mode == 3 || mode == 31 || mode == 32; }

class IViewLayer;
class TBaseCurve;
class TWorkSpace;

// Mouse-up result bits of the curve mouse editors.
inline constexpr uint8_t kCurveUpChangeWaits = 0x04;  // a change waits in PendingChange
inline constexpr uint8_t kCurveUpToolDone = 0x20;     // the local tool has finished
// The tool id of changes made by the node editor.
inline constexpr int32_t kNodeEditorToolId = -1;

class TCurveMouseEditor {
 public:
  using TPendingEvent = TDelegate<void(TCurveMouseEditor *editor)>;

  TCurveMouseEditor() = default;
  // A change still pending is freed with the editor.
  virtual ~TCurveMouseEditor() = default;
  TCurveMouseEditor(const TCurveMouseEditor &) = delete;
  TCurveMouseEditor &operator=(const TCurveMouseEditor &) = delete;

  // Binds the editor to Curve in the view of a window for mode ModeID.
  virtual void Attach(int32_t /*modeID*/, IViewLayer * /*viewLayer*/, TBaseCurve * /*curve*/,
                      IMouseEditWindow * /*window*/) {}
  // Hides the band and overlays and clears the hot spot; the editor stays
  // bound to its curve.
  virtual void Detach() {}
  // Focuses a node handle (Code) or a curve position.
  virtual void SetHotSpot(int32_t /*code*/, float /*position*/) {}
  virtual void PublishProps(TDataList & /*list*/, uint8_t /*flags*/) {}
  virtual void PublishActions(TDataList & /*list*/, uint8_t /*flags*/) {}
  // For the node-edit modes the overlays and the band are rebuilt and shown.
  virtual void ModeChanged(int32_t /*modeID*/) {}
  virtual void HideOverlays() {}
  virtual bool MouseDown(uint8_t /*flags*/, const TMouseData & /*mouse*/) { return false; }
  virtual uint8_t MouseMove(const TMouseData & /*mouse*/) { return 0; }
  // kCurveUp... bits.
  virtual uint8_t MouseUp(const TMouseData & /*mouse*/) { return 0; }
  virtual std::unique_ptr<TFocusInfo> GetFocusInfo(int32_t /*mode*/, uint8_t /*shift*/, const TMouseData & /*mouse*/) {
    return nullptr;
  }
  virtual std::unique_ptr<TLayerObject> GetHintLayer(int32_t /*mode*/, uint8_t /*shift*/,
                                                     const TMouseData & /*mouse*/) {
    return nullptr;
  }

  // Hands the pending change over, leaving none.
  TCurveChange TakePendingChange() { return std::move(PendingChange); }

  TCurveChange PendingChange;
  // The curve tool the editor belongs to.
  int32_t ToolID = kNodeEditorToolId;
  // Fired when an action of the editor (not a gesture) leaves a pending
  // change.
  TPendingEvent OnPendingUndo;
};

class ILocalCurveEditor : public virtual IInterface {
 public:
  virtual int32_t GetEditorID() = 0;
  // A new mouse editor for the tool, or null; it writes lengths in
  // WorkSpace, the units of the edited curve's document.
  virtual std::unique_ptr<TCurveMouseEditor> CreateMouseEditor(const TWorkSpace &workSpace) = 0;
  // Takes an editor it made back and frees it.
  virtual void ReleaseMouseEditor(std::unique_ptr<TCurveMouseEditor> editor) = 0;
};

// The maker of node editors; null while none is installed.
using TNodeEditorFactory = std::unique_ptr<TCurveMouseEditor> (*)(const TWorkSpace &workSpace);
void SetNodeEditorFactory(TNodeEditorFactory factory);
// A new node editor writing lengths in WorkSpace, or null without a
// factory.
std::unique_ptr<TCurveMouseEditor> CreateNodeEditor(const TWorkSpace &workSpace);

}  // namespace zn
