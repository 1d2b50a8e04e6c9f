#pragma once
// Formatting of texts from a format string and typed arguments, with the
// directives of the class library's Format:
//
//   "%" [index ":"] ["-"] [width] ["." precision] type
//
// type d (integer; precision = minimum digits), u (unsigned), x (upper-case
// hexadecimal), e (scientific; precision = digits, default 15), f (fixed;
// precision = decimals, default 2), g (general; precision = significant
// digits, default 15), n (as f with digit grouping), s (text; precision =
// maximum characters). Index, width and precision may be "*", taken from the
// next integer argument; after an index the following directives continue
// with the argument after it. "%%" is a percent sign. Width and precision
// count characters (code points), not bytes; a width, or a number's
// precision, above 1024 is an error.
//
// Unlike printf, a directive whose argument has the wrong type is an error,
// not undefined behaviour.
#include <concepts>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "platform/locale_format.h"

namespace zn {

// A format string that cannot be applied to its arguments.
class EFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TFormatArg {
  template <std::integral T>
  TFormatArg(T v) : Value(static_cast<int64_t>(v)) {}
  template <std::floating_point T>
  TFormatArg(T v) : Value(static_cast<double>(v)) {}
  TFormatArg(std::string v) : Value(std::move(v)) {}
  TFormatArg(std::string_view v) : Value(std::string(v)) {}
  TFormatArg(const char* v) : Value(std::string(v)) {}

  std::variant<int64_t, double, std::string> Value;
};

// Fmt applied to Args, numbers with Separators. Throws EFormatError.
std::string FormatText(std::string_view fmt, std::span<const TFormatArg> args, const TNumberSeparators& separators);

}  // namespace zn
