/*
 * Runs undo records for moves, matrix transforms, property changes and text edits against logging
 * shapes, and compares the call log and the shapes' final state. A typical test builds a record
 * with one of the Make functions, gives it to the undo manager, which carries the change out
 * within AddUndo, and then calls Undo to see it taken back. Records go to the manager through
 * Detach, so whatever is checked on the record itself is checked before that.
 */
#include "document/undo/preview_undo.h"

#include <gtest/gtest.h>

#include <cmath>

#include "document/undo/undo_builders.h"
#include "document/undo/undo_fixture.h"
#include "foundation/memory_translator.h"
#include "foundation/text/utf_text.h"

namespace zn {
namespace {

using test::kShapeProp;
using test::TCallLog;
using test::TLoggedShape;

struct PreviewUndo : test::UndoFixture {};

TEST_F(PreviewUndo, MoveRunsThePreviewSequenceAndUndoMovesBack) {
  TLoggedShape* a = AddShape("A");
  TLoggedShape* b = AddShape("B");
  TRef<TznUndo_Move> move = MakeMoveUndo(ListOf({a, b}), 3.0f, -2.0f);
  ASSERT_TRUE(move);
  EXPECT_EQ(move->UndoID, -1);
  undoMan->AddUndo(move.Detach(), true);
  // Both shapes enter preview and are transformed before the hub announces the changes; settling,
  // committing and leaving the preview lie between Hub.Before and Hub.After, one shape at a time.
  const TCallLog expected{"Hub.Begin -1", "A.BeginPreview", "A.Transform", "A.Updated", "B.BeginPreview",
                          "B.Transform",  "B.Updated",      "Hub.Before",  "A.Settled", "A.Commit",
                          "A.EndPreview", "B.Settled",      "B.Commit",    "B.EndPreview", "Hub.After",
                          "Hub.Reset"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(a->Pos, (TPoint2D{3.0f, -2.0f}));
  EXPECT_EQ(a->LastFlags, 0);
  undoMan->Undo();
  EXPECT_EQ(a->Pos, (TPoint2D{0.0f, 0.0f}));
  EXPECT_EQ(b->Pos, (TPoint2D{0.0f, 0.0f}));
}

TEST_F(PreviewUndo, AffineUndoAppliesTheInverse) {
  TLoggedShape* a = AddShape("A");
  a->Pos = {1.0f, 2.0f};
  // The point (1, 2) goes to (2*1+1, 4*2-1) = (3, 7), and undo returns it by (3-1)/2 = 1 and
  // (7+1)/4 = 2.
  const TRef<TMatrixObj> m = TMatrixObj::CreateScaleOffset(2.0f, 4.0f, 1.0f, -1.0f);
  undoMan->AddUndo(MakeAffineUndo(ListOf({a}), m.get(), 7).Detach(), true);
  EXPECT_EQ(a->Pos, (TPoint2D{3.0f, 7.0f}));
  EXPECT_EQ(a->LastFlags, 7);
  undoMan->Undo();
  EXPECT_FLOAT_EQ(a->Pos.X, 1.0f);
  EXPECT_FLOAT_EQ(a->Pos.Y, 2.0f);
  EXPECT_EQ(MakeAffineUndo(ListOf({a}), nullptr, 0), nullptr);
  EXPECT_EQ(MakeAffineUndo({}, m.get(), 0), nullptr);
  EXPECT_EQ(MakeMoveUndo({}, 1.0f, 1.0f), nullptr);
}

TEST_F(PreviewUndo, AffineListTransformsEachObjectByItsOwnMatrix) {
  TLoggedShape* a = AddShape("A");
  TLoggedShape* b = AddShape("B");
  std::vector<TRef<IMatrix>> matrices{TMatrixObj::CreateScaleOffset(1.0f, 1.0f, 5.0f, 0.0f), nullptr};
  undoMan->AddUndo(new TznUndo_AffineList("Shear", 3, ListOf({a, b}), matrices, 2), true);
  EXPECT_EQ(a->Pos, (TPoint2D{5.0f, 0.0f}));
  EXPECT_EQ(b->LastFlags, -1);  // no matrix: not transformed, but previewed
  EXPECT_EQ(std::count(log.begin(), log.end(), "B.Commit"), 1);
  EXPECT_EQ(log.front(), "Hub.Begin 3");
  undoMan->Undo();
  EXPECT_EQ(a->Pos, (TPoint2D{0.0f, 0.0f}));
}

// The builder tries the value on the preview copies only, so the committed Value is still 0 until
// AddUndo commits it. A takes the property and gets an item with the old and new value; B refuses
// it and gets a plain item.
TEST_F(PreviewUndo, PropertyChangeIsRecordedWithoutChangingTheObjects) {
  TLoggedShape* a = AddShape("A");
  TLoggedShape* b = AddShape("B");
  b->TakesProp = false;
  TDataInt data(kShapeProp, 7);
  TRef<TznUndo_PreviewChanges> undo = MakePropChangeUndo(&data, ListOf({a, b}), 4);
  ASSERT_TRUE(undo);
  EXPECT_EQ(undo->Caption, "ChangeProp: 10064 to 7");
  EXPECT_EQ(data.Desc, u"ChangeProp: 10064 to 7");
  ASSERT_EQ(undo->Items().Count(), 2);
  EXPECT_NE(dynamic_cast<TPreviewData_PropChange*>(undo->Items()[0]), nullptr);
  EXPECT_EQ(typeid(*undo->Items()[1]), typeid(TPreviewData));
  // The shape has several interface bases, which may lie at different addresses, so the pointer
  // goes through IPreviewState to compare equal with Owner.
  EXPECT_EQ(undo->Items()[1]->Owner.get(), static_cast<IInterface*>(static_cast<IPreviewState*>(b)));
  EXPECT_EQ(a->Value, 0);
  EXPECT_FALSE(a->IsInPreview());

  undoMan->AddUndo(undo.Detach(), true);
  EXPECT_EQ(a->Value, 7);
  EXPECT_EQ(b->Value, 0);
  undoMan->Undo();
  EXPECT_EQ(a->Value, 0);
}

TEST_F(PreviewUndo, UserPropertyChangeIsNamedAsTheUserReadsIt) {
  TLoggedShape* a = AddShape("A");
  test::TTranslatorGuard texts;
  texts.Add(kShapeProp, tcProperty, kNameElement, "Width");
  const struct {
    const char* caption;  // element 2 of the property's texts; null: none
    const char* given;    // the change's own caption; null: none
    std::string expected;
  } cases[] = {
      {"Object Width", nullptr, "Object Width"},
      {nullptr, nullptr, "Width"},
      {"Object Width", "Stretch", "Stretch"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    // The texts stay from round to round, so the second case has to overwrite the first caption;
    // an empty text counts as none and the name Width is used.
    if (c.caption) texts.Add(kShapeProp, tcProperty, kCaptionElement, c.caption);
    else texts.Add(kShapeProp, tcProperty, kCaptionElement, "");
    // Built anew each round, because a description left in the data would count as the change's
    // own caption.
    TDataInt data(kShapeProp, 7);
    if (c.given) data.Desc = Utf8ToUtf16(c.given);
    TRef<TznUndo_PreviewChanges> undo = MakeUserPropChangeUndo(&data, ListOf({a}), 4);
    ASSERT_TRUE(undo);
    EXPECT_EQ(undo->Caption, c.expected);
  }
}

TEST_F(PreviewUndo, UserPropertyChangeWithoutTextsKeepsTheGenericCaption) {
  TLoggedShape* a = AddShape("A");
  TDataInt data(kShapeProp, 7);
  TRef<TznUndo_PreviewChanges> undo = MakeUserPropChangeUndo(&data, ListOf({a}), 4);
  ASSERT_TRUE(undo);
  EXPECT_EQ(undo->Caption, "ChangeProp: 10064 to 7");
}

TEST_F(PreviewUndo, PropertyChangeNobodyTakesGivesNoRecord) {
  TLoggedShape* a = AddShape("A");
  a->TakesProp = false;
  TDataInt data(kShapeProp, 7);
  data.Desc = u"Width";
  EXPECT_EQ(MakePropChangeUndo(&data, ListOf({a}), -1), nullptr);
  // When no record is made, the caller's description must stay as it was; a successful build may
  // fill it in.
  EXPECT_EQ(data.Desc, u"Width");
  EXPECT_EQ(MakePropChangeUndo(nullptr, ListOf({a}), -1), nullptr);
  EXPECT_EQ(MakePropChangeUndo(&data, {}, -1), nullptr);
}

TEST_F(PreviewUndo, TextEditIsNamedChangeItemWithoutCaption) {
  TLoggedShape* a = AddShape("A");
  auto edit = MakeRef<TPreviewData>(static_cast<IPreviewState*>(a));
  EXPECT_EQ(MakeTextEditUndo(edit.get(), "", -1)->Caption, "Change Item");
  EXPECT_EQ(MakeTextEditUndo(edit.get(), "Typing", -1)->Caption, "Typing");
  EXPECT_EQ(MakeTextEditUndo(nullptr, "", -1), nullptr);
  undoMan->AddUndo(MakeTextEditUndo(edit.get(), "", 2).Detach(), true);
  EXPECT_EQ(log[2], "A.Apply");
  undoMan->Undo();
  EXPECT_EQ(log.back(), "Hub.Reset");
  EXPECT_NE(std::find(log.begin(), log.end(), "A.ApplyOld"), log.end());
}

TEST_F(PreviewUndo, NothingHappensWhileTheHubDocumentIsNotOpen) {
  TLoggedShape* a = AddShape("A");
  // The application state knows document 5 only, so the lookup for 9 finds nothing and the record
  // neither changes the shape nor reaches the hub's events.
  undoMan->DocID = 9;
  undoMan->AddUndo(MakeMoveUndo(ListOf({a}), 1.0f, 1.0f).Detach(), true);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(a->Pos, (TPoint2D{0.0f, 0.0f}));
  SetAppState(nullptr);
  undoMan->Undo();
  EXPECT_TRUE(log.empty());
}

TEST_F(PreviewUndo, ObjectsWithoutPlacementAreLeftOutOfMoves) {
  TLoggedShape* a = AddShape("A");
  auto* plain = new TZnLink;
  appState->Doc->AddChild(plain, -1, false);
  undoMan->AddUndo(MakeMoveUndo(ListOf({plain, a}), 1.0f, 0.0f).Detach(), true);
  EXPECT_EQ(a->Pos, (TPoint2D{1.0f, 0.0f}));
  // Four hub entries and six from A; the plain link, which has no preview interface, adds none.
  EXPECT_EQ(log.size(), 10u);
}

}  // namespace
}  // namespace zn
