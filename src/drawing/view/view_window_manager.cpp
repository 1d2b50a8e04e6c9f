/*
 * Holds the single process-wide manager in a file-local owner and notifies followers when the
 * primary window changes.
 */
#include "drawing/view/view_window_manager.h"

#include <utility>

namespace zn {

namespace {

std::unique_ptr<TViewWindowManager> viewWindowManager;

}  // namespace

void TViewWindowManager::SetPrimaryWindow(TViewWindow* w) {
  if (w == primaryWindow_) return;
  // Stored before the call, so a handler reading PrimaryWindow() gets the new window.
  primaryWindow_ = w;
  if (OnPrimaryChanged) OnPrimaryChanged(this);
}

TViewWindowManager* ViewWindowManager() { return viewWindowManager.get(); }

std::unique_ptr<TViewWindowManager> SetViewWindowManager(std::unique_ptr<TViewWindowManager> manager) {
  return std::exchange(viewWindowManager, std::move(manager));
}

}  // namespace zn
