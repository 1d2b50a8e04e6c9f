// When each document action is published: the rules of the whole table, as
// if every command were built, on publication states made up per case.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "app/doc_editor/doc_action_table.h"
#include "document/zn_document.h"

namespace zn::test {
namespace {

// The ids published on State with every command bound.
std::set<int32_t> Published(const TDocPublishState& state) {
  std::set<int32_t> ids;
  for (const TDocActionRule& rule : DocActionRules())
    if (IsAvailable(rule, state)) ids.insert(rule.ID);
  return ids;
}

// Both ends are included; a last below first gives the empty set.
std::set<int32_t> Range(int32_t first, int32_t last) {
  std::set<int32_t> ids;
  for (int32_t id = first; id <= last; ++id) ids.insert(id);
  return ids;
}

// Any non-null document: the rules only test for its presence.
TZnDocument* const kSomeDocument = reinterpret_cast<TZnDocument*>(8);
// Like the document, it must never be dereferenced. Which mode is active is told to the rules by
// ModeID, not by this pointer.
IAppEditMode* const kSomeMode = reinterpret_cast<IAppEditMode*>(8);

// The defaults describe object mode, ID 1, with nothing selected and editing allowed. Everything
// not set here, such as the window count, order flags and paste state, keeps the default of
// TDocPublishState, so a case adds just what it is about.
TDocPublishState WithWindow(int32_t selected = 0, bool canEdit = true, int32_t modeID = 1) {
  TDocPublishState s;
  s.Document = kSomeDocument;
  s.Mode = kSomeMode;
  s.ModeID = modeID;
  s.SelectedCount = selected;
  s.CanEditSelection = canEdit;
  return s;
}

// Tests compare this set for equality, so a rule that newly holds without a document has to be
// entered here, and one that gains a condition has to leave.
const std::set<int32_t> kAlways = {500304, 500305, 500101, 500300, 500302, 500348, 500349, 500315, 500281, 500307,
                                   500357, 500310, 500311, 500312, 500338, 500360, 500361, 500185, 500260, 500365,
                                   500337};

TEST(DocActionRules, EveryIdOnceWithinTheEditorsRange) {
  std::set<int32_t> seen;
  for (const TDocActionRule& rule : DocActionRules()) {
    // insert gives false in second when the ID was there already, which is how a duplicate rule
    // shows.
    EXPECT_TRUE(seen.insert(rule.ID).second) << rule.ID;
    EXPECT_GE(rule.ID, 500101);
    EXPECT_LE(rule.ID, 500372);
  }
}

TEST(DocActionRules, WithoutDocumentOnlyTheAlwaysActions) {
  // A default state has no document, mode, windows or recent files, so an action published here
  // depends on none of them.
  EXPECT_EQ(Published(TDocPublishState{}), kAlways);
}

TEST(DocActionRules, WindowSlotsFollowTheWindowCount) {
  struct Case {
    int32_t windows;
    std::set<int32_t> slots;  // of 500246 to 500256
  };
  // Slot n is there from n windows on: 3 windows give 500246 to 500248. The eleventh, 500256,
  // appears at 11 windows, and 40 windows add nothing beyond it.
  const Case cases[] = {
      {0, {}},
      {1, {500246}},
      {3, {500246, 500247, 500248}},
      {10, Range(500246, 500255)},
      {11, Range(500246, 500256)},
      {40, Range(500246, 500256)},
  };
  for (const Case& c : cases) {
    TDocPublishState s;
    s.WindowCount = c.windows;
    std::set<int32_t> slots;
    for (int32_t id : Published(s))
      if (id >= 500246 && id <= 500256) slots.insert(id);
    EXPECT_EQ(slots, c.slots) << c.windows << " windows";
    EXPECT_EQ(Published(s).contains(500159), c.windows > 0);
  }
}

TEST(DocActionRules, RecentSlotsFollowTheListLength) {
  // There are 16 slots, 500284 to 500299. A list of 15 ends at 500298, 16 fills them, and 30 is
  // cut off at the same last slot.
  for (int32_t n : {0, 1, 15, 16, 30}) {
    TDocPublishState s;
    s.RecentCount = n;
    std::set<int32_t> slots;
    for (int32_t id : Published(s))
      if (id >= 500284 && id <= 500299) slots.insert(id);
    EXPECT_EQ(slots, n == 0 ? std::set<int32_t>{} : Range(500284, 500284 + std::min(n, 16) - 1)) << n;
  }
}

TEST(DocActionRules, DocumentActionsFollowItsState) {
  struct Case {
    bool changed, fileName, canUndo, canRedo;
    std::set<int32_t> in, out;
  };
  // 500350 follows the changed flag, while 500322 needs a file name as well: row two lacks the
  // name, row four the change, and row three alone has both. 500106 follows CanUndo and 500107
  // CanRedo. An ID in neither set of a row is not checked there.
  const Case cases[] = {
      {false, false, false, false,
       {500105, 500308, 500309, 500321, 500335, 500279, 500280, 500355, kActionSaveDocument, kActionSaveDocumentAs},
       {500350, 500322, 500106, 500107}},
      {true, false, true, false, {500350, 500106}, {500322, 500107}},
      {true, true, false, true, {500350, 500322, 500107}, {500106}},
      {false, true, false, false, {}, {500350, 500322}},
  };
  for (const Case& c : cases) {
    TDocPublishState s;
    s.Document = kSomeDocument;
    s.Changed = c.changed;
    s.HasFileName = c.fileName;
    s.CanUndo = c.canUndo;
    s.CanRedo = c.canRedo;
    const auto ids = Published(s);
    for (int32_t id : c.in) EXPECT_TRUE(ids.contains(id)) << id;
    for (int32_t id : c.out) EXPECT_FALSE(ids.contains(id)) << id;
    // Mode stays null in every row of this test, so a document alone must not bring out the page
    // actions.
    EXPECT_FALSE(ids.contains(500188)) << "page actions need an edit mode";
  }
}

TEST(DocActionRules, SelectionActionsFollowModeCountAndOrder) {
  struct Case {
    const char* name;
    TDocPublishState state;
    std::set<int32_t> in, out;
  };
  // The state is taken by value, so each row changes its own copy and rows cannot influence one
  // another.
  auto with = [](TDocPublishState s, auto change) {
    change(s);
    return s;
  };
  // The rows vary one condition at a time. Editing actions such as 500126 need a selection the
  // mode can edit; 500239 and 500240 need object mode too, as the row with mode 3 shows. 500131
  // needs two objects, while 500183 needs exactly one. Order flags count for nothing without
  // editing: the row with all three flags set publishes none of their actions. The text actions go
  // the other way and appear even where editing is refused. Held shading needs a selection, and
  // pasting needs object mode but no selection.
  const Case cases[] = {
      {"window, nothing selected", WithWindow(0),
       {500188, 500301, 500313, 500314, 500328, 500227, 500152, 500330, 500356, 500323, kActionPrintPage,
        kActionCutPage, kActionContourCutPage, kActionCutFileManager, kActionSendToRip},
       {500126, 500192, 500329, 500331, 500131, 500183, 500241}},
      {"one editable", WithWindow(1), {500126, 500138, 500147, 500239, 500240, 500183, 500180, 500192, 500331},
       {500131, 500342, 500344, 500127, 500128, 500132, 500332, 500149}},
      {"one, mode cannot edit", WithWindow(1, false), {500192, 500329, 500331}, {500126, 500183, 500180, 500239}},
      {"two editable", WithWindow(2), {500131, 500342, 500344, 500347, 500126}, {500183, 500180}},
      {"two, not object mode", WithWindow(2, true, 3), {500126}, {500239, 500240}},
      {"order flags 2", with(WithWindow(1), [](auto& s) { s.OrderFlags = kOrderCanBringForward; }),
       {500127, 500129}, {500128, 500130, 500132}},
      {"order flags 1 and 4", with(WithWindow(1), [](auto& s) { s.OrderFlags = kOrderCanSendBack | kOrderHasChildren; }),
       {500128, 500130, 500132, 500133}, {500127, 500129}},
      {"order flags but no editing", with(WithWindow(1, false), [](auto& s) { s.OrderFlags = 7; }), {},
       {500127, 500128, 500132}},
      {"clone", with(WithWindow(1), [](auto& s) { s.SingleIsClone = true; }), {500183}, {500180, 500181, 500182}},
      {"text, even where the mode cannot edit", with(WithWindow(1, false), [](auto& s) { s.SingleIsText = true; }),
       {500149, 500150, 500151, 500153, 500157, 500152}, {}},
      {"paste in object mode", with(WithWindow(0), [](auto& s) { s.CanPaste = true; }), {500241}, {}},
      {"paste in another mode", with(WithWindow(0, true, 4), [](auto& s) { s.CanPaste = true; }), {}, {500241}},
      {"shading held", with(WithWindow(1), [](auto& s) { s.ShadingHeld = true; }), {500332}, {}},
      {"shading held, nothing selected", with(WithWindow(0), [](auto& s) { s.ShadingHeld = true; }), {}, {500332}},
  };
  // The case name and the ID are printed together, because one row checks many IDs and the loop
  // goes on after a failure.
  for (const Case& c : cases) {
    const auto ids = Published(c.state);
    for (int32_t id : c.in) EXPECT_TRUE(ids.contains(id)) << c.name << ": " << id;
    for (int32_t id : c.out) EXPECT_FALSE(ids.contains(id)) << c.name << ": " << id;
  }
}

TEST(DocActionRules, ModeWithoutDocumentPublishesNothingOfTheDocument) {
  TDocPublishState s;
  s.Mode = kSomeMode;
  s.SelectedCount = 3;
  // Mode, count and editability would each bring out actions if a document were present. Equality
  // with the whole always-set proves that the document is a condition for all of those.
  s.CanEditSelection = true;
  EXPECT_EQ(Published(s), kAlways);
}

}  // namespace
}  // namespace zn::test
