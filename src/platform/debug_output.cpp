#include "platform/debug_output.h"

#include <cstdio>
#include <cstdlib>

namespace zn {
namespace {

// Trace lines are for developers: like a debugger's output window they stay
// unseen in normal use and reach standard error only when the environment
// asks for them (ZANTREL_DEBUG_OUTPUT set and not empty).
class TStderrOutput final : public IDebugOutput {
 public:
  TStderrOutput() {
    const char* wanted = std::getenv("ZANTREL_DEBUG_OUTPUT");
    enabled_ = wanted != nullptr && *wanted != '\0';
  }
  void WriteLine(std::string_view line) override {
    if (!enabled_) return;
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }

 private:
  bool enabled_ = false;
};

}  // namespace

IDebugOutput& SystemDebugOutput() {
  static TStderrOutput output;
  return output;
}

}  // namespace zn
