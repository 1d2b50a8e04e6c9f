/*
 * Expands a format string in one pass from left to right: plain bytes are copied, and each
 * directive is parsed, converted to text and padded. FormatText creates a TFormatter per call,
 * whose position in the format and argument index move forward as the parsing methods consume
 * input. The order of those calls is therefore the grammar, and reordering them changes which
 * argument is used. A directive that does not fit its argument throws through Fail, so the caller
 * gets no partial text.
 */
#include "foundation/text/text_format.h"

#include <cstdio>

#include "foundation/text/float_text.h"

namespace zn {
namespace {

constexpr int32_t kDefaultFloatDigits = 15;
constexpr int32_t kDefaultDecimals = 2;
constexpr int32_t kExponentDigits = 3;
// The widest padding a directive may ask for, in width or in the digits of
// a number's precision: formats come from translations and stored texts,
// which could otherwise ask for gigabytes of spaces or zeros.
constexpr int64_t kMaxPadding = 1024;

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so a two-byte letter counts
// as one.
int32_t CountCodePoints(std::string_view text) {
  int32_t count = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

// The first Count code points of Text.
std::string_view TakeCodePoints(std::string_view text, int32_t count) {
  // The count drops only on lead bytes, and the loop stops at the lead byte after the last wanted
  // character, so no character is cut in half.
  size_t i = 0;
  for (; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && count-- == 0) break;
  }
  return text.substr(0, i);
}

// Meant for a single Run, which moves the output away. It keeps views and a reference, so the
// format, arguments and separators must outlive it.
class TFormatter {
 public:
  TFormatter(std::string_view fmt, std::span<const TFormatArg> args, const TNumberSeparators& separators)
      : fmt_(fmt), args_(args), separators_(separators) {}

  std::string Run() {
    while (pos_ < fmt_.size()) {
      const char c = fmt_[pos_++];
      if (c != '%') {
        out_ += c;
      } else if (pos_ < fmt_.size() && fmt_[pos_] == '%') {
        out_ += '%';
        ++pos_;
      } else {
        Directive();
      }
    }
    return std::move(out_);
  }

 private:
  [[noreturn]] void Fail() const {
    throw EFormatError("Format '" + std::string(fmt_) + "' invalid or incompatible with argument");
  }

  const TFormatArg& NextArg() {
    if (argIndex_ >= args_.size()) Fail();
    return args_[argIndex_++];
  }

  // The stored type must match exactly: an integer passed to "%f" fails instead of being
  // converted.
  template <class T>
  const T& NextArgAs() {
    const T* value = std::get_if<T>(&NextArg().Value);
    if (!value) Fail();
    return *value;
  }

  // A number of the directive, "*" for the next argument, or -1 when absent.
  int64_t Number() {
    if (pos_ < fmt_.size() && fmt_[pos_] == '*') {
      ++pos_;
      return NextArgAs<int64_t>();
    }
    int64_t value = -1;
    while (pos_ < fmt_.size() && fmt_[pos_] >= '0' && fmt_[pos_] <= '9') {
      value = (value < 0 ? 0 : value * 10) + (fmt_[pos_++] - '0');
      // Checked after each digit, so a long run of digits fails before the 64-bit value can
      // overflow.
      if (value > INT32_MAX) Fail();
    }
    return value;
  }

