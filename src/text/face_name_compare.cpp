/*
 * Compares two names unit by unit after upper-casing; when one is the beginning of the other, the
 * shorter sorts first, as "Arial" before "Arial Black".
 */
#include "text/face_name_compare.h"

#include "foundation/text/utf_text.h"
#include "text/font_obj.h"

namespace zn {

int CompareFaceNames(const std::string& a, const std::string& b) {
  const std::u16string x = Utf8ToUtf16(a);
  const std::u16string y = Utf8ToUtf16(b);
  const size_t n = std::min(x.size(), y.size());
  for (size_t i = 0; i < n; ++i) {
    const char16_t cx = UpCaseUnit(x[i]);
    const char16_t cy = UpCaseUnit(y[i]);
    if (cx != cy) return cx < cy ? -1 : 1;
  }
  return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
}

}  // namespace zn
