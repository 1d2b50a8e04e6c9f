/*
 * Runs the small PostScript programs that PDF calculator functions consist of: numbers in, numbers
 * out. TCalcParser turns the whole text into a tree of items, with blocks attached to their
 * conditional, and TCalcMachine then walks that tree over one value stack. A syntax error, a type
 * mismatch, an unknown operator that is reached or a result that is not finite makes a step fail,
 * and RunPdfCalculator turns that into nullopt without partial results. Limits on text length,
 * nesting, steps and stack size bound the work. Items keep views into the program text, which must
 * outlive the tree.
 */
#include "import/pdf/pdf_calculator.h"

#include <cctype>
#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <unordered_map>

namespace zn {
namespace {

// One item of a parsed program: a literal, an operator, or a conditional
// with its one or two blocks.
struct TCalcItem {
  enum class TKind : uint8_t { Number, Boolean, Operator, If, IfElse } Kind = TKind::Number;
  // A boolean literal is kept here as 1 or 0.
  double Value = 0;
  std::string_view Name;
  // Else stays empty for a plain "if", so running it when the condition is false does nothing.
  std::vector<TCalcItem> Then, Else;
};
using TCalcBlock = std::vector<TCalcItem>;

// For a boolean, Number mirrors it as 1 or 0, so that a boolean left on the stack still yields a
// number as output.
struct TCalcValue {
  double Number = 0;
  bool Boolean = false;
  bool IsBoolean = false;
};

// A PostScript number: "+1" and ".5" as well as "-2.5" and "3".
bool ParseNumber(std::string_view token, double& value) {
  // std::from_chars does not accept a leading plus.
  if (token.size() > 1 && token.front() == '+') token.remove_prefix(1);
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  // The whole token has to be used up, so "1.5x" is no number. "inf" and "nan" do parse; Push
  // refuses them when the program runs.
  return error == std::errc() && end == token.data() + token.size();
}

class TCalcParser {
 public:
  explicit TCalcParser(std::string_view text) : text_(text) {}

  // The program: one block in braces, perhaps with blanks around it.
  std::optional<TCalcBlock> Program() {
    if (Next() != "{") return std::nullopt;
    std::optional<TCalcBlock> block = Block(1);
    // Text after the closing brace makes the program invalid.
    if (!block || !Next().empty()) return std::nullopt;
    return block;
  }

 private:
  static bool Delimiter(char c) { return c == '{' || c == '}'; }

  // Gives the next token; an empty view means the end of the text, as a real token has at least
  // one character. Braces stand alone even without blanks: "{2 mul}" reads as "{", "2", "mul",
  // "}".
  std::string_view Next() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    if (at_ >= text_.size()) return {};
    const size_t start = at_++;
    if (!Delimiter(text_[start]))
      while (at_ < text_.size() && !Delimiter(text_[at_]) && !std::isspace(static_cast<unsigned char>(text_[at_])))
        ++at_;
    return text_.substr(start, at_ - start);
  }

  // The items up to the closing brace, the opening one read.
  std::optional<TCalcBlock> Block(int depth) {
    // Bounds the recursion here and in TCalcMachine::Run, which descends through the same blocks.
    if (depth > kMaxPdfCalculatorNesting) return std::nullopt;
    TCalcBlock block;
    std::vector<TCalcBlock> pending;  // blocks waiting for their "if"/"ifelse"
    for (std::string_view token = Next(); token != "}"; token = Next()) {
      // The text ended before the closing brace.
      if (token.empty()) return std::nullopt;
      if (token == "{") {
        std::optional<TCalcBlock> inner = Block(depth + 1);
        // An "ifelse" takes two blocks, so a third in a row can belong to nothing.
        if (!inner || pending.size() == 2) return std::nullopt;
        pending.push_back(std::move(*inner));
        continue;
      }
      TCalcItem item;
      if (token == "if" || token == "ifelse") {
        const bool both = token == "ifelse";
        // The count must match exactly: "{a} {b} if" is refused just like "{a} ifelse".
        if (pending.size() != (both ? 2u : 1u)) return std::nullopt;
        item.Kind = both ? TCalcItem::TKind::IfElse : TCalcItem::TKind::If;
        item.Then = std::move(pending[0]);
        if (both) item.Else = std::move(pending[1]);
        pending.clear();
      } else if (!pending.empty()) {
        return std::nullopt;  // a block must be followed by its conditional
      } else if (token == "true" || token == "false") {
        item.Kind = TCalcItem::TKind::Boolean;
        item.Value = token == "true";
      } else if (ParseNumber(token, item.Value)) {
        item.Kind = TCalcItem::TKind::Number;
      } else if (std::isdigit(static_cast<unsigned char>(token.front())) || token.front() == '+' ||
                 token.front() == '-' || token.front() == '.') {
        return std::nullopt;  // a damaged number
      } else {
        item.Kind = TCalcItem::TKind::Operator;
        // The name is not checked here. An unknown operator fails in Apply, so it does no harm in
        // a branch that is not taken.
        item.Name = token;
      }
      block.push_back(std::move(item));
    }
    if (!pending.empty()) return std::nullopt;
    return block;
  }

