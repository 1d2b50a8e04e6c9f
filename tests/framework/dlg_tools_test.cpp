// Dialog forms as property providers with bound tool controls, and dialog
// tools that are available exactly while a caller runs them.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "controls/core/static_check_box.h"
#include "foundation/commands/property_orical.h"
#include "framework/builder/dlg_tools.h"
#include "framework/builder/main_form_messages.h"
#include "framework/commands/cmd_processor.h"
#include "tool_fakes.h"

namespace zn::test {
namespace {

// Stands for the owner whose property requests the forms under test answer.
constexpr int32_t kOwner = 250;

// Keeps finished and abandoned runs apart, so a test can tell a dialog that closed with a result
// from a tool that went away while still running.
class TRecordingCaller final : public TInterfacedObj, public IDlgCaller {
 public:
  void DialogDone(const TDlgResult& result) override { Results.push_back(result.ModalResult); }
  void DialogAbandoned() override { ++Abandoned; }
  std::vector<int32_t> Results;
  int Abandoned = 0;
};

class DlgToolsTest : public ::testing::Test {
 protected:
  // The oracle is global, so each test puts in a fresh one and keeps the old one until TearDown.
  // Without the swap, a provider registered by one test would still answer in the next.
  void SetUp() override { previous = SetPropertyOrical(std::make_unique<TPropertyOrical>()); }
  void TearDown() override { SetPropertyOrical(std::move(previous)); }
  TToolHostServices Services() {
    TToolHostServices services;
    // The lambda reads flags on each call, so a test may change them after the services are built.
    // It captures the fixture, which must therefore outlive the forms that use these services.
    services.GuiFlags = [this] { return flags; };
    return services;
  }

  std::unique_ptr<TPropertyOrical> previous;
  uint8_t flags = kGuiStartFlags;
  TControlServices controls;
};

TEST_F(DlgToolsTest, BindingFillsOnlyTheIdsAControlWasDesignedWithout) {
  TToolInit init;
  init.ToolID = 42;
  auto tool = MakeRef<TGenericTool>(init);
  TModalDlgToolForm form(kOwner, tool, Services());
  auto* own = new TStaticCheckBox(controls, &form);
  own->OwnerID = 7;
  auto* unbound = new TStaticCheckBox(controls, &form);
  // Binding needs the controls in place, so Start comes after both are created. The preset owner 7
  // survives, while the unset IDs are filled in: tool 42 on the first control and owner 250 on the
  // second.
  form.Start();
  EXPECT_EQ(own->OwnerID, 7);
  EXPECT_EQ(own->ToolID, 42);
  EXPECT_EQ(unbound->OwnerID, kOwner);
}

TEST_F(DlgToolsTest, TheFormIsItsOwnersProviderWhileItLives) {
  struct TOther final : TInterfacedObj, IPropQuery {
    std::unique_ptr<TData> GetData(int32_t) override { return nullptr; }
    bool SetData(const TData*) override { return false; }
    void SetDataList(const TDataList*) override {}
  };
  auto other = MakeRef<TOther>();
  // Another provider holds the owner first. The form displaces it, and when the form goes the slot
  // is left empty instead of falling back to the earlier provider.
  PropertyOrical().RegisterProvider(kOwner, other.get());
  {
    TModalDlgToolForm form(kOwner, nullptr, Services());
    EXPECT_NE(PropertyOrical().GetProvider(kOwner), TRef<IPropQuery>(other.get()));
  }
  EXPECT_EQ(PropertyOrical().GetProvider(kOwner), nullptr);
}

TEST_F(DlgToolsTest, ControlIdZeroIsTheFormItselfAndLeavesTheRectangle) {
  TModalDlgToolForm form(kOwner, nullptr, Services());
  TRect rect{1, 2, 3, 4};
  // ID 0 succeeds without writing to the rectangle, so a caller has to pass in one that already
  // holds a usable value. ID 5 matches no control and fails.
  EXPECT_TRUE(form.GetCtrlRect(0, rect));
  EXPECT_EQ(rect, (TRect{1, 2, 3, 4}));
  EXPECT_FALSE(form.GetCtrlRect(5, rect));
}

TEST_F(DlgToolsTest, ClosingIsRefusedDuringPlaybackAndWithoutInput) {
  struct TCase {
    uint8_t Flags;
    bool Closes;
  };
  // Accepting hides the form only with the start flags as they are. Having no flags at all, or
  // adding the playback bit to the start flags, leaves the form visible.
  for (const TCase& c : {TCase{kGuiStartFlags, true}, TCase{0, false},
                         TCase{static_cast<uint8_t>(kGuiStartFlags | kCmdFlagPlayback), false}}) {
    flags = c.Flags;
    TModalDlgToolForm form(kOwner, nullptr, Services());
    form.show();
    form.accept();
    EXPECT_EQ(form.isVisible(), !c.Closes) << int(c.Flags);
  }
}

TEST_F(DlgToolsTest, DialogToolRunsFromStartToCloseAndReportsTheResult) {
  TMainFormMessages messages(nullptr);
  std::vector<intptr_t> posted;
  messages.AddHook(kToolStateMsg, [&posted](intptr_t wParam, intptr_t&) {
    posted.push_back(wParam);
    return false;
  });
  auto tool = MakeRef<TDlgTool>(9, nullptr, "Dialog", 0, nullptr, &messages);
  auto caller = MakeRef<TRecordingCaller>();
  tool->UpdateState();
  EXPECT_EQ(tool->GetState() & kToolAvailable, 0);
  tool->StartDialog(nullptr, caller);
  // A second start during a run is refused, and the checks below show that the first run carries
  // on undisturbed.
  EXPECT_THROW(tool->StartDialog(nullptr, caller), EAssertionFailed);
  tool->UpdateState();
  EXPECT_EQ(tool->GetState(), kToolAvailable | kToolEnabled);
  auto result = std::make_unique<TDlgResult>();
  result->ModalResult = 1;
  tool->DialogClosed(std::move(result));
  EXPECT_EQ(caller->Results, std::vector<int32_t>({1}));
  // The first close ended the run, so a second one has nothing to finish and asserts.
  EXPECT_THROW(tool->DialogClosed(std::make_unique<TDlgResult>()), EAssertionFailed);
  tool->UpdateState();
  EXPECT_EQ(tool->GetState() & kToolAvailable, 0);
  // Queued messages reach the hook only once events are processed. One complete run yields two
  // entries, both carrying tool ID 9.
  QCoreApplication::processEvents();
  EXPECT_EQ(posted, std::vector<intptr_t>({9, 9}));
}

TEST_F(DlgToolsTest, AToolThatGoesWhileRunningTellsItsCaller) {
  auto caller = MakeRef<TRecordingCaller>();
  {
    // The inner scope holds the test's only reference to the tool, so leaving it drops that
    // reference in mid-run.
    auto tool = MakeRef<TDlgTool>(9, nullptr, "Dialog", 0);
    tool->StartDialog(nullptr, caller);
  }
  EXPECT_EQ(caller->Abandoned, 1);
}

}  // namespace
}  // namespace zn::test
