/*
 * Reads the separators through a temporary locale object, which leaves the process's global locale
 * alone, and lets an installed pointer take precedence over them.
 */
#include "platform/number_locale.h"

#include <langinfo.h>
#include <locale.h>

#include <atomic>

namespace zn {
namespace {

std::atomic<const TNumberLocale*> gInstalled{nullptr};

}  // namespace

TNumberLocale HostNumberLocale() {
  TNumberLocale result{".", ""};
  locale_t host = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (host == static_cast<locale_t>(0)) return result;
  const char* decimal = nl_langinfo_l(RADIXCHAR, host);
  const char* group = nl_langinfo_l(THOUSEP, host);
  // The strings belong to the locale object, so they are copied before freelocale. An empty radix
  // keeps the preset point; an empty group separator is taken over, as it means no grouping.
  if (decimal && *decimal) result.DecimalSeparator = decimal;
  if (group) result.GroupSeparator = group;
  freelocale(host);
  return result;
}

const TNumberLocale& UserNumberLocale() {
  static const TNumberLocale kHost = HostNumberLocale();
  // Pairs with the release half of the exchange below: fields written before the installation are
  // visible through the pointer.
  const TNumberLocale* installed = gInstalled.load(std::memory_order_acquire);
  return installed ? *installed : kHost;
}

const TNumberLocale* InstallUserNumberLocale(const TNumberLocale* locale) {
  return gInstalled.exchange(locale, std::memory_order_acq_rel);
}

}  // namespace zn
