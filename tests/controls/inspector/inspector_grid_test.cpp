// The property grid: rows grouped and ordered, hidden and advanced
// properties, values updated in place under an open editor, a rebuild that
// reopens the editor, mixed values, typed text that is refused, headings
// without a value, and the descriptions of the rows.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "controls/core/tool_control_contract.h"
#include "controls/inspector/prop_grid.h"
#include "controls/inspector/prop_inspector.h"
#include "controls/themed/edits/spin_edit_ctrl.h"
#include "typed_entry.h"
#include "foundation/data/data_values.h"
#include "foundation/memory_translator.h"
#include "foundation/text/translator_interface.h"
#include "framework/properties/prop_constants.h"
#include "framework/properties/prop_registry.h"
#include "framework/properties/themed_prop_editors.h"
#include "support/recording_submitter.h"

namespace zn {
namespace {

// Properties: id, parent, position, attributes, editor.
struct TPropDef {
  // ParentID 0 puts a row at the top level, PosNo orders it among its siblings, and EditorID 0
  // leaves it without an editor, as for the group.
  int32_t ID, ParentID, PosNo, Attributes, EditorID;
  const char* Caption;
};

// Gives each test a shown and enabled grid over a small set of integer properties, and a recorder
// in place of the global command submitter. Tests publish a list, open an editor through
// SetCurrentProp and read what was sent from submitter_.
class PropGridTest : public ::testing::Test {
 protected:
  PropGridTest() {
    // The recorder takes the global place first, and the former submitter is kept for the
    // destructor to put back. The editors below get an empty submit procedure, and what they send
    // is read from this recorder.
    previous_ = SetGlobalLiveCmdSubmitter(submitter_);
    RegisterThemedPropEditors(registry_, {LiveSubmitProc(), &space_});
    registry_.RegisterStdFormatters();
    // The positions are chosen to test the order: 11 and 12 share position 1, so their ids decide,
    // then comes 10 with 2 and group 20 with 5. Inside the group 22 has position 1 and precedes 21
    // with 2. Hidden 30 and advanced 31 have position 0 and would come first if they were shown.
    for (const TPropDef& def : {TPropDef{10, 0, 2, 0, 200, "Width"}, TPropDef{11, 0, 1, 0, 200, "&Height && Depth"},
                                TPropDef{12, 0, 1, 0, 200, "Depth"}, TPropDef{20, 0, 5, 0, 0, "Group"},
                                TPropDef{21, 20, 2, 0, 200, "Inner B"}, TPropDef{22, 20, 1, 0, 200, "Inner A"},
                                TPropDef{30, 0, 0, gpaHidden, 200, "Hidden"},
                                TPropDef{31, 0, 0, gpaAdvanced, 200, "Advanced"}}) {
      auto prop = std::make_unique<TProperty>(def.ID, def.Caption, "", "", nullptr);
      prop->ParentID = def.ParentID;
      prop->PosNo = def.PosNo;
      prop->Attributes = def.Attributes;
      prop->EditorID = def.EditorID;
      prop->PropType = ptInteger;
      prop->FormatID = kIntegerFormatterID;
      // The registry takes over the property, so prop is empty after this line.
      registry_.RegisterProp(std::move(prop));
    }
    // A heading as the settings pages have them: no formatter, no editor.
    auto heading = std::make_unique<TProperty>(40, "Heading", "", "", nullptr);
    heading->Attributes = gpaMaster;
    heading->PropType = ptInteger;
    registry_.RegisterProp(std::move(heading));
    grid_ = std::make_unique<TPropertyGrid>(registry_, roPosition);
    grid_->resize(300, 400);
    grid_->show();
    // The grid opens an editor only while it is enabled, so tests that edit depend on this call.
    grid_->SetEnabled(true);
  }
  ~PropGridTest() override {
    // The grid and its open editor go while the recorder is still installed; only then does the
    // former submitter return.
    grid_.reset();
    SetGlobalLiveCmdSubmitter(previous_);
  }

  // Ids of the rows in display order, children after their parent.
  static void Walk(const TPublishedProp& row, std::vector<int32_t>& ids) {
    // Depth first: a row's id is added before its children's, so a group is directly followed by
    // its members.
    for (int32_t i = 0; i < row.Count(); ++i) {
      ids.push_back(row.Child(i)->Prop->ID);
      Walk(*row.Child(i), ids);
    }
  }
  std::vector<int32_t> RowIDs() const {
    std::vector<int32_t> ids;
    Walk(grid_->Root(), ids);
    return ids;
  }
  // Null means either that no editor is open or that the open one is no spin control.
  TSpinEditCtrl* Editor() const { return dynamic_cast<TSpinEditCtrl*>(grid_->Editor()); }

