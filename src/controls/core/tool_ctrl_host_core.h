#pragma once
// The part that docked frames and MDI child forms share as hosts of tool
// controls: finding their controls, binding them to an owner and a tool,
// giving static edit rows their editors, showing property values, and the
// command-playback requests by control id.
//
// The original form library kept two trees: the components a form owns and
// the controls it parents. Qt keeps one parent tree, so the walk over
// "owned" tool controls is emulated on it: depth first in child order, a
// tool control is taken before its children, its own children (a row's
// hosted editor) are its parts and are not visited, and a host may stop the
// walk at nested hosts (a frame inside a frame binds its own controls).
// Giving rows their editors walks the whole widget tree, nested hosts
// included.
#include <QWidget>
#include <functional>
#include <vector>

#include "controls/core/tool_ctrl_host.h"
#include "foundation/commands/prop_query.h"

namespace zn {

class TToolCtrlHostCore {
 public:
  // Root is the host widget (borrowed). StopsAt tells which descendants
  // keep their controls to themselves; unset: none does.
  TToolCtrlHostCore(QWidget* root, const TToolHostServices& services,
                    std::function<bool(const QObject*)> stopsAt = {});

  const TToolHostServices& Services() const { return services_; }

  // Every tool control of the host, in walk order.
  std::vector<IToolCtrl*> GetToolControls() const;
  // The first tool control with CtrlID, or null.
  IToolCtrl* FindCtrl(int32_t ctrlID) const;
  // CtrlID > 0: the found control when it is a widget, else null; CtrlID
  // <= 0: the root.
  QWidget* GetCtrl(int32_t ctrlID) const;

  // OwnerID -1 becomes OwnerID and ToolID -1 becomes ToolID; with
  // BindPainters list controls get the painter of their content id.
  void BindControls(int32_t ownerID, int32_t toolID, bool bindPainters) const;
  // Hands every static edit row below the root the editor the custom-editor
  // hook makes for it; nothing without a hook.
  void SetupCustomEditors() const;
  // Shows in every control: nothing (disabled) while the GUI shows no
  // values; Own's value for controls of the host's own non-zero OwnerID;
  // the property oracle's for the rest.
  void UpdateControls(int32_t ownerID, IPropQuery* own) const;

  TShowCtrlRes DisplayCtrl(int32_t ctrlID, const TData* payload) const;
  void UnDisplayCtrl(int32_t ctrlID) const;
  void HighlightCtrl(int32_t ctrlID, bool isHighlighted) const;
  // The control whose CtrlID is the command's plays it.
  void SimulateCmd(IUserCmd* cmd) const;
  // The control's screen rectangle. False, and Rect untouched, for an
  // unknown id, a control that is no widget, or (with SwitchPages) one
  // whose tab pages cannot be brought to front.
  bool GetCtrlRect(int32_t ctrlID, TRect& rect, bool switchPages) const;

  // Brings every tab page that holds Control to front, outermost first; true
  // when Control is then not hidden. Parents above the root are left alone.
  bool ShowCtrlPage(QWidget* control) const;

 private:
  void Collect(const QObject* parent, std::vector<IToolCtrl*>& controls) const;

  QWidget* root_;
  TToolHostServices services_;
  std::function<bool(const QObject*)> stopsAt_;
};

}  // namespace zn
