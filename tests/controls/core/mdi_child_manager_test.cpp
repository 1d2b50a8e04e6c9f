/*
 * Tests how a TMDIChildManager keeps track of the current document window. An activated window
 * reports to the manager, which submits a selection command; the submitter here executes it at
 * once by passing the payload to the provider registered for the command's owner id, which is the
 * manager itself, and its SetData makes the window current. The fixture replaces the window area
 * with a plain list, and the last test repeats the path with a real QMdiArea. The global submitter
 * has to be set before a window is activated.
 */
#include "controls/core/mdi_child_manager.h"

#include <QMdiArea>
#include <gtest/gtest.h>

#include "controls/core/tool_host_fakes.h"

namespace zn {
namespace {

using test::TFakeToolCtrl;

constexpr int32_t kDocProp = 100205;

// Records what is submitted and executes property commands as the
// executor does: the provider of the command's owner id applies the payload.
class TExecutingSubmitter final : public TInterfacedObj, public ILiveCmdSubmitter {
 public:
  // The reference is taken first, so the command stays available to the test after the call. The
  // provider is looked up on each submission; without one the command is still recorded but its
  // payload is applied nowhere. The result of SetData is not used.
  void SubmitCmd(IUserCmd* cmd) override {
    Submitted.push_back(TRef<IUserCmd>(cmd));
    if (TRef<IPropQuery> provider = PropertyOrical().GetProvider(cmd->GetOwnerID()))
      provider->SetData(cmd->GetPayload());
  }
  void Notify(int32_t) override {}
  // Tests change Mode in the middle of a run; 3 stands for playback and 0 for normal work.
  uint8_t GetMode() override { return Mode; }
  uint8_t GetFlags() override { return 0; }

  std::vector<TRef<IUserCmd>> Submitted;
  uint8_t Mode = 0;
};

// Stands in for the window area without touching the windows: BringToFront just notes the request,
// in call order, so a test can tell whether the manager asked for it. Forms holds plain pointers
// and owns nothing.
class TPlainWindowList : public IChildWindowList {
 public:
  std::vector<TChildToolForm*> ChildForms() override { return Forms; }
  void BringToFront(TChildToolForm* form) override { Fronted.push_back(form); }
  std::vector<TChildToolForm*> Forms;
  std::vector<TChildToolForm*> Fronted;
};

// A document window with one control of its own property and one of a
// published one.
class TTestChild : public TChildToolForm {
 public:
  TTestChild(const TToolHostServices& services, TMDIChildManager* manager, int32_t windowID)
      : TChildToolForm(services, manager) {
    auto* content = new QWidget;
    Own = new TFakeToolCtrl(content, TCtrlInfo{-1, kDocProp, -1, 4});
    Published = new TFakeToolCtrl(content, TCtrlInfo{0, kDocProp, -1, 5});
    setWidget(content);
    ToolID = 10060;
    WindowID = windowID;
    // The digit is computed from the id, so the caption is right for ids 0 to 9; id 2 gives "Sign
    // 2".
    SetToolCaption(u"Sign " + std::u16string(1, char16_t(u'0' + windowID)));
    // Comes last, when the content and ToolID are in place. Afterwards the control made with owner
    // -1 carries the manager's owner id and this tool id, while the one made with owner 0 keeps
    // it.
    RebindControls();
  }
  // Answers whatever id is asked with 100 plus the window id, so the value tells which window
  // replied: 102 comes from window 2.
  std::unique_ptr<TData> GetData(int32_t id) override { return std::make_unique<TDataInt>(id, 100 + WindowID); }
  TFakeToolCtrl* Own;
  TFakeToolCtrl* Published;
};

// A null pointer or a value that is not an integer records a failure, and the test goes on with
// whatever value holds, -999 if nothing was written.
int32_t IntOf(const std::unique_ptr<TData>& data) {
  int32_t value = -999;
  EXPECT_TRUE(data && data->GetInt(value));
  return value;
}

class MdiChildManagerTest : public testing::Test {
 protected:
  // The members already exist when this body runs, and the destructor body runs before they go, so
  // the global submitter is set just while submitter_ is alive.
  MdiChildManagerTest() { SetGlobalLiveCmdSubmitter(submitter_); }
  ~MdiChildManagerTest() override { SetGlobalLiveCmdSubmitter(nullptr); }

