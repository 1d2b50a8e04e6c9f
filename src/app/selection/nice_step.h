#pragma once
// Steps on a 1-2-5 scale, as the text size spins through them.
namespace zn {

// X moved one step up (Direction 1), one step down (-1) or rounded (any
// other) on the scale of steps 1, 2 or 5 times a power of ten that suits
// its size: 12 goes up to 13, 24 to 26, 36 to 40. Zero and values that are
// not finite come back as they are.
float RoundToNiceStep(int direction, float x);

}  // namespace zn
