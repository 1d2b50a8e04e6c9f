#include "foundation/decimal_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "foundation/assertion.h"

namespace zn {

TDecimalDigits::TDecimalDigits(double value) {
  ZN_ASSERT(std::isfinite(value));
  char buffer[40];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  ZN_ASSERT(ec == std::errc());
  const std::string_view text(buffer, end - buffer);
  const size_t e = text.find('e');
  for (const char c : text.substr(0, e)) {
    if (c == '-')
      negative_ = true;
    else if (c >= '0' && c <= '9')
      digits_ += c;
  }
  int32_t exponent = 0;
  const std::string_view exponentText = text.substr(e + 1);
  // std::from_chars accepts a minus sign but no plus sign, so a leading plus is skipped.
  std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0),
                  exponentText.data() + exponentText.size(), exponent);
  // Scientific form has one digit before the point and the stored form has none, hence the added
  // one: 1250 prints as 1.25e+03 and becomes digits 125 with position 4.
  pointPos_ = exponent + 1;
  while (!digits_.empty() && digits_.back() == '0') digits_.pop_back();
  if (digits_.empty()) pointPos_ = 0;
}

void TDecimalDigits::Round(int32_t decimals, int32_t significant, TDecimalRounding mode) {
  if (IsZero()) return;
  // Number of leading digits to keep; the sum is 64-bit so that extreme decimal counts cannot
  // overflow. For 2.675 at two decimals it is 1 + 2 = 3, which leaves the final 5 as an exact
  // half.
  const int64_t keep64 = std::min<int64_t>(static_cast<int64_t>(pointPos_) + decimals, std::max(significant, 1));
  const int32_t keep = static_cast<int32_t>(std::max<int64_t>(keep64, -1));
  const int32_t size = static_cast<int32_t>(digits_.size());
  if (keep >= size) return;
  // The first digit lies at least two places below the rounding place, so the value is under a
  // tenth of a unit and cannot round up. A count of 0 goes on, since 0.06 at one decimal still
  // becomes 0.1.
  if (keep < 0) {
    digits_.clear();
    pointPos_ = 0;
    return;
  }
  const char next = digits_[keep];
  // Trailing zeros are never stored, so anything after Next is non-zero.
  const bool beyondHalf = next > '5' || (next == '5' && keep + 1 < size);
  // With no digit kept, the kept part counts as even: 0.5 at zero decimals gives 0 under HalfEven
  // and 1 under HalfAway.
  bool up;
  if (mode == TDecimalRounding::HalfAway)
    up = next >= '5';
  else
    up = beyondHalf || (next == '5' && keep > 0 && (digits_[keep - 1] - '0') % 2 == 1);
  digits_.resize(keep);
  if (up) {
    int32_t i = keep - 1;
    while (i >= 0 && digits_[i] == '9') digits_[i--] = '0';
    // The carry ran off the front, or no digit was kept. 9.96 at one decimal turns 99 into 100 and
    // moves the point one place, giving 10.
    if (i < 0) {
      digits_.insert(digits_.begin(), '1');
      ++pointPos_;
    } else {
      ++digits_[i];
    }
  }
  while (!digits_.empty() && digits_.back() == '0') digits_.pop_back();
  if (digits_.empty()) pointPos_ = 0;
}

double TDecimalDigits::ToDouble() const {
  if (IsZero()) return 0.0;
  const std::string text = (negative_ ? "-0." : "0.") + digits_ + "e" + std::to_string(pointPos_);
  double value = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Digits past Decimals are cut off, not rounded, so Round has to come first.
std::string TDecimalDigits::FixedText(int32_t decimals, std::string_view decimalSeparator,
                                      std::string_view groupSeparator) const {
  const int32_t size = static_cast<int32_t>(digits_.size());
  // Places outside the stored digits read as zero on both sides. 0.05 has digit 5 at position -1,
  // so its decimals come from indexes -1 and 0.
  auto digitAt = [&](int32_t index) { return index >= 0 && index < size ? digits_[index] : '0'; };
  std::string integerPart;
  if (pointPos_ <= 0) integerPart = "0";
  for (int32_t i = 0; i < pointPos_; ++i) integerPart += digitAt(i);

  std::string text = negative_ && !IsZero() ? "-" : "";
  const int32_t length = static_cast<int32_t>(integerPart.size());
  for (int32_t i = 0; i < length; ++i) {
    // A separator goes wherever the digits still to come are a multiple of three: 1234567 is split
    // before the 2 and the 5.
    if (i > 0 && (length - i) % 3 == 0) text += groupSeparator;
    text += integerPart[i];
  }
  if (decimals > 0) {
    text += decimalSeparator;
    for (int32_t j = 0; j < decimals; ++j) text += digitAt(pointPos_ + j);
  }
  return text;
}

// As in FixedText, digits beyond Count are dropped without rounding.
std::string TDecimalDigits::ScientificText(int32_t count, std::string_view decimalSeparator,
                                           int32_t exponentDigits, bool plusSign) const {
  count = std::max(count, 1);
  std::string text = negative_ && !IsZero() ? "-" : "";
  text += IsZero() ? '0' : digits_[0];
  if (count > 1) {
    text += decimalSeparator;
    for (int32_t i = 1; i < count; ++i) text += i < static_cast<int32_t>(digits_.size()) ? digits_[i] : '0';
  }
  // Moving the point behind the first digit lowers the exponent by one: 0.00125 has position -2
  // and gives 1.25E-03 with two exponent digits.
  const int32_t exponent = IsZero() ? 0 : pointPos_ - 1;
  text += 'E';
  if (exponent < 0)
    text += '-';
  else if (plusSign)
    text += '+';
  std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
  if (static_cast<int32_t>(magnitude.size()) < exponentDigits)
    magnitude.insert(0, exponentDigits - magnitude.size(), '0');
  return text + magnitude;
}

std::string NonFiniteText(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

double RoundDecimalHalfEven(double value, int32_t decimals) {
  if (!std::isfinite(value)) return value;
  TDecimalDigits digits(value);
  digits.Round(decimals, kAllDigits, TDecimalRounding::HalfEven);
  return digits.ToDouble();
}

std::string FormatNumberText(double value, int32_t decimals, int32_t precision,
                             std::string_view decimalSeparator, std::string_view groupSeparator) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  TDecimalDigits digits(value);
  // Precision can be the tighter limit: 1234567 with two decimals and precision 3 keeps 123, and
  // FixedText fills up with zeros to 1,230,000.00.
  digits.Round(decimals, precision, TDecimalRounding::HalfAway);
  return digits.FixedText(decimals, decimalSeparator, groupSeparator);
}

}  // namespace zn
