// What the application state publishes: the properties of a mixed
// selection, its own properties, the window menu, the settings, and the
// selection rebuilt from marked links.
#include <gtest/gtest.h>

#include "app/api/edit_ids.h"
#include "app/app_fakes.h"
#include "app/app_state.h"
#include "app/selection_props.h"
#include "document/def_props.h"
#include "document/pages/doc_model_fixture.h"
#include "drawing/shapes/shape_interfaces.h"
#include "foundation/data/data_values.h"
#include "foundation/text/work_space.h"
#include "support/data_list_values.h"

namespace zn::test {
namespace {

// A property host that answers GetPropList only, with fixed integer values; the other methods do
// nothing or report failure.
class TPropObject : public TReleaseObj, public IPropHost {
 public:
  explicit TPropObject(std::vector<std::pair<int32_t, int32_t>> props) : props_(std::move(props)) {}
  std::unique_ptr<TData> GetPropData(int32_t) override { return nullptr; }
  bool SetPropData(const TData*) override { return false; }
  void SetPropList(const TDataList&) override {}
  void GetPropList(TDataList& list, uint8_t) override {
    for (auto [id, value] : props_) list.SetInt(id, value, false);
  }
  void GetEditPropList(TDataList&, uint8_t) override {}
  bool ExecutePropAction(int32_t) override { return false; }

