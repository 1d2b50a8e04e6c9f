/*
 * Checks the factory that gives a tool its panel frame, using a real tool registered with a real
 * tool manager. Creating and freeing go through the tool, which holds the factory; state updates,
 * playback requests and rectangle queries are then made on the factory directly, and it finds the
 * frame through the tool. Several tests therefore also cover the time before a frame exists or
 * after it is freed. The last two tests need no fixture: one checks host services built from GUI
 * flags and a painter registry, the other the base factory, which makes no frame.
 */
#include "framework/tools/edit_frame_factory.h"

#include <QPointer>
#include <gtest/gtest.h>

#include "controls/core/tool_host_fakes.h"
#include "foundation/assertion.h"
#include "framework/tools/generic_tool.h"
#include "framework/tools/tool_host_services.h"
#include "framework/tools/tool_man.h"

namespace zn {
namespace {

using test::TFakeToolCtrl;

class TSilentOutput final : public IDebugOutput {
 public:
  void WriteLine(std::string_view) override {}
};

// A panel with one control (CtrlID 5) of a published property.
class TPanel : public TEditCtrlFrame {
 public:
  TPanel(const TToolHostServices& services, ITool* tool, IDebugOutput& output)
      : TEditCtrlFrame(services, 0, TRef<ITool>(tool), output) {
    // The control starts with tool ID -1, meaning unbound. Creating the frame for tool 155 fills
    // that in, which the first test checks.
    Control = new TFakeToolCtrl(this, TCtrlInfo{0, 100205, -1, 5});
  }
  TFakeToolCtrl* Control;
};

class TPanelFactory : public TBaseEditCtrlFrameControlFactory {
 public:
  TPanelFactory(const TToolHostServices& services, IToolUsage* tools)
      : TBaseEditCtrlFrameControlFactory(tools), services_(services) {}
  TEditCtrlFrame* CreateFrame(ITool* tool) override {
    // The frame receives output_ by reference, so it must not outlive this factory.
    return TEditCtrlFrame::Create<TPanel>(services_, tool, output_);
  }

 private:
  TToolHostServices services_;
  TSilentOutput output_;
};

class EditFrameFactoryTest : public testing::Test {
 protected:
  EditFrameFactoryTest() {
    tool_ = MakeRef<TGenericTool>(TToolInit{155, 0, 0, 0, 0, 0, "Anchor"});
    tool_->ControlFactory = factory_;
    tools_.RegisterTool(tool_);
  }
  // Frees the frame while the factory, host and oracle it relies on are still alive. After the
  // freeing test this is a second call, which has to be harmless.
  ~EditFrameFactoryTest() override { tool_->FreeControl(); }

  TPanel* Panel() { return dynamic_cast<TPanel*>(tool_->GetControl()); }

