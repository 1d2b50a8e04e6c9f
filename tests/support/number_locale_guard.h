#pragma once
// Pins the user's number separators for the lifetime of a test, so results
// do not depend on the machine's locale.
#include "platform/locale_format.h"

namespace zn {

class TNumberLocaleGuard {
 public:
  // Group 0: no digit grouping.
  explicit TNumberLocaleGuard(char16_t decimalSeparator = u'.', char16_t groupSeparator = u',')
      : decimal_(SetLocaleDecimalSeparator(decimalSeparator)), group_(SetLocaleGroupSeparator(groupSeparator)) {}
  ~TNumberLocaleGuard() {
    SetLocaleDecimalSeparator(decimal_);
    SetLocaleGroupSeparator(group_);
  }
  TNumberLocaleGuard(const TNumberLocaleGuard&) = delete;
  TNumberLocaleGuard& operator=(const TNumberLocaleGuard&) = delete;

 private:
  char16_t decimal_;
  char16_t group_;
};

}  // namespace zn