  std::string_view text_;
  size_t at_ = 0;
};

class TCalcMachine {
 public:
  // Executes the items in order and calls itself for the chosen block of a conditional. After
  // false the stack may be half changed and is of no further use.
  bool Run(const TCalcBlock& block) {
    for (const TCalcItem& item : block) {
      // The counter is a member, so items of nested blocks count towards the same limit.
      if (++steps_ > kMaxPdfCalculatorSteps) return false;
      switch (item.Kind) {
        case TCalcItem::TKind::Number:
          if (!Push(TCalcValue{item.Value})) return false;
          break;
        case TCalcItem::TKind::Boolean:
          if (!Push(Bool(item.Value != 0))) return false;
          break;
        case TCalcItem::TKind::If:
        case TCalcItem::TKind::IfElse: {
          TCalcValue condition;
          // A number does not pass for a condition, not even 0 or 1.
          if (!Pop(condition) || !condition.IsBoolean) return false;
          const TCalcBlock& chosen = condition.Boolean ? item.Then : item.Else;
          if (!Run(chosen)) return false;
          break;
        }
        case TCalcItem::TKind::Operator:
          if (!Apply(item.Name)) return false;
          break;
      }
    }
    return true;
  }

  std::vector<TCalcValue> Stack;

 private:
  static TCalcValue Bool(bool b) { return {b ? 1.0 : 0.0, b, true}; }

  bool Push(TCalcValue v) {
    // Results pass through here, so "1 0 div", "-1 sqrt" and "0 ln" fail at this test and need no
    // checks of their own.
    if (Stack.size() >= kMaxPdfCalculatorStack || (!v.IsBoolean && !std::isfinite(v.Number))) return false;
    Stack.push_back(v);
    return true;
  }
  bool Pop(TCalcValue& v) {
    if (Stack.empty()) return false;
    v = Stack.back();
    Stack.pop_back();
    return true;
  }
  bool PopNumber(double& v) {
    TCalcValue value;
    if (!Pop(value) || value.IsBoolean) return false;
    v = value.Number;
    return true;
  }
  bool PopInteger(int64_t& v) {
    double d = 0;
    // Below 9e15 a double still holds whole numbers exactly and the cast is in range. A fraction
    // is cut off: 2.7 gives 2.
    if (!PopNumber(d) || std::fabs(d) > 9e15) return false;
    v = static_cast<int64_t>(d);
    return true;
  }

  bool Unary(double (*f)(double)) {
    double a = 0;
    return PopNumber(a) && Push({f(a)});
  }
  bool Binary(double (*f)(double, double)) {
    double a = 0, b = 0;
    // The second operand lies on top and is popped first: "5 3 sub" takes b = 3, then a = 5, and
    // pushes 2.
    return PopNumber(b) && PopNumber(a) && Push({f(a, b)});
  }
  bool Compare(bool (*f)(double, double)) {
    double a = 0, b = 0;
    return PopNumber(b) && PopNumber(a) && Push(Bool(f(a, b)));
  }
  // "and", "or", "xor" on two booleans or two integers.
  bool Bitwise(int64_t (*f)(int64_t, int64_t)) {
    TCalcValue a, b;
    // A boolean paired with a number is refused.
    if (!Pop(b) || !Pop(a) || a.IsBoolean != b.IsBoolean) return false;
    // The booleans enter as 1 and 0: "true false or" computes 1 | 0 and pushes true.
    if (a.IsBoolean) return Push(Bool(f(a.Boolean, b.Boolean) != 0));
    return Push({static_cast<double>(f(static_cast<int64_t>(a.Number), static_cast<int64_t>(b.Number)))});
  }

