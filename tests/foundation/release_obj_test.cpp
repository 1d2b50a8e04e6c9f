/*
 * Pins down the counting rule of reference-counted objects and the ownership rule of the holder
 * for parameter blocks. A new object has count 0, which stands for its creator's reference; AddRef
 * raises the count, and a Release at 0 destroys the object. TRef handles and interface queries are
 * checked against that count. The later tests use a flag set by the block's destructor to see who
 * frees it.
 */
#include "foundation/release_obj.h"

#include <gtest/gtest.h>

#include "foundation/data/param_obj.h"
#include "foundation/data/shared_obj.h"

namespace zn {
namespace {

// The virtual base lets a class join this with other interfaces that do the same and still have a
// single IInterface part.
class ITestFace : public virtual IInterface {
 public:
  virtual int Answer() = 0;
};

// Records its own destruction so tests can watch the counting rule.
class TTracked : public TRefObj, public ITestFace {
 public:
  explicit TTracked(bool* destroyed) : destroyed_(destroyed) {}
  ~TTracked() override { *destroyed_ = true; }
  int Answer() override { return 42; }

 private:
  // Points to a flag of the test, which must outlive the object because the destructor writes to
  // it.
  bool* destroyed_;
};

TEST(ReleaseObj, CreatorsSingleReleaseDestroys) {
  bool destroyed = false;
  auto* obj = new TTracked(&destroyed);
  EXPECT_EQ(obj->Count(), 0);
  obj->Release();
  EXPECT_TRUE(destroyed);
}

TEST(ReleaseObj, AddRefSurvivesOneRelease) {
  bool destroyed = false;
  auto* obj = new TTracked(&destroyed);
  // The count goes from 0 to 1 here, back to 0 with the first Release, and the second Release
  // destroys the object.
  EXPECT_EQ(AddRef(obj), obj);
  obj->Release();
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(obj->Count(), 0);
  obj->Release();
  EXPECT_TRUE(destroyed);
}

TEST(ReleaseObj, TemporaryInterfaceReferenceLeavesObjectAlive) {
  bool destroyed = false;
  auto* obj = new TTracked(&destroyed);
  {
    // The handle adds its own reference, 0 to 1, and drops it at the end of the block. That leaves
    // the creator's reference, so the object survives.
    TRef<ITestFace> face = Supports<ITestFace>(static_cast<TRefObj*>(obj));
    ASSERT_TRUE(face);
    EXPECT_EQ(face->Answer(), 42);
    EXPECT_EQ(obj->Count(), 1);
    TRef<IRefObj> ref = Supports<IRefObj>(face.get());
    EXPECT_EQ(obj->Count(), 2);
  }
  EXPECT_FALSE(destroyed);
  EXPECT_EQ(obj->Count(), 0);
  obj->Release();
  EXPECT_TRUE(destroyed);
}

TEST(ReleaseObj, SupportsGivesNullForMissingInterface) {
  auto plain = MakeRef<TRefObj>();
  EXPECT_FALSE(Supports<ITestFace>(plain));
  // A failed query must not leave a reference behind.
  EXPECT_EQ(plain->Count(), 0);
}

TEST(ReleaseObj, NullReferencesAreIgnored) {
  TRefObj* none = nullptr;
  EXPECT_EQ(AddRef(none), nullptr);
  Release(none);
  ReleaseRef(none);
}

TEST(ReleaseObj, MakeRefOwnsTheCreatorsReference) {
  bool destroyed = false;
  {
    TRef<TTracked> a = MakeRef<TTracked>(&destroyed);
    // MakeRef takes over the creator's reference without adding one. The copy below adds one, and
    // the move passes it on, leaving the count at 1.
    EXPECT_EQ(a->Count(), 0);
    TRef<TRefObj> b = a;
    EXPECT_EQ(a->Count(), 1);
    TRef<TRefObj> c = std::move(b);
    EXPECT_EQ(a->Count(), 1);
  }
  EXPECT_TRUE(destroyed);
}

TEST(ReleaseObj, IdentityThroughInterface) {
  auto obj = MakeRef<TRefObj>();
  TRef<IRefObj> face = Supports<IRefObj>(obj);
  face->SetID(17);
  EXPECT_EQ(obj->ID, 17);
  EXPECT_EQ(face->GetID(), 17);
  // This extra reference is balanced by the Release below, before the two handles let go of
  // theirs.
  EXPECT_EQ(face->AddRef(), obj.get());
  face->Release();
}

TEST(ReleaseObjDeathTest, DirectDestructionOfAnOwnedObjectStops) {
  // The object ends its scope without a Release, and its destructor stops the program. The
  // statement runs in a child process, so the other tests go on.
  EXPECT_DEATH(
      {
        bool destroyed = false;
        TTracked onStack(&destroyed);
      },
      "Assertion failure");
}

// A parameter block that reports when it is freed.
class TTrackedParam : public TParamObj {
 public:
  explicit TTrackedParam(bool* freed) : TParamObj(1, 2), freed_(freed) {}
  ~TTrackedParam() override { *freed_ = true; }

 private:
  bool* freed_;
};

TEST(SharedObj, LastInterfaceReferenceFreesOwnedParam) {
  bool freed = false;
  {
    TRef<ISharedObj> holder = MakeRef<TSharedObj>(new TTrackedParam(&freed), true);
    EXPECT_NE(holder->GetParam(), nullptr);
  }
  EXPECT_TRUE(freed);
}

TEST(SharedObj, ExtractedParamOutlivesTheHolder) {
  bool freed = false;
  TParamObj* param = nullptr;
  {
    TRef<ISharedObj> holder = MakeRef<TSharedObj>(new TTrackedParam(&freed), true);
    param = holder->ExtractParam();
    EXPECT_EQ(holder->GetParam(), nullptr);
  }
  EXPECT_FALSE(freed);
  // Extracting passed the ownership to the caller, so the block has to be deleted by hand.
  delete param;
  EXPECT_TRUE(freed);
}

TEST(SharedObj, SetParamKeepsUnownedBlockAndOwnsTheNewOne) {
  bool firstFreed = false, secondFreed = false;
  // Lives on the stack and outside the holder's scope: the holder is told with false not to own
  // it, and deleting it would be an error. The false applies to this block alone; the one given to
  // SetParam is owned.
  TTrackedParam first(&firstFreed);
  {
    TRef<ISharedObj> holder = MakeRef<TSharedObj>(&first, false);
    holder->SetParam(new TTrackedParam(&secondFreed));
    EXPECT_FALSE(firstFreed);
  }
  EXPECT_TRUE(secondFreed);
  EXPECT_FALSE(firstFreed);
}

}  // namespace
}  // namespace zn