  void Directive() {
    // The first number is an index or a width, and only a following ":" tells which. In "%1:5d"
    // the 1 selects the argument and width is reset, so the 5 is read as the width further down;
    // in "%5d" the 5 is kept.
    int64_t width = Number();
    if (pos_ < fmt_.size() && fmt_[pos_] == ':') {
      ++pos_;
      if (width < 0) Fail();
      argIndex_ = static_cast<size_t>(width);
      width = -1;
    }
    bool leftAlign = false;
    if (pos_ < fmt_.size() && fmt_[pos_] == '-') {
      leftAlign = true;
      ++pos_;
    }
    if (width < 0) width = Number();
    int64_t precision = -1;
    if (pos_ < fmt_.size() && fmt_[pos_] == '.') {
      ++pos_;
      precision = Number();
      // A point without digits means precision 0, while no point leaves -1, which selects the
      // defaults.
      if (precision < 0) precision = 0;
    }
    if (pos_ >= fmt_.size()) Fail();
    // Setting this bit lowers an ASCII letter, so "%D" works like "%d".
    const char type = static_cast<char>(fmt_[pos_++] | 0x20);
    // Text precision is exempt because it only shortens. The check comes before the conversion, so
    // an oversized request fails before any padding is built.
    if (width > kMaxPadding || (type != 's' && precision > kMaxPadding)) Fail();
    // The value is taken after any "*" arguments: "%*.*f" uses width, precision and value in that
    // order.
    std::string text = Convert(type, static_cast<int32_t>(precision));
    const int32_t padding = static_cast<int32_t>(width) - CountCodePoints(text);
    if (padding > 0) {
      if (leftAlign)
        text.append(padding, ' ');
      else
        text.insert(0, padding, ' ');
    }
    out_ += text;
  }

  std::string Convert(char type, int32_t precision) {
    switch (type) {
      case 'd':
      case 'u':
      case 'x':
        return IntegerText(type, NextArgAs<int64_t>(), precision);
      case 'e':
      case 'f':
      case 'g':
      case 'n':
        return FloatText(type, NextArgAs<double>(), precision);
      case 's': {
        const std::string& text = NextArgAs<std::string>();
        return std::string(precision < 0 ? std::string_view(text) : TakeCodePoints(text, precision));
      }
      default:
        Fail();
    }
  }

  static std::string IntegerText(char type, int64_t value, int32_t precision) {
    std::string digits;
    bool negative = false;
    if (type == 'd') {
      negative = value < 0;
      // Negating as unsigned also handles the lowest 64-bit value, whose magnitude does not fit
      // int64_t.
      digits = std::to_string(negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value));
    } else {
      // Negative 32-bit values read as the class library's 32-bit unsigned.
      const uint64_t u = value < 0 && value >= INT32_MIN ? static_cast<uint32_t>(value) : static_cast<uint64_t>(value);
      if (type == 'u') {
        digits = std::to_string(u);
      } else {
        // A 64-bit value needs at most 16 hexadecimal digits and the terminator.
        char buffer[24];
        std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(u));
        digits = buffer;
      }
    }
    // Zeros are added before the sign, so -5 with precision 3 becomes "-005"; an absent precision
    // (-1) adds none.
    if (precision > static_cast<int32_t>(digits.size())) digits.insert(0, precision - digits.size(), '0');
    return negative ? "-" + digits : digits;
  }

  std::string FloatText(char type, double value, int32_t precision) const {
    std::string text;
    switch (type) {
      case 'e':
        text = FloatToExponentText(value, precision < 0 ? kDefaultFloatDigits : precision, kExponentDigits);
        break;
      case 'g':
        text = FloatToGeneralText(value, precision < 0 ? kDefaultFloatDigits : precision);
        break;
      // Types f and n share this branch and differ only in the group separator passed below.
      default:
        text = FloatToFixedText(value, precision < 0 ? kDefaultDecimals : precision);
        break;
    }
    return LocalizeNumberText(text, separators_.Decimal, type == 'n' ? separators_.Group : std::string());
  }

  std::string_view fmt_;
  std::span<const TFormatArg> args_;
  const TNumberSeparators& separators_;
  size_t pos_ = 0;
  // An explicit index overwrites this, so "%1:d %d" uses arguments 1 and 2, counted from 0.
  size_t argIndex_ = 0;
  std::string out_;
};

}  // namespace

std::string FormatText(std::string_view fmt, std::span<const TFormatArg> args,
                       const TNumberSeparators& separators) {
  return TFormatter(fmt, args, separators).Run();
}

}  // namespace zn
