/*
 * Runs the start-up from a table with one list of registrations per step, filled by Add and walked
 * by Run in the numeric order of the steps. RunStep does the work of one step, and Run joins the
 * failures it returns, so they come out in the order they happened. FormatStartupFailures turns
 * that list into text.
 */
#include "shell/startup_sequence.h"

#include <exception>

#include "foundation/undo/debug_log.h"
#include "shell/shell_context.h"

namespace zn {

void TStartupSequence::Add(TStartupStep step, std::string name, TRegistration registration) {
  steps_[static_cast<size_t>(step)].push_back({std::move(name), std::move(registration)});
}

std::vector<std::string> TStartupSequence::Names(TStartupStep step) const {
  std::vector<std::string> names;
  for (const TEntry& entry : steps_[static_cast<size_t>(step)]) names.push_back(entry.Name);
  return names;
}

std::vector<TStartupFailure> TStartupSequence::Run(TShellContext& context) const {
  std::vector<TStartupFailure> failures;
  for (size_t step = 0; step < kStartupStepCount; ++step) {
    std::vector<TStartupFailure> failed = RunStep(static_cast<TStartupStep>(step), context);
    failures.insert(failures.end(), failed.begin(), failed.end());
  }
  return failures;
}

std::vector<TStartupFailure> TStartupSequence::RunStep(TStartupStep step, TShellContext& context) const {
  std::vector<TStartupFailure> failures;
  // The step's number indexes both the texts and the entries, so the enum, the text table and
  // kStartupStepCount must change together.
  const TStartupStepTexts& texts = kStartupStepTexts[static_cast<size_t>(step)];
  if (*texts.LogText != '\0') DebugLog(kStartupLogCategory, texts.LogText);
  if (*texts.Progress != '\0') context.ShowProgress(texts.Progress);
  for (const TEntry& entry : steps_[static_cast<size_t>(step)]) {
    try {
      entry.Registration(context);
    } catch (const std::exception& e) {
      failures.push_back({entry.Name, e.what()});
      DebugLog(kStartupLogCategory, "Failed: " + entry.Name, e.what());
    } catch (...) {
      // What was thrown is not a std::exception and has no what() to read, hence the fixed text.
      failures.push_back({entry.Name, "unknown error"});
      DebugLog(kStartupLogCategory, "Failed: " + entry.Name);
    }
  }
  return failures;
}

// A failure of "Fonts" with the message "bad list" gives "Start-up: Fonts failed: bad list" and a
// newline; no failures give an empty string.
std::string FormatStartupFailures(const std::vector<TStartupFailure>& failures) {
  std::string text;
  for (const TStartupFailure& failure : failures) {
    text += "Start-up: " + failure.Registration + " failed: " + failure.Message + "\n";
  }
  return text;
}

}  // namespace zn
