#pragma once
// The effect windows the document editor opens: the "Effects Library"
// (action 500276), which answers with the id of the preset picked, and the
// "Shading Effects Editor" (action 500277), a window that stays open. The
// document editor is given them with its services; without one the action
// does nothing.
#include <cstdint>
#include <optional>

namespace zn {

class TAppState;

inline constexpr int32_t kActionEffectsLibrary = 500276;
inline constexpr int32_t kActionShadingEditor = 500277;
inline constexpr int32_t kActionCopyEffects = 500331;
inline constexpr int32_t kActionPasteEffects = 500332;

class IEffectsLibraryDialog {
 public:
  virtual ~IEffectsLibraryDialog() = default;
  // The preset picked (0 when none was) on OK; nothing on Cancel.
  virtual std::optional<int32_t> Execute() = 0;
};

class IShadingEditorWindow {
 public:
  virtual ~IShadingEditorWindow() = default;
  virtual void Show(TAppState& state) = 0;
  // The effects buffer changed (copied by a command).
  virtual void BufferChanged() = 0;
  // The program's state changed: a showing window follows it.
  virtual void RefreshIfShowing() = 0;
};

}  // namespace zn
