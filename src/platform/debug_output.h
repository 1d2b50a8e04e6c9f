#pragma once
// Destination of developer trace lines (the host's debug output).
#include <string_view>

namespace zn {

class IDebugOutput {
 public:
  virtual ~IDebugOutput() = default;
  // Sends one line; the line break is added by the output.
  virtual void WriteLine(std::string_view line) = 0;
};

// Standard error of the process, when ZANTREL_DEBUG_OUTPUT is set; silent otherwise.
IDebugOutput& SystemDebugOutput();

}  // namespace zn
