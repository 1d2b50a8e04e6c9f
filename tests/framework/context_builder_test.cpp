/*
 * Checks how a condition text is compiled into a flat list of items, and how single items are
 * written to and read from comma-separated lines. Operands are added before the pair that joins
 * them, so the pair refers to them by ID and the ID returned by Compile is that of the outermost
 * item. Results of 0 and -1 stand for texts that gave no whole condition. The line tests at the
 * end work on items made by hand and need no builder.
 */
#include "framework/contexts/context_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zn {
namespace {

// A new builder numbers its items from here, so the item at index i has the ID kFirst + i.
constexpr int32_t kFirst = kFirstContextItemID;

// Takes a list index, not an ID. The result is null when the item is of another type, which lets a
// test check the type and the fields in one go.
template <class T>
const T* ItemAt(const TContextBuilder& b, int32_t index) {
  return dynamic_cast<const T*>(b.Items[index]);
}

TEST(ContextBuilder, PairOfTwoAtomsMakesThreeItemsAndAnswersThePair) {
  // The text in braces is a comment, so both spellings must give the same items, and the pair's
  // Text must not contain it.
  for (const char* text : {"(161=1 AND 172=1)", "{ContextStr_SingleImageSel}(161=1 AND 172=1)"}) {
    TContextBuilder b;
    EXPECT_EQ(b.Compile(text), kFirst + 2) << text;
    ASSERT_EQ(b.Items.Count(), 3);
    const auto* left = ItemAt<TSimpleContext>(b, 0);
    const auto* right = ItemAt<TSimpleContext>(b, 1);
    const auto* pair = ItemAt<TBinaryContext>(b, 2);
    ASSERT_TRUE(left && right && pair);
    EXPECT_EQ(left->PropID, 161);
    EXPECT_EQ(left->Op, coEqual);
    EXPECT_EQ(left->Operand, 1);
    EXPECT_EQ(left->Text, "161=1");
    EXPECT_EQ(right->PropID, 172);
    EXPECT_EQ(pair->LeftID, kFirst);
    EXPECT_EQ(pair->RightID, kFirst + 1);
    // Bit number left + 2 * right of the table holds the answer. AND is true only for both
    // operands true, which is bit 3, hence 8.
    EXPECT_EQ(pair->TruthTable, 8);
    EXPECT_EQ(pair->Text, "(161=1 AND 172=1)");
    // One past the last ID given out.
    EXPECT_EQ(b.NextID, kFirst + 3);
  }
}

TEST(ContextBuilder, SignsAndWordsGiveTheirTruthTable) {
  struct Case {
    const char* text;
    int32_t table;
    const char* pairText;
  };
  // Negations are folded into the table. "left and !right" is true only for left 1, right 0, which
  // is bit 1 and gives 2; "left OR !right" fails only for left 0, right 1, so 15 - 4 = 11. Rows
  // with 0 still compile and get an ID, but such a pair is false for all operands. Operator words
  // are read in upper, lower or mixed case.
  for (const Case& c : {Case{"(161=1 and !172=1)", 2, "(161=1 and !172=1)"},
                        Case{"(!161=1 AND 172=1)", 4, "(!161=1 AND 172=1)"},
                        Case{"(!161=1 AND !172=1)", 0, nullptr}, Case{"(161=1 TRUE 172=1)", 0, nullptr},
                        Case{"(161=1 FALSE 172=1)", 0, nullptr}, Case{"(161=1 nor 172=1)", 1, nullptr},
                        Case{"(161=1 XOR 172=1)", 6, nullptr}, Case{"(161=1 Nand 172=1)", 7, nullptr},
                        Case{"(161=1 XNOR 172=1)", 9, nullptr}, Case{"(161=1 OR !172=1)", 11, nullptr},
                        Case{"(!161=1 OR 172=1)", 13, nullptr}, Case{"(161=1 OR 172=1)", 14, nullptr},
                        Case{"(!161=1 XOR 172=1)", 0, nullptr}, Case{"(161=1 MAYBE 172=1)", 0, nullptr}}) {
    TContextBuilder b;
    ASSERT_EQ(b.Compile(c.text), kFirst + 2) << c.text;
    const auto* pair = ItemAt<TBinaryContext>(b, 2);
    EXPECT_EQ(pair->TruthTable, c.table) << c.text;
    // A null pairText means that the row does not check the text.
    if (c.pairText) {
      EXPECT_EQ(pair->Text, c.pairText);
    }
  }
}

TEST(ContextBuilder, RefusedFormsGiveZeroOrMinusOne) {
  struct Case {
    const char* text;
    int32_t result;
  };
  // The result is -1 when there is nothing to compile: an empty or blank text, a comment alone, an
  // unclosed comment or a single "!". It is 0 when there is something that does not form a
  // condition. Blanks around the operator, as in "161 = 1", are refused too.
  for (const Case& c : {Case{"", -1}, Case{"   ", -1}, Case{"{only a comment}", -1}, Case{" {open comment", -1},
                        Case{"161 = 1", 0}, Case{"161=x", 0}, Case{"=1", 0}, Case{"161=", 0}, Case{"161==1", 0},
                        Case{"-5=1", 0}, Case{"161=>1", 0}, Case{"161=1=2", 0}, Case{"(161=1)", 0},
                        Case{"(161=1 AND)", 0}, Case{"(161=1 AND 1x=2)", 0}, Case{"(", 0}, Case{"!", -1},
                        Case{"!!", 0}}) {
    TContextBuilder b;
    EXPECT_EQ(b.Compile(c.text), c.result) << '"' << c.text << '"';
  }
}

TEST(ContextBuilder, AtomsReadOperatorsAndIntegersInEveryForm) {
  struct Case {
    const char* text;
    int32_t propID;
    uint8_t op;
    int32_t operand;
  };
  // Both sides accept hexadecimal with $ or 0x, so "$A1=0x10" is 161 and 16. $FFFFFFFF fills all
  // 32 bits and reads as -1. Operands may be negative, whereas a negative property ID is refused
  // by the test above.
  for (const Case& c : {Case{"100291?0", 100291, coReadable, 0}, Case{"100291?-1", 100291, coReadable, -1},
                        Case{"162<>2", 162, coNotEqual, 2}, Case{"161>1", 161, coGreater, 1},
                        Case{"161<1", 161, coLess, 1}, Case{"100291>=0", 100291, coGreaterEqual, 0},
                        Case{"5<=-3", 5, coLessEqual, -3}, Case{"$A1=0x10", 161, coEqual, 16},
                        Case{"161=$FFFFFFFF", 161, coEqual, -1}}) {
    TContextBuilder b;
    ASSERT_EQ(b.Compile(c.text), kFirst) << c.text;
    const auto* item = ItemAt<TSimpleContext>(b, 0);
    EXPECT_EQ(item->PropID, c.propID) << c.text;
    EXPECT_EQ(item->Op, c.op) << c.text;
    EXPECT_EQ(item->Operand, c.operand) << c.text;
  }
}

TEST(ContextBuilder, OnlyTheFirstNodeCountsAndAnOuterNegationHasNoEffect) {
  TContextBuilder b;
  // Without parentheses, reading ends after the first atom. The rest is dropped without an error,
  // so the result is the atom's ID.
  EXPECT_EQ(b.Compile("161=1 AND 172=1"), kFirst);
  EXPECT_EQ(b.Items.Count(), 1);

  TContextBuilder negated;
  EXPECT_EQ(negated.Compile("!(161=1 AND 172=1)"), kFirst + 2);
  // Still the table of a plain AND; a negated one would be 7.
  EXPECT_EQ(ItemAt<TBinaryContext>(negated, 2)->TruthTable, 8);
}

TEST(ContextBuilder, ItemsAreSharedInsideOneCompilation) {
  TContextBuilder b;
  // The second atom equals the first and is not added again, so the pair gets the second ID and
  // points to the same item on both sides.
  EXPECT_EQ(b.Compile("(161=1 AND 161=1)"), kFirst + 1);
  ASSERT_EQ(b.Items.Count(), 2);
  EXPECT_EQ(ItemAt<TBinaryContext>(b, 1)->LeftID, kFirst);
  EXPECT_EQ(ItemAt<TBinaryContext>(b, 1)->RightID, kFirst);

  // The same pair twice inside a bigger one is one item.
  TContextBuilder nested;
  // Four items: the two atoms, the inner pair, and the outer pair that uses the inner one twice.
  EXPECT_EQ(nested.Compile("((1=1 OR 2=2) AND (1=1 OR 2=2))"), kFirst + 3);
  EXPECT_EQ(nested.Items.Count(), 4);
  EXPECT_EQ(ItemAt<TBinaryContext>(nested, 3)->Text, "((1=1 OR 2=2) AND (1=1 OR 2=2))");
}

TEST(ContextBuilder, PartsThatBuiltStayWhenTheWholeFails) {
  TContextBuilder b;
  EXPECT_EQ(b.Compile("(161=1 AND 17x)"), 0);
  // The left atom was added before "17x" failed and is not taken back. The result tells whether
  // compiling worked, not the number of items.
  EXPECT_EQ(b.Items.Count(), 1);
}

TEST(ContextBuilder, NestingBeyondTheLimitDoesNotParse) {
  std::string deep;
  for (int i = 0; i < 10000; ++i) deep += "(1=1 AND ";
  TContextBuilder b;
  // A lone "(" gives 0, but this depth gives -1.
  EXPECT_EQ(b.Compile(deep), -1);

  // Fifty levels must still compile, so the limit lies above ordinary nesting.
  std::string fine = "1=1";
  for (int i = 0; i < 50; ++i) fine = "(" + fine + " OR 2=2)";
  TContextBuilder ok;
  EXPECT_GT(ok.Compile(fine), 0);
}

TEST(ContextItems, LineRoundTripsAndReadsBackAnEqualItem) {
  auto item = MakeRef<TSimpleContext>();
  item->ID = kFirst;
  item->Text = "161=1";
  item->PropID = 161;
  item->Operand = 1;
  item->Op = coEqual;
  // The fields are ID, text, kind letter, property ID, operand and operator. An Extra of 0 is left
  // out; any other value follows as a seventh field, as the -4 below shows.
  EXPECT_EQ(item->GetAsCommaText(), "$01000000,161=1,S,$000000A1,1,1");

  const TRef<TContextScript> read = ReadContextLine(item->GetAsCommaText());
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->Equals(*item));
  EXPECT_EQ(read->ID, kFirst);
  EXPECT_EQ(read->Text, "161=1");
  EXPECT_EQ(dynamic_cast<const TSimpleContext&>(*read).Extra, 0);