  // Property 100205 has the value 21, which is what the control is expected to show after each
  // update. Being declared first, the oracle is destroyed last.
  test::TOracleScope oracle_{{100205, 21}};
  test::TFakeHostServices host_;
  TToolMan tools_;
  // The initialiser uses host_ and tools_, so both must stay declared above it.
  TRef<TPanelFactory> factory_ = MakeRef<TPanelFactory>(host_.Services(), &tools_);
  TRef<TGenericTool> tool_;
};

TEST_F(EditFrameFactoryTest, ToolStateDecidesVisibilityAndEnablingThenValuesAreReread) {
  tool_->CreateControl();
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->Control->Info.ToolID, 155);
  struct TCase {
    TToolState State;
    bool Visible;
    bool Enabled;
  };
  // Bit 0x01 makes the frame visible, 0x02 enables it and 0x80 hides it whatever 0x01 says. So
  // 0x83 gives a hidden frame that is still enabled, and 0x01 a visible one that is disabled.
  for (const TCase& c : {TCase{0x03, true, true}, TCase{0x81, false, false}, TCase{0x01, true, false},
                         TCase{0x83, false, true}, TCase{0x02, false, true}}) {
    tool_->State = c.State;
    // Emptied so that the 21 found below can only come from this update and not from an earlier
    // case.
    Panel()->Control->Shown.clear();
    factory_->UpdateControl(tool_.get());
    EXPECT_EQ(!Panel()->isHidden(), c.Visible) << "state " << c.State;
    EXPECT_EQ(Panel()->isEnabled(), c.Enabled) << "state " << c.State;
    EXPECT_EQ(Panel()->Control->LastShown(), 21) << "state " << c.State;
  }
}

TEST_F(EditFrameFactoryTest, FreeingDetachesAndDestroysTheFrame) {
  QWidget dock;
  tool_->CreateControl();
  Panel()->setParent(&dock);
  // QPointer turns null when its widget is destroyed. No events are processed before the check, so
  // the frame has to be deleted at once and not by a deferred deletion.
  QPointer<QWidget> panel(Panel());
  tool_->FreeControl();
  EXPECT_TRUE(panel.isNull());
  EXPECT_TRUE(dock.children().isEmpty());
  factory_->UpdateControl(tool_.get());  // no control: nothing
  factory_->FreeControl(tool_.get());
}

TEST_F(EditFrameFactoryTest, PlaybackRequestsGoToTheToolsFrame) {
  // Shown starts as true, so finding it false proves that the call overwrote the result even
  // though there was no control.
  TShowCtrlRes result{true, 1, {}, {}, {}};
  factory_->DisplayCtrl(tool_.get(), 5, result, nullptr);
  EXPECT_FALSE(result.Shown) << "zeroed without a control";
  tool_->CreateControl();
  factory_->DisplayCtrl(tool_.get(), 5, result, nullptr);
  EXPECT_TRUE(result.Shown);
  factory_->HighlightCtrl(tool_.get(), 5, true);
  EXPECT_TRUE(Panel()->Control->Highlighted);
  factory_->UnDisplayCtrl(tool_.get(), 5);
  EXPECT_FALSE(Panel()->Control->Highlighted);
  TRef<IUserCmd> cmd = MakeControlCmd(TCtrlInfo{0, 100205, 155, 5}, nullptr, ctBtn);
  factory_->SimulateCmd(tool_.get(), cmd.get());
  EXPECT_EQ(Panel()->Control->Played.size(), 1u);
  EXPECT_THROW(factory_->DisplayCtrl(nullptr, 5, result, nullptr), EAssertionFailed);
}

TEST_F(EditFrameFactoryTest, ControlRectangleNeedsALookupAToolAndItsFrame) {
  TRect rect{1, 2, 3, 4};
  EXPECT_FALSE(factory_->GetCtrlRect(155, 5, rect)) << "no control yet";
  EXPECT_FALSE(factory_->GetCtrlRect(999, 5, rect)) << "no such tool";
  EXPECT_FALSE(MakeRef<TPanelFactory>(host_.Services(), nullptr)->GetCtrlRect(155, 5, rect)) << "no lookup";
  // All three failed lookups must leave the caller's rectangle as it was.
  EXPECT_EQ(rect, (TRect{1, 2, 3, 4}));
  tool_->CreateControl();
  Panel()->show();
  ASSERT_TRUE(factory_->GetCtrlRect(155, 5, rect));
  const QPoint topLeft = Panel()->Control->mapToGlobal(QPoint(0, 0));
  // The rectangle is in screen coordinates, and its right and bottom are the left and top plus the
  // control's size of 40 by 21.
  EXPECT_EQ(rect, (TRect{topLeft.x(), topLeft.y(), topLeft.x() + 40, topLeft.y() + 21}));
}

TEST(FrameworkHostServices, FlagsAndPaintersComeFromTheFramework) {
  TGuiFlags flags;
  TPropRegistry registry;
  const auto painter = MakeRef<TBaseDynamicPainter>(nullptr);
  registry.RegisterPainter(300, painter);
  const TToolHostServices services = FrameworkHostServices(flags, registry);
  EXPECT_FALSE(services.ShowsValues());
  // The flags change after the services were built and the answer changes too, so the services
  // read the live object, which must outlive them.
  flags.Set(kGuiStartFlags);
  EXPECT_TRUE(services.ShowsValues());
  EXPECT_EQ(services.Painter(300).get(), static_cast<IDynamicPainter*>(painter.get()));
  EXPECT_EQ(services.Painter(301), nullptr);
  EXPECT_FALSE(services.CustomEditor);
}

TEST(EditFrameFactoryBase, MakesNoFrameAndRejectsAForeignControl) {
  const auto factory = MakeRef<TBaseEditCtrlFrameControlFactory>();
  const auto tool = MakeRef<TGenericTool>(TToolInit{12, 0, 0, 0, 0, 0, "Page host"});
  EXPECT_EQ(factory->CreateControl(tool.get()), nullptr);
  class TOther : public TToolControl {};
  TOther other;
  tool->Control = &other;
  EXPECT_THROW(factory->UpdateControl(tool.get()), EAssertionFailed);
  // The control is a local that is destroyed before the tool, so the tool must let go of it first.
  tool->Control = nullptr;
}

}  // namespace
}  // namespace zn
