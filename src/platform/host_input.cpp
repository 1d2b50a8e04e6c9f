/*
 * Answers which input state is current: the installed one, or a constant object that reports
 * everything released.
 */
#include "platform/host_input.h"

#include <atomic>

namespace zn {
namespace {

class TNothingPressed final : public IHostInput {
 public:
  bool IsCtrlDown() const override { return false; }
  bool IsShiftDown() const override { return false; }
  bool IsLeftButtonDown() const override { return false; }
  bool IsRightButtonDown() const override { return false; }
};

const TNothingPressed kNothingPressed;
std::atomic<const IHostInput*> gInstalledInput{nullptr};

}  // namespace

const IHostInput& HostInput() {
  // Loaded once, so the test and the dereference use the same pointer even if another thread
  // installs something in between.
  const IHostInput* input = gInstalledInput.load(std::memory_order_acquire);
  return input ? *input : kNothingPressed;
}

const IHostInput* InstallHostInput(const IHostInput* input) {
  return gInstalledInput.exchange(input, std::memory_order_acq_rel);
}

}  // namespace zn
