#pragma once
// The start-up sequence: the fixed, ordered list of steps that fill the
// process-wide registries before the message loop starts (cursors and icons,
// editors and engines, text state, the global resource servers, contexts,
// the tools). Each step shows its progress text and writes its debug-log
// entry (category "Setup", written before the progress text); then its
// registrations run in the order they were added. Each subsystem adds the
// registrations of what it builds to its step, so the table grows without
// the order changing.
//
// A registration that throws is caught and logged, and the start goes on
// with the next one: a damaged list file must not keep the program from
// starting. The failures are reported once, after the last step.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zn {

struct TShellContext;

enum class TStartupStep : uint8_t {
  ssPrepare,
  ssIcons,
  ssCurveEditors,
  ssTextState,
  ssColors,
  ssTextures,
  ssGradients,
  ssPageSizes,
  ssVectorClipart,
  ssShapeArt,
  ssCaps,
  ssEffects,
  ssContexts,
  ssBuildTools,
  ssRestorePage,
  ssDone,
  ssInvalidateOracle,
  ssDeveloperTabs,
  ssStatusTick,
};
inline constexpr size_t kStartupStepCount = 19;

struct TStartupStepTexts {
  const char* Progress;  // shown on the splash; empty: none
  const char* LogText;   // the "Setup" debug-log entry; empty: none
};

// By step, in running order. The numbers in the progress texts are the ones
// users and support know ("11." twice is how they are shown).
inline constexpr std::array<TStartupStepTexts, kStartupStepCount> kStartupStepTexts = {{
    {"", ""},
    {"3. Registering Icons", "RegIcons"},
    {"4. Registering LES", "RegLES"},
    {"5. TextState", "TextState"},
    {"6. Colors", "RegColors"},
    {"7. Textures", "RegTextures"},
    {"8. Gradients", "RegGradients"},
    {"9. Page Sizes", "RegPageSizes"},
    {"10. Vector Clipart", "RegVecPal"},
    {"11. Shape Art", "RegShapeArt"},
    {"11. EndCaps", "RegEndCaps"},
    {"12. Effects", "RegEffects"},
    {"13. Contexts", "RegContexts"},
    {"14. Building Tools", "RebuildToos"},
    {"", ""},
    {"Done", "Reg done"},
    {"", ""},
    {"", ""},
    {"", ""},
}};
inline constexpr char kStartupLogCategory[] = "Setup";

using TRegistration = std::function<void(TShellContext& context)>;

struct TStartupFailure {
  std::string Registration;
  std::string Message;
};

class TStartupSequence {
 public:
  // Appends a registration to Step; Name says what it registers (it names
  // the registration in failure reports).
  void Add(TStartupStep step, std::string name, TRegistration registration);
  // The names of Step's registrations in running order.
  std::vector<std::string> Names(TStartupStep step) const;

  // Every step in order: log entry, progress text, registrations. Returns
  // the registrations that failed (each also logged when it failed).
  std::vector<TStartupFailure> Run(TShellContext& context) const;
  // One step alone, as Run runs it.
  std::vector<TStartupFailure> RunStep(TStartupStep step, TShellContext& context) const;

 private:
  struct TEntry {
    std::string Name;
    TRegistration Registration;
  };
  std::array<std::vector<TEntry>, kStartupStepCount> steps_;
};

// One line per failure, for the single report after the start.
std::string FormatStartupFailures(const std::vector<TStartupFailure>& failures);

}  // namespace zn