 private:
  std::vector<std::pair<int32_t, int32_t>> props_;
};

// Keeps the order of the list, so comparing the result checks the order as well as the contents.
std::vector<int32_t> Ids(const TDataList& list) {
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < list.GetCount(); ++i) ids.push_back(list.GetItem(i)->ID);
  return ids;
}

TEST(SelectionProps, OnlyWhatEveryObjectHasIsKept) {
  struct Case {
    std::vector<std::vector<int32_t>> objects;
    std::vector<int32_t> kept;
  };
  // The third case traced: {1, 2, 3} meets {2, 3, 4} and leaves {2, 3}, then {3, 9} leaves {3}.
  // Objects with nothing in common, and no objects at all, both give an empty list.
  const Case cases[] = {
      {{{1, 2, 3}}, {1, 2, 3}},
      {{{1, 2, 3}, {2, 3, 4}}, {2, 3}},
      {{{1, 2, 3}, {2, 3, 4}, {3, 9}}, {3}},
      {{{1}, {2}}, {}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    TInterfaceList objects;
    for (const auto& ids : c.objects) {
      std::vector<std::pair<int32_t, int32_t>> props;
      for (int32_t id : ids) props.emplace_back(id, id * 10);
      // The list element takes its own reference before the temporary one ends, so the object
      // outlives this statement.
      objects.emplace_back(MakeRef<TPropObject>(props).get());
    }
    TDataList list;
    MergeSelectionProps(objects, list);
    EXPECT_EQ(Ids(list), c.kept);
  }
}

TEST(SelectionProps, AnObjectWithoutPropertiesLeavesNone) {
  auto props = MakeRef<TPropObject>(std::vector<std::pair<int32_t, int32_t>>{{1, 1}});
  // TFakeEditor is no property host. It stands first here, so the properties of the object after
  // it must not be taken as a fresh start.
  auto bare = MakeRef<TFakeEditor>(1);
  TDataList list;
  MergeSelectionProps({TRef<IInterface>(bare.get()), TRef<IInterface>(props.get())}, list);
  EXPECT_EQ(list.GetCount(), 0);
}

class PublishTest : public DocModelFixture {
 protected:
  void SetUp() override {
    DocModelFixture::SetUp();
    state->SetWindowFactory(&factory);
    // The mode is registered before any window opens, so that the first window finds kModeObject
    // to make current.
    state->RegisterEditMode(mode.get());
  }
  void TearDown() override {
    // Windows first, through a copy because closing shortens the list; then the state, which
    // reports windows still registered when it is released; and the base class last, because the
    // state still refers to documents until then.
    for (const auto& w : std::vector(state->EditWindows())) w->Close(false);
    state->SetShuttingDown(true);
    state.Reset();
    DocModelFixture::TearDown();
  }
  TZnDocument* OpenDocument(int pages = 1) {
    TZnDocument* doc = NewDocument();
    for (int i = 0; i < pages; ++i) doc->AddPage({210, 297});
    state->AddDocument(doc);
    return doc;
  }
  static TRef<IznLinkObj> Page(TZnDocument* doc, int32_t index = 0) {
    TRef<IznLinkObj> page;
    doc->PageList->GetChild(index, page);
    return page;
  }

  TFakeWindowFactory factory;
  TRef<TFakeMode> mode = MakeRef<TFakeMode>(kModeObject);
  // Created without a status object, so these tests read the state directly and no tasks are
  // raised.
  TRef<TAppState> state = MakeRef<TAppState>(nullptr);
};

TEST_F(PublishTest, SelectionEditabilityFollowsTheMode) {
  TZnDocument* doc = OpenDocument();
  state->CreateDocWindow(doc->GetID(), 0);
  struct Case {
    bool selected, canEdit;
    int32_t expected;
  };
  // Under 162 the state gives 0 when nothing is selected, even if the mode could edit, 1 when the
  // mode refuses the selection, and 2 when it accepts it. 161 only tells whether anything is
  // selected.
  for (const Case& c : {Case{false, true, 0}, Case{true, false, 1}, Case{true, true, 2}}) {
    if (c.selected)
      doc->Selection->SetList({TRef<IInterface>(Page(doc).get())});
    else
      doc->Selection->Clear();
    // Set after the selection and before publishing, because the answer is asked of the mode at
    // publishing time.
    mode->CanEdit = c.canEdit;
    TDataList list;
    state->GetPublishedProps(list);
    EXPECT_EQ(IntOf(list, 162), c.expected) << c.selected << c.canEdit;
    EXPECT_EQ(IntOf(list, 161), c.selected ? 1 : 0);
  }
}

TEST_F(PublishTest, AppPropertiesDescribeDocumentsWindowsAndTool) {
  TDataList empty;
  // Published before any document exists: the mode entry 131 is missing altogether, while 139, the
  // active document's id, is present with -1.
  state->PublishAppProps(empty);
  EXPECT_FALSE(empty.Contains(131)) << "mode facts only with a document";
  EXPECT_EQ(IntOf(empty, 139), -1);
  bool wide = false;
  ASSERT_TRUE(empty.Find(100520)->GetBool(wide));
  EXPECT_TRUE(wide);

  TZnDocument* doc = OpenDocument();
  const int32_t id = state->CreateDocWindow(doc->GetID(), 0);
  TDataList list;
  state->PublishAppProps(list);
  EXPECT_EQ(IntOf(list, 131), kModeObject);
  EXPECT_EQ(IntOf(list, 1285), kModeObject);
  EXPECT_EQ(IntOf(list, 100522), 0);
  EXPECT_EQ(IntOf(list, 100523), -1);
  EXPECT_EQ(IntOf(list, 138), 1);
  EXPECT_EQ(IntOf(list, 139), doc->GetID());
  EXPECT_EQ(IntOf(list, 143), 1);
  EXPECT_EQ(IntOf(list, 144), id);
  EXPECT_EQ(IntOf(list, 140), 0);
  for (int32_t zero : {129, 130}) EXPECT_EQ(IntOf(list, zero), 0);
  // The font is published only by what takes one (text, text defaults).
  EXPECT_EQ(list.Find(10177), nullptr);
}

TEST_F(PublishTest, CurrentToolIsTheTemplateInCreateAndTextModes) {
  auto create = MakeRef<TFakeMode>(kModeCreate);
  auto text = MakeRef<TFakeMode>(kModeText);
  auto zoom = MakeRef<TFakeMode>(kModeZoom);
  for (auto* m : {create.get(), text.get(), zoom.get()}) state->RegisterEditMode(m);
  TZnDocument* doc = OpenDocument();
  state->CreateDocWindow(doc->GetID(), 0);
  struct Case {
    int32_t modeID, templateID, tool;
  };
  // The template replaces the mode as current tool in create mode (7) and, in text mode, for 502
  // but not for 499 or 505, where the mode's own id is given. Object mode ignores its template 3.
  for (const Case& c : {Case{kModeCreate, 7, 7}, Case{kModeText, 502, 502}, Case{kModeText, 505, kModeText},
                        Case{kModeText, 499, kModeText}, Case{kModeObject, 3, kModeObject}}) {
    state->SetEditModeByID(c.modeID);
    state->TemplateID = c.templateID;
    TDataList list;
    state->PublishAppProps(list);
    EXPECT_EQ(IntOf(list, 1285), c.tool) << c.modeID << "/" << c.templateID;
  }
  state->SetEditModeByID(kModeZoom);
  state->ZoomSubMode = 1;
  TDataList list;
  state->PublishAppProps(list);
  // The sub mode shows under 100523 while zoom is current, and 100522 turns to -1. In object mode
  // it is the other way round, 0 and -1.
  EXPECT_EQ(IntOf(list, 100523), 1);
  EXPECT_EQ(IntOf(list, 100522), -1);
  EXPECT_TRUE(state->PanMode);
}

TEST_F(PublishTest, WindowMenuHasTenSlotsWithNumberedTitles) {
  TZnDocument* doc = OpenDocument();
  doc->FileName = "/home/sign/shop front.zDoc";
  TZnDocument* untitled = OpenDocument();
  state->CreateDocWindow(doc->GetID(), 0);
  state->CreateDocWindow(untitled->GetID(), 0);
  // No document 99 is open, so its menu entry can only read "Document".
  state->CreateDocWindow(99, 0);
  // Together with the three above this makes eleven windows, one more than the menu has slots, so
  // the last window gets no entry.
  for (int i = 0; i < 8; ++i) state->CreateDocWindow(doc->GetID(), 0);
  ASSERT_EQ(state->EditWindows().size(), 11u);
  state->SelectWindowByIndex(1);
  state->UpdateWindowMenu();
  // Only the file name is shown, without its folder, and the numbering starts at 1 for slot 0.
  EXPECT_EQ(state->WindowMenu[0].Caption, "&1. shop front.zDoc");
  EXPECT_EQ(state->WindowMenu[1].Caption, "&2. Untitled.zDoc");
  EXPECT_EQ(state->WindowMenu[2].Caption, "&3. Document");
  EXPECT_EQ(state->WindowMenu[9].Caption, "&10. shop front.zDoc");
  EXPECT_TRUE(state->WindowMenu[1].Checked);
  EXPECT_FALSE(state->WindowMenu[0].Checked);

  // Nine of the eleven windows belong to this document. The two left move up to the first slots,
  // and the third slot must be emptied instead of keeping its old caption.
  state->CloseDocWindows(doc->GetID(), true, false);
  state->UpdateWindowMenu();
  EXPECT_EQ(state->WindowMenu[1].Caption, "&2. Document");
  EXPECT_EQ(state->WindowMenu[2].Caption, "");
}

TEST_F(PublishTest, RebuildSelectionSelectsOnlyTheMarkedLinks) {
  TZnDocument* doc = OpenDocument(3);
  state->CreateDocWindow(doc->GetID(), 0);
  state->SetEditModeByID(kModeObject);
  // Page 0 is selected but carries no mark, so the rebuild has to drop it: the marks replace the
  // selection and do not add to it.
  doc->Selection->SetList({TRef<IInterface>(Page(doc, 0).get())});
  Page(doc, 1)->ChangeStatus({lsNewSelFlag}, true, true);
  Page(doc, 2)->ChangeStatus({lsNewSelFlag}, true, true);
  // Taken just before the call, since opening the window and setting the mode may already have
  // rebuilt the editables.
  const int rebuilt = mode->Rebuilt;
  state->RebuildSelection();
  ASSERT_EQ(doc->Selection->GetCount(), 2);
  EXPECT_EQ(doc->Selection->GetItem(0), Page(doc, 1));
  EXPECT_EQ(doc->Selection->GetItem(1), Page(doc, 2));
  // The marks are used up by the rebuild; left standing, they would bring these pages back into
  // the next one.
  EXPECT_FALSE(Page(doc, 1)->HasStatus(lsNewSelFlag, false));
  EXPECT_EQ(mode->Rebuilt, rebuilt + 1);
}

TEST_F(PublishTest, ModeActionsArePublishedWhileTheModeIsCurrent) {
  TDataList none;
  // Without a window no mode is current, so even a registered mode publishes nothing.
  state->PublishModeActions(none);
  EXPECT_EQ(none.GetCount(), 0);
  TZnDocument* doc = OpenDocument();
  state->CreateDocWindow(doc->GetID(), 0);
  TDataList list;
  state->PublishModeActions(list);
  EXPECT_EQ(Ids(list), std::vector<int32_t>{500000 + kModeObject});
}

TEST_F(PublishTest, ChangedSettingsAreStoredAndActedOn) {
  int invalidated = 0;
  state->InvalidateProps = [&] { ++invalidated; };
  TWorkSpace units;
  state->WorkSpace = &units;
  OpenDocument();
  EXPECT_TRUE(state->ApplySetting(TDataInt(100392, 3)));
  EXPECT_EQ(units.UnitType(), 3) << "the unit goes to the state's work space";
  EXPECT_TRUE(state->ApplySetting(TDataBool(100182, true)));
  // 100268 starts as true, so it is this switch back to false that shows it following 100182.
  EXPECT_TRUE(state->ApplySetting(TDataBool(100182, false)));
  EXPECT_FALSE(state->Settings.Bool(100268)) << "the draw option follows";
  EXPECT_TRUE(state->ApplySetting(TDataFloat(100514, 4.5f)));
  EXPECT_FLOAT_EQ(state->Settings.Float(100514), 4.5f);
  // One call for each of the four changes so far: 100392, 100182 twice, and 100514.
  EXPECT_EQ(invalidated, 4);

  // A true result means the value was taken, not that it changed. The counter must still read 4
  // after this and the two refused values below.
  EXPECT_TRUE(state->ApplySetting(TDataFloat(100514, 4.5f))) << "unchanged: taken, no reaction";
  EXPECT_FALSE(state->ApplySetting(TDataInt(131, 1))) << "not a setting";
  EXPECT_FALSE(state->ApplySetting(TDataInt(100422, 1))) << "kept but not stored";
  EXPECT_EQ(invalidated, 4);
}

// Stored settings as a user may have them.
struct TStored {
  // The readers write through the reference and leave it alone for ids they do not know, so a
  // setting without a stored value keeps what the caller passed in.
  static void Int(int32_t id, int32_t& v) {
    if (id == 300030) v = 2;
    if (id == 300031) v = 8;
  }
  static void Bool(int32_t id, bool& v) {
    if (id == 300052) v = true;
    if (id == 300042) v = false;
  }
  static void Float(int32_t id, float& v) {
    if (id == 300033) v = 2.5f;
  }
};

class SettingsTest : public DocModelFixture {};

TEST_F(SettingsTest, StartValuesAndLoadedValues) {
  TAppSettings settings;
  // The start values are checked first because the loaded ones below differ from them, which shows
  // that Load replaced them.
  for (int32_t on : {100421, 100509, 100268, 100515}) EXPECT_TRUE(settings.Bool(on)) << on;
  EXPECT_FALSE(settings.Bool(100510));
  EXPECT_FLOAT_EQ(settings.Float(100514), 10.0f);

  InstallDefPropReaders(TDefPropIntReader::Bind<&TStored::Int>(), TDefPropBoolReader::Bind<&TStored::Bool>(),
                        TDefPropFloatReader::Bind<&TStored::Float>());
  TWorkSpace units;
  settings.Load(&units);
  // The readers are global, so they are removed as soon as Load has used them; later tests then
  // see no stored values.
  RemoveDefPropReaders();
  EXPECT_EQ(settings.Int(100392), 2);
  EXPECT_EQ(units.UnitType(), 2);
  EXPECT_EQ(settings.Int(11004), 8);
  // Both switches end opposite to their start values: 100510 began as false and 100421 as true.
  EXPECT_TRUE(settings.Bool(100510));
  EXPECT_FALSE(settings.Bool(100421));
  EXPECT_FLOAT_EQ(settings.Float(100514), 2.5f);

  TDataList list;
  settings.Publish(list);
  // Each row of the setting table gives one entry in the published list.
  EXPECT_EQ(list.GetCount(), static_cast<int32_t>(AppSettingTable().size()));
}

}  // namespace
}  // namespace zn::test
