/*
 * Writes objects to memory streams and reads them back through a factory that maps a loader ID to
 * a load function. An object is stored as its 4-byte ID followed by its body, and a list puts a
 * 4-byte count in front. The factory must exist before classes are registered, and the first class
 * registered under an ID keeps it. Much of the rest concerns bad input: a failed list read leaves
 * the caller's items alone, and a list that cannot be stored in full writes nothing.
 */
#include "foundation/stream/stream_loader.h"

#include <gtest/gtest.h>

#include <string>

#include "data_stream_test_support.h"
#include "foundation/assertion.h"
#include "foundation/stream/data_stream.h"

namespace zn {
namespace {

// A stream-loadable test class: its body is one byte string.
class TNamedObj : public TStreamableObj {
 public:
  explicit TNamedObj(std::string name = {}) : Name(std::move(name)) {}
  static uint32_t GetStreamLoaderID() { return 900; }
  // Reads the body only; the loader ID in front of it has been consumed in order to choose this
  // function.
  static std::unique_ptr<TNamedObj> LoadObjFromStream(TDataStream* stream) {
    auto obj = std::make_unique<TNamedObj>();
    stream->ReadAnsiString(obj->Name);
    return obj;
  }
  // Hands the loader ID back and writes only the body. With a null stream it writes nothing and
  // succeeds, so a caller can ask whether the object is storable and under which ID.
  bool SaveObjToStream(TDataStream* stream, uint32_t& loaderID) const override {
    loaderID = GetStreamLoaderID();
    return !stream || stream->WriteAnsiString(Name);
  }
  std::string Name;
};

// Registered under the same ID as TNamedObj, which came first.
class TLateObj : public TNamedObj {
 public:
  // Reads nothing, so an object made here would have an empty name and another type; either would
  // reveal that the wrong registration was used.
  static std::unique_ptr<TLateObj> LoadObjFromStream(TDataStream*) { return std::make_unique<TLateObj>(); }
};

// Loadable but without a save operation of its own.
class TUnsaveableObj : public TStreamableObj {};

using TNamedList = std::vector<std::unique_ptr<TNamedObj>>;

class StreamLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateStreamDataFactory();
    // The order matters: both classes use ID 900, and the later registration must not replace this
    // one.
    RegisterStreamLoader<TNamedObj>();
    RegisterStreamLoader<TLateObj>();
  }
  void TearDown() override { FreeStreamDataFactory(); }

  // Gives the stored form of a list with these names, which the tests then read back or damage.
  static Bytes ListBytes(std::initializer_list<const char*> names) {
    TNamedList list;
    for (const char* name : names) list.push_back(std::make_unique<TNamedObj>(name));
    TDataStream out = MemoryDataStream();
    out.WriteObjectList(list);
    return WrittenBytes(out);
  }
};

TEST_F(StreamLoaderTest, ObjectIsItsLoaderIdThenItsBodyAndLoadsBack) {
  TDataStream out = MemoryDataStream();
  const TNamedObj obj("ab");
  EXPECT_TRUE(out.WriteObject(&obj));
  // The ID 900 is 0x0384, stored lowest byte first as 84 03 00 00. The name follows as its length
  // 2 in four bytes and then its two characters.
  EXPECT_EQ(WrittenBytes(out), (Bytes{0x84, 0x03, 0, 0, 2, 0, 0, 0, 'a', 'b'}));

  TDataStream in = MemoryDataStream(WrittenBytes(out));
  std::unique_ptr<TStreamableObj> back;
  EXPECT_TRUE(in.ReadObject(back));
  ASSERT_NE(dynamic_cast<TNamedObj*>(back.get()), nullptr);
  EXPECT_EQ(typeid(*back), typeid(TNamedObj));  // the first registration of 900 stays
  EXPECT_EQ(static_cast<TNamedObj&>(*back).Name, "ab");
}

TEST_F(StreamLoaderTest, UnknownLoaderIdOrMissingFactoryReadsNothing) {
  std::unique_ptr<TStreamableObj> obj = std::make_unique<TNamedObj>();
  // These bytes are 0x0385, or 901, an ID that no class has registered.
  TDataStream in = MemoryDataStream({0x85, 0x03, 0, 0});
  EXPECT_FALSE(in.ReadObject(obj));
  EXPECT_FALSE(in.LastOK);
  // The pointer held an object before the call; a failed read leaves it empty and not with the old
  // object.
  EXPECT_EQ(obj, nullptr);

  FreeStreamDataFactory();
  RegisterStreamLoader<TNamedObj>();  // no factory: nothing happens
  TDataStream again = MemoryDataStream(ListBytes({"x"}));
  // Skips the list's 4-byte count, so the read starts at a valid object ID and only the missing
  // factory can make it fail.
  again.SetPosition(4);
  EXPECT_FALSE(again.ReadObject(obj));
}