  item->Extra = -4;
  EXPECT_EQ(item->GetAsCommaText(), "$01000000,161=1,S,$000000A1,1,1,-4");
  EXPECT_TRUE(ReadContextLine(item->GetAsCommaText())->Equals(*item));
}

TEST(ContextItems, BinaryAndExplicitLinesQuoteTextsWithBlanks) {
  auto pair = MakeRef<TBinaryContext>();
  pair->ID = 0x1000002;
  pair->Text = "(161=1 AND 172=1)";
  pair->LeftID = kFirst;
  pair->RightID = kFirst + 1;
  pair->TruthTable = 8;
  // The blanks in the text force the quotes; "161=1" above needs none.
  EXPECT_EQ(pair->GetAsCommaText(), "$01000002,\"(161=1 AND 172=1)\",B,$01000000,$01000001,8");
  const TRef<TContextScript> read = ReadContextLine(pair->GetAsCommaText());
  ASSERT_TRUE(read && read->Equals(*pair));
  EXPECT_EQ(read->Text, pair->Text);

  auto state = MakeRef<TExplicitContext>();
  state->ID = 7;
  state->StateID = 20;
  // No Text was set, and the line shows "?" in its place.
  EXPECT_EQ(state->GetAsCommaText(), "$00000007,?,E,20");
  const TRef<TContextScript> readState = ReadContextLine(state->GetAsCommaText());
  ASSERT_TRUE(readState);
  EXPECT_EQ(dynamic_cast<const TExplicitContext&>(*readState).StateID, 20);
  EXPECT_FALSE(readState->Equals(*state));  // explicit items are never equal
}

