#include "app/doc_editor/doc_command_groups.h"

#include <array>

namespace zn {

std::span<const TDocCommandGroup> DocCommandGroups() {
  static constexpr std::array kGroups = std::to_array<TDocCommandGroup>({
      RegisterEditorCommands,
      RegisterSelectionCommands,
      RegisterClipboardCommands,
      RegisterWindowCommands,
  });
  return kGroups;
}

}  // namespace zn
