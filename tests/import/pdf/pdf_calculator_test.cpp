// Calculator functions as separations' tint transforms and shadings write
// them: arithmetic, stack and conditional operators, and the programs that
// must give no result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/pdf/pdf_calculator.h"

namespace zn::test {
namespace {

TEST(PdfCalculator, ProgramsGiveTheirOutputs) {
  const struct {
    const char* program;
    std::vector<double> inputs;
    std::vector<double> outputs;
  } cases[] = {
      // A separation's tint into CMYK, as distillers write it.
      {"{dup 0.2 mul exch dup 0.4 mul exch dup 0 mul exch 0.1 mul}", {0.5}, {0.1, 0.2, 0, 0.05}},
      {"{ dup 0 exch 1 exch sub }", {0.25}, {0.25, 0, 0.75}},
      {"{1 2 3 3 1 roll}", {}, {3, 1, 2}},
      {"{1 2 3 3 -1 roll}", {}, {2, 3, 1}},
      {"{1 2 3 2 copy 0 index}", {}, {1, 2, 3, 2, 3, 3}},
      {"{dup 0.5 gt {pop 1} {0.5 lt {0} {0.5} ifelse} ifelse}", {0.7}, {1}},
      {"{dup 0.5 gt {pop 1} {0.5 lt {0} {0.5} ifelse} ifelse}", {0.2}, {0}},
      {"{dup 0.5 gt {pop 1} {0.5 lt {0} {0.5} ifelse} ifelse}", {0.5}, {0.5}},
      {"{0 1 atan 90 cos 2 sqrt 7 2 idiv -7 3 mod 2.6 round -2.6 truncate}", {}, {0, 0, 1.41421356, 3, -1, 3, -2}},
      {"{12 10 and 12 10 xor 1 4 bitshift 16 -2 bitshift true false or {5} if}", {}, {8, 6, 16, 4, 5}},
      {"{+1 .5 add 10 log 1 ln}", {}, {1.5, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    const std::optional<std::vector<double>> out = RunPdfCalculator(c.program, c.inputs, c.outputs.size());
    ASSERT_TRUE(out);
    ASSERT_EQ(out->size(), c.outputs.size());
    for (size_t i = 0; i < out->size(); ++i) EXPECT_NEAR((*out)[i], c.outputs[i], 1e-6) << i;
  }
}

TEST(PdfCalculator, FaultyProgramsGiveNothing) {
  // Conditionals nested inside the program block, Levels deep.
  const auto nested = [](int levels) {
    std::string text = "{";
    for (int i = 0; i < levels; ++i) text += "true {";
    text += "1";
    for (int i = 0; i < levels; ++i) text += "} if";
    return text + "}";
  };
  ASSERT_TRUE(RunPdfCalculator(nested(kMaxPdfCalculatorNesting - 1), {}, 1));
  std::string tooMany = "{";
  for (size_t i = 0; i <= kMaxPdfCalculatorStack; ++i) tooMany += "1 ";
  tooMany += "}";
  const std::string cases[] = {
      "",                     // no program
      "1 2 add",              // no braces
      "{1 2 add",             // unclosed
      "{1 2 add} 3",          // text after the program
      "{1 {2} 3}",            // a block without its conditional
      "{true {1} {2} {3} ifelse}",
      "{1 {2} if}",           // the condition is no boolean
      "{true 1 add}",         // arithmetic on a boolean
      "{1 0 div}",            // no finite result
      "{pop pop}",            // below the stack
      "{3 1 roll}",
      "{1 frobnicate}",       // no such operator
      "{1.2.3}",
      nested(kMaxPdfCalculatorNesting),
      tooMany,
  };
  for (const std::string& program : cases) {
    SCOPED_TRACE(program.substr(0, 60));
    EXPECT_FALSE(RunPdfCalculator(program, std::vector<double>{0.5}, 1));
  }
  // Fewer values left than outputs asked for.
  EXPECT_FALSE(RunPdfCalculator("{pop}", std::vector<double>{0.5}, 1));
}

}  // namespace
}  // namespace zn::test
