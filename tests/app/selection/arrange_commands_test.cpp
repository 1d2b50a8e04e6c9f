// Arranging and duplicating the selection: the child order each command
// leaves, the captions, and undo and redo of the steps.
#include "app/selection/arrange_commands.h"

#include <gtest/gtest.h>

#include "app/selection/selection_fixture.h"

namespace zn::test {
namespace {

using TCommand = TRef<TznUndo_LinkChange> (*)(const TZnDocument*);

// One row of the arrange table. The letters in Expected run from back to front, as the page holds
// its children.
struct TArrangeCase {
  const char* Name;
  TCommand Command;
  const char* Selected;  // letters of ABCDE, in selection order
  const char* Expected;
};

// Sending to an end keeps the links' order on the page, whatever the order of selection. Moving by
// one passes a single unselected neighbour: B and C together pass D, while A and C apart pass B
// and D. Links already at the end stay, and so do selected ones right behind them.
const TArrangeCase kArrangeCases[] = {
    {"ToBackKeepsOrder", SendToBack, "DB", "BDACE"},
    {"ToBackAtBottomChangesNothing", SendToBack, "AB", "ABCDE"},
    {"ToFrontKeepsOrder", BringToFront, "DB", "ACEBD"},
    {"ToFrontOnTopChangesNothing", BringToFront, "E", "ABCDE"},
    {"ForwardOne", BringForward, "B", "ACBDE"},
    {"ForwardAdjacentStayAdjacent", BringForward, "BC", "ADBCE"},
    {"ForwardTopmostStays", BringForward, "E", "ABCDE"},
    {"ForwardTopAndBelowBoth", BringForward, "DE", "ABCDE"},
    {"ForwardSpread", BringForward, "AC", "BADCE"},
    {"BackwardOne", SendBackward, "C", "ACBDE"},
    {"BackwardAdjacentStayAdjacent", SendBackward, "CD", "ACDBE"},
    {"BackwardBottomStays", SendBackward, "A", "ABCDE"},
    {"BackwardBottomPairStays", SendBackward, "BA", "ABCDE"},
};

using ArrangeSelection = SelectionFixture;

class ArrangeCommands : public SelectionFixture, public ::testing::WithParamInterface<TArrangeCase> {};

TEST_P(ArrangeCommands, GiveTheOrderAndUndoRestoresIt) {
  const TArrangeCase& c = GetParam();
  const std::vector<TNamedLink*> links = AddAll("ABCDE");
  TInterfaceList list;
  // The letter's distance from 'A' is its index, so Selected may hold only the letters A to E.
  for (const char* s = c.Selected; *s; ++s) list.emplace_back(static_cast<IznLinkObj*>(links[*s - 'A']));
  doc->Selection->SetList(list);
  // Rows that change nothing must pass this too: the command still gives a step, and its order
  // equals the old one.
  ASSERT_TRUE(Run(c.Command(doc.get())));
  EXPECT_EQ(Tree(), c.Expected);
  Undo();
  EXPECT_EQ(Tree(), "ABCDE");
  Redo();
  EXPECT_EQ(Tree(), c.Expected);
}

// The row names become part of the test names, so they must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Cases, ArrangeCommands, ::testing::ValuesIn(kArrangeCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ArrangeSelection, ArrangeCaptionsNameTheirCommand) {
  const std::vector<TNamedLink*> links = AddAll("AB");
  // The steps are only built and never run, so every command sees the same order and selection.
  Select({links[0]});
  EXPECT_EQ(SendToBack(doc.get())->GetCaption(), "Send to Back");
  EXPECT_EQ(BringToFront(doc.get())->GetCaption(), "Bring to Front");
  EXPECT_EQ(SendBackward(doc.get())->GetCaption(), "Send Backward");
  EXPECT_EQ(BringForward(doc.get())->GetCaption(), "Bring Forward");
  EXPECT_EQ(DuplicateSelected(doc.get())->GetCaption(), "Duplicate");
}

TEST_F(ArrangeSelection, CommandsGiveNothingWithoutDocumentSelectionOrParent) {
  for (TCommand command : {SendToBack, BringToFront, SendBackward, BringForward, DuplicateSelected}) {
    EXPECT_EQ(command(nullptr), nullptr);
    EXPECT_EQ(command(doc.get()), nullptr) << "empty selection";
    TNamedLink* loose = new TNamedLink("X", 300);
    SelectRaw({loose});
    EXPECT_EQ(command(doc.get()), nullptr) << "a first link without parent";
    // Clears the selection before the test lets go of the link, and leaves it empty for the next
    // command's first check. No parent owns the loose link, so the test releases it itself.
    doc->Selection->Clear();
    loose->Release();
  }
}

TEST_F(ArrangeSelection, ArrangeMovesOnlyTheFirstLinksSiblings) {
  const std::vector<TNamedLink*> links = AddAll("ABC");
  TNamedLink* inner = Add("x", links[2]);
  Add("y", links[2]);
  // The parent of the first link, here the page, decides which links take part. The inner link
  // belongs to C and is passed over.
  SelectRaw({links[0], inner, links[0]});
  ASSERT_TRUE(Run(BringToFront(doc.get())));
  EXPECT_EQ(Tree(), "BC(xy)A") << "a link listed twice moves once; the other parent's link stays";
}

TEST_F(ArrangeSelection, DuplicateAppendsRenumberedClonesInIndexOrder) {
  const std::vector<TNamedLink*> links = AddAll("ABC");
  links[0]->SetLinkNumber(7);
  links[2]->SetLinkNumber(9);
  Add("x", links[2]);
  // C is selected before A, yet the copies come out as A, then C, in the order of the page.
  Select({links[2], links[0]});
  ASSERT_TRUE(Run(DuplicateSelected(doc.get())));
  EXPECT_EQ(Tree(), "ABC(x)AC(x)");
  // The copies follow the three originals, so they stand at 3 and 4.
  const TZnLink* copyA = page->GetChildObj(3);
  const TZnLink* copyC = page->GetChildObj(4);
  EXPECT_NE(copyA, links[0]);
  EXPECT_NE(copyA->GetLinkNumber(), 7);
  EXPECT_NE(copyC->GetLinkNumber(), 9);
  // The copies must differ from each other as well as from the originals' 7 and 9.
  EXPECT_NE(copyA->GetLinkNumber(), copyC->GetLinkNumber());
  EXPECT_TRUE(copyA->HasStatus(lsNewSelFlag, false)) << "copies are marked for the next selection";
  Undo();
  EXPECT_EQ(Tree(), "ABC(x)");
}

}  // namespace
}  // namespace zn::test
