#pragma once
// What every tool control of the control library shares on top of the
// tool-control interfaces (foundation/commands/tool_ctrl.h): its texts
// interface, the command it submits when the user commits a change, where
// it says it is for command playback, and the count of live controls.
//
// Controls never execute anything: they hand a command to their submit
// handler, which the host connects to the live command submitter.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/commands/tool_ctrl.h"
#include "foundation/commands/tool_interface.h"
#include "foundation/commands/user_cmd.h"
#include "foundation/data/data.h"

class QWidget;

namespace zn {

class IToolTextCtrl : public virtual IInterface {
 public:
  // The control's own texts; help buttons use Name as the help key.
  virtual const TToolText& GetToolText() = 0;
};

// How command playback points at a control (TShowCtrlRes::Style).
inline constexpr uint8_t kShowStyleControl = 38;
inline constexpr uint8_t kShowStyleMenuItem = 54;

// The context every control hands its submit handler.
inline constexpr TCmdContext kControlCmdContext = 1;

// The TData flag bit of a value that differs among the selected objects.
inline constexpr uint8_t kDataFlagMixed = 2;

inline bool IsMixed(const TData* data) { return data && (data->Flags & kDataFlagMixed) != 0; }

// A control's command: OwnerID, ToolID and CtrlID from Info, no index
// (-1), value 0, all pipeline stages, the controls' command number.
TRef<IUserCmd> MakeControlCmd(const TCtrlInfo& info, std::unique_ptr<TData> payload, TCmdType cmdType);

// Builds the command and hands it to Submit with context 1; nothing when
// Submit is unassigned.
void SubmitControlCmd(const TCmdProc& submit, const TCtrlInfo& info, std::unique_ptr<TData> payload,
                      TCmdType cmdType);

// A picker that says when a pick from its list has been submitted, so that
// its host can hand the keys on: a bar gives them back to the drawing, a
// dialog leaves them with the picker (OnPicked unset).
class TPickNotifier {
 public:
  std::function<void()> OnPicked;

 protected:
  void NotifyPicked() const {
    if (OnPicked) OnPicked();
  }
};

// The submit handler that hosts give their controls when nothing else is to
// happen to a command: it hands the command to the live command submitter.
TCmdProc LiveSubmitProc();

// True when Widget's top-level window has been created (it was shown).
bool HasWindow(const QWidget* widget);

// Where Control lies on the screen for playback: zeroed when its parent
// has no window or it has no extent, otherwise shown, style 38, anchored at its
// centre.
TShowCtrlRes ShowCtrlRes(const QWidget* control);

// The number of tool controls alive. Each control holds a TLiveControl
// while it exists; a count other than 0 when the program ends is a leak.
class TLiveControls {
 public:
  int32_t Count() const { return count_.load(); }
  // Empty while no control is alive, else "<count> controls unfree".
  std::string UnfreeReport() const;

 private:
  friend class TLiveControl;
  std::atomic<int32_t> count_{0};
};

// Counts one control in Counter (which may be null) for its lifetime.
class TLiveControl {
 public:
  explicit TLiveControl(TLiveControls* counter);
  ~TLiveControl();
  TLiveControl(const TLiveControl&) = delete;
  TLiveControl& operator=(const TLiveControl&) = delete;

 private:
  TLiveControls* counter_;
};

}  // namespace zn
