/*
 * Checks the engine that holds context items and works out their truth from published property
 * values. The tests publish values, add items by compiling expressions or loading lines, run
 * EvaluateAll, and only then read results, because GetContextValue reports what the last pass
 * found. Compiled and loaded items share one range of IDs, so several tests watch that no ID is
 * used twice. The last tests cover help texts chosen by the first true context, and state items
 * that are updated by themselves.
 */
#include "framework/contexts/context_engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/commands/property_orical.h"
#include "foundation/general_utils.h"
#include "foundation/data/data_values.h"
#include "foundation/data_test_support.h"
#include "framework/contexts/state_items.h"

namespace zn {
namespace {

constexpr int32_t kFirstItem = kFirstContextItemID;

// Gives each test its own property source and an engine built on it, so no values or IDs carry
// over.
class ContextEngineTest : public DataTest {
 protected:
  void TearDown() override {
    // The engine was built on a reference to the property source and therefore goes first. Both
    // are gone before the base class tears down its own data.
    engine.reset();
    oracle.reset();
    DataTest::TearDown();
  }

  // Takes over the values and hands them to the dispatcher as one list.
  void Publish(std::vector<std::unique_ptr<TData>> values) {
    auto list = std::make_unique<TPublishedDatalist>();
    for (auto& v : values) list->Add(std::move(v));
    oracle->PropDispatcher.Publish(std::move(list), nullptr);
  }
  // The values are moved in one at a time, because unique_ptr cannot be copied out of an
  // initializer list.
  template <class... T>
  void PublishValues(std::unique_ptr<T>... values) {
    std::vector<std::unique_ptr<TData>> list;
    (list.push_back(std::move(values)), ...);
    Publish(std::move(list));
  }
  // Each call compiles a new item, and without the pass that item would read false. An expression
  // that fails to compile also answers false, since the IDs 0 and -1 do.
  bool ValueOf(const char* expression) {
    const int32_t id = engine->CompileContext(expression);
    engine->EvaluateAll();
    return engine->GetContextValue(id);
  }

