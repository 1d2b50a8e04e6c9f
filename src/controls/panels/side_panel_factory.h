#pragma once
// TSidePanelFactory: the base of the side panels' control factories. It
// keeps the panels' services and leaves a panel that has no parent yet (a
// fly-out's panel before the fly-out first opens) hidden, refreshing only
// its values: shown without a parent it would become a window of its own.
#include "controls/panels/panel_services.h"
#include "framework/tools/edit_frame_factory.h"

namespace zn {

class TSidePanelFactory : public TBaseEditCtrlFrameControlFactory {
 public:
  void UpdateControl(ITool* tool) override;

 protected:
  explicit TSidePanelFactory(TSidePanelServices services, IToolUsage* tools = nullptr)
      : TBaseEditCtrlFrameControlFactory(tools), services_(std::move(services)) {}

  const TSidePanelServices& Services() const { return services_; }

 private:
  TSidePanelServices services_;
};

}  // namespace zn
