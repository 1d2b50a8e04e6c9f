/*
 * Runs edit tools through a real control factory inside a fly-out rig and checks the value editors
 * that result. The fixture gives the factory two hooks, one that makes an editor for a property
 * and one that shows a value in it, both backed by small tables in the fixture. A test registers
 * tools with AddEdit, lets rig.Build put them on the panel, and then drives them by typing, by
 * publishing a state word, or through the factory's display and highlight calls. Tools have to be
 * registered before Build, and Control and Editor are useful only once a control exists.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <map>

#include "controls/core/gui_server.h"
#include "controls/themed/base_edit_ctrl.h"
#include "controls/themed/edits/spin_edit_ctrl.h"
#include "controls/themed/value_editor_factory.h"
#include "flyout_rig.h"
#include "foundation/data/data_values.h"
#include "framework/flyouts/flyout_panel.h"

namespace zn {
namespace {

using test::TFlyoutRig;

constexpr int32_t kOwnerID = 7;
constexpr int32_t kWidthProp = 601;
constexpr int32_t kEditID = 10031;    // an edit tool in the tool box
constexpr int32_t kThemeOpenerID = 10022;  // a default-action button in the tool box, opens kThemePanelID
constexpr int32_t kThemePanelID = 12000;
constexpr int32_t kChoiceID = 12001;

// Edit tools in the docked tool box, their editors made from a small
// property table and shown from a value table that stands in for the
// property oracle.
struct ThemeEditCtrls : testing::Test {
  ThemeEditCtrls() {
    TThemeCtrlHooks hooks;
    hooks.CreatePropCtrl = [this](const TToolBinding& binding, int32_t editorID, int32_t) -> QWidget* {
      // Counted before the property is looked at, so made holds the number of requests, including
      // those that return no editor.
      ++made;
      TProperty prop(binding.PropertyID, "Width", "", "", nullptr);
      prop.PropType = ptSize;
      if (binding.PropertyID != kWidthProp) return nullptr;
      TValueEditorServices services{LiveSubmitProc(), &space};
      return CreateValueEditor(prop, editorID, {binding.OwnerID, binding.PropertyID, binding.ToolID, 0}, nullptr,
                               services);
    };
    hooks.EditorCallback = [this](QWidget* editor) {
      auto* control = dynamic_cast<IToolCtrl*>(editor);
      const auto it = values.find(control->GetCtrlInfo().PropertyID);
      const TDataFloat value(it == values.end() ? 0 : it->first, it == values.end() ? 0 : it->second);
      // A property missing from the table is shown as null, meaning no value, and not as the zero
      // that the local object then holds.
      control->DisplayData(it == values.end() ? nullptr : &value);
    };
    // The hooks have to be filled in before this call, which hands them over. They capture the
    // fixture, so the factory must not call them after the fixture is gone.
    factory = MakeRef<TBaseThemeCtrl_Factory>(rig.Fakes.Services(), &rig.FlyoutVar, nullptr, hooks);
    rig.AddFlyoutPanel(kFlyoutRootToolID, 0, 0, 0);
  }

  // Prepares a tool but makes no control; that happens in rig.Build or in a direct CreateControl
  // call. The factory, slot manager and state server are set before the tool is registered. The
  // result is a plain pointer to a tool that the rig's tool list can find by id.
  TGenericAutoTool* AddEdit(int32_t id, int32_t propertyID, TEditCtrlStyle style = ecsLeftText, int32_t defWidth = 0) {
    auto params = std::make_unique<TEditThemeCtrlParams>();
    params->EditStyle = style;
    params->DefWidth = defWidth;
    TAutoToolBinding binding;
    binding.PropertyID = propertyID;
    binding.OwnerID = kOwnerID;
    auto tool = MakeRef<TGenericAutoTool>(TToolInit{id, kFlyoutRootToolID, 0, 5, 0, -1, "Width"}, binding, &rig.Tools);
    tool->SetData(std::move(params));
    tool->ControlFactory = factory;
    tool->SlotManager = TRef<ISlotManager>(rig.Flyouts.get());
    tool->StateServer = rig.States;
    rig.Tools.RegisterTool(tool);
    return tool.get();
  }
  TBaseEditCtrl* Control(int32_t id) { return dynamic_cast<TBaseEditCtrl*>(rig.Tools.GetTool(id)->GetControl()); }
  // Follows the wrapping control to the editor inside it, so it needs a tool whose control has
  // already been made.
  TSpinEditCtrl* Editor(int32_t id) { return dynamic_cast<TSpinEditCtrl*>(Control(id)->Editor()); }
  // The new state word must be stored first: UpdateState fetches it from the state server, and
  // PublishState then passes it on to the control.
  void Publish(int32_t id, TToolState state) {
    rig.States->States[id] = state;
    ITool* tool = rig.Tools.GetTool(id).get();
    tool->UpdateState();
    tool->PublishState();
  }

  // The editors the rig removes at its end still leave the work space's
  // observers then: the space goes after the rig.
  TWorkSpace space;
  TFlyoutRig rig;
  // Property id to current value. A test changes an entry and publishes the tool to have the new
  // value shown.
  std::map<int32_t, float> values{{kWidthProp, 12.5f}};
  int32_t made = 0;
  TRef<TBaseThemeCtrl_Factory> factory;
};

TEST_F(ThemeEditCtrls, ValueToolShowsItsEditorInItsPanelAndTypingSubmitsTheValue) {
  AddEdit(kEditID, kWidthProp, ecsLeftText, -4);
  rig.Build();
  TBaseEditCtrl* control = Control(kEditID);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->parentWidget(), rig.Panel(kFlyoutRootToolID)->Window());
  EXPECT_TRUE(control->isVisible());
  // A DefWidth of -4 is not used as a pixel width; it goes through ThemeEditSize, and the control
  // must end up with the width computed there.
  EXPECT_EQ(control->EditWidth, ThemeEditSize(nullptr, -4).width());
  TSpinEditCtrl* editor = Editor(kEditID);
  EXPECT_EQ(editor->text(), editor->FormatValue(12.5));
  // Selecting the old text makes the typed characters replace it. Return then commits the entry as
  // one command, and 2 cm arrives in the payload as 20, that is in millimetres.
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("2cm"));
  QTest::keyClick(editor, Qt::Key_Return);
  ASSERT_EQ(rig.Submitter->Submitted.size(), 1u);
  const IUserCmd* cmd = rig.Submitter->Submitted[0].get();
  EXPECT_EQ(cmd->GetOwnerID(), kOwnerID);
  EXPECT_EQ(cmd->GetToolID(), kEditID);
  float value = 0;
  EXPECT_TRUE(cmd->GetPayload()->GetFloat(value));
  EXPECT_FLOAT_EQ(value, 20);
}

TEST_F(ThemeEditCtrls, StateWordDrivesVisibilityEnablingAndTheShownValue) {
  AddEdit(kEditID, kWidthProp);
  rig.Build();
  TBaseEditCtrl* control = Control(kEditID);
  Publish(kEditID, kToolAvailable);
  EXPECT_FALSE(control->isEnabled());
  EXPECT_FALSE(Editor(kEditID)->isEnabled());
  // The table is changed before publishing, since the editor receives the value through
  // EditorCallback while the state is published with kToolShowsValue.
  values[kWidthProp] = 40;
  Publish(kEditID, kToolAvailable | kToolEnabled | kToolShowsValue);
  EXPECT_TRUE(control->isEnabled());
  EXPECT_EQ(Editor(kEditID)->Value(), 40);
  // The keep flag hides the control even while the tool is available.
  Publish(kEditID, kToolAvailable | kToolEnabled | kToolHidden);
  EXPECT_FALSE(control->isVisible());
}

TEST_F(ThemeEditCtrls, NoControlWithoutAnEditorOrForAToolThatIsNotAutomatic) {
  AddEdit(kEditID, 999);  // a property without editor
  auto plain = MakeRef<TGenericTool>(TToolInit{kEditID + 1, kFlyoutRootToolID, 0, 6, 0, -1, "Plain"}, &rig.Tools);
  plain->SetData(std::make_unique<TEditThemeCtrlParams>());
  // The hook is asked and returns null for property 999, so no empty wrapper is left behind.
  EXPECT_EQ(factory->CreateControl(rig.Tools.GetTool(kEditID).get()), nullptr);
  EXPECT_EQ(factory->CreateControl(plain.get()), nullptr);
  EXPECT_EQ(made, 1);  // the plain tool never reached the hook
  TRef<TBaseThemeCtrl_Factory> hookless = MakeRef<TBaseThemeCtrl_Factory>(rig.Fakes.Services(), &rig.FlyoutVar);
  values.clear();
  // This property is one the fixture's hook accepts, so the null result below comes from a factory
  // that was given no hooks.
  AddEdit(kEditID + 2, kWidthProp);
  EXPECT_EQ(hookless->CreateControl(rig.Tools.GetTool(kEditID + 2).get()), nullptr);
}

TEST_F(ThemeEditCtrls, PlaybackPointsAtTheEditorAndHighlightsTheControl) {
  AddEdit(kEditID, kWidthProp);
  rig.Build();
  ITool* tool = rig.Tools.GetTool(kEditID).get();
  TShowCtrlRes shown;
  factory->DisplayCtrl(tool, 0, shown, nullptr);
  const TRect editor = TGUI_Server::GetCtrlScreenRect(Editor(kEditID));
  EXPECT_TRUE(shown.Shown);
  EXPECT_EQ(shown.Style, kShowStyleControl);
  // The bounds and the anchor at their centre belong to the inner editor, whereas the highlight is
  // applied to the control around it.
  EXPECT_EQ(shown.Bounds, editor);
  EXPECT_EQ(shown.Anchor, (TPoint{(editor.Left + editor.Right) / 2, (editor.Top + editor.Bottom) / 2}));
  factory->HighlightCtrl(tool, 0, true);
  EXPECT_TRUE(Control(kEditID)->Highlighted());
  factory->UnDisplayCtrl(tool, 0);
  EXPECT_FALSE(Control(kEditID)->Highlighted());
}

TEST_F(ThemeEditCtrls, ToolOnTheFaceOfADefaultActionButtonIsShownThere) {
  rig.AddButton(kThemeOpenerID, kFlyoutRootToolID, rig.Flyouts.get(), kThemePanelID, 1, true);
  rig.AddFlyoutPanel(kThemePanelID, kThemeOpenerID, 1, 0);
  rig.AddButton(kChoiceID, kThemePanelID, rig.Flyouts.get(), 0, 0, false, false, 501);
  rig.Build();
  ITool* choice = rig.Tools.GetTool(kChoiceID).get();
  // The rest of the test depends on this: the choice is the current tool of the opened panel, and
  // that is why it appears on the face of the button that opens the panel.
  ASSERT_EQ(rig.Panel(kThemePanelID)->GetCurrentTool().get(), choice);
  TBaseFlyoutBtn* opener = rig.Button(kThemeOpenerID);
  EXPECT_EQ(factory->FaceOf(choice), opener);
  TShowCtrlRes shown;
  factory->DisplayCtrl(choice, 0, shown, nullptr);
  EXPECT_EQ(shown.Bounds, TGUI_Server::GetCtrlScreenRect(opener));
  factory->HighlightCtrl(choice, 0, true);
  // Both places where the tool can be seen are highlighted, the opener and the tool's own button
  // in the panel.
  EXPECT_TRUE(opener->Highlighted());
  EXPECT_TRUE(rig.Button(kChoiceID)->Highlighted());
  factory->UnDisplayCtrl(choice, 0);
  EXPECT_FALSE(opener->Highlighted());
  // The opener is no current tool of a panel: its face is itself.
  EXPECT_EQ(factory->FaceOf(rig.Tools.GetTool(kThemeOpenerID).get()), opener);
}

TEST_F(ThemeEditCtrls, RemovingTheToolFreesItsControlAfterTheEventUnderWay) {
  AddEdit(kEditID, kWidthProp);
  rig.Build();
  const int32_t alive = rig.Fakes.Counter.Count();
  rig.Tools.GetTool(kEditID)->HideFromSlot();
  EXPECT_EQ(rig.Tools.GetTool(kEditID)->GetControl(), nullptr);
  // The tool lets go of its control at once, but the widget is deleted through a deferred-delete
  // event. No event loop runs in the test, so the event is delivered by hand before the count is
  // compared.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(rig.Fakes.Counter.Count(), alive - 1);
}

}  // namespace
}  // namespace zn
