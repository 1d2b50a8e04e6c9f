// The application state's data commands: tool picks and their templates,
// settings that rebuild the GUI, the road of a property through selection,
// mode and window; and the paste list, page refresh and active page.
#include <gtest/gtest.h>

#include "app/api/edit_ids.h"
#include "app/app_fakes.h"
#include "app/app_state.h"
#include "document/pages/doc_model_fixture.h"
#include "document/pages/page_obj.h"
#include "document/undo/undo_fixture.h"
#include "drawing/shapes/shape_interfaces.h"
#include "foundation/commands/prop_query.h"
#include "foundation/data/data_values.h"

namespace zn::test {
namespace {

// Notes the recipes it is asked to build and the last guide point. Object is null unless a test
// sets it, so the state gets no real template from it.
class TRecordingBuilder : public ITemplateBuilder {
 public:
  TRef<IznLinkObj> BuildTemplate(const TTemplateRecipe& recipe, const TPoint2D& guidePoint) override {
    Built.push_back(recipe);
    GuidePoint = guidePoint;
    return Object;
  }
  std::vector<TTemplateRecipe> Built;
  TPoint2D GuidePoint;
  TRef<IznLinkObj> Object;
};

// A mode and a window that take one property each.
class TPropMode : public TFakeMode, public IPropAccess {
 public:
  using TFakeMode::TFakeMode;
  std::unique_ptr<TData> GetPropData(int32_t) override { return nullptr; }
  // The increment runs when the id matches and its result is not zero, so one expression both
  // counts the property and reports it as taken.
  bool SetPropData(const TData* data) override { return data->ID == Takes && ++Taken; }
  void SetPropList(const TDataList&) override {}
  int32_t Takes = 0;
  int Taken = 0;
};

class TPropWindow : public TFakeWindow, public IPropQuery {
 public:
  std::unique_ptr<TData> GetData(int32_t) override { return nullptr; }
  // The same test as in TPropMode, at the last stop on a property's road.
  bool SetData(const TData* data) override { return data->ID == Takes && ++Taken; }
  void SetDataList(const TDataList*) override {}
  int32_t Takes = 0;
  int Taken = 0;
};

// Hands out its one window for any request, so a test can reach the window the state is using
// through factory.Window.
class TPropWindowFactory : public IDocWindowFactory {
 public:
  TRef<IEditWindow> CreateDocWindow(const TDocWindowRequest&) override { return Window; }
  TRef<TPropWindow> Window = MakeRef<TPropWindow>();
};

class AppCommandsTest : public DocModelFixture {
 protected:
  void SetUp() override {
    DocModelFixture::SetUp();
    // The factory has to be in place before CreateDocWindow below, which gets its window from it.
    state->SetWindowFactory(&factory);
    state->TemplateBuilder = &builder;
    for (int32_t id : {kModeObject, kModeCreate, kModeText}) {
      modes.push_back(MakeRef<TPropMode>(id));
      // Registration takes a plain pointer; the vector modes keeps the references with which the
      // tests look modes up again.
      state->RegisterEditMode(modes.back().get());
    }
    doc = NewDocument();
    doc->AddPage({210, 297});
    state->AddDocument(doc);
    state->CreateDocWindow(doc->GetID(), 0);
  }
  void TearDown() override {
    // Loops over a copy of the window list, because closing a window may take it out of the
    // state's own list.
    for (const auto& w : std::vector(state->EditWindows())) w->Close(false);
    state->SetShuttingDown(true);
    // The state is let go before the base fixture is torn down, as it was given a document made by
    // that fixture.
    state.Reset();
    DocModelFixture::TearDown();
  }
  TPropMode& Mode(int32_t id) {
    for (auto& m : modes)
      if (m->GetModeID() == id) return *m;
    throw std::logic_error("no mode");
  }
  bool Run(int32_t id, int32_t value) { return state->ExecuteAppData(TDataInt(id, value)); }