TEST_F(StreamLoaderTest, ObjectListsRoundTripAndAnEmptyListIsItsCountOnly) {
  EXPECT_EQ(ListBytes({}), (Bytes{0, 0, 0, 0}));
  TDataStream empty = MemoryDataStream(ListBytes({}));
  TNamedList list;
  EXPECT_TRUE(empty.ReadObjectList(list));
  EXPECT_TRUE(list.empty());

  TDataStream in = MemoryDataStream(ListBytes({"one", "two"}));
  list.push_back(std::make_unique<TNamedObj>("kept"));
  EXPECT_TRUE(in.ReadObjectList(list));
  // Reading appends to the list: the item already there stays first, followed by the two that were
  // read.
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1]->Name, "one");
  EXPECT_EQ(list[2]->Name, "two");
}

// A failed list read frees only what it added; the caller's items stay.
TEST_F(StreamLoaderTest, FailedListReadDropsOnlyTheItemsItAdded) {
  Bytes unknown = ListBytes({"one", "two"});
  // Byte 0 is the lowest byte of the count, so this turns 2 into 3 and the reader goes on to the
  // ID 1 appended below.
  unknown[0] = 3;  // a third object that is not there ...
  unknown.insert(unknown.end(), {0x01, 0, 0, 0});  // ... but an unknown ID
  Bytes truncated = ListBytes({"one", "two"});
  // Cuts the last two characters, so the second name still announces 3 bytes but only one is left.
  truncated.resize(truncated.size() - 2);

  for (const bool cut : {false, true}) {
    TNamedList list;
    list.push_back(std::make_unique<TNamedObj>("kept"));
    TNamedObj* kept = list[0].get();
    TDataStream in = MemoryDataStream(cut ? truncated : unknown);
    // The two kinds of damage are reported differently, by an exception or by false, yet the
    // checks after them are the same for both.
    if (cut)
      EXPECT_THROW(in.ReadObjectList(list), EAssertionFailed);  // body cut inside a string
    else
      EXPECT_FALSE(in.ReadObjectList(list));
    EXPECT_FALSE(in.LastOK);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].get(), kept);
  }
}

TEST_F(StreamLoaderTest, DamagedListCountIsRefusedBeforeReadingObjects) {
  // The first count has all bits set, and the second is 0x03E8, or 1000, with only four bytes left
  // to read. Position 4 shows that reading stopped right after the count.
  for (const Bytes& bytes : {Bytes{0xFF, 0xFF, 0xFF, 0xFF}, Bytes{0xE8, 0x03, 0, 0, 0x84, 0x03, 0, 0}}) {
    TNamedList list;
    TDataStream in = MemoryDataStream(bytes);
    EXPECT_FALSE(in.ReadObjectList(list));
    EXPECT_FALSE(in.LastOK);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(in.GetPosition(), 4);
  }
}

// Writing an item that cannot be stored would leave the count promising an
// object that never follows; the list write is refused before any byte.
TEST_F(StreamLoaderTest, ListWithAnItemThatCannotBeStoredWritesNothing) {
  std::vector<std::unique_ptr<TStreamableObj>> unsaveable;
  unsaveable.push_back(std::make_unique<TNamedObj>("a"));
  unsaveable.push_back(std::make_unique<TUnsaveableObj>());
  std::vector<std::unique_ptr<TStreamableObj>> withNull;
  withNull.push_back(std::make_unique<TNamedObj>("a"));
  withNull.push_back(nullptr);
  // The first item of both lists could be stored, so a size of 0 shows that the whole list is
  // checked before writing begins.
  for (const auto* list : {&unsaveable, &withNull}) {
    TDataStream out = MemoryDataStream();
    EXPECT_FALSE(out.WriteObjectList(*list));
    EXPECT_FALSE(out.LastOK);
    EXPECT_EQ(out.GetSize(), 0);
  }

  TDataStream out = MemoryDataStream();
  const TUnsaveableObj plain;
  EXPECT_FALSE(out.WriteObject(&plain));
  // A single null object is no error: the write succeeds and adds no bytes, unlike a null inside a
  // list.
  EXPECT_TRUE(out.WriteObject(nullptr));
  EXPECT_EQ(out.GetSize(), 0);
}

TEST_F(StreamLoaderTest, ListOfAnotherClassIsNotReadIntoATypedList) {
  TDataStream in = MemoryDataStream(ListBytes({"a"}));
  std::vector<std::unique_ptr<TLateObj>> list;
  // ID 900 loads a TNamedObj, which is not a TLateObj, so the object is refused and the list stays
  // empty.
  EXPECT_FALSE(in.ReadObjectList(list));
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace zn