  TWorkSpace space_;
  TPropRegistry registry_;
  std::unique_ptr<TPropertyGrid> grid_;
  TRef<test::TRecordingSubmitter> submitter_ = MakeRef<test::TRecordingSubmitter>();
  TRef<ILiveCmdSubmitter> previous_;
};

TEST_F(PropGridTest, RowsAreGroupedOrderedAndFiltered) {
  TDataList list;
  // Each property gets its own id as its value. Group 20 is left out on purpose, although two of
  // its children are published, and 99 is an id the registry does not know.
  for (int32_t id : {10, 11, 12, 21, 22, 30, 31, 99}) list.SetInt(id, id, false);
  grid_->SetProperties(&list);
  // Equal positions go by id; the parent group (not published) comes with
  // value -1; hidden, advanced and unregistered properties stay out.
  EXPECT_EQ(RowIDs(), (std::vector<int32_t>{11, 12, 10, 20, 22, 21}));
  int32_t group = 0;
  ASSERT_TRUE(grid_->FindPublishedProp(20)->Value->GetInt(group));
  EXPECT_EQ(group, -1);
  // In the caption "&Height && Depth" the single mark disappears and the doubled one becomes a
  // plain "&".
  EXPECT_EQ(grid_->ItemOf(grid_->FindPublishedProp(11))->text(0), "Height & Depth") << "no accelerator marks";
  // The list is published again after the switch, and 31 then leads the rows because of its
  // position 0.
  grid_->SetAdvanced(true);
  grid_->SetProperties(&list);
  EXPECT_EQ(RowIDs().front(), 31) << "advanced rows after the next publication";
  // A null list is allowed and empties the grid.
  grid_->SetProperties(nullptr);
  EXPECT_TRUE(RowIDs().empty());
}

// Publishes three lists in turn. The second has the same ids as the first, so rows and editor stay
// and only values change; the third adds id 12, which makes the grid build its rows anew.
TEST_F(PropGridTest, SameSetUpdatesInPlaceOtherSetsRebuildAndReopen) {
  TDataList first;
  first.SetInt(10, 5, false);
  first.SetInt(11, 6, false);
  grid_->SetProperties(&first);
  grid_->SetCurrentProp(grid_->FindPublishedProp(10));
  // Kept only to compare identity: an equal pointer after the next publication shows that the
  // editor was not made again.
  QWidget* editor = grid_->Editor();
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Editor()->Value(), 5);

  TDataList changed;
  changed.SetInt(10, 8, false);
  changed.SetInt(11, 6, false);
  grid_->SetProperties(&changed);
  EXPECT_EQ(grid_->Editor(), editor) << "the open editor stays";
  EXPECT_EQ(Editor()->Value(), 8);

  TDataList more;
  more.SetInt(10, 9, false);
  more.SetInt(11, 6, false);
  more.SetInt(12, 1, false);
  grid_->SetProperties(&more);
  // After the rebuild the row and the editor are asked for again, since pointers taken before it
  // need not be valid any more.
  ASSERT_NE(grid_->Current(), nullptr);
  EXPECT_EQ(grid_->Current()->Prop->ID, 10) << "reopened on the same property";
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Editor()->Value(), 9);

  grid_->SetEnabled(false);
  EXPECT_EQ(grid_->Editor(), nullptr) << "no editor while disabled";
}

TEST_F(PropGridTest, MixedValuesShowInBlueAndWrongTextIsRefused) {
  TDataList list;
  list.SetInt(10, 5, false);
  SetDataFlag(*list.Find(10), 1);  // the selected objects differ
  grid_->SetProperties(&list);
  grid_->SetCurrentProp(grid_->FindPublishedProp(10));
  ASSERT_NE(Editor(), nullptr);
  // The flag set on the published value has to arrive twice: on the row's value and, through it,
  // on the open editor.
  EXPECT_TRUE(IsMixed(grid_->Current()->Value));
  EXPECT_TRUE(Editor()->DataDifferent());
  EXPECT_EQ(Editor()->palette().color(QPalette::Text), QColor(0, 0, 255));

  Editor()->setFocus();
  // Refused text sends no command and leaves a message in LastError; the editor stays open for the
  // next entry.
  test::Type(*Editor(), "abc");
  EXPECT_TRUE(submitter_->Submitted.empty()) << "refused";
  EXPECT_FALSE(Editor()->LastError().isEmpty());

  test::Type(*Editor(), "42");
  // Exactly one command: "abc" added none, and Enter after "42" submits once, not a second time.
  // Type selects the whole text first, so the refused letters are replaced and not extended.
  ASSERT_EQ(submitter_->Submitted.size(), 1u);
  const IUserCmd& cmd = *submitter_->Submitted[0];
  int32_t value = 0;
  EXPECT_EQ(cmd.GetOwnerID(), 0);
  EXPECT_EQ(cmd.GetPayload()->ID, 10);
  ASSERT_TRUE(cmd.GetPayload()->GetInt(value));
  EXPECT_EQ(value, 42);
}

