/*
 * Tests the process-wide link factory, which maps a type code to a loader and turns a stored
 * record plus its data blocks into a link object. The fixture creates the factory before a test
 * and frees it afterwards, so registrations do not carry over and the last test can count on
 * finding no factory. Blocks come from an in-memory store that counts how many streams it was
 * asked for and how many came back.
 */
#include "document/persist/link_factory.h"

#include <gtest/gtest.h>

#include "document/persist/persist_fakes.h"

namespace zn {
namespace {

using test::kTestTypeCode;
using test::TMemoryBlocks;
using test::TStoredLink;

TRef<TZnLink> LoadNothing(const TObjDataRec*, IDataBlockServer*) { return nullptr; }

struct LinkFactory : ::testing::Test {
  void SetUp() override { CreatePersistantLinkFactory(); }
  void TearDown() override { FreePersistantLinkFactory(); }

  // A block of kind 1 holding Value; its number.
  int32_t StoreValue(int32_t value) {
    auto stream = blocks->NewBlock(1);
    stream->WriteInteger(value);
    // The flag true keeps the block and yields its number; false would drop the stream and return
    // 0.
    return blocks->CommitBlock(std::move(stream), true);
  }

  TRef<TMemoryBlocks> blocks = MakeRef<TMemoryBlocks>();
};

TEST_F(LinkFactory, LoadsTheRegisteredClassAndSetsTheId) {
  RegisterLinkClass<TStoredLink>(kTestTypeCode);
  const TLinkObjLoader* loader = PersistantLinkFactory()->FindLoader(kTestTypeCode);
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(loader->LinkClass, &TStoredLink::LinkClass);

  TObjDataRec rec{kTestTypeCode, 12, 3};
  rec.Block(1) = StoreValue(42);
  rec.Block(2) = 99;  // a kind the class does not read
  TRef<TZnLink> link = PersistantLinkFactory()->LoadLink(&rec, blocks.get());
  auto* stored = dynamic_cast<TStoredLink*>(link.get());
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->GetID(), 12);
  EXPECT_EQ(stored->Values[0], 42);
  EXPECT_EQ(stored->DataRec, rec);
  EXPECT_EQ(blocks->Served, 2);  // kinds 1 and 3 (block 0: not served)
  // Kind 3 got no stream, since its block number is 0, so there is just the one of kind 1 to give
  // back.
  EXPECT_EQ(blocks->Released, 1);
}

TEST_F(LinkFactory, PartsThatCannotBeLoadedDropTheRecord) {
  RegisterLinkClass<TStoredLink>(kTestTypeCode);
  TznPersistantLinkFactory& factory = *PersistantLinkFactory();
  TObjDataRec rec{kTestTypeCode, 1, 0};
  rec.Block(1) = StoreValue(-1);  // parsed, refused
  EXPECT_EQ(factory.LoadLink(&rec, blocks.get()), nullptr);
  auto empty = blocks->NewBlock(1);
  rec.Block(1) = blocks->Store->CloseBlock(std::move(empty));  // served, cut short
  EXPECT_EQ(factory.LoadLink(&rec, blocks.get()), nullptr);
  // Both failed loads had opened a stream, and each still has to give it back.
  EXPECT_EQ(blocks->Released, 2);

  rec.Block(1) = 500;  // unknown block: the part keeps its defaults
  TRef<TZnLink> link = factory.LoadLink(&rec, blocks.get());
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(dynamic_cast<TStoredLink*>(link.get())->Values[0], 0);
}

TEST_F(LinkFactory, UnknownCodesAndForeignRecordsGiveNothing) {
  TznPersistantLinkFactory& factory = *PersistantLinkFactory();
  // The record and the registration agree on 901 here, but LoadLinkObj compares with 900 and
  // refuses.
  factory.RegisterClass(kTestTypeCode + 1, &TStoredLink::LinkClass, &TStoredLink::LoadLinkObj);
  TObjDataRec rec{kTestTypeCode + 1, 1, 0};
  // Registered under another code: the class refuses a record not its own.
  EXPECT_EQ(factory.LoadLink(&rec, blocks.get()), nullptr);
  rec.TypeCode = 7;
  EXPECT_EQ(factory.LoadLink(&rec, blocks.get()), nullptr);
  EXPECT_EQ(factory.LoadLink(nullptr, blocks.get()), nullptr);
}

TEST_F(LinkFactory, FirstRegistrationStaysAndALoaderIsRequired) {
  TznPersistantLinkFactory& factory = *PersistantLinkFactory();
  factory.RegisterClass(kTestTypeCode, &TStoredLink::LinkClass, &LoadNothing);
  factory.RegisterClass<TStoredLink>(kTestTypeCode);
  // The second call is ignored without an error, so the count stays 1 and LoadNothing remains the
  // loader.
  EXPECT_EQ(factory.GetCount(), 1);
  EXPECT_EQ(factory.FindLoader(kTestTypeCode)->LoadLinkObj, &LoadNothing);
  EXPECT_THROW(factory.RegisterClass(5, &TStoredLink::LinkClass, nullptr), EAssertionFailed);
}

TEST(LinkFactoryAbsent, RegisteringWithoutAFactoryDoesNothing) {
  ASSERT_EQ(PersistantLinkFactory(), nullptr);
  RegisterLinkClass<TStoredLink>(kTestTypeCode);
  EXPECT_EQ(PersistantLinkFactory(), nullptr);
}

}  // namespace
}  // namespace zn
