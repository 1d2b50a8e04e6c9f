#pragma once
// Small numeric, list and text helpers used throughout the program. The
// floating-point rules here are relied on by the geometry: AlmostZero is an
// almost exact test, not a tolerance.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/point_rect.h"

namespace zn {

class IRedrawControl;

// ---- List clean-up -------------------------------------------------------

// Deletes every item from the last to the first, then empties the list.
template <class T>
void FreeListObjects(std::vector<T*>& list) {
  while (!list.empty()) {
    delete list.back();
    list.pop_back();
  }
}

// Frees the malloc'ed memory block of each entry from the last to the first.
inline void FreeListMem(std::vector<void*>& list) {
  while (!list.empty()) {
    std::free(list.back());
    list.pop_back();
  }
}

// Removes the entries from the last to the first without freeing anything.
template <class T>
void ClearListBackwards(std::vector<T>& list) {
  while (!list.empty()) list.pop_back();
}

// Bisection of a sorted list. Compare(Key, Item) is negative when Key lies
// before Item, 0 on a match, positive after it. The match's index or -1.
template <class T, class Key, class Compare>
int32_t BinarySearchList(const std::vector<T>& list, const Key& key, Compare compare) {
  int32_t lo = 0;
  int32_t hi = static_cast<int32_t>(list.size()) - 1;
  while (lo <= hi) {
    const int32_t mid = lo + (hi - lo) / 2;
    const int c = compare(key, list[mid]);
    if (c == 0) return mid;
    if (c < 0)
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  return -1;
}

// ---- Comparisons in units in the last place ------------------------------

// Ordered value of pattern A minus that of pattern B (wrapping 32-bit).
int32_t UlpDistance(int32_t a, int32_t b);
int32_t UlpDistanceAbs(float a, float b);
int32_t UlpsFromZero(int32_t bits);
// Fewer than six units apart.
bool AlmostEqual(float a, float b);
// True only for +-0 and the two smallest subnormal magnitudes of either sign.
bool AlmostZero(float x);

// ---- Division that cannot fail -------------------------------------------

inline constexpr float kSafeDivideFailure = 2147483648.0f;
inline constexpr double kSafeDivideDoubleFailure = 2147483647.0;

// A / B in single precision; kSafeDivideFailure (unsigned) when B is zero or
// the quotient does not fit a single.
float SafeDivide(float a, float b);
// A / B in double precision; kSafeDivideDoubleFailure on failure.
double SafeDivideDouble(double a, double b);

// ---- Clamps, minima and small helpers ------------------------------------

// The lower bound is tested first, so it wins when the bounds are crossed.
int32_t ClampInt(int32_t value, int32_t min, int32_t max);
// As ClampInt; a value that does not compare (NaN) gives Min.
float ClampSingle(float value, float min, float max);
double ClampDouble(double value, double min, double max);
inline int32_t IntMin(int32_t a, int32_t b) { return a < b ? a : b; }
inline int32_t IntMax(int32_t a, int32_t b) { return a > b ? a : b; }
inline float SingleMin(float a, float b) { return b < a ? b : a; }
inline float SingleMax(float a, float b) { return a > b ? a : b; }
inline void SwapInt(int32_t& a, int32_t& b) { std::swap(a, b); }
inline void SwapSingle(float& a, float& b) { std::swap(a, b); }
inline void ToggleBool(bool& b) { b = !b; }
bool RectHasExtent(const TRect& r);
bool PointIsNonZero(const TPoint& p);
// Centre with integer halving toward zero.
void RectCenter(const TRect& r, TPoint& p);
int32_t CountBits(uint32_t value);

// ---- Integer conversion and powers ---------------------------------------

int32_t CeilToInt(float x);
int32_t FloorToInt(float x);
long double IntPowerSingle(int32_t exponent, float x);
float PowerSingle(float base, float exponent);

// ---- Rounding mode and rounding with halves down -------------------------
// Arithmetic always rounds to nearest; no code switches the processor's mode.
// The mode kept here is per-thread bookkeeping of the callers' "set up once
// around many conversions" bracket, in the control-word form (bits 10 and 11:
// 0 nearest, 1 down, 2 up, 3 toward zero), so that RoundHalfDownFast can
// check that its caller opened the bracket.

inline constexpr uint8_t kRoundModeUp = 2;

uint16_t GetFPUControlWord();
uint8_t GetRoundMode();
// Returns the previous mode.
uint8_t SetRoundMode(uint8_t mode);
uint8_t SetRoundModeUp();
// Nearest integer; an exact half goes down (toward minus infinity). Low 32
// bits of the result.
int32_t RoundHalfDown(float x);
// The same rounding for loops bracketed by SetRoundModeUp / SetRoundMode;
// an assertion failure when the bracket is not open.
int64_t RoundHalfDownFast(float x);

// ---- Keyboard, mouse and windows -----------------------------------------

bool IsCtrlDown();
bool IsShiftDown();
bool IsLeftButtonDown();
bool IsRightButtonDown();
// Suspends (Lock) or resumes repainting of Control; resuming repaints it
// with its frame and children. Nothing for no control or one without window.
void SetControlRedraw(IRedrawControl* control, bool lock);

// ---- Two-part texts "Title|Body" -----------------------------------------

// The part before the first "|"; empty when there is none.
std::string TextBeforeBar(std::string_view s);
// The part after the first "|"; the whole text when there is none.
std::string TextAfterBar(std::string_view s);

// ---- Ids in texts ----------------------------------------------------------

// A 32-bit id as the program writes it in texts and names: "$" and eight
// upper-case hexadecimal digits ("$0000002A").
std::string DollarHex8(uint32_t value);

}  // namespace zn
