#pragma once
// Keyboard and pointer-button state of the GUI thread, and the redraw lock of
// controls. The GUI layer installs an implementation at start-up; until then
// (and in tests that install nothing) every key and button reads as released.

namespace zn {

class IHostInput {
 public:
  virtual ~IHostInput() = default;
  virtual bool IsCtrlDown() const = 0;
  virtual bool IsShiftDown() const = 0;
  virtual bool IsLeftButtonDown() const = 0;
  virtual bool IsRightButtonDown() const = 0;
};

// The installed input state. Never null.
const IHostInput& HostInput();
// Installs Input (not owned; it must outlive its installation). Null restores
// the default in which nothing is pressed. Returns the previous one.
const IHostInput* InstallHostInput(const IHostInput* input);

// A control whose repainting can be suspended while many changes are made.
class IRedrawControl {
 public:
  virtual ~IRedrawControl() = default;
  // Creates the native window when the control can have one; false when it
  // has none afterwards.
  virtual bool EnsureWindow() = 0;
  virtual void SetRedrawEnabled(bool enabled) = 0;
  // Repaints the control with its frame and all its children.
  virtual void RedrawAll() = 0;
};

}  // namespace zn
