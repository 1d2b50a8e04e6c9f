/*
 * Turns status flags into text for display. Both functions read one name table: the first looks up
 * a single flag and checks its range, the second tests each known flag against a set.
 */
#include "drawing/status_flags.h"

#include <array>

namespace zn {

namespace {

// Indexed by the flag's number, so the order must match TznStatusFlag; a missing name would still
// compile and shift or blank the later ones.
constexpr std::array<std::string_view, kStatusFlagCount> kFlagNames = {
    "sfNone",         "sfNewChildStatus", "sfSelected",     "sfOnlySelected",
    "sfActive",       "sfWarpGroup",      "sfWarpChild",    "sfCloneObj",
    "lsMarker_End_Persistant_Status",     "lsNewSelFlag",   "lsUpdateArea",
    "lsBoundsChanged", "lsChangingDrw",   "lsChangingGeo",  "lsChangingPos",
    "lsDeleting",     "lsChangingLink",   "lsChangedDrw",   "lsChangedGeo",
    "lsChangedPos",   "lsAdded",          "lsChangedLink",  "lsInvalidGizmos",
    "lsInvalidWarpGeo", "lsInvalidSrcLink"};

}  // namespace

std::string_view StatusFlagName(TznStatusFlag flag) {
  return flag < kStatusFlagCount ? kFlagNames[flag] : std::string_view();
}

// Bits above 24 are ignored. Bits 0x6 with separator "," give "sfNewChildStatus,sfSelected".
std::string StatusFlagsToText(TznStatusFlags flags, std::string_view separator) {
  std::string text;
  for (int i = 0; i < kStatusFlagCount; ++i) {
    const auto flag = static_cast<TznStatusFlag>(i);
    if (!flags.Contains(flag)) continue;
    if (!text.empty()) text += separator;
    text += kFlagNames[i];
  }
  return text;
}

}  // namespace zn
