#pragma once
// Expansion of the number formats in plotter command templates. Templates
// come from the user's cutter definitions and the emulations file, so they
// are outside text: they are never handed to printf. This formatter knows
// exactly two things - "%.Nf" with N from 0 to kMaxTemplateDecimals, which
// writes the next value in fixed notation with N decimals, "." as the
// decimal point, an exact half rounded away from zero and no minus sign on
// a zero ("-0" would confuse a plotter), and "%%", which writes "%" - and
// refuses every other "%" sequence. Parenthesised placeholders ("(FEED)") are plain text here.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zn {

inline constexpr int32_t kMaxTemplateDecimals = 6;
// Values beyond this magnitude are refused: no plotter coordinate is that
// large, and it bounds the length of what one format writes.
inline constexpr double kMaxTemplateValue = 1e12;

// How many values Template takes; none when it holds a "%" sequence other
// than the two above.
std::optional<int32_t> CountTemplateValues(std::string_view tmpl);

// Template with its formats replaced by Values in order. None when Template
// is refused by CountTemplateValues, takes more values than given, or a
// value it writes is not finite or beyond kMaxTemplateValue. Values left
// over are ignored.
std::optional<std::string> ExpandCommandTemplate(std::string_view tmpl, std::span<const double> values);

}  // namespace zn