  bool Apply(std::string_view op);

  size_t steps_ = 0;
};

// The language measures angles in degrees, the C++ library in radians.
double Degrees(double radians) { return radians * 180 / std::numbers::pi; }
double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// Looks the operator up in four tables of plain functions, then tries those that handle the stack
// directly. The tables are built once, on the first call.
bool TCalcMachine::Apply(std::string_view op) {
  using TUnary = double (*)(double);
  using TBinary = double (*)(double, double);
  using TCompare = bool (*)(double, double);
  using TBits = int64_t (*)(int64_t, int64_t);
  // "round" takes halves upwards, so 2.5 gives 3 and -2.5 gives -2, which std::round would not do.
  // "cvi" cuts off the fraction, but the value stays a double.
  static const std::unordered_map<std::string_view, TUnary> unary = {
      {"abs", [](double a) { return std::fabs(a); }},
      {"neg", [](double a) { return -a; }},
      {"ceiling", [](double a) { return std::ceil(a); }},
      {"floor", [](double a) { return std::floor(a); }},
      {"round", [](double a) { return std::floor(a + 0.5); }},
      {"truncate", [](double a) { return std::trunc(a); }},
      {"cvi", [](double a) { return std::trunc(a); }},
      {"cvr", [](double a) { return a; }},
      {"sqrt", [](double a) { return std::sqrt(a); }},
      {"sin", [](double a) { return std::sin(Radians(a)); }},
      {"cos", [](double a) { return std::cos(Radians(a)); }},
      {"ln", [](double a) { return std::log(a); }},
      {"log", [](double a) { return std::log10(a); }},
  };
  // "idiv" and "mod" cut their operands to whole numbers first. The quotient is cut towards zero
  // and the remainder takes the sign of the dividend: -7 and 2 give -3 and -1.
  static const std::unordered_map<std::string_view, TBinary> binary = {
      {"add", [](double a, double b) { return a + b; }},
      {"sub", [](double a, double b) { return a - b; }},
      {"mul", [](double a, double b) { return a * b; }},
      {"div", [](double a, double b) { return a / b; }},
      {"idiv", [](double a, double b) { return std::trunc(std::trunc(a) / std::trunc(b)); }},
      {"mod", [](double a, double b) { return std::fmod(std::trunc(a), std::trunc(b)); }},
      {"exp", [](double a, double b) { return std::pow(a, b); }},
      {"atan", [](double a, double b) {
         // std::atan2 gives negative angles for the lower half plane; they are moved up by a full
         // turn, so "-1 0 atan" gives 270 instead of -90.
         const double d = Degrees(std::atan2(a, b));
         return d < 0 ? d + 360 : d;
       }},
  };
  static const std::unordered_map<std::string_view, TCompare> compare = {
      {"eq", [](double a, double b) { return a == b; }}, {"ne", [](double a, double b) { return a != b; }},
      {"gt", [](double a, double b) { return a > b; }},  {"ge", [](double a, double b) { return a >= b; }},
      {"lt", [](double a, double b) { return a < b; }},  {"le", [](double a, double b) { return a <= b; }},
  };
  static const std::unordered_map<std::string_view, TBits> bits = {
      {"and", [](int64_t a, int64_t b) { return a & b; }},
      {"or", [](int64_t a, int64_t b) { return a | b; }},
      {"xor", [](int64_t a, int64_t b) { return a ^ b; }},
  };
  if (const auto it = unary.find(op); it != unary.end()) return Unary(it->second);
  if (const auto it = binary.find(op); it != binary.end()) return Binary(it->second);
  if (const auto it = bits.find(op); it != bits.end()) return Bitwise(it->second);
  if (const auto it = compare.find(op); it != compare.end()) {
    // "eq" and "ne" also compare two booleans.
    if ((op == "eq" || op == "ne") && Stack.size() >= 2 && Stack.back().IsBoolean &&
        Stack[Stack.size() - 2].IsBoolean) {
      TCalcValue a, b;
      Pop(b);
      Pop(a);
      // For "ne" the comparison with false inverts the result: "true false ne" gives false ==
      // false, which is true.
      return Push(Bool((a.Boolean == b.Boolean) == (op == "eq")));
    }
    // A boolean met here, mixed with a number or under an ordering operator, makes PopNumber fail.
    return Compare(it->second);
  }
  TCalcValue a;
  if (op == "not") {
    if (!Pop(a)) return false;
    // A number has its bits inverted as a signed integer: 5 gives -6.
    return Push(a.IsBoolean ? Bool(!a.Boolean) : TCalcValue{static_cast<double>(~static_cast<int64_t>(a.Number))});
  }
  if (op == "bitshift") {
    int64_t value = 0, shift = 0;
    // The shift lies on top. Shifting a 64-bit value by 64 or more is undefined, hence the limits.
    if (!PopInteger(shift) || !PopInteger(value) || shift < -63 || shift > 63) return false;
    const auto u = static_cast<uint64_t>(value);
    // Positive shifts go left and negative ones right: "1 3 bitshift" gives 8, "16 -2 bitshift"
    // gives 4. On the unsigned form a right shift fills with zeros.
    return Push({static_cast<double>(static_cast<int64_t>(shift >= 0 ? u << shift : u >> -shift))});
  }
  // Push takes its argument by value, so growing the stack cannot invalidate the element being
  // copied.
  if (op == "dup") return !Stack.empty() && Push(Stack.back());
  if (op == "pop") return Pop(a);
  if (op == "exch") {
    if (Stack.size() < 2) return false;
    std::swap(Stack[Stack.size() - 1], Stack[Stack.size() - 2]);
    return true;
  }
  if (op == "copy" || op == "index") {
    int64_t n = 0;
    // "index" needs one item more than its operand says, because 0 already names the top one.
    if (!PopInteger(n) || n < 0 || static_cast<size_t>(n) + (op == "index") > Stack.size()) return false;
    // With 7 8 9 on the stack, "1 index" reads position 3 - 1 - 1 = 1 and pushes 8.
    if (op == "index") return Push(Stack[Stack.size() - 1 - static_cast<size_t>(n)]);
    // The start is fixed before the stack grows, and positions stay valid where iterators might
    // not. "1 2 2 copy" leaves 1 2 1 2.
    const size_t from = Stack.size() - static_cast<size_t>(n);
    for (size_t i = 0; i < static_cast<size_t>(n); ++i)
      if (!Push(Stack[from + i])) return false;
    return true;
  }
  if (op == "roll") {
    int64_t n = 0, j = 0;
    if (!PopInteger(j) || !PopInteger(n) || n < 0 || static_cast<size_t>(n) > Stack.size()) return false;
    // Has to come before the modulo below, which would divide by zero.
    if (n == 0) return true;
    const auto first = Stack.end() - n;
    // A positive J moves the top values down: rolls right by J.
    const int64_t right = ((j % n) + n) % n;
    // The amount has been brought into 0 to n - 1, also for a negative J. "1 2 3 3 1 roll" leaves
    // 3 1 2; with J = -1 the amount is 2 and the result 2 3 1.
    std::rotate(first, Stack.end() - right, Stack.end());
    return true;
  }
  // No table or branch knows the name, so the run fails.
  return false;
}

}  // namespace

std::optional<std::vector<double>> RunPdfCalculator(std::string_view program, std::span<const double> inputs,
                                                    size_t outputs) {
  if (program.size() > kMaxPdfCalculatorText) return std::nullopt;
  const std::optional<TCalcBlock> block = TCalcParser(program).Program();
  if (!block) return std::nullopt;
  TCalcMachine machine;
  // The inputs bypass Push, which is why the stack size is tested separately before the run. The
  // last input ends up on top.
  for (double v : inputs) machine.Stack.push_back({v});
  // The final test also keeps the subtraction below from wrapping around.
  if (machine.Stack.size() > kMaxPdfCalculatorStack || !machine.Run(*block) || machine.Stack.size() < outputs)
    return std::nullopt;
  std::vector<double> out;
  // The topmost values are returned, lowest first, and those beneath are ignored: 5 6 7 with two
  // outputs gives 6 and 7.
  for (size_t i = machine.Stack.size() - outputs; i < machine.Stack.size(); ++i) out.push_back(machine.Stack[i].Number);
  return out;
}

}  // namespace zn