  // The list gets a plain pointer and owned_ takes ownership, so the returned pointer is good
  // until DestroyChild or the end of the test.
  TTestChild* AddChild(int32_t windowID) {
    auto* child = new TTestChild(host_.Services(), &manager_, windowID);
    windows_.Forms.push_back(child);
    owned_.emplace_back(child);
    return child;
  }
  // A window being destroyed leaves the list first, as an MDI area's does.
  void DestroyChild(TTestChild* child) {
    std::erase(windows_.Forms, child);
    std::erase_if(owned_, [&](const auto& form) { return form.get() == child; });
  }
  // Builds a button command without payload, as playback would pass it. The index names the window
  // and ctrlID the control inside it.
  TRef<IUserCmd> PlaybackCmd(int32_t index, int32_t ctrlID) {
    return MakeRef<TUserCmd>(kMdiChildOwnerID, nullptr, 10060, ctrlID, index, 0, ctBtn, kCmdAllStages, 1023);
  }

  // Publishes 21 for kDocProp. Windows answer the same property with 101 or 102, so a shown value
  // reveals its source.
  test::TOracleScope oracle_{{kDocProp, 21}};
  test::TFakeHostServices host_;
  TRef<TExecutingSubmitter> submitter_ = MakeRef<TExecutingSubmitter>();
  TPlainWindowList windows_;
  TMDIChildManager manager_{kMdiChildOwnerID, windows_};
  // Declared last and therefore destroyed first: the windows go while the manager and host
  // services they were given still exist.
  std::vector<std::unique_ptr<TChildToolForm>> owned_;
};

TEST_F(MdiChildManagerTest, ManagerServesTheCurrentWindowUnderItsOwnerId) {
  EXPECT_EQ(PropertyOrical().GetProvider(kMdiChildOwnerID).get(), static_cast<IPropQuery*>(&manager_));
  EXPECT_EQ(manager_.GetData(kCurrentWindowProp), nullptr) << "no current window: nothing, not -1";
  EXPECT_EQ(manager_.GetData(kDocProp), nullptr);
  AddChild(1);
  TTestChild* second = AddChild(2);
  ASSERT_TRUE(manager_.ActivateChild(2, false));
  EXPECT_EQ(manager_.GetCurrentChild(), second);
  EXPECT_EQ(IntOf(manager_.GetData(kCurrentWindowProp)), 2);
  EXPECT_EQ(IntOf(manager_.GetData(kDocProp)), 102) << "other properties are the current window's";
  EXPECT_TRUE(second->SilentActivate());
  EXPECT_EQ(windows_.Fronted, std::vector<TChildToolForm*>{second});
  {
    // A manager with owner id 0 comes and goes here; its end must not remove the provider
    // registered under kMdiChildOwnerID.
    TPlainWindowList none;
    TMDIChildManager unregistered(0, none);
  }
  EXPECT_NE(PropertyOrical().GetProvider(kMdiChildOwnerID), nullptr);
}

TEST_F(MdiChildManagerTest, ActivatingNonCurrentWindowSubmitsOneSelectionThatMakesItCurrent) {
  TTestChild* first = AddChild(1);
  TTestChild* second = AddChild(2);
  // Called directly, ActivateChild submits nothing, so the single command counted below comes from
  // the second window's activation.
  manager_.ActivateChild(1, false);
  second->ActivationChanged(true);
  ASSERT_EQ(submitter_->Submitted.size(), 1u);
  const IUserCmd& cmd = *submitter_->Submitted[0];
  EXPECT_EQ(cmd.GetOwnerID(), 3);
  EXPECT_EQ(cmd.GetToolID(), 10060);
  EXPECT_EQ(cmd.GetCtrlID(), -1);
  EXPECT_EQ(cmd.GetIndex(), -1);
  EXPECT_EQ(cmd.GetValue(), 0);
  EXPECT_EQ(cmd.GetCmdType(), ctChildSelect);
  EXPECT_EQ(cmd.GetFlags(), 15);
  EXPECT_EQ(cmd.GetCmdID(), 208);
  ASSERT_NE(dynamic_cast<const TDataInt*>(cmd.GetPayload()), nullptr);
  EXPECT_EQ(cmd.GetPayload()->ID, 1);
  // The value is the id of the window to select, and its caption travels along as the description.
  EXPECT_EQ(dynamic_cast<const TDataInt*>(cmd.GetPayload())->Value, 2);
  EXPECT_EQ(cmd.GetPayload()->Desc, u"Sign 2");

  EXPECT_EQ(manager_.GetCurrentChild(), second) << "executing the command selected it";
  EXPECT_EQ(manager_.GetActiveChild(), second);
  EXPECT_FALSE(first->SilentActivate());
  EXPECT_TRUE(second->WasActive());
  second->ActivationChanged(true);
  EXPECT_EQ(submitter_->Submitted.size(), 1u) << "the current window's activation is silent";
  second->ActivationChanged(false);
  EXPECT_EQ(manager_.GetActiveChild(), nullptr);
  EXPECT_TRUE(second->WasActive()) << "a one-way latch";
}

TEST_F(MdiChildManagerTest, SelectingTheCurrentWindowAgainOnlyActsDuringPlayback) {
  TTestChild* child = AddChild(1);
  manager_.ActivateChild(1, false);
  child->showMinimized();
  // ActivateChild has already asked for the window to be fronted, so the record is emptied to
  // catch just what SetData causes.
  windows_.Fronted.clear();
  TDataInt same(kCurrentWindowProp, 1);
  EXPECT_FALSE(manager_.SetData(&same));
  EXPECT_TRUE(windows_.Fronted.empty());
  EXPECT_TRUE(child->isMinimized());
  submitter_->Mode = 3;
  // SetData reports false again because the current window has not changed, yet in playback mode
  // it fronts and restores the window.
  EXPECT_FALSE(manager_.SetData(&same));
  EXPECT_EQ(windows_.Fronted, std::vector<TChildToolForm*>{child});
  EXPECT_FALSE(child->isMinimized()) << "restored during playback";
  TDataInt unknown(kCurrentWindowProp, 9);
  EXPECT_FALSE(manager_.SetData(&unknown));
  EXPECT_EQ(manager_.GetCurrentChild(), child);
}

TEST_F(MdiChildManagerTest, NegativeIdClearsTheCurrentWindowAndUnknownIdsFail) {
  AddChild(1);
  manager_.ActivateChild(1, false);
  windows_.Fronted.clear();
  // An id that no window has leaves the current window as it was.
  EXPECT_FALSE(manager_.ActivateChild(5, false));
  EXPECT_EQ(manager_.CurrentWindowID(), 1);
  // Unlike an unknown id, -1 counts as success: it clears the selection and brings nothing to the
  // front.
  EXPECT_TRUE(manager_.ActivateChild(-1, true));
  EXPECT_EQ(manager_.GetCurrentChild(), nullptr);
  EXPECT_EQ(manager_.CurrentWindowID(), -1);
  EXPECT_TRUE(windows_.Fronted.empty());
}

TEST_F(MdiChildManagerTest, PlaybackGoesToTheWindowOfTheCommandIndex) {
  TTestChild* first = AddChild(1);
  TTestChild* second = AddChild(2);
  manager_.ActivateChild(1, false);
  // Index -1 goes to the current window, here window 1; index 2 goes to window 2 although it is
  // not current; index 7 fits no window and is dropped. Each window therefore plays one command.
  manager_.SimulateCmd(PlaybackCmd(-1, 4).get());
  manager_.SimulateCmd(PlaybackCmd(2, 4).get());
  manager_.SimulateCmd(PlaybackCmd(7, 4).get());
  EXPECT_EQ(first->Own->Played.size(), 1u);
  EXPECT_EQ(second->Own->Played.size(), 1u);
  manager_.HighlightCtrl(2, 5, true);
  EXPECT_TRUE(second->Published->Highlighted);
  EXPECT_TRUE(manager_.DisplayCtrl(2, 5, nullptr).Shown);
  EXPECT_FALSE(manager_.DisplayCtrl(7, 5, nullptr).Shown);
  manager_.UnDisplayCtrl(2, 5);
  EXPECT_FALSE(second->Published->Highlighted);
}

TEST_F(MdiChildManagerTest, DestroyedCurrentWindowLeavesNoCurrentWindow) {
  TTestChild* child = AddChild(1);
  manager_.ActivateChild(1, false);
  manager_.SetActiveChild(child);
  // The window is both current and active when it goes. The manager has to forget it in both
  // roles, or the calls below would reach a destroyed object.
  DestroyChild(child);
  EXPECT_EQ(manager_.GetData(kCurrentWindowProp), nullptr);
  EXPECT_EQ(manager_.GetData(kDocProp), nullptr);
  EXPECT_EQ(manager_.GetActiveChild(), nullptr);
  TDataInt other(kDocProp, 3);
  // A property other than the current window is meant for the current window's own data; with no
  // such window the result is false.
  EXPECT_FALSE(manager_.SetData(&other));
}

TEST_F(MdiChildManagerTest, WindowControlsBindToTheManagerAndShowTheirValues) {
  TTestChild* child = AddChild(1);
  EXPECT_EQ(child->Own->Info.OwnerID, 3);
  EXPECT_EQ(child->Own->Info.ToolID, 10060);
  EXPECT_EQ(child->Published->Info.OwnerID, 0);
  manager_.UpdateAllChildren();
  EXPECT_EQ(child->Own->LastShown(), 101) << "owner 3 reads the window";
  EXPECT_EQ(child->Published->LastShown(), 21) << "others read the oracle";
  // With the host's flags at 0 both controls are given no value, whichever source they read from.
  host_.Flags = 0;
  manager_.UpdateAllChildren();
  EXPECT_EQ(child->Own->LastShown(), std::nullopt);
  EXPECT_EQ(child->Published->LastShown(), std::nullopt);

  // Id 0 names the window itself, other ids the controls in it.
  EXPECT_EQ(child->GetCtrl(0), child);
  EXPECT_EQ(child->GetCtrl(5), child->Published);
  EXPECT_EQ(child->HandleToolMessage(kToolFormQueryMsg), 1);
  EXPECT_EQ(child->HandleToolMessage(1035), 0);
  EXPECT_EQ(child->windowTitle(), "Sign 1");
  TRect untouched{1, 2, 3, 4};
  // An unknown control id returns false and leaves the caller's rectangle as it was.
  EXPECT_FALSE(child->GetCtrlRect(9, untouched));
  EXPECT_EQ(untouched, (TRect{1, 2, 3, 4}));
  EXPECT_TRUE(child->GetCtrlRect(5, untouched));
}

TEST_F(MdiChildManagerTest, ClickingAWindowInAnMdiAreaSelectsItOnce) {
  QMdiArea area;
  TMdiAreaWindowList list(&area);
  TMDIChildManager manager(kMdiChildOwnerID, list);
  auto* first = new TTestChild(host_.Services(), &manager, 1);
  auto* second = new TTestChild(host_.Services(), &manager, 2);
  // addSubWindow makes the area the parent of the window, so the test does not delete it.
  area.addSubWindow(first);
  area.addSubWindow(second);
  area.resize(400, 300);
  area.show();
  first->show();
  second->show();
  ASSERT_EQ(list.ChildForms(), (std::vector<TChildToolForm*>{first, second}));
  ASSERT_TRUE(manager.ActivateChild(1, false));
  EXPECT_EQ(area.activeSubWindow(), first);
  // Showing the windows may activate them and submit commands; the count starts again from here.
  submitter_->Submitted.clear();

  // The area's activation submits one command, and executing it activates the same window again.
  // That second activation must stay silent, or selecting would submit without end.
  area.setActiveSubWindow(second);  // as a click on it does
  ASSERT_EQ(submitter_->Submitted.size(), 1u);
  EXPECT_EQ(manager.GetCurrentChild(), second);
  EXPECT_EQ(manager.GetActiveChild(), second);
  EXPECT_EQ(area.activeSubWindow(), second);
  EXPECT_TRUE(manager.ActivateChild(1, false));
  EXPECT_EQ(area.activeSubWindow(), first);
  EXPECT_EQ(submitter_->Submitted.size(), 1u) << "the manager's own activation submits nothing";
}

}  // namespace
}  // namespace zn
