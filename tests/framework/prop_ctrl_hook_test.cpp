// The tool builder's property-control hook: the editor of a bound property
// made by the standard editors it registers, showing the property's value,
// and its commands reaching the command processor.
#include <gtest/gtest.h>

#include <QDialog>
#include <QMainWindow>
#include <QTest>

#include "controls/themed/pickers/combo_box_ctrl.h"
#include "controls/themed/edits/spin_edit_size.h"
#include "foundation/commands/property_orical.h"
#include "foundation/data/data_values.h"
#include "foundation/text/work_space.h"
#include "framework/builder/tool_builder.h"
#include "framework/properties/prop_registry.h"

namespace zn {
namespace {

constexpr int32_t kHookWidthProp = 3101;
constexpr int32_t kHiddenProp = 3102;

// Serves as the execute stage handler and keeps the payload id of each command that gets there, in
// order, with -1 for one without a payload. Tests read from it which property was submitted and
// how often.
struct TPayloadRecorder {
  bool Stage3(IUserCmd* cmd, TCmdContext) {
    Payloads.push_back(cmd->GetPayload() ? cmd->GetPayload()->ID : -1);
    return true;
  }
  std::vector<int32_t> Payloads;
};

class PropCtrlHookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Register(kHookWidthProp, ptSize, 401, 0);
    Register(kHiddenProp, ptSize, 401, gpaNoEditor);
    units.SetUnitType(kUnitInches);
    TToolBuilderServices services;
    services.Oracle = &oracle;
    services.Registry = &registry;
    services.WorkSpace = &units;
    services.FocusDrawing = [this] { ++drawingFocused; };
    builder = std::make_unique<TBaseToolBuilder>(&window, nullptr, nullptr, nullptr, services);
    // Flags and handler are set before any control exists, so the commands a test causes can be
    // counted in the recorder.
    builder->Processor()->SetFlags(kGuiStartFlags, 0);
    builder->Processor()->SetHandler(kCmdExecuteStage, TCmdStageHandler::Bind<&TPayloadRecorder::Stage3>(&recorder));
    auto props = std::make_unique<TDataList>();
    // 12.5 has an exact float form, so comparing it with the editor's double needs no tolerance.
    props->Add(std::make_unique<TDataFloat>(kHookWidthProp, 12.5f));
    oracle.PropDispatcher.Publish(std::move(props), nullptr);
  }
  void Register(int32_t id, TPropertyType type, int32_t editorID, int32_t attributes) {
    TPropStoreData data;
    data.PID = id;
    data.PropType = type;
    data.EditorID = editorID;
    data.Attributes = attributes;
    registry.RegisterProp(std::make_unique<TProperty>(&data));
  }
  std::unique_ptr<QWidget> Make(int32_t propertyID, int32_t editorID) {
    // An editor ID of 0 asks for the property's own editor, another value replaces it. The
    // returned pointer takes ownership of the control, so a test frees it before the fixture's
    // members go.
    return std::unique_ptr<QWidget>(builder->CreatePropCtrl({0, propertyID, 9, 0}, editorID, 0));
  }

  QMainWindow window;
  TPropertyOrical oracle;
  TPropRegistry registry;
  TPayloadRecorder recorder;
  TWorkSpace units;
  int drawingFocused = 0;
  // Declared last and so destroyed first, while the window, oracle, registry and units its
  // services point to still live.
  std::unique_ptr<TBaseToolBuilder> builder;
};

TEST_F(PropCtrlHookTest, PropertysOwnEditorShowsItsValueAndSubmitsThroughTheProcessor) {
  const std::unique_ptr<QWidget> editor = Make(kHookWidthProp, 0);
  auto* number = dynamic_cast<TSpinEditCtrlSize*>(editor.get());
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->SizeKind(), skLength);
  EXPECT_EQ(number->Value(), 12.5);
  EXPECT_EQ(number->text().toStdString(), units.FormatLength(kFormatAddSuffix, 12.5)) << "in the builder's units";
  // Showing the stored value is not an edit, so no command may have gone out yet.
  EXPECT_TRUE(recorder.Payloads.empty());
  // The selection makes the typed digits replace the shown length; without it they would be added
  // to its text.
  number->selectAll();
  QTest::keyClicks(number, QStringLiteral("30"));
  QTest::keyClick(number, Qt::Key_Return);
  EXPECT_EQ(recorder.Payloads, std::vector<int32_t>({kHookWidthProp}));
}

TEST_F(PropCtrlHookTest, CustomEditorReplacesThePropertysOwn) {
  EXPECT_NE(dynamic_cast<TComboboxCtrl*>(Make(kHookWidthProp, 500).get()), nullptr);
}

// A choice in a picker of the main window's bars gives the keys back to the
// drawing; one in a dialog leaves them in the dialog.
TEST_F(PropCtrlHookTest, APickInTheMainWindowGivesTheKeysToTheDrawingOneInADialogDoesNot) {
  const std::unique_ptr<QWidget> editor = Make(kHookWidthProp, 500);
  auto* list = dynamic_cast<TComboboxCtrl*>(editor.get());
  ASSERT_NE(list, nullptr);
  QDialog dialog(&window);
  list->setParent(&dialog);
  list->Commit(1);
  EXPECT_EQ(drawingFocused, 0) << "in a dialog";
  // Moving it back also settles ownership: the dialog is declared after the editor and dies first,
  // and would delete a child the editor pointer still holds.
  list->setParent(&window);
  list->Commit(0);
  EXPECT_EQ(drawingFocused, 1) << "in the main window";
  EXPECT_EQ(recorder.Payloads.size(), 2u) << "both choices went out";
}

TEST_F(PropCtrlHookTest, NoEditorForUnknownPropertiesEditorsOrPropertiesWithoutEditor) {
  // Three ways to get no control: property 9999 was not registered, no editor answers to 12345,
  // and gpaNoEditor suppresses editor 401.
  EXPECT_EQ(Make(9999, 0), nullptr);
  EXPECT_EQ(Make(kHookWidthProp, 12345), nullptr);
  EXPECT_EQ(Make(kHiddenProp, 0), nullptr);
}

TEST_F(PropCtrlHookTest, InitShowsTheCurrentValueInAToolControl) {
  const std::unique_ptr<QWidget> editor = Make(kHookWidthProp, 0);
  auto props = std::make_unique<TDataList>();
  props->Add(std::make_unique<TDataFloat>(kHookWidthProp, 40.f));
  // Published after the editor was made, so InitThemeCtrl has to leave it at 40, not at the 12.5
  // from SetUp.
  oracle.PropDispatcher.Publish(std::move(props), nullptr);
  builder->InitThemeCtrl(editor.get());
  EXPECT_EQ(static_cast<TSpinEditCtrl*>(editor.get())->Value(), 40);
}

}  // namespace
}  // namespace zn
