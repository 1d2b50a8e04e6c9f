#pragma once
// The main form's idle pass, run each time the event queue runs empty: it
// lets the GUI application take in document changes, shows the background
// painter's work, hands the painter its next job, and (while no mouse button
// drags) revalidates the GUI and shows the active document's title. While
// the painter has work, a pass ends after starting the next job, so painting
// goes first and the GUI catches up once it is done.
//
// The developer strip's switches steer the pass; the pass reaches the window
// and its neighbours through the interfaces below, so tests follow the order
// with fakes.
#include <cstdint>
#include <functional>
#include <string>

namespace zn {

class IPainterControl;
class IShellGui;
class TStatusRouter;

// The developer strip's switches as the idle pass reads them.
class IIdleSwitches {
 public:
  virtual ~IIdleSwitches() = default;
  virtual bool DocumentChanges() const = 0;  // take in document changes
  virtual bool BackgroundDrawing() const = 0;  // hand the painter jobs
  virtual bool AppValidation() const = 0;  // revalidate the GUI
  // Switches the three above off (the window is being destroyed).
  virtual void ClearIdleSwitches() = 0;
  // The delay after a painter job, as typed (see ParseIdleDelay).
  virtual std::string DelayText() const = 0;
};

// The main window as the idle pass sees it.
class IIdleWindow {
 public:
  virtual ~IIdleWindow() = default;
  // The start-up sequence has finished (the status tick runs).
  virtual bool StartupDone() const = 0;
  virtual bool Destroying() const = 0;
  // Class name of the active window, empty when none.
  virtual std::string ActiveFormName() const = 0;
  virtual void ShowActiveFormName(const std::string& name) = 0;
  // Brings the view-mode buttons in line with the application state; may
  // throw.
  virtual void SyncViewModeButtons() = 0;
  virtual void ShowPainterJobs(const std::string& text) = 0;
  virtual bool LeftButtonDown() const = 0;
  // Caption of the active document window, empty when none.
  virtual std::string ActiveChildCaption() const = 0;
  // Runs Step after Milliseconds once pending events are processed.
  virtual void RunLater(int32_t milliseconds, std::function<void()> step) = 0;
};

// A delay of -2 ends the pass after the painter job; 0 or more runs the rest
// of the pass that many milliseconds later; other values run it at once.
inline constexpr int32_t kEndPassDelay = -2;
// Text that is no whole decimal number counts as -2.
int32_t ParseIdleDelay(const std::string& text);

// The painter-jobs field: the job count, "*" before it while painting.
std::string PainterJobsText(int32_t jobCount, bool busy);

class TIdleLoop {
 public:
  // Gui may be null (no GUI application).
  TIdleLoop(IIdleWindow& window, IIdleSwitches& switches, IPainterControl& painter, TStatusRouter& status,
            IShellGui* gui)
      : window_(window), switches_(switches), painter_(painter), status_(status), gui_(gui) {}

  void SetGui(IShellGui* gui) { gui_ = gui; }
  void RunPass();

 private:
  // Revalidation and the document title; skipped while the left button is
  // held.
  void FinishPass();

  IIdleWindow& window_;
  IIdleSwitches& switches_;
  IPainterControl& painter_;
  TStatusRouter& status_;
  IShellGui* gui_;
  bool finishPending_ = false;
};

}  // namespace zn