  // Declared before state, which is constructed with its address, so it is destroyed after the
  // state.
  TAppStatus status;
  TRef<TAppState> state = MakeRef<TAppState>(&status);
  TPropWindowFactory factory;
  TRecordingBuilder builder;
  std::vector<TRef<TPropMode>> modes;
  TZnDocument* doc = nullptr;
};

TEST_F(AppCommandsTest, ToolPicksChooseModesAndTemplates) {
  struct Case {
    // builtSlot0 is the slot number of the first entry in the built recipe; -1 leaves the builder
    // unchecked for that row.
    int32_t startMode, pick, mode, templateID, builtSlot0, inits;
  };
  // inits: how often the resulting mode was initialised by the pick.
  const Case cases[] = {
      {kModeObject, kModeCreate, kModeCreate, 0, -1, 1},   // a mode number keeps the template
      {kModeCreate, 1000, kModeCreate, 1000, 0, 1},        // a shape: through no mode, again
      {kModeCreate, 1500, kModeCreate, 1500, -1, 0},       // a dimension: no new start
      {kModeObject, 504, kModeText, 504, 8, 1},            // a text box template
      {kModeCreate, 1402, kModeCreate, 0, -1, 0},          // no template: handled, nothing
  };
  for (const Case& c : cases) {
    // Each row begins from a known mode, with no template and no noted recipes, so that nothing
    // carries over from the row before.
    state->SetEditModeByID(c.startMode);
    state->TemplateID = 0;
    builder.Built.clear();
    // Read after the start mode is set, so the difference further down holds just the starts
    // caused by the pick. Picking 1000 while already in the create mode gives 1: the mode is
    // started again.
    const int before = Mode(c.mode).Initialized;
    EXPECT_TRUE(Run(1285, c.pick)) << c.pick;
    EXPECT_EQ(state->GetActiveEditModeID(), c.mode) << c.pick;
    EXPECT_EQ(state->TemplateID, c.templateID) << c.pick;
    EXPECT_EQ(Mode(c.mode).Initialized - before, c.inits) << c.pick;
    if (c.builtSlot0 >= 0) {
      ASSERT_EQ(builder.Built.size(), 1u) << c.pick;
      EXPECT_EQ(builder.Built[0].Slots[0].Slot, c.builtSlot0) << c.pick;
    }
  }
}

TEST_F(AppCommandsTest, TemplateTableAndMakers) {
  const TTemplateRecipe* box = FindTemplate(TTemplateKind::Shape, 1000);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->Shape, TTemplateShape::Box);
  EXPECT_FLOAT_EQ(box->Slots[0].Value, 100.0f);
  EXPECT_FLOAT_EQ(box->Slots[1].Value, 50.0f);
  // The kind limits the search: 1000 is found as a shape above but not as a text.
  EXPECT_EQ(FindTemplate(TTemplateKind::Text, 1000), nullptr) << "outside the text range";
  EXPECT_EQ(FindTemplate(TTemplateKind::Shape, 1500), nullptr);
  EXPECT_TRUE(FindTemplate(TTemplateKind::Dimension, 1501)->SwapAxes);
  // A search among the dimensions can end in a recipe of another kind, so code that builds from it
  // has to look at the recipe's own Kind.
  EXPECT_EQ(FindTemplate(TTemplateKind::Dimension, 1503)->Kind, TTemplateKind::Guide);
  EXPECT_TRUE(FindTemplate(TTemplateKind::Text, 501)->Vertical);

  state->ActivePageSize = {210, 297};
  EXPECT_TRUE(state->MakeDimTemplate(1502));
  // The guide point's X is the width of ActivePageSize, which is why the size is set before the
  // template is made.
  EXPECT_EQ(builder.GuidePoint.X, 210);
  // 1502 was accepted as a dimension just above and is refused as a shape. The refusal leaves the
  // earlier TemplateID standing.
  EXPECT_FALSE(state->MakeShapeTemplate(1502));
  EXPECT_EQ(state->TemplateID, 1502) << "a refused id changes nothing";

