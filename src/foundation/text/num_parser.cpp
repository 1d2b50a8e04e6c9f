#include "foundation/text/num_parser.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <system_error>
#include <vector>

#include "foundation/assertion.h"
#include "foundation/general_utils.h"
#include "platform/locale_format.h"

namespace zn {
namespace {

enum TTokenKind : uint8_t {
  tkOther = 1,     // any other character (Value = its code)
  tkValue = 2,     // an assembled number (Number)
  tkBlank = 3,     // also the end marker after the last token
  tkDigit = 4,     // Value 0..9
  tkPoint = 5,
  tkMinus = 6,     // "-" before classification
  tkUnit = 7,      // Value = index in kFixedUnits
  tkExponent = 8,  // the word "e"
  tkSlash = 9,     // "/" before classification
  tkOperator = 10,
  tkFunction = 11,  // Value = function code
  tkOpen = 13,
  tkClose = 14,
};

enum TOperatorCode : int32_t { opAdd = 1, opSubtract = 2, opMultiply = 3, opDivide = 4, opPower = 5 };

enum TFunctionCode : int32_t { fnLn = 10, fnExp, fnSin, fnCos, fnTan, fnLog, fnSqrt, fnSqr };

constexpr int32_t kAdditivePrecedence = 1;
constexpr int32_t kMultiplicativePrecedence = 3;
constexpr int32_t kPowerPrecedence = 5;

constexpr int32_t OperatorPrecedence(int32_t code) {
  switch (code) {
    case opAdd:
    case opSubtract:
      return kAdditivePrecedence;
    case opMultiply:
    case opDivide:
      return kMultiplicativePrecedence;
    default:
      return kPowerPrecedence;
  }
}

// The evaluation round that may not be reached; more rounds than
// parenthesised groups would mean the reduction does not progress.
constexpr int32_t kRoundLimit = 1000;
// Nesting of signs and functions that one operand may carry.
constexpr int32_t kOperandDepthLimit = 1000;

struct TFixedUnit {
  std::string_view Name;
  double MMPerUnit;
};

constexpr TFixedUnit kFixedUnits[] = {
    {"mil", 0.0254},    {"in", 25.4},     {"i", 25.4},           {"inch", 25.4},     {"inches", 25.4},
    {"\"", 25.4},       {"ft", 304.8},    {"f", 304.8},          {"foot", 304.8},    {"feet", 304.8},
    {"'", 304.8},       {"hand", 101.6},  {"yd", 914.4},         {"y", 914.4},       {"yrd", 914.4},
    {"yard", 914.4},    {"links", 201.168}, {"pace", 1524},      {"fathom", 1828.8}, {"rod", 5029.2},
    {"chain", 20116.8}, {"furlong", 201168}, {"mile", 1609344},  {"mi", 1609344},    {"leage", 4828032},
    {"um", 0.001},      {"mm", 1},        {"cm", 10},            {"dm", 100},        {"m", 1000},
    {"km", 1000000},    {"pt", 0.3527777777777778},
};
static_assert(std::size(kFixedUnits) == 32);

struct TFunctionName {
  std::string_view Name;
  int32_t Code;
};

constexpr TFunctionName kFunctions[] = {{"ln", fnLn},   {"exp", fnExp}, {"sin", fnSin},   {"cos", fnCos},
                                        {"tan", fnTan}, {"log", fnLog}, {"sqrt", fnSqrt}, {"sqr", fnSqr}};

struct TToken {
  TToken(uint8_t kind, int32_t value)
      : Kind(kind), Value(value), NumberPart(kind == tkDigit || kind == tkPoint || kind == tkExponent) {}

  void MakeOperator(int32_t code) {
    Kind = tkOperator;
    Value = code;
  }
  bool IsSign() const { return Kind == tkOperator && (Value == opAdd || Value == opSubtract); }

