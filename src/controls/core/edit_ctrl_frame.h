#pragma once
// TEditCtrlFrame: the base of the docked panels that the tool framework
// shows for a tool, and of embedded edit frames. It ties the tool controls
// placed on it to a property owner id and a tool id, serves its own
// properties to the property oracle while its owner id is above 0, shows
// property values in its controls, and lets command playback find,
// highlight and operate them.
//
// Create frames through Create<T>(...) and free them through Destroy():
// the steps that call the overridable hooks (PrepareFrame, BindControls,
// ..., InitFrame after construction; DoneFrame before destruction) cannot
// run from a C++ constructor or destructor. A frame that is deleted
// directly still unregisters from the oracle, but skips DoneFrame.
//
// Controls of a nested frame belong to it (see tool_ctrl_host_base.h); only
// the custom editors of static edit rows are set up through nested frames
// as well.
#include <QFrame>
#include <memory>
#include <vector>

#include "controls/core/tool_button_contract.h"
#include "controls/core/tool_ctrl_host_base.h"
#include "foundation/commands/prop_query.h"
#include "foundation/commands/tool_interface.h"
#include "platform/debug_output.h"

namespace zn {

class TEditCtrlFrame : public QFrame, public TToolControl, public TToolCtrlHost {
 public:
  // The size of a frame before its panel sizes it.
  static constexpr int32_t kDesignWidth = 233;
  static constexpr int32_t kDesignHeight = 278;

  // Constructs T (a frame class) from Args and runs the creation steps.
  template <class T, class... Args>
  static T* Create(Args&&... args) {
    T* frame = new T(std::forward<Args>(args)...);
    frame->Open();
    return frame;
  }
  // DoneFrame, "Dlg destroy", CloseFrame, then deletion.
  void Destroy();

  ~TEditCtrlFrame() override;

  int32_t OwnerID() const { return ownerID_; }
  ITool* Tool() const { return tool_.get(); }
  bool Closed() const { return closed_; }

  // Runs once: unregisters from the oracle, releases the tool, hides.
  void CloseFrame();
  void RegisterPropQuery();
  void UnregisterPropQuery();

  virtual void PrepareFrame() {}
  // Controls designed without owner or tool get the frame's owner id and
  // its tool's id (0 without tool); list controls get their painters.
  void BindControls() override;
  // Brings the control's tab pages to front and gives its screen rectangle;
  // false (Rect untouched) for an unknown control, one that is no widget or
  // one whose pages cannot be shown.
  bool GetCtrlRect(int32_t ctrlID, TRect& rect) override { return CtrlRect(ctrlID, rect, true); }
  virtual void InitFrame() {}
  virtual void DoneFrame() {}

 protected:
  // Tool (may be null) is kept until CloseFrame; creation and destruction
  // are traced to Output.
  TEditCtrlFrame(const TToolHostServices& services, int32_t ownerID, TRef<ITool> tool,
                 IDebugOutput& output = SystemDebugOutput());

  int32_t ValueOwnerID() const override { return ownerID_; }

 private:
  void Open();

  IDebugOutput& output_;
  int32_t ownerID_;
  TRef<ITool> tool_;
  TRef<TPropQueryLink> link_;
  bool closed_ = false;
  bool destroyTraced_ = false;
};

// Whether Object is an edit-control frame (where host walks stop).
bool IsEditCtrlFrame(const QObject* object);

}  // namespace zn
