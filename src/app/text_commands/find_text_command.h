#pragma once
// "Find" (action 500279) and "Replace" (500280) open the "Find & Replace"
// window the document editor was given on its find or replace page; nothing
// without one.
#include <cstdint>

namespace zn {

class TAppState;

inline constexpr int32_t kActionFindText = 500279;
inline constexpr int32_t kActionReplaceText = 500280;

class IFindTextDialog {
 public:
  virtual ~IFindTextDialog() = default;
  // Page 0 finds, 1 replaces; the window works on State's active document.
  virtual void ShowPage(TAppState& state, int32_t page) = 0;
};

}  // namespace zn