  uint8_t Kind;
  int32_t Value;
  bool NumberPart;
  double Number = 0;
};

using TTokens = std::vector<TToken>;

TToken ValueToken(double number) {
  TToken token(tkValue, 0);
  token.Number = number;
  return token;
}

// ---- Preprocessing ---------------------------------------------------------

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  size_t start = 0;
  for (size_t hit; (hit = text.find(from, start)) != std::string_view::npos; start = hit + from.size()) {
    result.append(text, start, hit - start);
    result += to;
  }
  result.append(text, start);
  return result;
}

// A grouping character that the expressions themselves use (a decimal point,
// the blank between number parts, the feet mark) must stay: removing it would
// change what the user typed.
bool IsExpressionCharacter(std::string_view separator) {
  return separator == "." || separator == " " || separator == "'";
}

int32_t HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Replaces every "$" and its hexadecimal digits by the number in decimal.
// False for a "$" without digits or a number beyond the 32-bit integers.
bool ResolveHexNumbers(std::string& text) {
  if (text.find('$') == std::string::npos) return true;
  std::string result;
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '$') {
      result += text[i++];
      continue;
    }
    size_t j = i + 1;
    int64_t value = 0;
    for (int32_t d; j < text.size() && (d = HexDigit(text[j])) >= 0; ++j) {
      value = value * 16 + d;
      if (value > INT32_MAX) return false;
    }
    if (j == i + 1) return false;
    result += std::to_string(value);
    i = j;
  }
  text = std::move(result);
  return true;
}

bool Preprocess(std::string_view input, const TNumberSeparators& separators, std::string& text) {
  std::string lower(input);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  text = ReplaceAll(lower, "  ", " ");
  const std::string& group = separators.Group;
  const std::string& decimal = separators.Decimal;
  if (!group.empty() && group != decimal && !IsExpressionCharacter(group)) text = ReplaceAll(text, group, "");
  if (!decimal.empty() && decimal != ".") text = ReplaceAll(text, decimal, ".");
  return ResolveHexNumbers(text);
}

// ---- Tokens ----------------------------------------------------------------

bool IsWordCharacter(char c) { return (c >= 'a' && c <= 'z') || c == '"' || c == '\''; }

// Appends the token of a unit name, a function name or the exponent marker;
// false for any other word.
bool AddWordToken(std::string_view word, TTokens& tokens) {
  for (size_t i = 0; i < std::size(kFixedUnits); ++i) {
    if (kFixedUnits[i].Name == word) {
      tokens.emplace_back(tkUnit, static_cast<int32_t>(i));
      return true;
    }
  }
  for (const TFunctionName& function : kFunctions) {
    if (function.Name == word) {
      tokens.emplace_back(tkFunction, function.Code);
      return true;
    }
  }
  if (word != "e") return false;
  tokens.emplace_back(tkExponent, 0);
  return true;
}

bool Tokenise(const std::string& text, TTokens& tokens) {
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (IsWordCharacter(c)) {
      size_t end = i;
      while (end < text.size() && IsWordCharacter(text[end])) ++end;
      if (!AddWordToken(std::string_view(text).substr(i, end - i), tokens)) return false;
      i = end;
      continue;
    }
    ++i;
    switch (c) {
      case ' ': tokens.emplace_back(tkBlank, 0); break;
      case '(': tokens.emplace_back(tkOpen, 0); break;
      case ')': tokens.emplace_back(tkClose, 0); break;
      case '*': tokens.emplace_back(tkOperator, opMultiply); break;
      case '+': tokens.emplace_back(tkOperator, opAdd); break;
      case '-': tokens.emplace_back(tkMinus, 0); break;
      case '.': tokens.emplace_back(tkPoint, 0); break;
      case '/': tokens.emplace_back(tkSlash, 0); break;
      case '^': tokens.emplace_back(tkOperator, opPower); break;
      default:
        if (c >= '0' && c <= '9')
          tokens.emplace_back(tkDigit, c - '0');
        else
          tokens.emplace_back(tkOther, static_cast<unsigned char>(c));
    }
  }
  if (!tokens.empty()) tokens.emplace_back(tkBlank, 0);
  return true;
}

