#pragma once
// TMDIChildManager: the one manager of the MDI child tool forms. It knows
// the current child (the one the command stream last selected) and the
// active child (the one last activated), serves property 1 "current
// window" under its owner id, forwards other properties and playback
// requests to the right window, and refreshes all windows.
//
// It owns no window: it reads them from a window list (the MDI area of the
// main form; tests give a plain list).
#include <QObject>
#include <QPointer>
#include <vector>

#include "controls/core/child_tool_form.h"
#include "controls/core/tool_button_contract.h"

class QMdiArea;

namespace zn {

class IChildWindowList {
 public:
  virtual ~IChildWindowList() = default;
  virtual std::vector<TChildToolForm*> ChildForms() = 0;
  // Makes Form the active child of its area.
  virtual void BringToFront(TChildToolForm* form) = 0;
};

// The child tool forms of an MDI area, in the area's creation order.
class TMdiAreaWindowList : public IChildWindowList {
 public:
  explicit TMdiAreaWindowList(QMdiArea* area);
  std::vector<TChildToolForm*> ChildForms() override;
  void BringToFront(TChildToolForm* form) override;

 private:
  QPointer<QMdiArea> area_;
};

class TMDIChildManager : public QObject, public TFormOwnedInterface, public IPropQuery {
 public:
  // Registers itself with the property oracle under OwnerID when it is above
  // 0. Windows (borrowed) must outlive the manager.
  TMDIChildManager(int32_t ownerID, IChildWindowList& windows);
  ~TMDIChildManager() override;

  int32_t OwnerID() const { return ownerID_; }
  TChildToolForm* FindChild(int32_t windowID) const;
  TChildToolForm* GetCurrentChild() const { return currentChild_; }
  int32_t CurrentWindowID() const { return currentWindowID_; }
  TChildToolForm* GetActiveChild() const { return activeChild_; }

  // The window with WindowID (null for a negative id) becomes current and
  // comes to front, restored from minimised when Restore; false when no
  // window has a non-negative WindowID.
  bool ActivateChild(int32_t windowID, bool restore);
  // Form's own activation, caused here, stays silent.
  void SetCurrentChild(TChildToolForm* form);
  void SetActiveChild(TChildToolForm* form);
  // A window being destroyed stops being current and active.
  void RemoveChild(TChildToolForm* form);
  void BringChildToFront(TChildToolForm* form);
  void UpdateAllChildren();

  // Property 1: the current window id (null without a current window);
  // others: the current child's.
  std::unique_ptr<TData> GetData(int32_t propertyID) override;
  // Property 1: activates the window when the id differs from the current
  // one; during command playback the current window is brought to front and
  // restored either way. Others: the current child's.
  bool SetData(const TData* data) override;
  void SetDataList(const TDataList* list) override;

  TShowCtrlRes DisplayCtrl(int32_t windowID, int32_t ctrlID, const TData* payload);
  void UnDisplayCtrl(int32_t windowID, int32_t ctrlID);
  void HighlightCtrl(int32_t windowID, int32_t ctrlID, bool isHighlighted);
  // Played by the window whose id is the command's Index, or by the current
  // child when the Index is negative.
  void SimulateCmd(IUserCmd* cmd);

 private:
  IChildWindowList& windows_;
  int32_t ownerID_;
  QPointer<TChildToolForm> currentChild_;
  int32_t currentWindowID_ = -1;
  QPointer<TChildToolForm> activeChild_;
  bool registered_ = false;
};

}  // namespace zn
