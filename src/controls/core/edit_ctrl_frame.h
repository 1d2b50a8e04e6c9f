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
// Controls of a nested frame belong to it (see tool_ctrl_host_core.h); only
// the custom editors of static edit rows are set up through nested frames
// as well.
#include <QFrame>
#include <memory>
#include <vector>

#include "controls/core/tool_button_contract.h"
#include "controls/core/tool_ctrl_host_core.h"
#include "foundation/commands/prop_query.h"
#include "foundation/commands/tool_interface.h"
#include "platform/debug_output.h"

namespace zn {

class TEditCtrlFrame : public QFrame,
                       public TToolControl,
                       public TFormOwnedInterface,
                       public IToolCtrlHost,
                       public IPropQuery {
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
  std::vector<IToolCtrl*> GetToolControls() const { return core_.GetToolControls(); }
  IToolCtrl* FindCtrl(int32_t ctrlID) const { return core_.FindCtrl(ctrlID); }
  bool ShowCtrlPage(QWidget* control) const { return core_.ShowCtrlPage(control); }
  void RegisterPropQuery();
  void UnregisterPropQuery();

  QWidget* GetCtrl(int32_t ctrlID) override { return core_.GetCtrl(ctrlID); }

  virtual void PrepareFrame() {}
  virtual void BindControls();
  virtual void SetupCustomEditors() { core_.SetupCustomEditors(); }
  virtual TShowCtrlRes DisplayCtrl(int32_t ctrlID, const TData* payload) { return core_.DisplayCtrl(ctrlID, payload); }
  virtual void UnDisplayCtrl(int32_t ctrlID) { core_.UnDisplayCtrl(ctrlID); }
  virtual void HighlightCtrl(int32_t ctrlID, bool isHighlighted) { core_.HighlightCtrl(ctrlID, isHighlighted); }
  virtual void SimulateCmd(IUserCmd* cmd) { core_.SimulateCmd(cmd); }
  virtual void UpdateControls() { core_.UpdateControls(ownerID_, this); }
  // Brings the control's tab pages to front and gives its screen rectangle;
  // false (Rect untouched) for an unknown control, one that is no widget or
  // one whose pages cannot be shown.
  virtual bool GetCtrlRect(int32_t ctrlID, TRect& rect) { return core_.GetCtrlRect(ctrlID, rect, true); }
  // The frame's own properties: none in the base.
  std::unique_ptr<TData> GetData(int32_t) override { return nullptr; }
  bool SetData(const TData*) override { return false; }
  void SetDataList(const TDataList* list) override;
  virtual void InitFrame() {}
  virtual void DoneFrame() {}

 protected:
  // Tool (may be null) is kept until CloseFrame; creation and destruction
  // are traced to Output.
  TEditCtrlFrame(const TToolHostServices& services, int32_t ownerID, TRef<ITool> tool,
                 IDebugOutput& output = SystemDebugOutput());

  const TToolCtrlHostCore& Core() const { return core_; }

 private:
  void Open();

  TToolCtrlHostCore core_;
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
