#pragma once
// Dialogs whose controls are tool controls, and tools whose control is such
// a dialog.
//
// TModalDlgToolForm is the base form of the program's dialogs: while it
// lives it is the property provider of its own owner id, its controls are
// bound to that owner id and to its tool, it refreshes their values, lets
// command playback reach them, and shows itself modally centred over the
// main form, telling the main form before and after. Its creator calls
// Start once the controls exist (the binding steps are virtual).
//
// TDlgTool is available only while a caller has started it: the tool tree
// then shows it, which makes its form and has the main form show that
// modally; closing the form reports the result to the caller, and the next
// update hides the tool and frees the form.
#include <QDialog>
#include <any>
#include <cstdint>
#include <memory>

#include "controls/core/tool_ctrl_host_base.h"
#include "framework/builder/own_controls.h"
#include "framework/tools/generic_tool.h"

namespace zn {

class TMainFormMessages;

// Whoever starts a dialog tool hears how it ended.
class IDlgCaller : public virtual IInterface {
 public:
  // The dialog closed; Result is borrowed for the call.
  virtual void DialogDone(const TDlgResult& result) = 0;
  // The tool went while the dialog still ran.
  virtual void DialogAbandoned() = 0;
};

class IDlgTool : public virtual IInterface {
 public:
  // Dialog becomes the tool's data object for the form's factory.
  virtual void StartDialog(std::unique_ptr<TToolData> dialog, TRef<IDlgCaller> caller) = 0;
  virtual void DialogClosed(std::unique_ptr<TDlgResult> result) = 0;
};

// Host services for a dialog that a command opens itself: it follows the
// flags of the processor behind the live command submitter, and is live
// when no submitter exists.
TToolHostServices LiveDialogHostServices();

// The form's controls of its own properties are made through TOwnControls.
class TModalDlgToolForm : public QDialog, public TToolCtrlHost, protected TOwnControls {
 public:
  // Registers the form under OwnerID at the property oracle (replacing any
  // provider there). Tool may be null for a dialog a command opens itself.
  TModalDlgToolForm(int32_t ownerID, TRef<ITool> tool, const TToolHostServices& services,
                    QWidget* parent = nullptr);
  ~TModalDlgToolForm() override;

  // Binds the controls, gives edit rows their editors and lets the dialog
  // take its starting data.
  void Start(const std::any& param = {});

  using TOwnControls::OwnerID;
  ITool* Tool() const { return tool_.get(); }

  void RegisterPropQuery();
  void UnregisterPropQuery();
  // Owner id -1 becomes OwnerID, tool id -1 the tool's id (0 without one).
  void BindControls() override;
  // True, Rect untouched, for control ids of 0 and below; otherwise the
  // control's screen rectangle after bringing its tab pages to front.
  bool GetCtrlRect(int32_t ctrlID, TRect& rect) override;
  virtual void InitDialog(const std::any& /*param*/) {}
  virtual std::unique_ptr<TDlgResult> GetDlgResult();
  void RefreshIfShowing();
  // Tells the main form a dialog opens, centres over it, runs the modal
  // loop, tells the main form it closed and returns the result.
  int ShowModal();
  // Answers a private message of the tool framework (1 for kToolFormMsg).
  int32_t HandleToolMessage(int32_t message) const;
  // Closing is refused during playback and while input is disabled; a
  // closed form reports to its dialog tool from the event loop.
  void done(int result) override;
  // Shows the values; a control of the form's own owner id that the form
  // answers nothing for is disabled.
  void UpdateControls() override;

 protected:
  int32_t ValueOwnerID() const override { return OwnerID(); }

 private:
  void ReportClosed();

  TRef<ITool> tool_;
};

class TDlgTool final : public TGenericTool, public IDlgTool {
 public:
  // No state server and no slot manager: the tool is available exactly while
  // it runs. Its state changes and its form go to the main form through
  // Messages (borrowed; null: nowhere).
  TDlgTool(int32_t toolID, TRef<IControlFactory> controlFactory, const std::string& caption, int32_t parentID,
           IToolUsage* tools = nullptr, TMainFormMessages* messages = nullptr);
  ~TDlgTool() override;

  // The tool must be idle, without data and without caller (assertions).
  void StartDialog(std::unique_ptr<TToolData> dialog, TRef<IDlgCaller> caller) override;
  // The tool must be running (assertion); it becomes idle and the caller
  // hears the result.
  void DialogClosed(std::unique_ptr<TDlgResult> result) override;

  void UpdateState() override;
  void PublishState() override;
  // Makes the form and asks the main form to show it modally.
  void ShowInSlot() override;
  void HideFromSlot() override;

  bool Running() const { return running_; }

 private:
  void SetRunning(bool running);

  TRef<IDlgCaller> caller_;
  TMainFormMessages* messages_;
  bool running_ = false;
};

}  // namespace zn
