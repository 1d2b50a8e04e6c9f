// A value typed into the property inspector reaches the selected object
// through the application's command road as one undo step, and undoing it
// gives the object its old value back.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "app/api/edit_ids.h"
#include "app/app_fakes.h"
#include "app/app_state.h"
#include "controls/inspector/prop_grid.h"
#include "controls/themed/edits/spin_edit_ctrl.h"
#include "typed_entry.h"
#include "document/app_state.h"
#include "document/pages/doc_model_fixture.h"
#include "document/undo/undo_fixture.h"
#include "foundation/data/data_values.h"
#include "framework/properties/prop_registry.h"
#include "framework/properties/themed_prop_editors.h"

namespace zn::test {
namespace {

// A shape that answers for the inspected property with its value.
class TInspectedShape final : public TLoggedShape {
 public:
  using TLoggedShape::TLoggedShape;
  std::unique_ptr<TData> GetPropData(int32_t id) override {
    return id == kShapeProp ? std::make_unique<TDataInt>(id, Value) : nullptr;
  }
};

class InspectorUndoTest : public DocModelFixture {
 protected:
  void SetUp() override {
    DocModelFixture::SetUp();
    previousHub_ = SetUndoActionHub(std::make_unique<TUndoActionHub>());
    state->SetWindowFactory(&windows);
    mode = MakeRef<TFakeMode>(kModeObject);
    state->RegisterEditMode(mode.get());
    doc = NewDocument();
    doc->AddPage({210, 297});
    state->AddDocument(doc);
    state->CreateDocWindow(doc->GetID(), 0);
    // The undo hub finds the document that runs a step through the state.
    SetAppState(state.get());
  }
  void TearDown() override {
    doc->Selection->SetList({});
    doc->UndoMan->ClearUndo();
    doc->UndoMan->ClearRedo();
    for (const auto& w : std::vector(state->EditWindows())) w->Close(false);
    SetAppState(nullptr);
    state->SetShuttingDown(true);
    state.Reset();
    SetUndoActionHub(std::move(previousHub_));
    DocModelFixture::TearDown();
  }

  static void ExecuteOnState(IUserCmd* cmd, TCmdContext) { Current->state->ExecuteAppData(*cmd->GetPayload()); }

  TAppStatus status;
  TRef<TAppState> state = MakeRef<TAppState>(&status);
  TFakeWindowFactory windows;
  TRef<TFakeMode> mode;
  TZnDocument* doc = nullptr;
  std::unique_ptr<TUndoActionHub> previousHub_;
  static inline InspectorUndoTest* Current = nullptr;
};

TEST_F(InspectorUndoTest, TypedValueIsOneUndoStepOnTheSelection) {
  Current = this;
  TCallLog log;
  auto shape = MakeRef<TInspectedShape>("A", &log);
  shape->TakesProp = true;
  shape->Value = 3;
  doc->Selection->SetList({TRef<IInterface>(static_cast<IPreviewState*>(shape.get()))});

  TPropRegistry registry;
  TWorkSpace space;
  // What the editors submit goes the way the command road takes it for
  // owner 0: to the application state.
  RegisterThemedPropEditors(registry, {TCmdProc::Bind<&InspectorUndoTest::ExecuteOnState>(), &space});
  auto prop = std::make_unique<TProperty>(kShapeProp, "Value", "", "", nullptr);
  prop->PropType = ptInteger;
  prop->EditorID = 200;
  registry.RegisterProp(std::move(prop));
  TPropertyGrid grid(registry, roPosition);
  grid.show();
  grid.SetEnabled(true);
  TDataList published;
  published.SetInt(kShapeProp, shape->Value, false);
  grid.SetProperties(&published);
  grid.SetCurrentProp(grid.FindPublishedProp(kShapeProp));
  auto* editor = dynamic_cast<TSpinEditCtrl*>(grid.Editor());
  ASSERT_NE(editor, nullptr);

  const int32_t before = doc->UndoMan->GetUndoCount();
  Type(*editor, "9");
  EXPECT_EQ(shape->Value, 9);
  ASSERT_EQ(doc->UndoMan->GetUndoCount(), before + 1);
  doc->UndoMan->Undo();
  EXPECT_EQ(shape->Value, 3);
  EXPECT_EQ(doc->UndoMan->GetUndoCount(), before);
  Current = nullptr;
}

}  // namespace
}  // namespace zn::test
