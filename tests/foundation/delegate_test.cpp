/*
 * Exercises a delegate that combines an object address and a code address into one value that can
 * be called, compared and ordered. Bind takes the function as a template argument and the object
 * as a pointer; the tests then call the result, compare it or leave it unassigned. The delegates
 * here refer to local objects, so a call is valid just while its object lives.
 */
#include "foundation/delegate.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

class TCounter {
 public:
  int Add(int amount) { return total += amount; }
  int Twice(int value) const { return 2 * value; }
  int total = 0;
};

class TPadding {
 public:
  virtual ~TPadding() = default;
  int pad = 0;
};

// The counter is the second base, so its address differs from the object's.
class TDerived : public TPadding, public TCounter {};

using TIntHandler = TDelegate<int(int)>;

int Negate(int value) { return -value; }

TEST(Delegate, CallsTheBoundMethodOnItsObject) {
  TCounter counter;
  const TIntHandler add = TIntHandler::Bind<&TCounter::Add>(&counter);
  EXPECT_EQ(add(3), 3);
  // Add returns the running total, so 7 proves that both calls reached the same counter and not a
  // copy of it.
  EXPECT_EQ(add(4), 7);
  EXPECT_EQ(counter.total, 7);

  // A const object can be bound to a const method, and a free function needs no object.
  const TCounter& constCounter = counter;
  EXPECT_EQ(TIntHandler::Bind<&TCounter::Twice>(&constCounter)(5), 10);
  EXPECT_EQ(TIntHandler::Bind<&Negate>()(5), -5);
}

TEST(Delegate, EqualOnlyForTheSameMethodOfTheSameObject) {
  TCounter a, b;
  const TIntHandler aAdd = TIntHandler::Bind<&TCounter::Add>(&a);
  EXPECT_EQ(aAdd, TIntHandler::Bind<&TCounter::Add>(&a));
  EXPECT_NE(aAdd, TIntHandler::Bind<&TCounter::Add>(&b));
  EXPECT_NE(aAdd, TIntHandler::Bind<&TCounter::Twice>(&a));
  EXPECT_NE(aAdd, TIntHandler());
  EXPECT_EQ(TIntHandler(), TIntHandler());
}

TEST(Delegate, BindingThroughDerivedOrBasePointerGivesEqualDelegates) {
  TDerived derived;
  const TIntHandler viaDerived = TIntHandler::Bind<&TCounter::Add>(&derived);
  const TIntHandler viaBase = TIntHandler::Bind<&TCounter::Add>(static_cast<TCounter*>(&derived));
  EXPECT_EQ(viaDerived, viaBase);
  // The stored address is that of the TCounter part, after the pointer conversion. With the
  // address of the whole TDerived object the two delegates would differ.
  EXPECT_EQ(viaDerived.Object(), static_cast<void*>(static_cast<TCounter*>(&derived)));
  viaDerived(5);
  EXPECT_EQ(derived.total, 5);
}

TEST(Delegate, OrdersByCodeThenObject) {
  // Elements of one array have increasing addresses, which makes the order of low and high
  // certain; two separate locals would not.
  TCounter objects[2];
  TCounter* low = &objects[0];
  TCounter* high = &objects[1];
  const TIntHandler add1 = TIntHandler::Bind<&TCounter::Add>(low);
  const TIntHandler add2 = TIntHandler::Bind<&TCounter::Add>(high);
  const TIntHandler twice2 = TIntHandler::Bind<&TCounter::Twice>(high);
  EXPECT_LT(add1, add2);
  // A different method orders by its code address, whatever its object.
  const TIntHandler twice1 = TIntHandler::Bind<&TCounter::Twice>(low);
  EXPECT_EQ(add2 < twice1, add1.CodeAddress() < twice1.CodeAddress());
  EXPECT_LT(twice1, twice2);
  // An unassigned delegate sorts before a bound one.
  EXPECT_LT(TIntHandler(), add1);
}

TEST(Delegate, UnassignedIsFalseAndCallingItFails) {
  const TIntHandler none;
  EXPECT_FALSE(none.Assigned());
  EXPECT_FALSE(static_cast<bool>(none));
  EXPECT_THROW(none(1), EAssertionFailed);
  TCounter counter;
  EXPECT_TRUE(TIntHandler::Bind<&TCounter::Add>(&counter).Assigned());
}

}  // namespace
}  // namespace zn
