#pragma once
// The keyboard and pointer-button state of the GUI thread as Qt reports it,
// installed for the running program.
#include "platform/host_input.h"

namespace zn {

class TQtHostInput final : public IHostInput {
 public:
  bool IsCtrlDown() const override;
  bool IsShiftDown() const override;
  bool IsLeftButtonDown() const override;
  bool IsRightButtonDown() const override;
};

// Installs a TQtHostInput for its lifetime and restores the previous input.
class TScopedQtHostInput {
 public:
  TScopedQtHostInput() : previous_(InstallHostInput(&input_)) {}
  ~TScopedQtHostInput() { InstallHostInput(previous_); }
  TScopedQtHostInput(const TScopedQtHostInput&) = delete;
  TScopedQtHostInput& operator=(const TScopedQtHostInput&) = delete;

 private:
  TQtHostInput input_;
  const IHostInput* previous_;
};

}  // namespace zn
