#include "platform/debug_output.h"

#include <cstdio>

namespace zn {
namespace {

class TStderrOutput final : public IDebugOutput {
 public:
  void WriteLine(std::string_view line) override {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
};

TStderrOutput gStderrOutput;

}  // namespace

IDebugOutput& SystemDebugOutput() { return gStderrOutput; }

}  // namespace zn
