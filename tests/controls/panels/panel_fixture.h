#pragma once
// The stage of the side panel tests: a process-wide oracle with the given
// published values, a live command submitter that records, host services
// that show values, a count of fly-out closings and a fake clock for the
// controls.
#include <gtest/gtest.h>

#include <QPointer>

#include "controls/core/control_fakes.h"
#include "controls/core/tool_host_fakes.h"
#include "controls/panels/panel_services.h"
#include "foundation/data/data_values.h"
#include "framework/tools/generic_tool.h"
#include "support/recording_submitter.h"

namespace zn::test {

class PanelFixture : public testing::Test {
 protected:
  void SetUp() override { previous_ = SetGlobalLiveCmdSubmitter(submitter); }
  void TearDown() override { SetGlobalLiveCmdSubmitter(previous_); }

  TSidePanelServices Services() {
    TSidePanelServices services;
    services.Host = host.Services();
    services.Controls = controls.Services();
    services.CloseFlyouts = [this] { ++flyoutsClosed; };
    return services;
  }
  // The one command submitted since the test began (fails otherwise).
  IUserCmd* OnlyCommand() const {
    EXPECT_EQ(submitter->Submitted.size(), 1u);
    return submitter->Submitted.empty() ? nullptr : submitter->Submitted.back().get();
  }
  static int32_t IntOf(IUserCmd* cmd) {
    int32_t value = 0;
    EXPECT_TRUE(cmd && cmd->GetPayload() && cmd->GetPayload()->GetInt(value));
    return value;
  }

  TRef<TRecordingSubmitter> submitter = MakeRef<TRecordingSubmitter>();
  TFakeHostServices host;
  TFakeControlServices controls;
  int32_t flyoutsClosed = 0;

 private:
  TRef<ILiveCmdSubmitter> previous_;
};

}  // namespace zn::test
