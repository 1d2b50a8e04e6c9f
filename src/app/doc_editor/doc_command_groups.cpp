/*
 * Supplies the list of registration functions that the document editor's constructor walks once,
 * gathering the groups of this folder and those of the other command folders in one place.
 */
#include "app/doc_editor/doc_command_groups.h"

#include <array>

#include "app/art_commands/art_command_group.h"
#include "app/effect_commands/effect_command_group.h"
#include "app/image_commands/image_command_group.h"
#include "app/import_commands/import_command_group.h"
#include "app/output_commands/output_command_group.h"
#include "app/page_commands/page_command_group.h"
#include "app/placement/placement_command_group.h"
#include "app/selection/select_objects_command.h"
#include "app/text_commands/text_command_group.h"

namespace zn {

// The array is static, so the returned span stays valid after the call. Order matters if two
// groups bind the same action id: Bind replaces the handler, so the later group wins.
std::span<const TDocCommandGroup> DocCommandGroups() {
  static constexpr std::array kGroups = std::to_array<TDocCommandGroup>({
      RegisterEditorCommands,
      RegisterSelectionCommands,
      RegisterCloneCommands,
      RegisterClipboardCommands,
      RegisterWindowCommands,
      RegisterHelpCommands,
      RegisterPageCommands,
      RegisterOutputCommands,
      RegisterPlacementCommands,
      RegisterTextCommands,
      RegisterArtCommands,
      RegisterImportCommands,
      RegisterEffectCommands,
      RegisterImageCommands,
      RegisterSelectObjectsCommands,
  });
  return kGroups;
}

}  // namespace zn
