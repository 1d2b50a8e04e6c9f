/*
 * Encodes a face name byte by byte for use in file and section names, passing a fixed ASCII set
 * and escaping the rest.
 */
#include "text/font_preview_utils.h"

namespace zn {
namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
         c == '.' || c == '_';
}

}  // namespace

std::string SanitiseFaceName(const std::string& faceName) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string result;
  result.reserve(faceName.size());
  // Unsigned, so that bytes above 127 give valid indexes into kHex: C3 A9 becomes "#C3#A9". "#"
  // itself becomes "#23", which keeps different names different.
  for (const unsigned char c : faceName) {
    if (Unreserved(c)) {
      result += static_cast<char>(c);
    } else {
      result += '#';
      result += kHex[c >> 4];
      result += kHex[c & 15];
    }
  }
  return result;
}

}  // namespace zn
