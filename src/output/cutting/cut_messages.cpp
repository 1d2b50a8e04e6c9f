/*
 * Hands error texts to the installed handler, or to a debug-output writer while none is installed.
 */
#include "output/cutting/cut_messages.h"

#include <string>

#include "platform/debug_output.h"

namespace zn {
namespace {

class TDebugCutMessages final : public ICutMessages {
 public:
  void ShowError(std::string_view text) override { SystemDebugOutput().WriteLine("Cut: " + std::string(text)); }
};

TDebugCutMessages& Fallback() {
  static TDebugCutMessages messages;
  return messages;
}

ICutMessages* Installed = nullptr;

}  // namespace

ICutMessages& CutMessages() { return Installed != nullptr ? *Installed : Fallback(); }

// The handler stays the caller's, so reset it with null before it is destroyed.
void SetCutMessages(ICutMessages* messages) { Installed = messages; }

}  // namespace zn
