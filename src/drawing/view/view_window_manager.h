#pragma once
// TViewWindowManager: the process-wide record of which view window is the
// primary one (the view of the active document window), whose changes the
// application manager follows. Created by the shell at start-up; tests
// create and free their own. GUI thread only.
#include <memory>

#include "foundation/delegate.h"

namespace zn {

class TViewWindow;

class TViewWindowManager {
 public:
  using TNotifyEvent = TDelegate<void(TViewWindowManager*)>;

  // Stores W and calls OnPrimaryChanged when W differs from the primary one.
  void SetPrimaryWindow(TViewWindow* w);
  TViewWindow* PrimaryWindow() const { return primaryWindow_; }

  TNotifyEvent OnPrimaryChanged;

 private:
  TViewWindow* primaryWindow_ = nullptr;  // not owned
};

// The process-wide manager, or null while none exists.
TViewWindowManager* ViewWindowManager();
// Makes Manager the process-wide one (null removes it) and returns the one
// it replaces.
std::unique_ptr<TViewWindowManager> SetViewWindowManager(std::unique_ptr<TViewWindowManager> manager);

}  // namespace zn
