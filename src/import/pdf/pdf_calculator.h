#pragma once
// PostScript calculator functions (PDF function type 4): a program in
// braces of numbers, booleans, arithmetic, relational, bitwise and stack
// operators and "if"/"ifelse" blocks, run on a stack that starts with the
// inputs and ends with the outputs.
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace zn {

// Bounds on what one program may ask: longer texts, deeper blocks, more
// values on the stack or more steps than these give no result.
inline constexpr size_t kMaxPdfCalculatorText = 64 * 1024;
inline constexpr int kMaxPdfCalculatorNesting = 32;
inline constexpr size_t kMaxPdfCalculatorStack = 100;
inline constexpr size_t kMaxPdfCalculatorSteps = 100000;

// The last Outputs values the program leaves, as numbers (true is 1);
// nothing for a text that does not parse, an unknown operator, an operand
// of the wrong kind or count, or a stack left with fewer values.
std::optional<std::vector<double>> RunPdfCalculator(std::string_view program, std::span<const double> inputs,
                                                    size_t outputs);

}  // namespace zn
