#pragma once
// TChildToolForm: the base of every MDI child window that carries tool
// controls (the document window derives from it). It binds its controls to
// the MDI child manager's owner id (3) and its own tool id, shows property
// values in them, lets command playback reach them, and turns the user's
// activation of the window into a recorded "select this window" command,
// which the manager executes by making the window current.
//
// The window is no property provider of its own: the manager serves its
// properties. Whoever creates a window sets ToolID and WindowID, calls
// SetToolCaption and then RebindControls. The walk over its tool controls
// descends into every widget (no nested hosts stop it).
#include <QMdiSubWindow>
#include <QPointer>
#include <string>

#include "controls/core/tool_button_contract.h"
#include "controls/core/tool_ctrl_host_base.h"
#include "foundation/commands/prop_query.h"

namespace zn {

class TMDIChildManager;

// Owner id of the MDI child manager, and so of every child window's controls.
inline constexpr int32_t kMdiChildOwnerID = 3;
// The manager's property: the window id of the current child.
inline constexpr int32_t kCurrentWindowProp = 1;
// Command number of a window selection.
inline constexpr uint16_t kChildSelectCmdID = 208;
// Private message the tool builder sends the active form to learn whether it
// is a tool form; tool forms answer kToolFormAnswer.
inline constexpr int32_t kToolFormQueryMsg = 1036;
inline constexpr int32_t kToolFormAnswer = 1;

class TChildToolForm : public QMdiSubWindow, public TToolCtrlHost {
 public:
  // Manager (borrowed, may be null) hears of activations; the window takes
  // itself off it when destroyed.
  TChildToolForm(const TToolHostServices& services, TMDIChildManager* manager, QWidget* parent = nullptr);
  ~TChildToolForm() override;

  int32_t ToolID = 0;
  int32_t WindowID = 0;
  bool SilentActivate() const { return silentActivate_; }
  bool WasActive() const { return wasActive_; }
  const std::u16string& ToolCaption() const { return toolCaption_; }

  // Answers a private message of the tool framework; 0 for unknown ones.
  int32_t HandleToolMessage(int32_t message) const { return message == kToolFormQueryMsg ? kToolFormAnswer : 0; }

  virtual void SetSilentActivate(bool value) { silentActivate_ = value; }
  // A one-way latch: false never clears it.
  virtual void SetWasActive(bool value) { wasActive_ = wasActive_ || value; }
  // Keeps the caption the tool system knows and shows it as the title.
  virtual void SetToolCaption(const std::u16string& text);
  // Controls designed without owner or tool get owner id 3 and the
  // window's ToolID; no painters are bound here.
  void BindControls() override { BindTo(kMdiChildOwnerID, ToolID, false); }
  // The control's screen rectangle (no tab page is switched); false, Rect
  // untouched, for an unknown control or one that is no widget.
  bool GetCtrlRect(int32_t ctrlID, TRect& rect) override { return CtrlRect(ctrlID, rect, false); }
  void RebindControls();

  // The window became (true) or stopped being (false) the active MDI child.
  // Connected to the window's state changes; public for hosts without an
  // MDI area.
  void ActivationChanged(bool activated);

 protected:
  int32_t ValueOwnerID() const override { return kMdiChildOwnerID; }

 private:
  QMetaObject::Connection activation_;
  // Cleared when the manager goes first.
  QPointer<TMDIChildManager> manager_;
  bool silentActivate_ = false;
  bool wasActive_ = false;
  std::u16string toolCaption_;
};

}  // namespace zn
