/*
 * Covers small numeric, text, input and list helpers, with the stress on their edge values: NaN,
 * infinity, overflow, ties and crossed bounds. Two groups touch state that outlasts a call, the
 * rounding mode and the installed host input, and they put it back before they end. Fakes for the
 * host input and the redraw control let the tests set what a helper sees or record what it does.
 */
#include "foundation/general_utils.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "foundation/assertion.h"
#include "platform/host_input.h"

namespace zn {
namespace {

// Steps through neighbouring floats, so UlpsAbove(1, 5) is exactly five representable values above
// 1.
float UlpsAbove(float x, int steps = 1) {
  for (int i = 0; i < steps; ++i) x = std::nextafter(x, std::numeric_limits<float>::infinity());
  return x;
}

TEST(Ulp, AlmostZeroIsNearlyExact) {
  const float tiny = std::numeric_limits<float>::denorm_min();
  EXPECT_TRUE(AlmostZero(0.0f));
  EXPECT_TRUE(AlmostZero(-0.0f));
  // The limit is two units on either side of zero: two smallest subnormals still count as zero,
  // three do not.
  EXPECT_TRUE(AlmostZero(tiny));
  EXPECT_TRUE(AlmostZero(-2 * tiny));
  EXPECT_FALSE(AlmostZero(3 * tiny));
  EXPECT_FALSE(AlmostZero(1e-30f));
}

TEST(Ulp, AlmostEqualAllowsFiveUnits) {
  EXPECT_TRUE(AlmostEqual(1.0f, UlpsAbove(1.0f)));
  EXPECT_TRUE(AlmostEqual(1.0f, UlpsAbove(1.0f, 5)));
  EXPECT_FALSE(AlmostEqual(1.0f, UlpsAbove(1.0f, 6)));
  EXPECT_TRUE(AlmostEqual(0.0f, -0.0f));
  // Units are counted across zero: the smallest subnormals of both signs.
  const float tiny = std::numeric_limits<float>::denorm_min();
  EXPECT_EQ(UlpDistanceAbs(-2 * tiny, 3 * tiny), 5);
}

TEST(Ulp, DistanceIsSignedAndOrdered) {
  const int32_t one = std::bit_cast<int32_t>(1.0f);
  const int32_t two = std::bit_cast<int32_t>(2.0f);
  // There are 2^23 float steps from 1.0 to 2.0. The sign follows first minus second.
  EXPECT_EQ(UlpDistance(two, one), 1 << 23);
  EXPECT_EQ(UlpDistance(one, two), -(1 << 23));
  // The sign is dropped: -1.0 is as many units from zero as 1.0, and that number is the bit
  // pattern of 1.0.
  EXPECT_EQ(UlpsFromZero(std::bit_cast<int32_t>(-1.0f)), one);
}

TEST(SafeDivide, FailuresGiveTheFixedUnsignedValue) {
  struct Case {
    float a, b, expected;
  };
  // A float cannot hold 2147483647 and rounds it to 2147483648, so the single and double versions
  // expect different values. The failure value is positive even for -1/0, and 3e38/1e-10 reaches
  // it by overflow, not by a zero divisor.
  for (const Case& c : {Case{1, 0, 2147483648.0f}, Case{-1, 0, 2147483648.0f}, Case{0, 0, 2147483648.0f},
                        Case{3e38f, 1e-10f, 2147483648.0f}, Case{6, 3, 2.0f}, Case{-1, 4, -0.25f}}) {
    EXPECT_EQ(SafeDivide(c.a, c.b), c.expected) << c.a << "/" << c.b;
  }
  EXPECT_EQ(SafeDivideDouble(1, 0), 2147483647.0);
  EXPECT_EQ(SafeDivideDouble(-1, 0), 2147483647.0);
  EXPECT_EQ(SafeDivideDouble(1e300, 1e-300), 2147483647.0);
  EXPECT_EQ(SafeDivideDouble(1, 8), 0.125);
}

TEST(Clamp, LowerBoundWinsWhenBoundsCross) {
  EXPECT_EQ(ClampInt(5, 10, 0), 10);
  EXPECT_EQ(ClampInt(-5, 0, 10), 0);
  EXPECT_EQ(ClampInt(50, 0, 10), 10);
  EXPECT_EQ(ClampInt(5, 0, 10), 5);
  EXPECT_EQ(ClampSingle(5, 10, 0), 10.0f);
  // NaN compares false with both bounds, so its result has to be fixed: it is the lower bound.
  EXPECT_EQ(ClampSingle(std::nanf(""), 1, 2), 1.0f);
  EXPECT_EQ(ClampDouble(3, 1, 2), 2.0);
  EXPECT_EQ(SingleMin(1, 2), 1.0f);
  EXPECT_EQ(SingleMax(1, 2), 2.0f);
}

TEST(IntegerConversion, CeilAndFloorFollowTheFraction) {
  struct Case {
    float x;
    int32_t ceil, floor;
  };
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
  // Finite values beyond the 32-bit range saturate, as 3e9 does to the maximum, whereas NaN and
  // negative infinity give 0.
  for (const Case& c : {Case{-1.5f, -1, -2}, Case{1.5f, 2, 1}, Case{2.0f, 2, 2}, Case{-2.0f, -2, -2},
                        Case{0.0f, 0, 0}, Case{3e9f, kMax, kMax}, Case{-3e9f, kMin, kMin}, Case{std::nanf(""), 0, 0},
                        Case{-HUGE_VALF, 0, 0}}) {
    EXPECT_EQ(CeilToInt(c.x), c.ceil) << c.x;
    EXPECT_EQ(FloorToInt(c.x), c.floor) << c.x;
  }
}

TEST(Powers, SpecialCasesAndIntegralExponents) {
  EXPECT_EQ(PowerSingle(0, 0), 1.0f);
  // A NaN exponent does not pass through to the result here; the answer is 1.
  EXPECT_EQ(PowerSingle(5, std::nanf("")), 1.0f);
  EXPECT_EQ(PowerSingle(0, 2), 0.0f);
  EXPECT_EQ(PowerSingle(2, -2), 0.25f);
  // An integral exponent permits a negative base, -2 * -2 * -2 = -8, while the exponent 0.5 below
  // gives NaN.
  EXPECT_EQ(PowerSingle(-2, 3), -8.0f);
  EXPECT_FLOAT_EQ(PowerSingle(4, 0.5f), 2.0f);
  EXPECT_TRUE(std::isnan(PowerSingle(-2, 0.5f)));
  EXPECT_EQ(PowerSingle(0, -1), std::numeric_limits<float>::infinity());
  // 2^31 is no Integer exponent: it goes through the logarithm, which has
  // none for a negative base; the largest single below it still counts.
  EXPECT_TRUE(std::isnan(PowerSingle(-1, 2147483648.0f)));
  EXPECT_EQ(PowerSingle(-1, 2147483520.0f), 1.0f);
  // The exponent comes first and the base second: this is 2 to the 10th.
  EXPECT_EQ(IntPowerSingle(10, 2.0f), 1024.0L);
  EXPECT_EQ(IntPowerSingle(0, 7.0f), 1.0L);
}

TEST(Rounding, HalvesGoDown) {
  struct Case {
    float x;
    int32_t expected;
  };
  // Ties go toward minus infinity, as in ceil(x - 0.5): 2.5 gives 2 and -2.5 gives -3. 8388607.5
  // is the largest float that still has a fraction.
  for (const Case& c : {Case{2.5f, 2}, Case{2.5000002f, 3}, Case{-2.5f, -3}, Case{-2.4f, -2}, Case{0.5f, 0},
                        Case{1.5f, 1}, Case{-0.5f, -1}, Case{8388607.5f, 8388607}, Case{1e9f, 1000000000}}) {
    EXPECT_EQ(RoundHalfDown(c.x), c.expected) << c.x;
  }
}

TEST(Rounding, FastFormNeedsTheUpBracket) {
  // The fast form relies on a rounding mode set by the caller, so the test starts from mode 0 and
  // first shows the call being refused.
  ASSERT_EQ(GetRoundMode(), 0);
  try {
    RoundHalfDownFast(1.0f);
    FAIL() << "no bracket accepted";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message(), "RoundMode not set to rmUp");
  }
  const uint8_t previous = SetRoundModeUp();
  EXPECT_EQ(previous, 0);
  EXPECT_EQ(GetRoundMode(), kRoundModeUp);
  // Bits 10 and 11 of the x87 control word select the rounding direction; 0x0800 means toward plus
  // infinity.
  EXPECT_EQ(GetFPUControlWord() & 0x0C00, 0x0800);
  EXPECT_EQ(RoundHalfDownFast(2.5f), 2);
  EXPECT_EQ(RoundHalfDownFast(-2.5f), -3);
  EXPECT_EQ(RoundHalfDownFast(17179869184.0f), 17179869184LL);  // beyond 32 bits
  // The mode outlives this test, so it is restored; otherwise later code would round upward.
  EXPECT_EQ(SetRoundMode(previous), kRoundModeUp);
  EXPECT_EQ(GetFPUControlWord(), 0x037F);
}

TEST(SmallHelpers, BitsRectsAndPoints) {
  EXPECT_EQ(CountBits(0), 0);
  EXPECT_EQ(CountBits(0xFFFFFFFFu), 32);
  EXPECT_EQ(CountBits(0x80010203u), 5);
  // A width alone is enough, the height may be zero.
  EXPECT_TRUE(RectHasExtent({0, 0, 5, 0}));
  EXPECT_FALSE(RectHasExtent({5, 5, 5, 5}));
  EXPECT_FALSE(PointIsNonZero({0, 0}));
  EXPECT_TRUE(PointIsNonZero({0, -1}));
  TPoint c;
  // Halves are cut toward zero: -3 / 2 gives -1 and 5 / 2 gives 2. An arithmetic shift would turn
  // -3 into -2.
  RectCenter({-3, 0, 0, 5}, c);
  EXPECT_EQ(c, (TPoint{-1, 2}));
}

TEST(BarText, SplitsAtTheFirstBar) {
  struct Case {
    const char* text;
    const char* before;
    const char* after;
  };
  // Without a bar the whole text counts as the part after it. Later bars stay in that part.
  for (const Case& c : {Case{"Weld", "", "Weld"}, Case{"|rest", "", "rest"}, Case{"Title|Body|More", "Title", "Body|More"},
                        Case{"Title|", "Title", ""}}) {
    EXPECT_EQ(TextBeforeBar(c.text), c.before) << c.text;
    EXPECT_EQ(TextAfterBar(c.text), c.after) << c.text;
  }
}

TEST(IdText, DollarAndEightUpperCaseHexDigits) {
  EXPECT_EQ(DollarHex8(0x2A), "$0000002A");
  EXPECT_EQ(DollarHex8(static_cast<uint32_t>(-1)), "$FFFFFFFF");
}

class TFakeInput : public IHostInput {
 public:
  bool ctrl = false, shift = false, left = false, right = false;
  bool IsCtrlDown() const override { return ctrl; }
  bool IsShiftDown() const override { return shift; }
  bool IsLeftButtonDown() const override { return left; }
  bool IsRightButtonDown() const override { return right; }
};

TEST(InputState, ReadsTheInstalledHostAndDefaultsToReleased) {
  EXPECT_FALSE(IsCtrlDown() || IsShiftDown() || IsLeftButtonDown() || IsRightButtonDown());
  TFakeInput fake;
  fake.ctrl = fake.right = true;
  InstallHostInput(&fake);
  EXPECT_TRUE(IsCtrlDown());
  EXPECT_FALSE(IsShiftDown());
  EXPECT_FALSE(IsLeftButtonDown());
  EXPECT_TRUE(IsRightButtonDown());
  // Installing returns the previous host. The fake is a local, so it must be uninstalled before it
  // goes out of scope.
  EXPECT_EQ(InstallHostInput(nullptr), &fake);
  EXPECT_FALSE(IsCtrlDown());
}

// Records the calls in one string, so a test can check their order as well as their number.
class TFakeControl : public IRedrawControl {
 public:
  bool hasWindow = true;
  std::string calls;
  bool EnsureWindow() override { return hasWindow; }
  void SetRedrawEnabled(bool enabled) override { calls += enabled ? "on;" : "off;"; }
  void RedrawAll() override { calls += "redraw;"; }
};

TEST(ControlRedraw, LockSuspendsAndUnlockRepaintsEverything) {
  // The flag means lock, not enable: true suspends drawing and false resumes it. A null control is
  // accepted.
  SetControlRedraw(nullptr, true);
  TFakeControl control;
  SetControlRedraw(&control, true);
  SetControlRedraw(&control, false);
  EXPECT_EQ(control.calls, "off;on;redraw;");
  TFakeControl windowless;
  // When no window can be had, the helper must make no redraw calls at all.
  windowless.hasWindow = false;
  SetControlRedraw(&windowless, true);
  EXPECT_EQ(windowless.calls, "");
}

TEST(ListHelpers, FreeClearAndSearch) {
  // The helper deletes the objects and empties the list. The blocks below come from malloc and go
  // to the other helper, because memory from new and from malloc must be released differently.
  std::vector<int*> owned{new int(1), new int(2)};
  FreeListObjects(owned);
  EXPECT_TRUE(owned.empty());
  std::vector<void*> blocks{std::malloc(4), std::malloc(8)};
  FreeListMem(blocks);
  EXPECT_TRUE(blocks.empty());
  std::vector<int> sorted{1, 4, 9, 16, 25};
  // The comparer returns a negative, zero or positive number for key against item, and the list
  // must be ascending. A missing key gives -1.
  auto cmp = [](int key, int item) { return key - item; };
  EXPECT_EQ(BinarySearchList(sorted, 16, cmp), 3);
  EXPECT_EQ(BinarySearchList(sorted, 1, cmp), 0);
  EXPECT_EQ(BinarySearchList(sorted, 5, cmp), -1);
  ClearListBackwards(sorted);
  EXPECT_TRUE(sorted.empty());
}

}  // namespace
}  // namespace zn
