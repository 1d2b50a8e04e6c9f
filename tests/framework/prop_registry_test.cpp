/*
 * Exercises the property registry: storing properties, formatters, editors and painters under ids,
 * and two list operations that use property data, adding parents and filtering. Properties carry
 * only the ids of their formatter and editor, so a lookup by property goes first to the property
 * and then to the object registered under that id. Each test fills its own registry, and the tests
 * of missing ancestors share a three-level chain.
 */
#include "framework/properties/prop_registry.h"

#include <gtest/gtest.h>

#include "foundation/assertion.h"
#include "foundation/data/data_values.h"
#include "framework/properties/prop_constants.h"

namespace zn {
namespace {

// Gives the property the caption "Prop" plus its id, the integer formatter and editor 7. A
// formatter or editor is found for it only once one is registered under these ids.
std::unique_ptr<TProperty> MakeProp(int32_t id, int32_t parentID = 0, int32_t attributes = 0) {
  TPropStoreData store;
  store.PID = id;
  store.ParentID = parentID;
  store.Attributes = attributes;
  store.FormatID = kIntegerFormatterID;
  store.EditorID = 7;
  return std::make_unique<TProperty>(id, "Prop " + std::to_string(id), "", "", &store);
}

class TTestFormatter : public TGenericFormatter {};
class TTestEditor : public TInterfacedObj, public IPropEditor {};

TEST(PropRegistry, DuplicateIdIsRefusedWithIdAndCaption) {
  TPropRegistry registry;
  registry.RegisterProp(MakeProp(40));
  // A null property is ignored, so the count below is still 1.
  registry.RegisterProp(nullptr);
  auto second = MakeProp(40);
  // Tells the refused property from the kept one: the message names "Width", while property 40
  // keeps the caption "Prop 40".
  second->Caption = "Width";
  try {
    registry.RegisterProp(std::move(second));
    FAIL() << "a duplicate id must fail";
  } catch (const EAssertionFailed& failure) {
    EXPECT_EQ(failure.Message(), "Prop duplicate: 40  Width");
  }
  ASSERT_EQ(registry.GetPropCount(), 1);
  EXPECT_EQ(registry.FindProp(40)->Caption, "Prop 40");
}

TEST(PropRegistry, PropertiesByIdAndByPositionWithAndWithoutIndex) {
  TPropRegistry registry;
  for (int32_t id : {30, 10, 20}) registry.RegisterProp(MakeProp(id));
  // Positions follow ascending ids, not the order of registration, both before and after indexing:
  // 30, 10, 20 gives 10 at position 0 and 30 at position 2.
  for (bool indexed : {false, true}) {
    if (indexed) registry.IndexProps();
    EXPECT_EQ(registry.FindProp(20)->ID, 20);
    EXPECT_EQ(registry.FindProp(25), nullptr);
    EXPECT_EQ(registry.GetPropByIndex(0)->ID, 10);
    EXPECT_EQ(registry.GetPropByIndex(2)->ID, 30);
    EXPECT_EQ(registry.GetPropByIndex(3), nullptr);
    EXPECT_EQ(registry.GetPropByIndex(-1), nullptr);
  }
}

TEST(PropRegistry, InterfacesReplaceEarlierOnesAndIgnoreBadIds) {
  TPropRegistry registry;
  auto first = MakeRef<TTestFormatter>();
  auto second = MakeRef<TTestFormatter>();
  registry.RegisterFormatter(12, first);
  registry.RegisterFormatter(12, second);
  registry.RegisterFormatter(0, first);
  registry.RegisterFormatter(-3, first);
  registry.RegisterFormatter(13, nullptr);
  registry.IndexFormatters();
  EXPECT_EQ(registry.GetFormatter(12).get(), second.get());
  EXPECT_EQ(registry.GetFormatter(0), nullptr);
  EXPECT_EQ(registry.GetFormatter(13), nullptr);
  // Only the local reference is left: the second formatter displaced the first under 12, and ids 0
  // and -3 were never stored.
  EXPECT_EQ(first->RefCount(), 1);

  registry.RegisterProp(MakeProp(50));
  EXPECT_EQ(registry.GetPropFormatter(50).get(), second.get());
  EXPECT_EQ(registry.GetPropFormatter(51), nullptr);
}

TEST(PropRegistry, NoEditorAttributeHidesTheRegisteredEditor) {
  TPropRegistry registry;
  auto editor = MakeRef<TTestEditor>();
  registry.RegisterEditor(7, editor);
  registry.RegisterProp(MakeProp(1));
  registry.RegisterProp(MakeProp(2, 0, gpaNoEditor));
  EXPECT_EQ(registry.GetPropEditor(1).get(), editor.get());
  EXPECT_EQ(registry.GetPropEditor(2), nullptr);
  EXPECT_EQ(registry.GetPropEditor(3), nullptr);
}

TEST(PropRegistry, PropertyPaintersAreKeptPerProperty) {
  TPropRegistry registry;
  IPropRegistry& startup = registry;
  startup.SetPropertyPainters(100, 130, 131, 900);
  startup.SetPropertyPainters(100, 132, 0, 0);
  EXPECT_EQ(registry.GetPropertyPainters(100).PainterID, 132);
  EXPECT_EQ(registry.GetPropertyPainters(101).PainterID, 0);
}

TEST(PropRegistry, StandardFormattersFillTenToFifteen) {
  TPropRegistry registry;
  registry.RegisterStdFormatters();
  for (int32_t id = 10; id <= 15; ++id) EXPECT_NE(registry.GetFormatter(id), nullptr) << id;
  EXPECT_EQ(registry.GetFormatter(16), nullptr);
  EXPECT_EQ(StdFormatterID(gpfBoolean), kBoolFormatterID);
  // A custom format has no standard formatter; 0 is an id under which the registry stores nothing.
  EXPECT_EQ(StdFormatterID(gpfCustom), 0);
}

// Property 3's parent is 2, whose parent is 1.
class ParentChain : public ::testing::Test {
 protected:
  void SetUp() override {
    registry.RegisterProp(MakeProp(1));
    registry.RegisterProp(MakeProp(2, 1));
    registry.RegisterProp(MakeProp(3, 2));
  }
  TPropRegistry registry;
};

TEST_F(ParentChain, AddsEveryMissingAncestorOnce) {
  TDataList values;
  values.Add(std::make_unique<TDataInt>(3, 8));
  // Walks up from 3 and adds 2 and 1, each with the value -1; the return value is the number
  // added.
  EXPECT_EQ(registry.AddParentProps(&values), 2);
  ASSERT_EQ(values.GetCount(), 3);
  for (int32_t id : {1, 2}) {
    int32_t value = 0;
    ASSERT_TRUE(values.Find(id)->GetInt(value));
    EXPECT_EQ(value, -1);
  }
  EXPECT_EQ(registry.AddParentProps(&values), 0);
  EXPECT_EQ(registry.AddParentProps(nullptr), 0);
}

TEST_F(ParentChain, AParentAlreadyListedAddsOnlyTheGrandparent) {
  TDataList values;
  values.Add(std::make_unique<TDataInt>(3, 8));
  values.Add(std::make_unique<TDataInt>(2, 4));
  // The walk goes on past the listed parent 2 to reach 1.
  EXPECT_EQ(registry.AddParentProps(&values), 1);
  EXPECT_TRUE(values.Contains(1));
}

TEST(PropRegistry, ALoopOfParentsEnds) {
  TPropRegistry registry;
  registry.RegisterProp(MakeProp(1, 2));
  registry.RegisterProp(MakeProp(2, 1));
  TDataList values;
  values.Add(std::make_unique<TDataInt>(1, 0));
  // Property 2 is added once; its own parent 1 is already listed, so nothing more is added and the
  // call returns.
  EXPECT_EQ(registry.AddParentProps(&values), 1);
}

TEST(PropRegistry, FilterDropsMaskedAndUnregisteredValues) {
  TPropRegistry registry;
  registry.RegisterProp(MakeProp(1));
  registry.RegisterProp(MakeProp(2, 0, gpaHidden | gpaAdvanced));
  registry.RegisterProp(MakeProp(3, 0, gpaAdvanced));
  TDataList values;
  for (int32_t id : {1, 2, 3, 4}) values.Add(std::make_unique<TDataInt>(id, id));
  // One bit shared with the mask is enough to drop a value: 2 goes for gpaHidden, 3 stays since
  // gpaAdvanced is not in the mask, and 4 goes as unregistered. The source list keeps its four
  // values.
  const auto kept = registry.FilterProps(values, gpaHidden);
  ASSERT_EQ(kept->GetCount(), 2);
  EXPECT_TRUE(kept->Contains(1));
  EXPECT_TRUE(kept->Contains(3));
  EXPECT_EQ(values.GetCount(), 4);
}

}  // namespace
}  // namespace zn