// A row whose property has no formatter, above all a heading, shows an
// empty value cell and opens no editor.
TEST_F(PropGridTest, HeadingsShowNoValueAndTakeNoEdits) {
  TDataList list;
  list.SetInt(10, 7, false);
  // The heading is published with the value -1, which would be drawn as a number if the grid fell
  // back to the raw value.
  list.SetInt(40, -1, false);
  grid_->SetProperties(&list);
  // Cell pixels that differ from the cell's own background.
  const auto inkIn = [&](int32_t id) {
    // Paints at once, so the picture taken next shows the present state and not one that waits for
    // the event loop.
    grid_->viewport()->repaint();
    const QImage shot = grid_->viewport()->grab().toImage();
    QRect cell = grid_->visualItemRect(grid_->ItemOf(grid_->FindPublishedProp(id)));
    // Cuts the caption off: the row's rectangle spans the columns, and column 1 holds the values.
    cell.setLeft(grid_->header()->sectionPosition(1));
    // Keeps the loop inside the picture, since QImage::pixel must not be asked for points beyond
    // it.
    cell &= shot.rect();
    // The background is read from the cell's top right corner at each call, so a chosen row with
    // another background colour is still measured against itself.
    const QRgb paper = shot.pixel(cell.topRight());
    int32_t ink = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
      for (int x = cell.left(); x <= cell.right(); ++x) ink += shot.pixel(x, y) != paper ? 1 : 0;
    return ink;
  };
  // Shows that the measure sees drawn text at all; without it a count of 0 for the heading would
  // prove nothing.
  EXPECT_GT(inkIn(10), 0) << "a value is drawn";
  EXPECT_EQ(inkIn(40), 0) << "nothing beside a heading";

  grid_->SetCurrentProp(grid_->FindPublishedProp(40));
  EXPECT_EQ(grid_->Editor(), nullptr);
  EXPECT_EQ(inkIn(40), 0) << "nothing beside a chosen heading";
}

// A row's tool tip and the inspector's detail line describe the property
// from its hint texts; its Hint field is its format text, not for users.
TEST_F(PropGridTest, RowsAreDescribedByTheirHintTexts) {
  test::TTranslatorGuard texts;
  texts.Add(10, tcProperty, kHintTitleElement, "How wide");
  texts.Add(10, tcProperty, kHintBodyElement, "In the user's unit");
  texts.Add(11, tcProperty, kHintBodyElement, "Only a body");
  // Property 12 gets a format text but no hint texts, so its description must stay empty; "%d px"
  // showing up would mean that the wrong field was read.
  registry_.FindProp(12)->Hint = "%d px";
  TDataList list;
  for (int32_t id : {10, 11, 12}) list.SetInt(id, id, false);
  // This inspector has a grid of its own over the same registry; the fixture's grid takes no part
  // here.
  TPropertyInspector inspector(registry_);
  inspector.Grid().SetProperties(&list);
  // Title and body are joined by a line break. A body alone gets no break before it, and a row
  // with neither has an empty description.
  const std::pair<int32_t, const char*> cases[] = {{10, "How wide\nIn the user's unit"}, {11, "Only a body"}, {12, ""}};
  for (const auto& [id, description] : cases) {
    TPublishedProp* row = inspector.Grid().FindPublishedProp(id);
    EXPECT_EQ(inspector.Grid().ItemOf(row)->toolTip(0), description) << id;
    inspector.Grid().SetCurrentProp(row);
    EXPECT_EQ(inspector.DetailHint(), description) << id;
  }
}

TEST_F(PropGridTest, UpAndDownInTheEditorMoveBetweenRows) {
  TDataList list;
  for (int32_t id : {10, 11, 12}) list.SetInt(id, id, false);
  grid_->SetProperties(&list);
  grid_->SetCurrentProp(grid_->FindPublishedProp(11));
  ASSERT_NE(grid_->Editor(), nullptr);
  // The order is 11, 12, 10. Down leads from 11 to 12, the first Up back to 11, and the second Up
  // finds no row above and stays. The editor is fetched anew for every key because moving to
  // another row can replace it.
  QTest::keyClick(grid_->Editor(), Qt::Key_Down);
  EXPECT_EQ(grid_->Current()->Prop->ID, 12);
  QTest::keyClick(grid_->Editor(), Qt::Key_Up);
  QTest::keyClick(grid_->Editor(), Qt::Key_Up);
  EXPECT_EQ(grid_->Current()->Prop->ID, 11);
}

}  // namespace
}  // namespace zn
