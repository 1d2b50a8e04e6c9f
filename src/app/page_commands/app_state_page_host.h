#pragma once
// The page commands' host over the application state: its active document
// and page, the document's undo manager and the edit-state changer's
// selection road.
#include "app/page_commands/page_command_services.h"

namespace zn {

class TAppState;

class TAppStatePageHost final : public IPageCommandHost {
 public:
  explicit TAppStatePageHost(TAppState& state) : state_(state) {}

  TZnDocument* ActiveDocument() override;
  TznPageObj* ActivePage() override;
  void ExecuteUndo(TRef<TZnUndo> step) override;
  void SetSelection(const TInterfaceList& items) override;

 private:
  TAppState& state_;
};

}  // namespace zn
