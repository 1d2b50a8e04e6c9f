#pragma once
// TPenParams: the pen that stroke outlines are built with. The same 56-byte
// record carries a dash pattern of the dash-cap catalogue (cap_servers.h),
// where only DashCount and Dashes count.
#include <array>
#include <cstdint>

namespace zn {

// Lengths in units of the pen's half width.
struct TDashPair {
  float Dash = 0;
  float Gap = 0;
};

struct TPenParams {
  static constexpr int32_t kMaxDashes = 5;

  // Half the stroke width, world units.
  float HalfWidth = 0;
  // Closed contours only: -1 the stroke lies on the negative-offset side of
  // the path, 0 centred on it, 1 on the positive-offset side (positive
  // offsets go to the right of the direction of travel); other values count
  // as the nearer of -1 and 1.
  int32_t Align = 0;
  // Join construction at outer corners (kJoin... of seg_list.h); only the
  // low byte counts.
  int32_t Join = 0;
  // Dash and gap pairs used, 0 for a solid stroke.
  int32_t DashCount = 0;
  std::array<TDashPair, kMaxDashes> Dashes{};
};

static_assert(sizeof(TDashPair) == 8 && sizeof(TPenParams) == 56);

// Every field 0, Join 1 (miter).
void InitPenParams(TPenParams& p);

}  // namespace zn