  // Must stay declared before the engine, whose initializer dereferences it.
  std::unique_ptr<TPropertyOrical> oracle = std::make_unique<TPropertyOrical>();
  std::unique_ptr<TContextEngine> engine = std::make_unique<TContextEngine>(*oracle);
};

TEST_F(ContextEngineTest, EmptyEngineAnswersFalseAndChoosesNoHelp) {
  engine->EvaluateAll();
  EXPECT_EQ(engine->HelpText(), "");
  // An ID that no item has is no error; it reads false, as do the failure results 0 and -1.
  EXPECT_FALSE(engine->GetContextValue(kFirstItem));
  EXPECT_FALSE(engine->GetContextValue(0));
  EXPECT_FALSE(engine->GetContextValue(-1));
  EXPECT_EQ(engine->CompileContext(""), -1);
}

TEST_F(ContextEngineTest, PublishedValuesCompareAsIntegers) {
  PublishValues(std::make_unique<TDataFloat>(1, 2.5f), std::make_unique<TDataFloat>(2, 3.5f),
                std::make_unique<TDataBool>(3, true), std::make_unique<TDataBool>(4, false),
                std::make_unique<TDataInt>(5, -7), std::make_unique<TDataString>(6, u"12"),
                std::make_unique<TDataFloat>(7, 1e20f), std::make_unique<TDataFloat>(8, -2.5f));
  struct Case {
    const char* expression;
    bool value;
  };
  // Floats are rounded with halves going to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5
  // gives -2. 1e20 is held at the largest 32-bit integer. Booleans count as 1 and 0, and a string
  // as 0 even when it contains digits.
  for (const Case& c : {Case{"1=2", true}, Case{"1=3", false}, Case{"2=4", true}, Case{"3=1", true},
                        Case{"4=0", true}, Case{"5=-7", true}, Case{"5<-6", true}, Case{"5>-6", false},
                        Case{"5<>-7", false}, Case{"5>=-7", true}, Case{"5<=-8", false}, Case{"6=0", true},
                        Case{"7=$7FFFFFFF", true}, Case{"8=-2", true}}) {
    EXPECT_EQ(ValueOf(c.expression), c.value) << c.expression;
  }
}

TEST_F(ContextEngineTest, ReadabilityTestAsksWhetherAPropertyIsPublished) {
  PublishValues(std::make_unique<TDataInt>(100291, 0));
  struct Case {
    const char* expression;
    bool value;
  };
  // Operand 0 asks whether the property is published and -1 whether it is not; other operands are
  // false either way. Property 100291 is published with the value 0, so it is its presence that
  // counts.
  for (const Case& c : {Case{"100291?0", true}, Case{"100291?-1", false}, Case{"100291?5", false},
                        Case{"100292?0", false}, Case{"100292?-1", true}, Case{"100292?5", false}}) {
    EXPECT_EQ(ValueOf(c.expression), c.value) << c.expression;
  }
}

TEST_F(ContextEngineTest, PairsFollowTheirTruthTables) {
  PublishValues(std::make_unique<TDataInt>(161, 1), std::make_unique<TDataInt>(172, 0));
  struct Case {
    const char* expression;
    bool value;
  };
  // The left atom is true and the right one false, which selects bit 1, worth 2. OR (14) and XOR
  // (6) contain it; AND (8), NOR (1) and "!left OR right" (13) do not.
  for (const Case& c : {Case{"(161=1 AND 172=1)", false}, Case{"(161=1 AND !172=1)", true},
                        Case{"(161=1 OR 172=1)", true}, Case{"(161=1 XOR 172=1)", true},
                        Case{"(161=1 NOR 172=1)", false}, Case{"(!161=1 OR 172=1)", false},
                        Case{"((161=1 AND !172=1) AND (161=1 OR 172=1))", true},
                        Case{"(161=1 TRUE 172=1)", false}}) {
    EXPECT_EQ(ValueOf(c.expression), c.value) << c.expression;
  }
}

TEST_F(ContextEngineTest, CompiledIdsAreNeverGivenTwiceAndNewItemsReadFalseUntilThePass) {
  PublishValues(std::make_unique<TDataInt>(161, 1));
  EXPECT_EQ(engine->CompileContext("161=1"), kFirstItem);
  // A separate compilation does not share the equal atom.
  EXPECT_EQ(engine->CompileContext("161=1"), kFirstItem + 1);
  EXPECT_EQ(engine->CompileContext("161=x"), 0);
  // The refused "161=x" used up no ID.
  EXPECT_EQ(engine->NextID(), kFirstItem + 2);
  // The property has been published all along; the item is false only because no pass has run
  // since it was added.
  EXPECT_FALSE(engine->GetContextValue(kFirstItem + 1));
  engine->EvaluateAll();
  EXPECT_TRUE(engine->GetContextValue(kFirstItem + 1));
}

TEST_F(ContextEngineTest, LoadedLinesKeepTheFirstOfAnIdAndGiveIdlessLinesACounterId) {
  // Of the two lines with ID $10 the first stays. The empty line and "nonsense" give no item. The
  // "x" line has no readable ID and takes the next one from the counter.
  engine->LoadContexts({"$00000010,161=1,S,$000000A1,1,1", "", "$00000010,162=1,S,$000000A2,1,1",
                        "nonsense", "x,163=1,S,$000000A3,1,1"});
  EXPECT_EQ(engine->ItemCount(), 2);
  EXPECT_EQ(engine->FindItem(0x10)->Text, "161=1");
  ASSERT_NE(engine->FindItem(kFirstItem), nullptr);
  EXPECT_EQ(engine->FindItem(kFirstItem)->Text, "163=1");
  // Two fields do not make an item, so there is no ID to return.
  EXPECT_EQ(engine->AddContextLine("$01,x"), -1);
}

TEST_F(ContextEngineTest, CompiledItemsNeverTakeTheIdOfALoadedLine) {
  PublishValues(std::make_unique<TDataInt>(161, 1), std::make_unique<TDataInt>(162, 0));
  // A context file that uses ids of the counter's range.
  engine->LoadContexts({"$01000000,162=1,S,$000000A2,1,1", "$01000005,162=1,S,$000000A2,1,1"});
  engine->BuildIndex();
  const int32_t id = engine->CompileContext("161=1");
  // Counting goes on after the highest loaded ID, kFirstItem + 5. The gap between the two loaded
  // IDs is not filled.
  EXPECT_EQ(id, kFirstItem + 6);
  engine->EvaluateAll();
  // The compiled item is true and the loaded one false, so a mix-up of the two would show.
  EXPECT_TRUE(engine->GetContextValue(id));
  EXPECT_FALSE(engine->GetContextValue(kFirstItem));

  // Ids at the top of the range leave no counter ids: compilation fails
  // instead of reusing one.
  engine->AddContextLine("$7FFFFFFF,161=1,S,$000000A1,1,1");
  EXPECT_EQ(engine->CompileContext("162=0"), -1);
  EXPECT_EQ(engine->AddContextLine("?,a,S,1,1,1"), -1);
}

TEST_F(ContextEngineTest, BinaryItemsOfFilesEvaluateOperandsOnceAndReadMissingOrCyclicOperandsAsFalse) {
  PublishValues(std::make_unique<TDataInt>(161, 1));
  engine->LoadContexts({"$00000001,161=1,S,$000000A1,1,1",
                        "$00000002,a,B,$00000001,$00000099,2",    // missing second operand: false
                        "$00000003,b,B,$00000003,$00000001,4",    // reaches itself: reads false
                        "$00000004,c,B,$00000002,$00000003,14"});
  // Item 2 has true and false, bit 1, which table 2 contains. Item 3 reads itself as false and the
  // atom as true, bit 2, which table 4 contains. Item 4 then has two true operands, bit 3 of table
  // 14.
  engine->EvaluateAll();
  EXPECT_TRUE(engine->GetContextValue(2));
  EXPECT_TRUE(engine->GetContextValue(3));
  EXPECT_TRUE(engine->GetContextValue(4));
}

TEST_F(ContextEngineTest, LongChainsOfBinaryItemsEvaluateWithoutDeepRecursion) {
  PublishValues(std::make_unique<TDataInt>(161, 1));
  std::vector<std::string> lines = {"$00000001,161=1,S,$000000A1,1,1"};
  // Item 2 can be settled only after all the items up to 200000, and a nested call for each of
  // them could exhaust the stack.
  const int32_t count = 200000;
  // Item n is true when item n + 1 is (table 10: the first operand); the
  // last one leans on the atom.
  for (int32_t id = 2; id <= count; ++id)
    lines.push_back(DollarHex8(id) + ",x,B," + DollarHex8(id == count ? 1 : id + 1) + ",$00000001,10");
  engine->LoadContexts(lines);
  engine->EvaluateAll();
  EXPECT_TRUE(engine->GetContextValue(2));
}

TEST_F(ContextEngineTest, ExplicitItemsAskTheCallbackOnlyOnceItIsSet) {
  // Notes each question, so the test can check which states were asked for and how often.
  struct TStates {
    bool Answer(int32_t stateID) {
      Asked.push_back(stateID);
      return stateID == 20;
    }
    std::vector<int32_t> Asked;
  } states;
  engine->LoadContexts({"$00000001,?,E,20", "$00000002,?,E,21"});
  engine->EvaluateAll();
  // Without a callback an explicit item is false, and nothing is asked.
  EXPECT_FALSE(engine->GetContextValue(1));
  engine->OnExplicit = TExplicitContextEvent::Bind<&TStates::Answer>(&states);
  engine->EvaluateAll();
  EXPECT_TRUE(engine->GetContextValue(1));
  EXPECT_FALSE(engine->GetContextValue(2));
  // One question per item, in the order of the lines.
  EXPECT_EQ(states.Asked, (std::vector<int32_t>{20, 21}));
}

TEST_F(ContextEngineTest, HelpLinesOfTheRightShapeAndTheFirstTrueEntryWins) {
  PublishValues(std::make_unique<TDataInt>(161, 1));
  engine->LoadContexts({"$00000001,161=1,S,$000000A1,1,1", "$00000002,161=2,S,$000000A1,2,1",
                        "$00000003,161>0,S,$000000A1,0,3"});
  // A help line needs "$", exactly eight hexadecimal digits, "=" directly after them, and some
  // text. The last five lines each break one of these rules and are skipped.
  engine->LoadContextHelp({"$00000002=never", "$00000001=first", "$00000003=second", "00000003=no dollar",
                           "$0000003=short id", "$00000001=", "$0000000G=bad digit", "$00000001 =blank"});
  engine->EvaluateAll();
  // Contexts 1 and 3 are both true. The order of the help lines decides, so "first" wins, and
  // "never" is passed over because its context is false.
  EXPECT_EQ(engine->HelpText(), "first");
  EXPECT_EQ(engine->ListContextHelp(),
            (std::vector<std::string>{"$00000002\tnever", "$00000001\tfirst", "$00000003\tsecond"}));
  EXPECT_EQ(engine->DumpContexts(), (std::vector<std::string>{"$00000001\t161=1\tTrue", "$00000002\t161=2\tFalse",
                                                               "$00000003\t161>0\tTrue"}));
}

// The state item of kind 20 and its registration.
struct TFakeAppState : IActiveEditModeSource {
  int32_t GetActiveEditModeID() override { return Mode; }
  int32_t Mode = -1;
};

// Keeps a reference to each registered item, so the test can update and read it directly.
struct TFakeRegistry : IStateItemRegistry {
  void RegisterStateItem(IContextItem* item) override { Items.emplace_back(item); }
  std::vector<TRef<IContextItem>> Items;
};

TEST_F(ContextEngineTest, StarStateItemNeedsAStarModeAndAnIntegerStarParameter) {
  TFakeAppState appState;
  TFakeRegistry registry;
  // A null registry is accepted. The call adds nothing, so the one item found below comes from the
  // second call.
  RegisterAppStateContext(nullptr, appState, *oracle);
  RegisterAppStateContext(&registry, appState, *oracle);
  ASSERT_EQ(registry.Items.size(), 1u);
  IContextItem& item = *registry.Items[0];
  EXPECT_EQ(item.GetKind(), 20);

  struct Case {
    int32_t mode;
    bool published;
    bool value;
  };
  // Modes 1, 3 and 4 count as star modes here, 5 and -1 do not. The last row has a fitting mode
  // but a parameter of the wrong type.
  for (const Case& c : {Case{1, true, true}, Case{3, true, true}, Case{4, true, true}, Case{5, true, false},
                        Case{-1, true, false}, Case{1, false, false}}) {
    appState.Mode = c.mode;
    // When published is false the parameter is still there, but as a float, which must not count.
    if (c.published)
      PublishValues(std::make_unique<TDataInt>(10163, 0));
    else
      PublishValues(std::make_unique<TDataFloat>(10163, 5.0f));
    item.Update();
    EXPECT_EQ(item.GetValue(), c.value) << c.mode << " " << c.published;
  }
  // Lets go of the item while the mode source and the property source it was registered with still
  // exist.
  registry.Items.clear();
}

TEST(ContextItem, BaseStateItemIsKindZeroAndTrueAfterUpdate) {
  const auto item = MakeRef<TznContextItem>();
  EXPECT_EQ(item->GetKind(), 0);
  // Even the plain item is false until its first update.
  EXPECT_FALSE(item->GetValue());
  item->Update();
  EXPECT_TRUE(item->GetValue());
}

}  // namespace
}  // namespace zn