  state->SetToolTemplate(77);
  EXPECT_EQ(state->TemplateID, 77);
  EXPECT_EQ(state->Template, nullptr);
}

TEST_F(AppCommandsTest, GuiRebuildSettingActsOnlyOnChange) {
  int rebuilt = 0;
  std::vector<int32_t> poked;
  state->RebuildGui = [&] { ++rebuilt; };
  // Notes the tool and then throws, to show that the failure does not get out of ExecuteAppData
  // and that the setting is still stored.
  state->PokeTool = [&](int32_t id) {
    poked.push_back(id);
    throw std::runtime_error("tool failed");
  };
  // The setting starts as false, so writing false is handled and returns true but triggers no
  // rebuild.
  EXPECT_TRUE(state->ExecuteAppData(TDataBool(100422, false)));
  EXPECT_EQ(rebuilt, 0) << "unchanged";
  EXPECT_TRUE(state->ExecuteAppData(TDataBool(100422, true)));
  EXPECT_EQ(rebuilt, 1);
  EXPECT_EQ(poked, std::vector<int32_t>{506}) << "its failure is ignored";
  EXPECT_TRUE(state->Settings.Bool(100422));
}

TEST_F(AppCommandsTest, SubModesAndKeptSettings) {
  EXPECT_TRUE(Run(100523, 1));
  EXPECT_EQ(state->ZoomSubMode, 1);
  // The sub-mode is stored even though the switch of mode finds no target; SetUp registers the
  // object, create and text modes.
  EXPECT_EQ(state->GetActiveEditModeID(), -1) << "no zoom mode registered here";
  EXPECT_TRUE(Run(100522, 1));
  EXPECT_EQ(state->GetActiveEditModeID(), kModeObject);
  EXPECT_TRUE(Run(100524, 3));
  // This id does not keep its own value: 3 shows up as true in setting 11006. The next one,
  // 100340, is kept as a number under its own id.
  EXPECT_TRUE(state->Settings.Bool(11006));
  EXPECT_TRUE(Run(100340, 9));
  EXPECT_EQ(state->Settings.Int(100340), 9);
  EXPECT_TRUE(Run(139, 5)) << "taken, nothing done";
}

TEST_F(AppCommandsTest, UnhandledPropertyFallsThroughToModeThenWindow) {
  TRef<IznLinkObj> page;
  doc->PageList->GetChild(0, page);
  // The selected page does not answer for the ids used here, so they pass the selection and reach
  // the mode.
  doc->Selection->SetList({TRef<IInterface>(page.get())});
  state->SetEditModeByID(kModeObject);
  Mode(kModeObject).Takes = 4001;
  factory.Window->Takes = 4002;
  EXPECT_TRUE(Run(4001, 1));
  EXPECT_EQ(Mode(kModeObject).Taken, 1);
  // The mode takes 4001 and refuses 4002, so this one goes on to the window. 4003 is taken by
  // neither, and false reports that to the caller.
  EXPECT_TRUE(Run(4002, 1));
  EXPECT_EQ(factory.Window->Taken, 1);
  EXPECT_FALSE(Run(4003, 1));
}

// A selected object that answers for the property: the change becomes one
// undo step that the document's undo list owns, so undoing it later touches
// a live record.
TEST_F(AppCommandsTest, PropertyTheSelectionTakesIsOneUndoStep) {
  class TAnsweringShape : public TLoggedShape {
   public:
    using TLoggedShape::TLoggedShape;
    // A value is returned for kShapeProp and null for other ids; having a value is how the shape
    // answers for the property.
    std::unique_ptr<TData> GetPropData(int32_t id) override {
      return id == kShapeProp ? std::make_unique<TDataInt>(id, Value) : nullptr;
    }
  };
  // Gives the test an undo hub of its own; the one it replaces is kept and put back on the last
  // line.
  std::unique_ptr<TUndoActionHub> previousHub = SetUndoActionHub(std::make_unique<TUndoActionHub>());
  TCallLog log;
  auto shape = MakeRef<TAnsweringShape>("A", &log);
  // The cast names the base through which the shape is turned into an IInterface.
  doc->Selection->SetList({TRef<IInterface>(static_cast<IPreviewState*>(shape.get()))});
  const int32_t before = doc->UndoMan->GetUndoCount();
  EXPECT_TRUE(Run(kShapeProp, 7));
  ASSERT_EQ(doc->UndoMan->GetUndoCount(), before + 1);
  doc->UndoMan->Undo();
  // Undoing moves the step over to the redo side: the undo count is back at its start and the redo
  // count is 1.
  EXPECT_EQ(doc->UndoMan->GetUndoCount(), before);
  EXPECT_EQ(doc->UndoMan->GetRedoCount(), 1);
  // Selection and undo lists are emptied while log and the test's hub still exist, since shape
  // holds a pointer to the local log.
  doc->Selection->SetList({});
  doc->UndoMan->ClearUndo();
  doc->UndoMan->ClearRedo();
  SetUndoActionHub(std::move(previousHub));
}

TEST_F(AppCommandsTest, PasteListRefreshAndActivePage) {
  auto a = MakeRef<TFakeEditor>(1), b = MakeRef<TFakeEditor>(2);
  state->SetPasteList({TRef<IInterface>(a.get())}, "Insert Clipart...");
  // A second call adds to the list instead of replacing it, and an empty caption leaves the
  // earlier one in place.
  state->SetPasteList({TRef<IInterface>(b.get())}, "");
  EXPECT_EQ(state->PasteList.size(), 2u);
  EXPECT_EQ(state->PasteCaption, "Insert Clipart...");
  state->ClearPasteList();
  EXPECT_TRUE(state->PasteList.empty());
  EXPECT_TRUE(state->PasteCaption.empty());

  int invalidated = 0;
  // Counts the calls to show that one refresh tells the panels once.
  state->InvalidateProps = [&] { ++invalidated; };
  TRef<IznLinkObj> page;
  doc->PageList->GetChild(0, page);
  state->RefreshAllDocuments();
  EXPECT_FALSE(page->GetRedrawAreas().empty());
  EXPECT_EQ(invalidated, 1);

  ASSERT_NE(state->GetActivePage(), nullptr);
  // Both sides are compared as IznLinkObj pointers, since pointers to different interfaces of one
  // object need not be equal.
  EXPECT_EQ(static_cast<IznLinkObj*>(state->GetActivePage()), page.get());
}

}  // namespace
}  // namespace zn::test