TEST(ContextItems, LinesThatAreNoItemAndFieldsThatDoNotParse) {
  // No item comes back for too few fields, an empty kind or an unknown kind letter.
  EXPECT_FALSE(ReadContextLine(""));
  EXPECT_FALSE(ReadContextLine("$01000000,161=1"));
  EXPECT_FALSE(ReadContextLine("$01000000,161=1,\"\""));
  EXPECT_FALSE(ReadContextLine("$01000000,161=1,X,1,2,3"));

  struct Case {
    const char* line;
    int32_t id;
    int32_t propID;
    int32_t operand;
    uint8_t op;
  };
  // Once the kind is known, bad fields do not reject the line. An unreadable ID becomes 0. Reading
  // stops at the first bad number, so "y" leaves the operator at 0 although 3 follows, while the
  // property ID before it stays. With a field missing, none of the three numbers is taken.
  // "Simple" counts by its first letter, and 259 keeps only its low byte, 3.
  for (const Case& c : {Case{"x,a,S,$A1,2,3", 0, 161, 2, 3}, Case{"$5,a,S,$A1,y,3", 5, 161, 0, 0},
                        Case{"$5,a,S,$A1,2", 5, 0, 0, 0}, Case{"$5,a,Simple,7,2,259", 5, 7, 2, 3}}) {
    const TRef<TContextScript> item = ReadContextLine(c.line);
    ASSERT_TRUE(item) << c.line;
    const auto& simple = dynamic_cast<const TSimpleContext&>(*item);
    EXPECT_EQ(simple.ID, c.id) << c.line;
    EXPECT_EQ(simple.PropID, c.propID) << c.line;
    EXPECT_EQ(simple.Operand, c.operand) << c.line;
    EXPECT_EQ(simple.Op, c.op) << c.line;
  }
}

}  // namespace
}  // namespace zn
