#pragma once
// The fields start-up writes into registered property descriptions: which
// editor, formatter and pick-list painter (ContentID) show a property, which
// action its list's extra entry runs, and whether its group starts
// expanded. A property that is not registered is skipped: the GUI
// definition decides which properties exist.
#include <cstdint>
#include <optional>
#include <span>

namespace zn {

class TPropRegistry;

struct TPropertyFields {
  int32_t PropID = 0;
  std::optional<int32_t> ContentID = std::nullopt;
  std::optional<int32_t> FormatID = std::nullopt;
  std::optional<int32_t> ActionID = std::nullopt;
  std::optional<int32_t> EditorID = std::nullopt;
  bool Expanded = false;  // set the flag (never cleared here)
};

// The number of properties found and changed.
int32_t ApplyPropertyFields(TPropRegistry& registry, std::span<const TPropertyFields> fields);

}  // namespace zn
