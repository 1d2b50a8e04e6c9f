/*
 * Wires the image commands into one document editor by passing it in turn to the registration
 * functions for sources, dialog edits, object changes and tracing.
 */
#include "app/image_commands/image_command_group.h"

#include "app/image_commands/image_edit_commands.h"
#include "app/image_commands/image_object_commands.h"
#include "app/image_commands/image_source_commands.h"
#include "app/image_commands/trace_image_command.h"

namespace zn {

void RegisterImageCommands(TDocEditor& editor) {
  RegisterImageSourceCommands(editor);
  RegisterImageEditCommands(editor);
  RegisterImageObjectCommands(editor);
  RegisterImageTraceCommands(editor);
}

}  // namespace zn
