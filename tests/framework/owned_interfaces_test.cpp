/*
 * Checks when reference-counted objects are freed, and by whom. The two watched classes set a flag
 * in their destructors, so a test can see the destruction without touching freed memory. An object
 * starts with its creator's reference; the owner gives that up through a release, a message or
 * Destroy, and other references may keep the object alive until the last one goes.
 */
#include "framework/lifetime/owned_interfaces.h"

#include <gtest/gtest.h>

#include "foundation/assertion.h"

namespace zn {
namespace {

// Each kind tells a shared flag when it is destroyed.
class TWatchedComponent final : public TNNComponent {
 public:
  // The flag is held by reference and must outlive the component. Without an app, the closing rule
  // tested below does not come into play.
  TWatchedComponent(bool& destroyed, const TAppLifetime* app = nullptr) : TNNComponent(app), destroyed_(destroyed) {}
  ~TWatchedComponent() override { destroyed_ = true; }

 private:
  bool& destroyed_;
};

class TFrame final : public TInterfaceFrameEx {
 public:
  TFrame(bool& destroyed, const TAppLifetime* app = nullptr) : TInterfaceFrameEx(app), destroyed_(destroyed) {}
  ~TFrame() override { destroyed_ = true; }

 private:
  bool& destroyed_;
};

TEST(NNComponent, CreatorHoldsTheFirstReferenceAndItsReleaseFreesTheComponent) {
  bool destroyed = false;
  // A raw pointer on purpose: the count is already 1, and a TRef would add a second reference.
  IInterface* component = new TWatchedComponent(destroyed);
  EXPECT_EQ(component->_Release(), 0);
  EXPECT_TRUE(destroyed);
}

TEST(NNComponent, OwnerReleaseWithAnotherReferenceOutWaitsForTheLastRelease) {
  bool destroyed = false;
  auto* component = new TWatchedComponent(destroyed);
  {
    // TRef raises the count to 2, the owner's release lowers it to 1, and the end of this scope
    // lowers it to 0 and frees the component.
    const TRef<IInterface> other(component);
    component->ReleaseOwnerRef();
    EXPECT_FALSE(destroyed);
    EXPECT_TRUE(component->ReleasePending());
    EXPECT_EQ(component->RefCount(), 1);
  }
  EXPECT_TRUE(destroyed);
}

TEST(NNComponent, OwnerReleaseFreesAtOnceWhenAloneOrWhileTheApplicationCloses) {
  bool alone = false;
  (new TWatchedComponent(alone))->ReleaseOwnerRef();
  EXPECT_TRUE(alone);

  TAppLifetime app;
  // This flag makes the owner's release free the component although the count is 2; without it the
  // component would wait, as in the test above.
  app.Destroying = true;
  bool closing = false;
  auto* component = new TWatchedComponent(closing, &app);
  component->_AddRef();  // a reference that will never be released
  component->ReleaseOwnerRef();
  EXPECT_TRUE(closing);
}

TEST(NoRefCount, CountsButNeverFreesItself) {
  // Lives on the stack and starts at 0, so its count can pass through 0 and below without a
  // delete.
  TNoRefCount object;
  IInterface& intf = object;
  EXPECT_EQ(intf._AddRef(), 1);
  EXPECT_EQ(intf._Release(), 0);
  EXPECT_EQ(intf._Release(), -1);
  EXPECT_EQ(object.RefCount(), -1);
}

TEST(StaticInterfacedObject, FollowsTheInterfaceRuleAndKeepsTheReleasedMark) {
  const auto object = MakeRef<TStaticInterfacedObject>();
  EXPECT_FALSE(object->Released);
  // Sets the mark only; the count stays at 1 and the reference still decides the lifetime.
  object->MarkReleased();
  EXPECT_TRUE(object->Released);
  EXPECT_EQ(object->RefCount(), 1);
}

TEST(InterfaceFrameEx, OwnerReleaseMarksTheFrameAndTheLastReferenceFreesIt) {
  bool destroyed = false;
  auto* frame = new TFrame(destroyed);
  frame->_AddRef();
  // The message does the work of an owner release, bringing the count from 2 to 1. The result
  // tells whether the message was handled.
  EXPECT_TRUE(frame->HandleMessage(TInterfaceFrameEx::kReleaseOwnerRefMessage));
  EXPECT_FALSE(destroyed);
  EXPECT_TRUE(frame->Released());
  EXPECT_FALSE(frame->HandleMessage(0xB020));
  frame->_Release();
  EXPECT_TRUE(destroyed);
}

TEST(InterfaceFrameEx, DestroyWithReferencesOutReportsAndLeavesTheFrameToThem) {
  bool destroyed = false;
  auto* frame = new TFrame(destroyed);
  const TRef<IInterface> other(frame);
  // Caught by hand so that the message text can be compared; ADD_FAILURE covers the case where
  // nothing is thrown. The flag is declared before the TRef, so it still exists when the last
  // reference goes at the end of the test.
  try {
    frame->Destroy();
    ADD_FAILURE() << "no assertion";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "Destroy Frame with handing refs");
  }
  EXPECT_FALSE(destroyed);
  EXPECT_TRUE(frame->Released());
}

TEST(InterfaceFrameEx, DestroyWithoutOtherReferencesFreesAtOnce) {
  bool destroyed = false;
  (new TFrame(destroyed))->Destroy();
  EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace zn