bool IsDigitOrPoint(uint8_t kind) { return kind == tkDigit || kind == tkPoint; }

// Decides which blanks, signs, unit names and slashes belong to numbers and
// turns the other signs and slashes into operators.
void Classify(TTokens& tokens) {
  if (tokens.empty()) return;
  if (tokens[0].Kind == tkMinus) tokens[0].MakeOperator(opSubtract);
  for (size_t i = 1; i + 1 < tokens.size(); ++i) {
    TToken& token = tokens[i];
    if (token.NumberPart) continue;
    const uint8_t left = tokens[i - 1].Kind;
    const uint8_t right = tokens[i + 1].Kind;
    const bool exponentSign = left == tkExponent && right == tkDigit;
    switch (token.Kind) {
      case tkBlank:
        token.NumberPart = (IsDigitOrPoint(left) || left == tkUnit) && (IsDigitOrPoint(right) || right == tkUnit);
        break;
      case tkMinus:
        if (exponentSign)
          token.NumberPart = true;
        else
          token.MakeOperator(opSubtract);
        break;
      case tkOperator:
        token.NumberPart = token.Value == opAdd && exponentSign;
        break;
      case tkUnit:
        token.NumberPart = left == tkBlank || IsDigitOrPoint(left);
        break;
      case tkSlash:
        if (IsDigitOrPoint(left) && IsDigitOrPoint(right))
          token.NumberPart = true;
        else
          token.MakeOperator(opDivide);
        break;
      default:
        break;
    }
  }
}

// ---- Numbers ---------------------------------------------------------------

// The value of a decimal text without sign ("12", "1.5", ".5", "2.", "3e-4");
// 0 without any digit, infinity beyond the doubles.
double ReadDecimal(const std::string& text) {
  if (text.find_first_of("0123456789") == std::string::npos) return 0;
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) return text.find("e-") == std::string::npos ? HUGE_VAL : 0.0;
  return value;
}

// Reads one run of number tokens: parts separated by blanks or unit names,
// each an integer, a decimal, a number with exponent or a fraction.
class TNumberReader {
 public:
  explicit TNumberReader(double invUnitFactor) : invUnitFactor_(invUnitFactor) {}

  // False when the token makes the number invalid.
  bool Add(const TToken& token) {
    switch (token.Kind) {
      case tkDigit:
        hasDigits_ = true;
        (state_ == sInteger || state_ == sDecimal ? mantissa_ : second_) += static_cast<char>('0' + token.Value);
        return true;
      case tkPoint:
        hasDigits_ = true;
        if (state_ != sInteger) return false;
        mantissa_ += '.';
        state_ = sDecimal;
        return true;
      case tkExponent:
        return Switch(sExponent);
      case tkMinus:
      case tkOperator:
        if (state_ != sExponent || sign_ != 0) return false;
        sign_ = token.Kind == tkMinus ? '-' : '+';
        return true;
      case tkSlash:
        return Switch(sDenominator);
      case tkBlank:
        return EndPart(nullptr);
      case tkUnit:
        return EndPart(&kFixedUnits[token.Value]);
      default:
        return false;
    }
  }

  // The number's value in the default unit; false when it has no digit or
  // its last part is invalid.
  bool Finish(double& value) {
    double last;
    if (!hasDigits_ || !PartValue(last)) return false;
    value = unitSum_ + partSum_ + last;
    return true;
  }

 private:
  enum TState { sInteger, sDecimal, sExponent, sDenominator };

  bool Switch(TState next) {
    if (state_ != sInteger && state_ != sDecimal) return false;
    state_ = next;
    return true;
  }

  bool PartValue(double& value) const {
    switch (state_) {
      case sExponent:
        value = ReadDecimal((mantissa_.empty() ? "0" : mantissa_) + "e" + (sign_ == '-' ? "-" : "") +
                            (second_.empty() ? "0" : second_));
        return true;
      case sDenominator: {
        const double denominator = ReadDecimal(second_);
        if (denominator == 0) return false;
        value = ReadDecimal(mantissa_) / denominator;
        return true;
      }
      default:
        value = ReadDecimal(mantissa_);
        return true;
    }
  }

