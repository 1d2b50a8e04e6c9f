#pragma once
// TToolCtrlHost: what docked frames and MDI child forms share as hosts of
// tool controls: finding their controls, binding them to an owner and a
// tool, giving static edit rows their editors, showing property values, and
// the command-playback requests by control id.
//
// A host tells the tool controls it owns apart from all the controls it
// parents. Qt keeps one parent tree, so the walk over owned tool controls
// is emulated on it: depth first in child order, a
// tool control is taken before its children, its own children (a row's
// hosted editor) are its parts and are not visited, and a host may stop the
// walk at nested hosts (a frame inside a frame binds its own controls).
// Giving rows their editors walks the whole widget tree, nested hosts
// included.
#include <QWidget>
#include <functional>
#include <vector>

#include "controls/core/tool_button_contract.h"
#include "controls/core/tool_ctrl_host.h"
#include "foundation/commands/prop_query.h"

namespace zn {

class TToolCtrlHost : public TFormOwnedInterface, public IToolCtrlHost, public IPropQuery {
 public:
  // Every tool control of the host, in walk order.
  std::vector<IToolCtrl*> GetToolControls() const;
  // The first tool control with CtrlID, or null.
  IToolCtrl* FindCtrl(int32_t ctrlID) const;
  // CtrlID > 0: the found control when it is a widget, else null; CtrlID
  // <= 0: the host itself.
  QWidget* GetCtrl(int32_t ctrlID) override;
  // Brings every tab page that holds Control to front, outermost first; true
  // when Control is then not hidden. Parents above the host are left alone.
  bool ShowCtrlPage(QWidget* control) const;

  // Sets the owner and tool ids the controls were designed without.
  virtual void BindControls() = 0;
  // Hands every static edit row below the host the editor the custom-editor
  // hook makes for it; nothing without a hook.
  virtual void SetupCustomEditors();
  // Zero for a missing control or one that cannot say.
  virtual TShowCtrlRes DisplayCtrl(int32_t ctrlID, const TData* payload);
  virtual void UnDisplayCtrl(int32_t ctrlID);
  virtual void HighlightCtrl(int32_t ctrlID, bool isHighlighted);
  // The control whose CtrlID is the command's plays it.
  virtual void SimulateCmd(IUserCmd* cmd);
  // Shows in every control: nothing (disabled) while the GUI shows no
  // values; the host's own value for controls of its non-zero owner id; the
  // property oracle's for the rest (nothing without an oracle).
  virtual void UpdateControls();
  // The control's screen rectangle; false, Rect untouched, when the control
  // is unknown or has no place on the screen.
  virtual bool GetCtrlRect(int32_t ctrlID, TRect& rect) = 0;
  // The host's own properties: none in the base.
  std::unique_ptr<TData> GetData(int32_t) override { return nullptr; }
  bool SetData(const TData*) override { return false; }
  void SetDataList(const TDataList* list) override;

 protected:
  // Root is the host widget (borrowed). StopsAt tells which descendants
  // keep their controls to themselves; unset: none does.
  TToolCtrlHost(QWidget* root, const TToolHostServices& services, std::function<bool(const QObject*)> stopsAt = {});

  const TToolHostServices& Services() const { return services_; }
  // The owner id whose controls read the host's own values.
  virtual int32_t ValueOwnerID() const = 0;
  // OwnerID -1 becomes OwnerID and ToolID -1 becomes ToolID; with
  // BindPainters list controls get the painter of their content id.
  void BindTo(int32_t ownerID, int32_t toolID, bool bindPainters) const;
  // The rectangle, after showing the control's tab pages when SwitchPages;
  // false when they cannot be shown.
  bool CtrlRect(int32_t ctrlID, TRect& rect, bool switchPages) const;

 private:
  void Collect(const QObject* parent, std::vector<IToolCtrl*>& controls) const;

  QWidget* root_;
  TToolHostServices services_;
  std::function<bool(const QObject*)> stopsAt_;
};

}  // namespace zn
