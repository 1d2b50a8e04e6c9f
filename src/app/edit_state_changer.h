#pragma once
// Brackets changes of the current edit state. Changes nest: the outermost
// EndChange compares the new state with the old one, applies it once and
// raises the application tasks once.
#include <cstdint>
#include <optional>

#include "app/current_edit_state.h"

namespace zn {

class TAppState;

class TEditStateChanger {
 public:
  explicit TEditStateChanger(TAppState& appState) : appState_(appState) {}
  TEditStateChanger(const TEditStateChanger&) = delete;
  TEditStateChanger& operator=(const TEditStateChanger&) = delete;

  void BeginChange();
  void EndChange();
  // Drops the open change without applying it.
  void CancelChange();
  // An open change that names Window (going away) names no window, layer or
  // mode instead.
  void ForgetEditWindow(IEditWindow* window);
  int32_t Depth() const { return depth_; }

  // Each runs inside a change of its own.
  void SetEditWindowByID(int32_t windowID);
  void SetEditModeByID(int32_t modeID);
  void SetEditMode(IAppEditMode* mode);
  // Makes Items the selection: picks the window and layer that show the
  // first item and a mode that accepts them.
  void SetSelection(const TInterfaceList& items);

 private:
  void CompareStates();
  void CommitChange();
  void SyncDocFromWindow();
  void SyncModeFromWindow();
  // The window, layer and mode that show the first item (one change).
  void ChooseViewFor(const TInterfaceList& items, IznLinkObj* first);
  // The items of the first item's document become its selection.
  void PutIntoOwnSelection(const TInterfaceList& items, int32_t itemDocID);

  TAppState& appState_;
  int32_t depth_ = 0;
  std::optional<TCurrentEditState> oldState_;
  std::optional<TCurrentEditState> newState_;
};

}  // namespace zn
