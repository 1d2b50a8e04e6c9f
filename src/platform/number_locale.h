#pragma once
// The separators of numbers the user reads and types. Only user-facing texts
// follow them; numbers stored in files are always written with a point and no
// grouping. The GUI layer may install the separators of its own locale
// service at start-up; until then (and in tests that install nothing) they
// come from the process environment's numeric locale.
#include <string>

namespace zn {

struct TNumberLocale {
  // UTF-8; the group separator may be empty (no grouping) or a multi-byte
  // character such as a no-break space.
  std::string DecimalSeparator = ".";
  std::string GroupSeparator = ",";
};

// The separators of the environment's numeric locale (LC_ALL, LC_NUMERIC,
// LANG); a point and no grouping when that locale is unknown.
TNumberLocale HostNumberLocale();

// The installed separators, or those of the environment.
const TNumberLocale& UserNumberLocale();
// Installs Locale (not owned; it must outlive its installation). Null
// restores the environment's separators. Returns the previous one. Meant for
// start-up, before other threads format numbers.
const TNumberLocale* InstallUserNumberLocale(const TNumberLocale* locale);

}  // namespace zn