  // A blank or a unit name ends a part; a unit converts the parts before it
  // into the default unit.
  bool EndPart(const TFixedUnit* unit) {
    double value;
    if (!PartValue(value)) return false;
    partSum_ += value;
    if (unit) {
      unitSum_ += partSum_ * unit->MMPerUnit * invUnitFactor_;
      partSum_ = 0;
    }
    state_ = sInteger;
    mantissa_.clear();
    second_.clear();
    sign_ = 0;
    return true;
  }

  double invUnitFactor_;
  TState state_ = sInteger;
  std::string mantissa_;  // digits and the point of the integer or decimal part
  std::string second_;    // digits of the exponent or the denominator
  char sign_ = 0;         // of the exponent
  bool hasDigits_ = false;
  double partSum_ = 0;
  double unitSum_ = 0;
};

// Replaces every run of number tokens by one value token; false when a run
// is no valid number.
bool AssembleNumbers(TTokens& tokens, double invUnitFactor) {
  TTokens result;
  for (size_t i = 0; i < tokens.size();) {
    if (!tokens[i].NumberPart) {
      result.push_back(tokens[i++]);
      continue;
    }
    TNumberReader reader(invUnitFactor);
    for (; i < tokens.size() && tokens[i].NumberPart; ++i)
      if (!reader.Add(tokens[i])) return false;
    double value;
    if (!reader.Finish(value)) return false;
    result.push_back(ValueToken(value));
  }
  tokens.swap(result);
  return true;
}

// Folds adjacent signs from the end: "--" is "+", "-+" and "+-" are "-".
void MergeSigns(TTokens& tokens) {
  for (size_t i = tokens.size(); i-- > 1;) {
    TToken& first = tokens[i - 1];
    const TToken& second = tokens[i];
    if (!first.IsSign() || !second.IsSign()) continue;
    first.Value = first.Value == second.Value ? opAdd : opSubtract;
    tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// ---- Evaluation ------------------------------------------------------------

bool ApplyOperator(int32_t code, double a, double b, double& result) {
  switch (code) {
    case opAdd: result = a + b; break;
    case opSubtract: result = a - b; break;
    case opMultiply: result = a * b; break;
    case opDivide:
      if (b == 0) return false;
      result = a / b;
      break;
    default: result = PowerSingle(static_cast<float>(a), static_cast<float>(b)); break;
  }
  return std::isfinite(result);
}

bool ApplyFunction(int32_t code, double x, double& result) {
  switch (code) {
    case fnLn:
      if (x <= 0) return false;
      result = std::log(x);
      break;
    case fnExp: result = std::exp(x); break;
    case fnSin: result = std::sin(x); break;
    case fnCos: result = std::cos(x); break;
    case fnTan: result = std::tan(x); break;
    case fnLog:
      if (x <= 0) return false;
      result = std::log10(x);
      break;
    case fnSqrt: result = x <= 0 ? 0 : std::sqrt(x); break;
    default: result = x * x; break;
  }
  return std::isfinite(result);
}

// Reduces the values, operators and functions of one group to one value by
// precedence climbing.
class TGroupEvaluator {
 public:
  explicit TGroupEvaluator(const TTokens& tokens) : tokens_(tokens) {}

  bool Run(double& value) { return Expression(kAdditivePrecedence, value) && pos_ == tokens_.size(); }

 private:
  bool Expression(int32_t minPrecedence, double& value) {
    if (!Operand(value)) return false;
    while (pos_ < tokens_.size() && tokens_[pos_].Kind == tkOperator &&
           OperatorPrecedence(tokens_[pos_].Value) >= minPrecedence) {
      const int32_t code = tokens_[pos_++].Value;
      double right;
      if (!Expression(OperatorPrecedence(code) + 1, right) || !ApplyOperator(code, value, right, value))
        return false;
    }
    return true;
  }

  // A value with the signs and functions before it. A sign takes the power
  // expression after it, so "-2^2" is -4 and "2^-2" is 0.25.
  bool Operand(double& value) {
    if (pos_ == tokens_.size() || (tokens_[pos_].Kind == tkOperator && !tokens_[pos_].IsSign())) {
      value = 0;  // missing operand
      return true;
    }
    const TToken& token = tokens_[pos_++];
    if (token.Kind == tkValue) {
      value = token.Number;
      return true;
    }
    if (++depth_ > kOperandDepthLimit) return false;
    bool ok;
    if (token.Kind == tkFunction) {
      double argument;
      ok = Operand(argument) && ApplyFunction(token.Value, argument, value);
    } else {
      ok = Expression(kPowerPrecedence, value);
      if (token.Value == opSubtract) value = -value;
    }
    --depth_;
    return ok;
  }

  const TTokens& tokens_;
  size_t pos_ = 0;
  int32_t depth_ = 0;
};

// The innermost group: from the first "(" of the greatest depth to the ")"
// that closes it or to the end; the whole list without any "(".
struct TGroupRange {
  size_t First, Last;  // inclusive
  bool Whole;
};

TGroupRange FindInnermostGroup(const TTokens& tokens) {
  size_t open = std::string::npos;
  int32_t depth = 0, openDepth = INT32_MIN;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i].Kind == tkOpen) {
      if (++depth > openDepth) {
        openDepth = depth;
        open = i;
      }
    } else if (tokens[i].Kind == tkClose) {
      --depth;
    }
  }
  if (open == std::string::npos) return {0, tokens.size() - 1, true};
  size_t close = open + 1;
  while (close < tokens.size() && tokens[close].Kind != tkClose) ++close;
  return {open, std::min(close, tokens.size() - 1), false};
}

