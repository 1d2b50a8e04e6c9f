#pragma once
// The document editor's about box (action 500338) and feedback form (action
// 500357), bound to the shell's windows: both modal over the window Parent
// gives, after the open fly-outs have closed.
#include <cstdint>
#include <functional>

class QWidget;

namespace zn {

class IHelpDesk;
class TDocEditor;
class TSysPaths;

inline constexpr int32_t kActShowAbout = 500338;
inline constexpr int32_t kActFeedbackForm = 500357;
// System path of the feedback file.
inline constexpr int32_t kFeedbackFilePath = 51;

// Paths and Help (may be null: the licence button does nothing) must
// outlive the editor's bindings.
void BindShellDialogCommands(TDocEditor& editor, const TSysPaths& paths, IHelpDesk* help,
                             std::function<QWidget*()> parent);

}  // namespace zn
