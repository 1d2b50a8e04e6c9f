#pragma once
// The program's entry: one running instance per user session. Unless the
// first argument is exactly "DUPOK", a start first offers its first
// argument to a running instance; when one takes it, this start ends at once
// without a window. Otherwise this start becomes the running instance: it
// listens for later starts, creates its windows, runs the start-up sequence,
// titles the main window and runs the event loop.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/startup_sequence.h"

class QWidget;

namespace zn {

struct TShellContext;

inline constexpr char kSecondInstanceWord[] = "DUPOK";
// The main window's object name; it is what the program's windows look for.
inline constexpr char kMainFormName[] = "TZnAppMainform";

// The first argument is exactly "DUPOK" (letter case counts).
bool AllowsSecondInstance(const std::vector<std::string>& args);

// Exit codes of the entry.
inline constexpr int kExitHandOffFailed = 1;
inline constexpr int kExitNoDisplay = 2;

// The windows the start creates, in this order, and what becomes of a
// document name a later start hands over. The pieces of the program that
// build those windows fill the members; an empty member is skipped.
struct TProgramWindows {
  std::function<void(TShellContext&)> CreateSplash;
  std::function<void(TShellContext&)> FreeSplash;
  // Must give the main window.
  std::function<QWidget*(TShellContext&)> CreateMainForm;
  std::function<void(TShellContext&)> CreateGuiViewForm;
  std::function<void(TShellContext&)> CreateRgbDialog;
  // The main window's build step, which runs the start-up sequence; empty:
  // the start runs the sequence itself. Gives the failed registrations.
  std::function<std::vector<TStartupFailure>(TShellContext&)> BuildGui;
  // Opens a handed-over document name the way a name from the command line
  // is opened.
  std::function<void(TShellContext&, const std::string& name)> OpenDocument;
};

// The program's windows: the main form, which builds the GUI and opens
// handed-over names as command-line names (and logs them).
TProgramWindows DefaultProgramWindows();

// The whole entry; returns the process's exit code.
int RunProgram(int argc, char** argv, const TProgramWindows& windows);

// Brings Window to the front, restoring it when minimised.
void BringToFront(QWidget& window);

}  // namespace zn