bool IsEvaluated(const TToken& token) {
  return token.Kind == tkValue || token.Kind == tkOperator || token.Kind == tkFunction;
}

// Evaluates the innermost group round by round until one value is left.
bool Reduce(TTokens& tokens, const std::string& text, double& value) {
  for (int32_t round = 1; !tokens.empty(); ++round) {
    const TGroupRange range = FindInnermostGroup(tokens);
    const auto first = tokens.begin() + static_cast<std::ptrdiff_t>(range.First);
    const auto last = tokens.begin() + static_cast<std::ptrdiff_t>(range.Last) + 1;
    TTokens group;
    std::copy_if(first, last, std::back_inserter(group), IsEvaluated);
    const auto at = tokens.erase(first, last);
    if (!group.empty()) {
      double groupValue;
      if (!TGroupEvaluator(group).Run(groupValue)) return false;
      tokens.insert(at, ValueToken(groupValue));
    }
    ZN_ASSERT_MSG(round < kRoundLimit, "Infinite loop \r" + text);
    if (range.Whole || tokens.size() == 1) break;
  }
  if (tokens.size() != 1 || tokens[0].Kind != tkValue) return false;
  value = tokens[0].Number;
  return true;
}

}  // namespace

bool TNumParser::Evaluate(std::string_view text, double unitFactor) {
  Result = 0;
  UnitFactor = unitFactor;
  InvUnitFactor = 1 / unitFactor;
  TTokens tokens;
  if (!Preprocess(text, LocaleNumberSeparators(), Text) || !Tokenise(Text, tokens)) return false;
  Classify(tokens);
  if (!AssembleNumbers(tokens, InvUnitFactor)) return false;
  MergeSigns(tokens);
  double value;
  if (!Reduce(tokens, Text, value)) return false;
  const double result = value * UnitFactor;
  const double magnitude = std::fabs(result);
  if (!std::isfinite(result) || magnitude > MaxMagnitude || magnitude < MinMagnitude) return false;
  Result = result + 0.0;  // no negative zero
  return true;
}

}  // namespace zn
