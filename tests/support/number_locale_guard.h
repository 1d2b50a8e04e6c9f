#pragma once
// Installs fixed number separators for the lifetime of a test, so results do
// not depend on the machine's locale.
#include <string>

#include "platform/number_locale.h"

namespace zn {

class TNumberLocaleGuard {
 public:
  explicit TNumberLocaleGuard(std::string decimalSeparator = ".", std::string groupSeparator = ",")
      : locale_{std::move(decimalSeparator), std::move(groupSeparator)},
        previous_(InstallUserNumberLocale(&locale_)) {}
  ~TNumberLocaleGuard() { InstallUserNumberLocale(previous_); }
  TNumberLocaleGuard(const TNumberLocaleGuard&) = delete;
  TNumberLocaleGuard& operator=(const TNumberLocaleGuard&) = delete;

 private:
  TNumberLocale locale_;
  const TNumberLocale* previous_;
};

}  // namespace zn
