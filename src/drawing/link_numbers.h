#pragma once
// Link numbers identify document objects across copies and references. They
// are drawn from one process-wide counter; 0 means "no number".
#include <cstdint>

namespace zn {

// Increments the counter and returns the new value (the first is 1).
int32_t NextLinkNumber();
// Raises the counter to N when it is lower, so that numbers handed out later
// do not collide with those of loaded objects.
void ReserveLinkNumber(int32_t n);
// Back to 0, as at program start (a fresh session, or a test).
void ResetLinkNumbers();

}  // namespace zn
